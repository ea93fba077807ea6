#pragma once

#include "core/Document.h"
#include "core/ObjectGroup.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orrelis {

// One change of the document, undoable. How to use one (see also UndoStack.h):
//
//     stack.Push(std::make_unique<MoveObjects>(sector, refs, positions, gesture));
//
// Push applies it; the stack keeps it only when it changed something. A command takes what it needs to
// know of the document's state before it when it is first applied, and stores only what it changes, so
// that it can Revert to that state and Apply again. A command is applied and reverted only in the order
// the stack keeps: Revert always meets the state its Apply left, Apply the state before it.
//
// Sectors are named by their table position (1..Count): positions move only through InsertSector and
// RemoveSector, which the history undoes in order, so a position stays valid for every step.
class Command {
public:
    explicit Command(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The step's name as the menus show it ("Удаление сектора"); a command pushed into an open group
    // may have none.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The grid cell that the galaxy window selects when the step is undone or redone.
    const std::optional<GridCell>& Focus() const { return focus_; }
    void SetFocus(GridCell cell) { focus_ = cell; }

    virtual void Apply(Document& document) = 0;
    virtual void Revert(Document& document) = 0;
    // `next` has just been applied after this command; true when this command took it over, so that it
    // now leads from its own state before to `next`'s state after (a drag, a run of arrow keys).
    virtual bool MergeWith(const Command& next) {
        (void)next;
        return false;
    }
    // After the first Apply: whether it changed anything. One that did not is not recorded.
    virtual bool Changed() const = 0;
    // Memory that the command holds, for the history's budget.
    virtual std::size_t Bytes() const = 0;

protected:
    static Document::EditKey Key() { return {}; }

private:
    std::string name_;
    std::optional<GridCell> focus_;
};

// Moves objects of one sector (anything with a position: suns, planets, asteroids, stations, ships) to
// new positions. Commands of one gesture (the same non-zero `gesture`, on the same objects) merge into
// one: a drag, or a run of arrow-key moves, is one step.
class MoveObjects : public Command {
public:
    MoveObjects(std::size_t sector, std::vector<ObjectRef> refs, std::vector<WorldPosition> to,
                std::uint32_t gesture = 0, std::string name = {});
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool MergeWith(const Command& next) override;
    bool Changed() const override;
    std::size_t Bytes() const override;

private:
    void Put(Document& document, const std::vector<WorldPosition>& positions);

    std::size_t sector_;
    std::vector<ObjectRef> refs_;
    std::vector<WorldPosition> from_;
    std::vector<WorldPosition> to_;
    std::uint32_t gesture_;
};

// The named objects of the sector at `sector` moved by `shift` (which the caller has bounded); names
// that the sector lacks are left out.
std::unique_ptr<MoveObjects> MoveObjectsBy(const Document& document, std::size_t sector,
                                           const std::vector<ObjectRef>& objects, WorldShift shift,
                                           std::uint32_t gesture = 0, std::string name = {});

// The difference between two states of one sector: its own fields when they differ, and for each table
// the run of entries from the first that differs to the last that differs (a move of one record keeps
// one entry; an append keeps the new entries; a removal the entries it renumbered).
class SectorDelta {
public:
    SectorDelta(const SectorRecord& before, const SectorRecord& after);
    ~SectorDelta();
    SectorDelta(SectorDelta&&) noexcept;
    SectorDelta& operator=(SectorDelta&&) noexcept;
    void Apply(SectorRecord& sector) const;
    void Revert(SectorRecord& sector) const;
    bool Empty() const;
    bool OwnFieldsChanged() const;
    bool ObjectsChanged() const;
    std::size_t Bytes() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Makes the sector at `sector` what `after` holds (its position and cell stay): an object dialog's OK,
// a paste or delete of objects, the sector editor's session, the map visibility. Stores the difference.
class ReplaceSector : public Command {
public:
    ReplaceSector(std::size_t sector, const SectorRecord& after, std::string name = {});
    ~ReplaceSector() override;
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override;
    std::size_t Bytes() const override;

private:
    void Announce(Document& document) const;

    std::size_t sector_;
    std::unique_ptr<SectorRecord> after_; // until the first Apply has made the difference
    std::optional<SectorDelta> delta_;
};

// The sector editor's object edits as commands (each computed on a scratch copy of the one sector by the
// pure rules of ObjectGroup and SectorObjects, stored as the difference).
// Pastes the clipboard's objects at the end of the tables, moved by `shift`; `result` says what was
// placed or which table is full (then the command changes nothing).
std::unique_ptr<Command> AddObjects(const Document& document, std::size_t sector,
                                    const ObjectClipboard& clipboard, WorldShift shift, PasteResult& result,
                                    std::string name = {});
// Deletes the objects with their cascades and the renumbering of what stays.
std::unique_ptr<Command> RemoveObjects(const Document& document, std::size_t sector,
                                       const std::vector<ObjectRef>& objects, std::string name = {});

// A whole sector inserted at table position `position` (1..Count + 1); the sectors behind move up.
class InsertSector : public Command {
public:
    InsertSector(std::size_t position, const SectorRecord& record, std::string name = {});
    ~InsertSector() override;
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override { return done_; }
    std::size_t Bytes() const override;

private:
    std::size_t position_;
    std::unique_ptr<SectorRecord> record_;
    bool done_ = false;
};

// The sector at table position `position` removed; the sectors behind move down.
class RemoveSector : public Command {
public:
    explicit RemoveSector(std::size_t position, std::string name = {});
    ~RemoveSector() override;
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override { return record_ != nullptr; }
    std::size_t Bytes() const override;

private:
    std::size_t position_;
    std::unique_ptr<SectorRecord> record_;
};

// The four gate flags of one sector, as GateBits gives them.
class SetGates : public Command {
public:
    SetGates(std::size_t sector, std::uint8_t bits, std::string name = {});
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override { return before_ != after_; }
    std::size_t Bytes() const override { return sizeof(*this); }

private:
    void Put(Document& document, std::uint8_t bits);

    std::size_t sector_;
    std::uint8_t before_ = 0;
    std::uint8_t after_;
};

class SetSettings : public Command {
public:
    explicit SetSettings(const GameSettings& after, std::string name = {});
    // With the state before given: for a change that has already reached the document.
    SetSettings(const GameSettings& before, const GameSettings& after, std::string name = {});
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override { return !(before_ == after_); }
    std::size_t Bytes() const override { return sizeof(*this); }

private:
    std::optional<GameSettings> before_;
    GameSettings after_;
};

class SetCellTexts : public Command {
public:
    SetCellTexts(int cell, CellTexts after, std::string name = {});
    // With the texts before given: for a change that has already reached the document.
    SetCellTexts(int cell, CellTexts before, CellTexts after, std::string name = {});
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override { return !(before_ == after_); }
    std::size_t Bytes() const override;

private:
    int cell_;
    std::optional<CellTexts> before_;
    CellTexts after_;
};

// Several commands as one step: applied in order, reverted in reverse order. The stack makes one of
// each closed group; a galaxy command made of several changes is one too.
class CommandGroup : public Command {
public:
    explicit CommandGroup(std::string name, std::vector<std::unique_ptr<Command>> steps = {});
    ~CommandGroup() override;
    // A step that has already been applied (the stack's groups collect their steps so).
    void AddApplied(std::unique_ptr<Command> step);
    void Apply(Document& document) override;
    void Revert(Document& document) override;
    bool Changed() const override;
    std::size_t Bytes() const override;
    std::size_t Size() const { return steps_.size(); }
    const Command& Step(std::size_t k) const { return *steps_[k]; }

private:
    std::vector<std::unique_ptr<Command>> steps_;
};

} // namespace orrelis
