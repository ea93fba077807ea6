#include "ui/GalaxyUndo.h"

#include "ui/EditorApp.h"

#include <QCoreApplication>

namespace orrelis {

namespace {

// Step names come from the change reports ("Удаление сектора"). The Russian menu shows them after a
// colon, going on in lower case ("Отменить: удаление сектора"); a translation that puts no colon before
// the name ("Undo Delete sector") keeps its capital.
QString MenuName(const std::string& name) {
    QString text = QString::fromStdString(name);
    if (!text.isEmpty() &&
        QCoreApplication::translate("orrelis::GalaxyUndo", "Отменить: %1").contains(QLatin1String(": %1")))
        text[0] = text[0].toLower();
    return text;
}

// The name of a change that reached the universe without passing the door: only the closing of the
// sector editor or of the sector properties leaves one.
std::string UnannouncedStepName() {
    return QCoreApplication::translate("orrelis::GalaxyUndo", "Изменение сектора").toStdString();
}

} // namespace

GalaxyUndo::GalaxyUndo(EditorApp& app, std::function<GridCell()> selection, QObject* parent)
    : QObject(parent), app_(app), selection_(std::move(selection)), state_(std::make_unique<GalaxyState>()) {
    connect(&app_, &EditorApp::universeChanged, this, &GalaxyUndo::Commit);
    connect(&app_, &EditorApp::universeReplaced, this, &GalaxyUndo::Reset);
    Reset();
}

GalaxyUndo::~GalaxyUndo() = default;

QString GalaxyUndo::UndoName() const {
    return MenuName(history_.UndoName());
}

QString GalaxyUndo::RedoName() const {
    return MenuName(history_.RedoName());
}

QString GalaxyUndo::UndoText() const {
    return CanUndo() ? tr("Отменить: %1").arg(UndoName()) : tr("Отменить");
}

QString GalaxyUndo::RedoText() const {
    return CanRedo() ? tr("Повторить: %1").arg(RedoName()) : tr("Повторить");
}

void GalaxyUndo::CaptureState() {
    state_->World.Sectors = app_.World().Sectors;
    state_->World.Settings = app_.World().Settings;
    const TextDescriptions& texts = app_.Texts();
    for (int cell = 0; cell < GridCells; ++cell)
        state_->Texts[cell] = CellTextsOf(texts, cell);
    state_->Selection = selection_ ? selection_() : GridCell{};
}

void GalaxyUndo::WriteBack() {
    app_.World().Sectors = state_->World.Sectors;
    app_.World().Settings = state_->World.Settings;
    TextDescriptions& texts = app_.Texts();
    for (int cell = 0; cell < GridCells; ++cell) {
        const CellTexts& t = state_->Texts[cell];
        texts.SetCellGateText(cell, t.GateText);
        texts.SetCellName(cell, t.Name);
        texts.SetCellDescription(cell, t.Description);
    }
}

void GalaxyUndo::Reset() {
    CaptureState();
    history_.Reset(*state_);
    emit historyChanged();
}

void GalaxyUndo::Commit(const QString& stepName) {
    if (applying_)
        return;
    CaptureState();
    // Every galaxy command acts on the selected cell and leaves the selection where it was, so the
    // selection now is also the one from before the change.
    history_.NoteSelection(state_->Selection);
    if (history_.Commit(stepName.toStdString(), *state_))
        emit historyChanged();
}

void GalaxyUndo::CatchUp() {
    if (applying_)
        return;
    CaptureState();
    history_.NoteSelection(state_->Selection);
    if (history_.Commit(UnannouncedStepName(), *state_))
        emit historyChanged();
}

bool GalaxyUndo::Apply(bool undo, GridCell& selection, QString& stepName) {
    // The history applies its step to the last state it recorded: a change that has not passed the
    // door becomes a step of its own first, so that undo takes it back before anything older, and no
    // older step is applied to a record it no longer fits.
    CatchUp();
    if (undo ? !CanUndo() : !CanRedo())
        return false;
    stepName = undo ? UndoName() : RedoName();
    const bool done = undo ? history_.Undo(*state_) : history_.Redo(*state_);
    if (done) {
        WriteBack();
        selection = state_->Selection;
    }
    emit historyChanged();
    return done;
}

void GalaxyUndo::Announce(const QString& stepName) {
    applying_ = true;
    app_.CommitChange(stepName);
    applying_ = false;
}

bool GalaxyUndo::Undo(GridCell& selection, QString& stepName) {
    return Apply(true, selection, stepName);
}

bool GalaxyUndo::Redo(GridCell& selection, QString& stepName) {
    return Apply(false, selection, stepName);
}

} // namespace orrelis
