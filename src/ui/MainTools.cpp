// The main window's undo and redo, the map check, finding a sector and the galaxy's room in the status
// bar: what the window adds around the galaxy's changes.

#include "ui/EditorApp.h"
#include "ui/FindSector.h"
#include "ui/GalaxyMapWidget.h"
#include "ui/GalaxyRoom.h"
#include "ui/GalaxyUndo.h"
#include "ui/Main.h"
#include "ui/ValidationReport.h"

#include <QAction>
#include <QLabel>
#include <QScreen>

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

} // namespace

void TMainForm::CreateToolCommands() {
    auto make = [this](QAction*& action, const char* name, const QString& text, const QString& hint,
                       const QList<QKeySequence>& keys, void (TMainForm::*handler)()) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (!hint.isEmpty())
            action->setToolTip(hint);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    make(EditUndoItem, "EditUndoItem", tr("Отменить"), tr("Отменить (Ctrl + Z)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &TMainForm::EditUndo);
    make(EditRedoItem, "EditRedoItem", tr("Повторить"), tr("Повторить (Ctrl + Y)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         &TMainForm::EditRedo);
    make(FileCheckItem, "FileCheckItem", tr("Проверка карты"), tr("Проверить карту на ошибки (F7)"),
         {QKeySequence(Qt::Key_F7)}, &TMainForm::FileCheck);
    make(EditFindItem, "EditFindItem", tr("Найти сектор..."), tr("Найти сектор по названию (Ctrl + F)"),
         {QKeySequence(Qt::CTRL | Qt::Key_F)}, &TMainForm::EditFind);
    FileCheckItem->setEnabled(false);
    EditFindItem->setEnabled(false);

    undo_ = new GalaxyUndo(
        app_, [this] { return selectedCell_; }, this);
    connect(undo_, &GalaxyUndo::historyChanged, this, &TMainForm::UpdateUndoCommands);
    // The sector editor and the sector properties end in a full repaint, changed or not.
    connect(this, &TMainForm::mapRepainted, undo_, &GalaxyUndo::CatchUp);
    UpdateUndoCommands();

    checkForm_ = new TFormCheck(app_, this);
    connect(checkForm_, &TFormCheck::sectorChosen, this, [this](int column, int row) {
        SelectCell(column, row);
        activateWindow();
        Image1->setFocus();
    });
    findForm_ = new TFormFind(app_, this);
    connect(findForm_, &TFormFind::sectorChosen, this, [this](int column, int row) {
        SelectCell(column, row);
        activateWindow();
        Image1->setFocus();
    });

    connect(&app_, &EditorApp::universeChanged, this, [this] {
        // The sector editor and the sector properties store the working copy back when they close,
        // changed or not; a change that another command made to the selected sector (data compaction)
        // must not be taken back by that.
        RefreshCurrentSector();
        UpdateRoomPanel();
    });
    connect(&app_, &EditorApp::universeReplaced, this, [this] {
        UpdateRoomPanel();
        // The map check and the search need a galaxy to look at.
        const bool loaded = FileSaveAsItem->isEnabled();
        FileCheckItem->setEnabled(loaded);
        EditFindItem->setEnabled(loaded);
        if (!loaded) {
            checkForm_->close();
            findForm_->close();
        }
    });
}

void TMainForm::UpdateUndoCommands() {
    EditUndoItem->setText(undo_->UndoText());
    EditRedoItem->setText(undo_->RedoText());
    EditUndoItem->setEnabled(undo_->CanUndo());
    EditRedoItem->setEnabled(undo_->CanRedo());
}

void TMainForm::EditUndo() {
    GridCell selection = selectedCell_;
    QString name;
    if (undo_->Undo(selection, name))
        ShowRestoredState(selection, name);
}

void TMainForm::EditRedo() {
    GridCell selection = selectedCell_;
    QString name;
    if (undo_->Redo(selection, name))
        ShowRestoredState(selection, name);
}

// After an undo or redo the window shows the restored galaxy as it shows it after the change itself:
// the selection, its status texts and command states, the whole map.
void TMainForm::ShowRestoredState(GridCell selection, const QString& stepName) {
    if (InsideGrid(selection.X, selection.Y))
        selectedCell_ = selection;
    // The clipboard names its source by table position, which the restored table may have moved; the
    // source is found again at its cell, and a source that is gone takes the clipboard with it.
    if (!clipboard_->Empty()) {
        const std::size_t number = SectorNumberAt(app_.World(), clipboard_->Sector.X, clipboard_->Sector.Y);
        if (number == 0)
            clipboard_->Clear();
        else
            clipboard_->Sector.Number = static_cast<std::uint8_t>(number);
    }
    RefreshCurrentSector();
    ShowSectorStatus(*currentSector_);
    if (clipboard_->Empty())
        EnablePaste(false);
    ApplyCommandStates(selectedCell_, currentSector_->Number != 0);
    undo_->Announce(stepName);
    FullRepaint();
}

void TMainForm::UpdateRoomPanel() {
    QLabel* panel = statusPanels_[2];
    if (!FileSaveAsItem->isEnabled()) {
        panel->clear();
        panel->setToolTip({});
        return;
    }
    const GalaxyRoomTexts room = DescribeGalaxyRoom(MeasureGalaxyCode(app_.World()));
    panel->setText(room.Panel);
    panel->setToolTip(room.Hint);
    panel->setStyleSheet(room.Overflows ? QStringLiteral("color: rgb(176, 0, 0);") : QString());
}

void TMainForm::FileCheck() {
    if (!FileCheckItem->isEnabled())
        return;
    if (!checkForm_->isVisible())
        PlaceBeside(*checkForm_, *this);
    checkForm_->ShowReport();
}

void TMainForm::EditFind() {
    if (!EditFindItem->isEnabled())
        return;
    if (!findForm_->isVisible())
        PlaceBeside(*findForm_, *this);
    findForm_->ShowFind();
}

bool TMainForm::CheckBeforeSave() {
    checkForm_->Refresh();
    if (checkForm_->RefusedCount() == 0)
        return true;
    if (!checkForm_->isVisible())
        PlaceBeside(*checkForm_, *this);
    checkForm_->ShowRefusedSave();
    return false;
}

} // namespace orrelis
