#pragma once

#include "core/Document.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrelis {


// The galaxy as its files hold it since it was last opened or saved, so that the editor's Modified follows
// the galaxy and not its history: a change that undo or redo takes back to it leaves nothing to save. It
// compares what a save writes: the sectors (without their map visibility, which the data file does not
// keep), the settings and the cell texts.
class SavedGalaxy {
public:
    void Mark(const Universe& world, const TextDescriptions& texts);
    bool Holds(const Universe& world, const TextDescriptions& texts) const;

private:
    std::unique_ptr<Universe> world_ = std::make_unique<Universe>();
    CellTextTable texts_;
};

// The texts of every cell of `texts`, and storing them back.
void CopyCellTexts(const TextDescriptions& texts, CellTextTable& table);
void StoreCellTexts(const CellTextTable& table, TextDescriptions& texts);

// What the galaxy window's undo restores: the sector table, the settings, the cell texts and the
// selection. Held by the caller; the history keeps only what each step changed.
struct GalaxyState {
    Universe World;
    CellTextTable Texts;
    GridCell Selection;
};

// Undo and redo of the galaxy window. A step stores only what it changed: for a sector that exists on
// both sides, the bytes that differ (identified by its cell, since positions shift when a sector is
// removed); the whole record of a sector that exists on one side only; the order of the cells in the
// sector table before and after; the settings and cell texts that changed; and the selection before and
// after. The history keeps a copy of the last committed state to compute each step; when the steps grow
// beyond the memory budget the oldest are dropped.
class GalaxyHistory {
public:
    static constexpr std::size_t MaxSteps = 1000;
    static constexpr std::size_t MemoryBudget = 120u * 1024u * 1024u;

    // Forgets every step; `current` becomes the state that the next step starts from.
    void Reset(const GalaxyState& current);

    // Records the change from the last committed state to `current` as one step named `name`.
    // Nothing is recorded (and false returned) when nothing changed; the redo list is dropped otherwise.
    bool Commit(const std::string& name, const GalaxyState& current);

    // The selection is not an edit: it moves without a step, but undo and redo restore it.
    void NoteSelection(const GridCell& selection);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    const std::string& UndoName() const;
    const std::string& RedoName() const;

    // Applies the step to `state` (which must be the last committed state) and makes the result the
    // committed state. False when there is nothing to undo or redo.
    bool Undo(GalaxyState& state);
    bool Redo(GalaxyState& state);

    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    std::size_t MemoryBytes() const { return memory_; }

private:
    // A sector of one side of a step: either its whole record (it exists on this side only) or the
    // difference to the same sector on the other side, found there at OtherOccurrence.
    struct StoredSector {
        GridCell Cell;
        int Occurrence = 0;
        int OtherOccurrence = 0;
        std::shared_ptr<const SectorRecord> Record;
        std::shared_ptr<const std::vector<std::uint8_t>> Difference;
    };
    struct SectorSide {
        std::vector<GridCell> Order; // cells of Sectors 1..Count, in table order
        std::vector<StoredSector> Changed;
        std::optional<GameSettings> Settings;
        std::vector<std::pair<int, CellTexts>> Texts; // cell index and its texts
        GridCell Selection;
    };
    struct Step {
        std::string Name;
        SectorSide Before;
        SectorSide After;
        std::size_t Bytes = 0;
    };

    static void Apply(const SectorSide& side, GalaxyState& state);
    void Push(std::deque<Step>& list, Step step);
    void Forget(std::deque<Step>& list, bool oldest);

    std::unique_ptr<GalaxyState> committed_ = std::make_unique<GalaxyState>();
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t memory_ = 0;
};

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
