#pragma once

#include "core/Document.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orrelis {

// The sector editor's own undo until it edits the document through commands (UndoStack.h), when this
// header goes.
//
// Undo and redo inside one opening of the sector editor: the sector being edited, its cell texts,
// the start sector cell and the selected object are small enough to keep whole on both sides. The
// oldest steps are dropped beyond MaxSteps (a full sector takes some 40 KB a step).
template <class State> class SnapshotHistory {
public:
    static constexpr std::size_t MaxSteps = 1000;

    void Reset(const State& current) {
        steps_.clear();
        position_ = 0;
        committed_ = current;
    }
    bool Commit(const std::string& name, const State& current) {
        if (current == committed_)
            return false;
        steps_.resize(position_);
        steps_.push_back({name, committed_, current});
        if (steps_.size() > MaxSteps)
            steps_.erase(steps_.begin());
        position_ = steps_.size();
        committed_ = current;
        return true;
    }
    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    const std::string& UndoName() const { return steps_[position_ - 1].Name; }
    const std::string& RedoName() const { return steps_[position_].Name; }
    bool Undo(State& state) {
        if (!CanUndo())
            return false;
        state = committed_ = steps_[--position_].Before;
        return true;
    }
    bool Redo(State& state) {
        if (!CanRedo())
            return false;
        state = committed_ = steps_[position_++].After;
        return true;
    }
    std::size_t StepCount() const { return steps_.size(); }

private:
    struct Step {
        std::string Name;
        State Before;
        State After;
    };
    std::vector<Step> steps_;
    std::size_t position_ = 0;
    State committed_{};
};

} // namespace orrelis
