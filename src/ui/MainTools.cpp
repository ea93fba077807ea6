// The main window's undo and redo, the map check, finding a sector and the galaxy's room in the status
// bar: what the window adds around the galaxy's changes.

#include "core/GalaxyCodeMeter.h"
#include "core/GameDataSaver.h"
#include "ui/CompareView.h"
#include "ui/EditorApp.h"
#include "ui/FindSector.h"
#include "ui/Forms.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/GalaxyRoom.h"
#include "ui/HistoryView.h"
#include "ui/KeyTable.h"
#include "ui/KeysWindow.h"
#include "ui/Main.h"
#include "ui/MapViewMenu.h"
#include "ui/Messages.h"
#include "ui/SectorEditor.h"
#include "ui/ValidationReport.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <algorithm>

namespace orrelis {

namespace {

// A window beside the map should leave the map in view: to the right of the main window when the
// screen has room, else below it; else where the toolkit puts it.
void PlaceBeside(QWidget& window, const QWidget& main) {
    const QScreen* screen = main.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect frame = main.frameGeometry();
    const QSize size = window.frameGeometry().size();
    if (frame.right() + 1 + size.width() <= free.right() + 1)
        window.move(frame.right() + 1, frame.top());
    else if (frame.bottom() + 1 + size.height() <= free.bottom() + 1)
        window.move(frame.left(), frame.bottom() + 1);
}

// Centred on the main window, inside the screen: a window that the user opens to work in, in front of
// the map it is about (a dialog made with the main window as parent stays in front of it).
void PlaceOver(QWidget& window, const QWidget& main) {
    QRect frame(QPoint(), window.frameGeometry().size());
    frame.moveCenter(main.frameGeometry().center());
    if (const QScreen* screen = main.screen()) {
        const QRect free = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), free.right()));
        frame.moveBottom(std::min(frame.bottom(), free.bottom()));
        frame.moveLeft(std::max(frame.left(), free.left()));
        frame.moveTop(std::max(frame.top(), free.top()));
    }
    window.move(frame.topLeft());
}

} // namespace

void TMainForm::CreateToolCommands() {
    auto make = [this](QAction*& action, const char* name, const QString& text, const QString& hint,
                       void (TMainForm::*handler)()) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            action->setToolTip(hint);
        action->setShortcuts(CommandKeys(KeyWindow::GalaxyMap, action->objectName()));
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    make(EditUndoItem, "EditUndoItem", tr("Отменить"), tr("Отменить (Ctrl + Z)"), &TMainForm::EditUndo);
    make(EditRedoItem, "EditRedoItem", tr("Повторить"), tr("Повторить (Ctrl + Y)"), &TMainForm::EditRedo);
    make(FileCheckItem, "FileCheckItem", tr("Проверка карты"), tr("Проверить карту на ошибки (F7)"),
         &TMainForm::FileCheck);
    make(EditFindItem, "EditFindItem", tr("Найти..."), tr("Найти сектор или объект (Ctrl + F)"),
         &TMainForm::EditFind);
    make(EditHistoryItem, "EditHistoryItem", tr("История"), tr("История изменений (Ctrl + H)"),
         &TMainForm::EditHistory);
    make(FileCompareItem, "FileCompareItem", tr("Сравнить с…"), tr("Сравнить карту с другим файлом ресурсов"),
         &TMainForm::FileCompare);
    FileCheckItem->setEnabled(false);
    EditFindItem->setEnabled(false);
    FileCompareItem->setEnabled(false);

    connect(&app_, &EditorApp::historyChanged, this, &TMainForm::UpdateUndoCommands);
    room_ = std::make_unique<GalaxyCodeMeter>(app_.Doc());
    UpdateUndoCommands();

    checkForm_.MakeWith([this] {
        auto* check = new TFormCheck(app_, this);
        connect(check, &TFormCheck::sectorChosen, this, [this](int column, int row) {
            SelectCell(column, row);
            activateWindow();
            Image1->setFocus();
        });
        return check;
    });
    historyForm_.MakeWith([this] {
        auto* history = new TFormHistory(app_, this);
        connect(history, &TFormHistory::stepChosen, this, [this](int index) { GoToStep(index); });
        return history;
    });
    keysForm_.MakeWith([this] { return new TFormKeys(this); });
    findForm_.MakeWith([this] {
        auto* find = new TFormFind(app_, this);
        connect(find, &TFormFind::sectorChosen, this, [this](int column, int row) {
            SelectCell(column, row);
            activateWindow();
            Image1->setFocus();
        });
        connect(find, &TFormFind::objectChosen, this, [this](int column, int row, ObjectKind kind, int number) {
            SelectCell(column, row);
            activateWindow();
            Image1->setFocus();
            if (forms_ && forms_->FormSector)
                forms_->FormSector->SelectOnOpen(kind, static_cast<std::uint16_t>(number));
            EditSector();
        });
        return find;
    });

    connect(&app_, &EditorApp::universeChanged, this, [this] {
        ShowChange();
        UpdateRoomPanel();
    });
    connect(&app_, &EditorApp::universeReplaced, this, [this] {
        UpdateRoomPanel();
        // The map check and the search need a galaxy to look at.
        const bool loaded = FileSaveAsItem->isEnabled();
        FileCheckItem->setEnabled(loaded);
        EditFindItem->setEnabled(loaded);
        FileCompareItem->setEnabled(loaded);
        if (!loaded) {
            if (checkForm_.Made())
                checkForm_->close();
            if (findForm_.Made())
                findForm_->close();
            if (compareForm_.Made())
                compareForm_->close();
        }
    });
}

UndoStack& TMainForm::Undo() const {
    return app_.Undo();
}

void TMainForm::UpdateUndoCommands() {
    const UndoStack& stack = app_.Undo();
    EditUndoItem->setText(UndoMenuText(stack));
    EditRedoItem->setText(RedoMenuText(stack));
    EditUndoItem->setEnabled(stack.CanUndo());
    EditRedoItem->setEnabled(stack.CanRedo());
}

void TMainForm::EditUndo() {
    if (app_.Undo().CanUndo())
        GoToStep(app_.Undo().Index() - 1);
}

void TMainForm::EditRedo() {
    if (app_.Undo().CanRedo())
        GoToStep(app_.Undo().Index() + 1);
}

// Undo and redo show the galaxy as the change itself left it: the cell of the last step taken back or
// done again selected, its status texts and command states, the whole map.
void TMainForm::GoToStep(std::size_t index) {
    UndoStack& stack = app_.Undo();
    const std::size_t level = stack.Depth();
    if (index == stack.Index() || index > stack.Count())
        return;
    const Command& last = stack.Step(level, index < stack.Index() ? index : index - 1);
    if (const std::optional<GridCell>& focus = last.Focus(); focus && InsideGrid(focus->X, focus->Y))
        selectedCell_ = *focus;
    // The clipboard names its source by table position, which the restored table may have moved; the
    // source is found again at its cell, and a source that is gone takes the clipboard with it.
    const GridCell source{clipboard_->Sector.X, clipboard_->Sector.Y};
    stack.GoTo(index);
    if (!clipboard_->Empty()) {
        const std::size_t number = SectorNumberAt(app_.World(), source.X, source.Y);
        if (number == 0)
            clipboard_->Clear();
        else
            clipboard_->Sector.Number = static_cast<std::uint8_t>(number);
        ShowChange();
    }
}

void TMainForm::UpdateRoomPanel() {
    QLabel* panel = statusPanels_[2];
    if (!FileSaveAsItem->isEnabled()) {
        panel->clear();
        panel->setToolTip({});
        return;
    }
    const GalaxyRoomTexts room = DescribeGalaxyRoom(room_->Size());
    panel->setText(room.Panel);
    panel->setToolTip(room.Hint);
    panel->setStyleSheet(room.Overflows ? QStringLiteral("color: rgb(176, 0, 0);") : QString());
}

void TMainForm::FileCheck() {
    if (!FileCheckItem->isEnabled())
        return;
    if (!checkForm_->isVisible())
        PlaceOver(*checkForm_, *this);
    checkForm_->ShowReport();
}

void TMainForm::EditFind() {
    if (!EditFindItem->isEnabled())
        return;
    if (!findForm_->isVisible())
        PlaceOver(*findForm_, *this);
    findForm_->ShowFind();
}

void TMainForm::HelpKeys() {
    if (!keysForm_.Made() || !keysForm_->isVisible())
        PlaceOver(*keysForm_, *this);
    keysForm_->show();
    keysForm_->raise();
    keysForm_->activateWindow();
}

void TMainForm::EditHistory() {
    if (!historyForm_->isVisible())
        PlaceBeside(*historyForm_, *this);
    historyForm_->ShowHistory();
}

bool TMainForm::CheckBeforeSave() {
    // The check's refused findings are the saver's refusals: the report is made only to show them.
    if (FindSaveRefusals(app_.World()).empty())
        return true;
    if (!checkForm_->isVisible())
        PlaceOver(*checkForm_, *this);
    checkForm_->ShowRefusedSave();
    return false;
}

// The compare window, and in the "Вид" menu whether the map shows its marks.
void TMainForm::CreateCompareCommands() {
    ViewCompareItem = views_->ViewMenu->addAction(tr("Отличия от файла сравнения"));
    ViewCompareItem->setObjectName(QStringLiteral("ViewCompareItem"));
    ViewCompareItem->setToolTip(
        tr("Обводить на карте секторы, которые отличаются от файла в окне сравнения"));
    ViewCompareItem->setCheckable(true);
    ViewCompareItem->setChecked(true);
    ViewCompareItem->setEnabled(false);
    auto showMarks = [this] {
        std::vector<MapOutline> outlines;
        if (ViewCompareItem->isChecked() && compareForm_.Made() && compareForm_->isVisible())
            for (const CellMark& mark : compareForm_->Marks())
                outlines.push_back(OutlineOf(mark));
        Image1->SetOutlines(std::move(outlines));
    };
    connect(ViewCompareItem, &QAction::toggled, this, showMarks);
    compareForm_.MakeWith([this, showMarks] {
        auto* compare = new TFormCompare(app_, this);
        connect(compare, &TFormCompare::marksChanged, this, showMarks);
        connect(compare, &TFormCompare::sectorChosen, this, &TMainForm::CompareSectorChosen);
        return compare;
    });
}

void TMainForm::FileCompare() {
    if (!FileCompareItem->isEnabled())
        return;
    const QString folder = app_.CurrentFileName().isEmpty()
                               ? app_.ProgramFolder()
                               : QFileInfo(app_.CurrentFileName()).absolutePath();
    const QString path = app_.Msg().AskOpenFileName(this, folder);
    if (path.isEmpty() || !compareForm_->OpenFile(path))
        return;
    const bool placed = compareForm_->isVisible();
    compareForm_->show();
    if (!placed)
        PlaceBeside(*compareForm_, *this);
    compareForm_->raise();
}

void TMainForm::CompareSectorChosen(int column, int row, int objectKind, int objectNumber) {
    SelectCell(column, row);
    activateWindow();
    Image1->setFocus();
    if (currentSector_->Number == 0 || objectKind < 0 || objectNumber <= 0 || !forms_ || !forms_->FormSector)
        return;
    // The editor shows a ware by its station, as it shows the ships it does not draw by what holds them.
    forms_->FormSector->SelectOnOpen(static_cast<ObjectKind>(objectKind), static_cast<std::uint16_t>(objectNumber));
    EditSector();
}

} // namespace orrelis
