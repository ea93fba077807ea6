#include "ui/SectorEditor.h"

#include "core/TextDescriptions.h"
#include "ui/EditorApp.h"
#include "ui/EditorSettings.h"
#include "ui/Forms.h"
#include "ui/GameText.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <cstdlib>
#include <utility>

namespace orrelis {

namespace {

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

} // namespace

TFormSector::TFormSector(EditorApp& app, QWidget* parent)
    : QDialog(parent), app_(app),
      tool_(std::make_unique<SectorSelectTool>(static_cast<SectorToolHost&>(*this))),
      session_(std::make_unique<SectorEditSession>(app.Undo())), view_(std::make_unique<SectorViewState>()),
      exchange_(std::make_unique<ObjectDialogProtocol>()),
      random_(MakeStandardRandomSource()) {
    setObjectName(QStringLiteral("FormSector"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setFont(WindowFont());
    setFocusPolicy(Qt::StrongFocus);
    move(WindowPosition::FormSector);

    CreateActions(*this);
    CreateLayout();

    SectorImage* picture = canvas_->Picture();
    connect(picture, &SectorImage::mouseMoved, this, [this](QPoint p) { tool_->MouseMove(p.x(), p.y()); });
    connect(picture, &SectorImage::mousePressed, this,
            [this](Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers modifiers) {
                tool_->MouseDown(button, p.x(), p.y(), modifiers);
            });
    connect(picture, &SectorImage::mouseReleased, this,
            [this](Qt::MouseButton, QPoint p) { tool_->MouseUp(p.x(), p.y()); });
    connect(picture, &SectorImage::doubleClicked, this, [this](QPoint p) {
        tool_->DoubleClick();
        // The toolkit reports the second press of a double click as the double click itself; it is
        // the press that the double click skips.
        tool_->MouseDown(Qt::LeftButton, p.x(), p.y(), Qt::NoModifier);
    });
    connect(picture, &SectorImage::contextMenuRequested, this, [this, picture](QPoint p) {
        PopupVerify();
        PopupMenu1->popup(picture->mapToGlobal(p));
    });
    connect(picture, &SectorImage::wheelTurned, this,
            [this](int steps, QPoint p) { tool_->Wheel(steps, p.x(), p.y()); });
    ShowAllOnOpenItem->setChecked(EditorSettings().ShowWholeSectorOnOpen());
    RestoreWindowState();

    // The sector follows the document: an edit here, undo and redo, or anything else that changes it.
    connect(&app_, &EditorApp::documentChanged, this, &TFormSector::FollowDocument);
    connect(&app_, &EditorApp::universeChanged, this, [this] {
        if (std::exchange(sectorChanged_, false))
            SectorChanged(pendingEdit_ ? *std::exchange(pendingEdit_, std::nullopt) : KeepSelection());
    });
}

TFormSector::~TFormSector() = default;

void TFormSector::SetObjectDialog(SectorObjectKind kind, ObjectDialog* dialog) {
    objectDialogs_[std::size_t(kind) - std::size_t(SectorObjectKind::Sun)] = dialog;
}

ObjectDialog* TFormSector::DialogOf(std::uint16_t kind) const {
    if (kind < SunKind || kind > ShipKind)
        return nullptr;
    return objectDialogs_[kind - SunKind];
}

void TFormSector::SetSectorPropertyDialog(TFormSectorP* dialog) {
    if (!dialog) {
        sectorPropertyDialog_ = nullptr;
        return;
    }
    sectorPropertyDialog_ = [dialog](SectorPropertyValues& values, bool& changed) {
        return dialog->Edit(values, changed);
    };
}

// ---- Opening and closing --------------------------------------------------------------------------------

bool TFormSector::Execute(SectorRecord& currentSector, const GateCaptionTexts& gateCaptions) {
    FormShow(currentSector, gateCaptions);
    exec();
    return FormHide(currentSector);
}

void TFormSector::FormShow(const SectorRecord& currentSector, const GateCaptionTexts& gateCaptions) {
    session_->Begin(currentSector.Number, tr("Изменение сектора").toStdString());
    gateCaptions_ = gateCaptions;
    ShowCaption();
    tool_->Reset();
    ResetSectorView(*view_, EditedSector(), app_.Doc().World().Settings.GateDistance);
    ShowObjectRows();
    ShowScaleLimits(CanScalePlus(*view_), CanScaleMinus(*view_));
    ShowPlane(view_->ShowXY);
    Repaint();
    for (int k : {0, 1, 2, 4, 6})
        canvas_->SetPanel(k, {});
    canvas_->ShowOverObject(false);
    if (openingSelection_) {
        const ItemRef ref = ViewItemOfObject(EditedSector(), openingSelection_->first, openingSelection_->second);
        openingSelection_.reset();
        RestoreSelection(*view_, {ref}, ref);
        Repaint();
        ShowItemStatus(view_->SelectedItem);
    }
    // The placement needs the scroll box's size, which it has once the window is shown.
    placeOnShow_ = true;
    if (isVisible())
        PlaceOnOpening();

    UpdateEditCommands();
    UpdateCreateCommands();
}

void TFormSector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placeOnShow_)
        PlaceOnOpening();
}

void TFormSector::PlaceOnOpening() {
    placeOnShow_ = false;
    SectorCenter();
    if (ShowAllOnOpenItem->isChecked())
        ShowAll();
    if (view_->SelectedItem != 0)
        ShowSelection();
}

bool TFormSector::FormHide(SectorRecord& currentSector) {
    tool_->Stop();
    const std::size_t sector = session_->Sector();
    const bool changed = session_->End();
    if (app_.Doc().World().Sectors.Contains(sector))
        currentSector = app_.Doc().World().Sectors.at(sector);
    return changed;
}

void TFormSector::FileClose() {
    close();
}

void TFormSector::closeEvent(QCloseEvent* event) {
    tool_->Stop();
    PopupMenu1->hide();
    QDialog::closeEvent(event);
}

void TFormSector::ShowCaption() {
    setWindowTitle(tr("Редактирование сектора - ") +
                   FromGameText(SectorCaption(EditedSector(), app_.Doc().Texts())));
}

// ---- The view -------------------------------------------------------------------------------------------

void TFormSector::FollowDocument(const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    if (!session_->IsOpen())
        return;
    const bool sector =
        (change.What == Kind::Objects || change.What == Kind::Sector) && change.Sector == session_->Sector();
    const bool texts =
        change.What == Kind::Texts && CellIndex(change.Cell.X, change.Cell.Y) == session_->Cell();
    if (sector || texts || change.What == Kind::Settings || change.What == Kind::Everything)
        sectorChanged_ = true;
}

TFormSector::AfterEdit TFormSector::KeepSelection() const {
    return {SelectionRefs(*view_), SelectedItemRef(*view_), StatusAfterEdit::HoverOrSelection};
}

bool TFormSector::Edit(std::unique_ptr<Command> command, AfterEdit after) {
    return Change(std::move(after), [&] { return session_->Push(std::move(command)); });
}

bool TFormSector::Change(AfterEdit after, const std::function<bool()>& change) {
    pendingEdit_ = std::move(after);
    const bool changed = change();
    // An edit that changed nothing still selects what it names (a dialog confirmed as it was).
    if (const std::optional<AfterEdit> unchanged = std::exchange(pendingEdit_, std::nullopt))
        SectorChanged(*unchanged);
    return changed;
}

void TFormSector::SectorChanged(const AfterEdit& after) {
    if (!session_->IsOpen())
        return;
    ShowCaption();
    ObjectsChanged(after);
    UpdateEditCommands();
    UpdateCreateCommands();
}

void TFormSector::ObjectsChanged(const AfterEdit& after) {
    RebuildViewList(*view_, EditedSector());
    SortViewList(*view_);
    ShowObjectRows();
    RestoreSelection(*view_, after.Selection, after.Primary);
    Repaint();
    switch (after.Status) {
    case StatusAfterEdit::HoverOrSelection:
        view_->HoverItem = HitTest(*view_, view_->MouseWorldH, view_->MouseWorldV);
        canvas_->ShowOverObject(view_->HoverItem != 0);
        ShowHoverOrSelection();
        break;
    case StatusAfterEdit::Selected:
        ShowItemStatus(view_->SelectedItem);
        tool_->UpdateHover();
        break;
    case StatusAfterEdit::Cleared:
        view_->HoverItem = 0;
        canvas_->ShowOverObject(false);
        canvas_->SetPanel(SectorCanvas::NumberPanel, {});
        canvas_->SetPanel(SectorCanvas::DescriptionPanel, {});
        break;
    }
}

void TFormSector::UpdateEditCommands() {
    NoChangeItem->setEnabled(session_->Modified());
    ShowUndoSteps(QString::fromStdString(session_->UndoName()), QString::fromStdString(session_->RedoName()));
}

void TFormSector::Repaint() {
    canvas_->Paint(*view_, EditedSector());
    ShowListSelection();
}

void TFormSector::ShowPreview(const SectorViewState& preview) {
    canvas_->Paint(preview, EditedSector());
}

void TFormSector::Zoom(int steps, int column, int row) {
    ScreenPoint mouse{column, row};
    for (int k = 0; k < std::abs(steps); ++k) {
        const SectorViewport before = canvas_->Viewport();
        const SectorPlacement placement = ZoomAboutPoint(view_->ScaleLevel, steps > 0 ? -1 : +1, mouse, before);
        ApplyPlacement(placement);
        // The mouse stays over the same pixel of the scroll box; the picture moved under it.
        mouse = {mouse.Column - before.ScrollX + placement.ScrollX, mouse.Row - before.ScrollY + placement.ScrollY};
    }
}

void TFormSector::ApplyPlacement(const SectorPlacement& placement) {
    if (placement.ScaleLevel != view_->ScaleLevel) {
        view_->ScaleLevel = placement.ScaleLevel;
        ApplyScaleLevel(0);
    }
    canvas_->ScrollTo(placement.ScrollX, placement.ScrollY);
}

void TFormSector::ShowAll() {
    tool_->EndSelectionFrame();
    ApplyPlacement(ShowAllPlacement(*view_, canvas_->Viewport()));
}

void TFormSector::ShowAllOnOpenChange() {
    EditorSettings().SetShowWholeSectorOnOpen(ShowAllOnOpenItem->isChecked());
}

void TFormSector::ShowSelection() {
    ApplyPlacement(BringIntoView(*view_, SelectedPositions(*view_), canvas_->Viewport()));
}

void TFormSector::ApplyScaleLevel(int step) {
    tool_->EndSelectionFrame();
    const bool changed = SetScaleLevel(*view_, step);
    ShowScaleLimits(CanScalePlus(*view_), CanScaleMinus(*view_));
    if (!changed)
        return;
    Repaint();
    tool_->UpdateHover();
}

void TFormSector::ScaleBest() {
    view_->ScaleLevel = MaxScaleLevel;
    ApplyScaleLevel(0);
}

void TFormSector::ChangeAxis() {
    tool_->EndSelectionFrame();
    orrelis::ChangeAxis(*view_);
    ShowPlane(view_->ShowXY);
    Repaint();
    tool_->UpdateHover();
}

void TFormSector::SectorCenter() {
    canvas_->Centre();
}

QPoint TFormSector::ScreenPointOf(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const ScreenPoint p = WorldToScreen(*view_, ViewItem{x, y, z});
    return QPoint(p.Column, p.Row);
}

void TFormSector::ShowItemStatus(std::uint16_t position) {
    canvas_->SetPanel(SectorCanvas::NumberPanel, QString::fromStdString(ItemNumberText(*view_, position)));
    canvas_->SetPanel(
        SectorCanvas::DescriptionPanel,
        FromGameText(ItemDescription(*view_, position, EditedSector(), app_.Doc().Texts(), gateCaptions_)));
}

void TFormSector::ShowHoverOrSelection() {
    if (view_->HoverItem == 0 && SelectionCount(*view_) > 1)
        ShowSelectionCount();
    else
        ShowItemStatus(view_->HoverItem != 0 ? view_->HoverItem : view_->SelectedItem);
}

void TFormSector::ShowSelectionCount() {
    const std::size_t selected = SelectionCount(*view_);
    if (selected < 2) {
        ShowHoverOrSelection();
        return;
    }
    canvas_->SetPanel(SectorCanvas::NumberPanel, {});
    canvas_->SetPanel(SectorCanvas::DescriptionPanel, tr("Выбрано объектов: %1").arg(selected));
}

// ---- Keys -----------------------------------------------------------------------------------------------

bool TFormSector::FormKeyDown(int key, Qt::KeyboardModifiers) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tool_->Stop();
        OpenSelectedObject();
        return true;
    case Qt::Key_Left:
        MoveSelected(-1, 0);
        return true;
    case Qt::Key_Right:
        MoveSelected(+1, 0);
        return true;
    case Qt::Key_Up:
        MoveSelected(0, +1);
        return true;
    case Qt::Key_Down:
        MoveSelected(0, -1);
        return true;
    case Qt::Key_Home:
        ShowAll();
        return true;
    case Qt::Key_End:
        ScaleBest();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ScalePlus();
        return true;
    case Qt::Key_Minus:
        ScaleMinus();
        return true;
    case Qt::Key_I:
        FileProperty();
        return true;
    case Qt::Key_Q:
        EditNextStation();
        return true;
    default:
        return false;
    }
}

void TFormSector::keyPressEvent(QKeyEvent* event) {
    if (ExplainDisabledCreateKey(*event) || FormKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSector::PopupVerify() {
    tool_->Stop();
    tool_->ForgetDoubleClick();
    DeletePopup->setEnabled(false);
    PropertyPopup->setEnabled(false);
    PastePopup->setEnabled(HasCopiedObjects());
    if (view_->HoverItem == 0) {
        tool_->ClearSelection();
    } else if (SelectionCount(*view_) > 1 && IsSelected(*view_, view_->HoverItem)) {
        // On a member of a selection of several: the commands are for the selection, the properties
        // for the object clicked.
        FocusSelected(*view_, view_->HoverItem);
        PropertyPopup->setEnabled(view_->List.at(view_->HoverItem).Kind != GateKind);
    } else {
        tool_->SelectItem(view_->HoverItem);
        if (view_->List.at(view_->HoverItem).Kind != GateKind) {
            DeletePopup->setEnabled(true);
            PropertyPopup->setEnabled(true);
        }
    }
    const bool objectsSelected = !SelectedObjects(*view_).empty();
    CopyPopup->setEnabled(objectsSelected);
    DeleteSelectedPopup->setEnabled(objectsSelected && SelectionCount(*view_) > 1);
}

void TFormSector::EditNextStation() {
    if (EditedSector().Stations.Count == 0)
        return;
    // The release of a drag would move the newly selected station instead of the dragged object.
    tool_->Stop();
    SelectOnly(*view_, NextStationItem(*view_, EditedSector()));
    Repaint();
    ShowItemStatus(view_->SelectedItem);
    ShowSelection();
}

} // namespace orrelis
