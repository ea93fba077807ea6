// The sector editor's layout: the view and the object list side by side, the window's size and place
// kept between runs, and the list following the sector and the view's selection.

#include "ui/SectorEditor.h"

#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "view/SectorObjectRows.h"

#include <QMenuBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orrelis {

namespace {

// The list's width when it appears; the view keeps the width of the window's first size beside it.
constexpr int ObjectListWidth = SectorObjectList::FirstWidth;

} // namespace

void TFormSector::CreateLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("SectorSplitter"));
    splitter_->setChildrenCollapsible(false);
    canvas_ = new SectorCanvas(splitter_);
    objectList_ = new SectorObjectList(splitter_);
    objectList_->hide();
    splitter_->addWidget(canvas_);
    splitter_->addWidget(objectList_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    layout->addWidget(splitter_, 1);
    // The first size is the one the window always had: the view's 701 x 501 pixels with its bars.
    resize(sizeHint());

    connect(objectList_, &SectorObjectList::rowsSelected, this, &TFormSector::ObjectRowsSelected);
    connect(objectList_, &SectorObjectList::openRequested, this, [this] { OpenSelectedObject(); });
}

void TFormSector::RestoreWindowState() {
    const QByteArray geometry = EditorSettings().WindowGeometry(objectName());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    ShowObjectList(ObjectListFits());
}

void TFormSector::SaveWindowState() {
    EditorSettings().SetWindowGeometry(objectName(), saveGeometry());
}

void TFormSector::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    SaveWindowState();
}

void TFormSector::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!objectListChosen_)
        ShowObjectList(ObjectListFits());
}

bool TFormSector::ObjectListFits() const {
    return width() >= canvas_->sizeHint().width() + splitter_->handleWidth() + ObjectListWidth;
}

void TFormSector::ViewObjectList() {
    const bool shown = ObjectListItem->isChecked();
    objectListChosen_ = shown;
    if (shown && !ObjectListFits() && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(width() + splitter_->handleWidth() + ObjectListWidth, height());
    ShowObjectList(shown);
}

void TFormSector::ShowObjectList(bool shown) {
    const QSignalBlocker blocker(ObjectListItem);
    ObjectListItem->setChecked(shown);
    if (shown == objectList_->isVisibleTo(this))
        return;
    // The list takes its width (or what the user last gave it) and the view the rest.
    objectList_->setVisible(shown);
    if (!shown)
        return;
    ShowObjectRows();
    ShowListSelection();
}

void TFormSector::ShowObjectRows() {
    objectRowsStale_ = true;
    if (!objectList_->isVisibleTo(this) || !session_->IsOpen())
        return;
    objectRowsStale_ = false;
    objectList_->ShowRows(SectorObjectRows(*view_, EditedSector(), app_.Doc().Texts(), gateCaptions_));
    listedSelection_.clear();
    listedPrimary_ = {};
}

void TFormSector::ShowListSelection() {
    if (!objectList_->isVisibleTo(this))
        return;
    if (objectRowsStale_)
        ShowObjectRows();
    std::vector<ItemRef> selection = SelectionRefs(*view_);
    const ItemRef primary = SelectedItemRef(*view_);
    if (selection == listedSelection_ && primary == listedPrimary_ && !objectList_->Rows().empty())
        return;
    objectList_->ShowSelection(selection, primary);
    listedSelection_ = std::move(selection);
    listedPrimary_ = primary;
}

void TFormSector::ObjectRowsSelected(const std::vector<std::size_t>& rows, int current) {
    if (!session_->IsOpen())
        return;
    tool_->Stop();
    const std::vector<SectorObjectRow>& listed = objectList_->Rows();
    std::vector<ItemRef> items;
    for (std::size_t row : rows) {
        const ItemRef item = ViewItemOfRow(EditedSector(), listed[row]);
        if (item.Kind != 0 && std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    }
    const ItemRef primary = current >= 0    ? ViewItemOfRow(EditedSector(), listed[std::size_t(current)])
                            : items.empty() ? ItemRef{}
                                            : items.back();
    RestoreSelection(*view_, items, primary);
    // The list keeps the rows the user chose (a ware's row, not its station's).
    listedSelection_ = SelectionRefs(*view_);
    listedPrimary_ = SelectedItemRef(*view_);
    Repaint();
    if (SelectionCount(*view_) > 1)
        ShowSelectionCount();
    else
        ShowItemStatus(view_->SelectedItem);
    ShowSelection();
}

} // namespace orrelis
