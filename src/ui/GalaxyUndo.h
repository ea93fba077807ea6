#pragma once

#include "core/EditHistory.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orrelis {

class EditorApp;

// Undo and redo of the galaxy window. It watches the application's one door for changes: every change
// that passes CommitChange becomes a step of the history (under the change's name), a change that
// reached the universe without passing it becomes a step when it is caught up with (CatchUp), and
// opening a data file starts the history afresh. Undo and Redo write the restored sectors, settings and cell
// texts back into the application; the window then shows the restored selection and announces the
// change through CommitChange like any other, which raises Modified.
class GalaxyUndo : public QObject {
    Q_OBJECT
public:
    // `selection` gives the map's selected cell at the moment of a change.
    GalaxyUndo(EditorApp& app, std::function<GridCell()> selection, QObject* parent = nullptr);
    ~GalaxyUndo() override;

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Menu texts: "Отменить: удаление сектора", or "Отменить" when there is nothing to undo.
    QString UndoText() const;
    QString RedoText() const;
    // The name of the step that the next Undo or Redo would apply, as the menu shows it.
    QString UndoName() const;
    QString RedoName() const;

    // Applies the step to the application's universe and texts; `selection` receives the restored
    // selected cell and `stepName` the step's name. False when there is nothing to undo or redo.
    bool Undo(GridCell& selection, QString& stepName);
    bool Redo(GridCell& selection, QString& stepName);

    // Reports the restored state through the application's door (raising Modified) without recording
    // it as a new step. The window calls it once it shows the restored selection.
    void Announce(const QString& stepName);

    // Records a change that reached the universe without passing the door as a step of its own. The
    // sector editor reports no change when only the map visibility changed, and the start sector may
    // move to the first sector after it or the sector properties closed; the window calls this after
    // each full repaint of the map.
    void CatchUp();

    // Forgets every step; the application's current state is where the next step starts from.
    void Reset();

    const GalaxyHistory& History() const { return history_; }

signals:
    // The steps that can be undone or redone have changed.
    void historyChanged();

private:
    void Commit(const QString& stepName);
    void CaptureState();
    void WriteBack();
    bool Apply(bool undo, GridCell& selection, QString& stepName);

    EditorApp& app_;
    std::function<GridCell()> selection_;
    GalaxyHistory history_;
    // Scratch space for the state handed to the history: a whole universe is too large to build on the
    // stack for every change.
    std::unique_ptr<GalaxyState> state_;
    bool applying_ = false;
};

} // namespace orrelis
