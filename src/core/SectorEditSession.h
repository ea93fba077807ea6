#pragma once

#include "core/Commands.h"
#include "core/UndoStack.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orrelis {

// One opening of the sector editor on the document. The editor changes the document as it goes, inside
// a group of the undo stack: undo and redo inside it go step by step, and closing it makes the group one
// galaxy step (or none when the galaxy is back where it was). Whatever follows the document (the map,
// the map check, the recovery file) sees every edit as it happens.
//
//     session.Begin(position, "Изменение сектора");
//     session.Push(RemoveObjects(document, session.Sector(), objects, "удаление объекта"));
//     session.End();
class SectorEditSession {
public:
    explicit SectorEditSession(UndoStack& stack) : stack_(stack) {}
    ~SectorEditSession();
    SectorEditSession(const SectorEditSession&) = delete;
    SectorEditSession& operator=(const SectorEditSession&) = delete;

    // Opens the group on the sector at table position `sector`; a session still open is ended first.
    // False, opening nothing, when the document has no such sector.
    bool Begin(std::size_t sector, std::string groupName);
    // Applies the start sector rule inside the group and closes it; true when the session became a step.
    bool End();
    bool IsOpen() const { return sector_ != 0; }

    const Document& Doc() const { return stack_.Doc(); }
    std::size_t Sector() const { return sector_; }
    const SectorRecord& Record() const;
    int Cell() const { return cell_; }

    // An edit of the session (a step of its group); true when it changed something.
    bool Push(std::unique_ptr<Command> command);
    // An arrow key: moves of the same objects one after the other are one step, until anything else
    // becomes a step or is undone.
    bool PushKeyMove(const std::vector<ObjectRef>& objects, WorldShift shift, std::string name);
    bool Undo();
    bool Redo();
    // The names of the steps of the group that undo and redo would take; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    // Whether the sector, its cell's texts or the start cell differ from the opening, however they got
    // there.
    bool Modified() const;
    // Undoes every step of the group, back to the opening; the steps can be redone. False when none
    // was done.
    bool UndoToOpening();
    // The sector properties' result as one step: the sector's own record, its cell's texts, the start cell.
    std::unique_ptr<Command> SetProperties(const SectorRecord& record, const CellTexts& texts,
                                           std::uint8_t startX, std::uint8_t startY, std::string name) const;
    const CellTexts& OpenedTexts() const { return openedTexts_; }

private:
    UndoStack& stack_;
    std::size_t sector_ = 0;
    int cell_ = 0;
    std::unique_ptr<SectorRecord> opened_;
    CellTexts openedTexts_;
    std::uint8_t openedStartX_ = 0, openedStartY_ = 0;
    // The run of arrow key moves under way: its gesture, its objects and the step it made.
    std::uint32_t keyGesture_ = 0;
    std::vector<ObjectRef> keyObjects_;
    const Command* keyStep_ = nullptr;
};

} // namespace orrelis
