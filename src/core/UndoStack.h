#pragma once

#include "core/Commands.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrelis {

// The one history of the document. Every change goes through Push, which applies the command and keeps
// it as a step (merged into the step before when that one takes it, dropped when it changed nothing).
// Undo and Redo revert and apply steps; after each of these the document's listeners are told
// ChangesEnded, and the stack's own listener (SetListener) that the steps changed.
//
// Groups: BeginGroup opens a level of its own (the sector editor's session). Inside it Push, Undo, Redo
// and GoTo work on the group's steps only, step by step; EndGroup closes it into one step of the level
// below, under the group's name, or into nothing when the document is back where the group began.
// GoTo(0) inside a group undoes it back to its start.
//
//     stack.BeginGroup("Изменение сектора", cell);
//     stack.Push(std::make_unique<MoveObjects>(sector, refs, to, gesture));  // undoable one by one
//     stack.EndGroup();                                                      // one galaxy step
//
// The clean index is the galaxy level's step count at the last open or save; Modified itself comes
// from the document's content check, so that an edit by hand that brings the galaxy back counts too.
// The oldest galaxy steps go beyond MaxSteps or MemoryBudget; inside a group, the two oldest steps
// are folded into one beyond MaxSteps (so that the group can always be undone to its start).
class UndoStack {
public:
    static constexpr std::size_t MaxSteps = 1000;
    static constexpr std::size_t MemoryBudget = 120u * 1024u * 1024u;

    explicit UndoStack(Document& document);
    ~UndoStack();
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;

    Document& Doc() { return document_; }
    const Document& Doc() const { return document_; }

    // Applies `command`; true when it changed something (it is then a step, or part of the last one).
    bool Push(std::unique_ptr<Command> command);

    bool CanUndo() const;
    bool CanRedo() const;
    // Names of the steps that Undo and Redo would take (empty when there is none).
    const std::string& UndoName() const;
    const std::string& RedoName() const;
    // The step that Undo or Redo would take, or nullptr.
    const Command* UndoStep() const;
    const Command* RedoStep() const;
    bool Undo();
    bool Redo();
    // Undoes or redoes the steps of the innermost level until `index` of them are done.
    bool GoTo(std::size_t index);

    // Forgets every step and closes every group (after opening a galaxy); the state now is clean.
    void Clear();
    // The galaxy as it is now is what its files hold.
    void SetClean();
    // The galaxy level's index at the last SetClean; none when that state can no longer be reached.
    std::optional<std::size_t> CleanIndex() const { return clean_; }

    void BeginGroup(std::string name, std::optional<GridCell> focus = {});
    // A group for one action made of several commands (a galaxy command through StackSectorWriter): its
    // notices end once, when it closes, so that views repaint once.
    void BeginMacro(std::string name, std::optional<GridCell> focus = {});
    // Closes the innermost group; true when it became a step.
    bool EndGroup();
    std::size_t Depth() const { return levels_.size() - 1; }

    // The steps of a level (0 is the galaxy's, Depth() the innermost group's), for a history view.
    std::size_t Count(std::size_t level) const { return levels_[level].Steps.size(); }
    std::size_t Index(std::size_t level) const { return levels_[level].Index; }
    const Command& Step(std::size_t level, std::size_t k) const { return *levels_[level].Steps[k]; }
    const std::string& GroupName(std::size_t level) const { return levels_[level].Name; }
    // The innermost level's.
    std::size_t Count() const { return Count(Depth()); }
    std::size_t Index() const { return Index(Depth()); }

    std::size_t Bytes() const { return bytes_; }

    // Told after every change of the steps (push, undo, redo, clean, groups).
    void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    struct Level {
        std::string Name;
        std::optional<GridCell> Focus;
        std::uint64_t Fingerprint = 0; // of the document when the group began
        std::deque<std::unique_ptr<Command>> Steps;
        std::size_t Index = 0;
        bool Macro = false;
    };

    Level& Top() { return levels_.back(); }
    const Level& Top() const { return levels_.back(); }
    void Record(std::unique_ptr<Command> command);
    void DropRedo(Level& level);
    void Limit();
    void Finished();
    bool InMacro() const;
    void Ended(bool macro);

    Document& document_;
    std::deque<Level> levels_;
    std::optional<std::size_t> clean_ = 0;
    std::size_t bytes_ = 0;
    std::function<void()> listener_;
};

} // namespace orrelis
