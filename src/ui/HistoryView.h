#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace orrelis {

class EditorApp;
class UndoStack;

// Menu texts of the undo stack: "Отменить: удаление сектора", or "Отменить" when there is nothing to undo.
QString UndoMenuText(const UndoStack& stack);
QString RedoMenuText(const UndoStack& stack);

// "История" (Edit → History): a window beside the map listing the galaxy's steps and, while the sector
// editor's session is open, the session's steps. Clicking a step goes back or forward to it; the steps
// of a level below the open session only show where it stands. The state that the files hold is marked.
class TFormHistory : public QDialog {
    Q_OBJECT
public:
    explicit TFormHistory(EditorApp& app, QWidget* parent = nullptr);

    void ShowHistory();
    // Lists the steps anew (on every change of the history while the window is shown).
    void Refresh();
    // Asks to go to the state after the clicked row's step.
    void HistoryListClick(QListWidgetItem* item);

    QListWidget* HistoryList = nullptr;

signals:
    // The innermost level of the history should have `index` steps done.
    void stepChosen(int index);

private:
    EditorApp& app_;
};

} // namespace orrelis
