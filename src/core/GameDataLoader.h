#pragma once

#include "core/GameDataImage.h"
#include "core/GameDataLayout.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace orrelis {

// Why a load stopped, as data for the front ends to word.
enum class LoadProblem : std::uint8_t {
    None,
    Unreadable,         // the file could not be read at all (the caller's error text says why)
    EndsInSettings,     // the file is Value bytes long: the settings reach to byte Layout::SettingsEnd
    EndsInCode,         // the file (Value bytes) ends inside the instruction that begins at Offset
    UnknownInstruction, // the word Value at Offset is no instruction of the galaxy code
    EndlessWalk,        // more instructions than the file has words (Value) were walked: a jump loop
    JumpOutside,        // the jump at Offset leads to word address Value, outside the file
    StackFull,          // the instruction at Offset pushes a Stack that holds Value entries already
    StackEmpty,         // the call at Offset needs more entries than its Stack holds
    TooManySectors,     // the call 1 at Offset closes sector number Value + 1 (at most Value)
    TableFull,          // the call at Offset adds an object (Object) to its sector's full table (Value)
    ListMemberZero,     // the call at Offset takes a list member number 0
    ListMemberBeyond,   // the call at Offset takes list member number Value of a table of Other entries
    ListCodeIsCall,     // the word after the list constructor at Offset is a call, not the list code
    ListCodeIsJump,     // the word after the list constructor at Offset is a jump, not the list code
    BadCallNumber,      // the call at Offset has call number Value (1..17 exist)
    EndsInMusicTable,   // the file (Value bytes) ends inside the music table entry at Offset
};

// The loader's three stacks, as a StackFull or StackEmpty names them.
enum class LoadStack : std::uint8_t { Operands, Members, Lists };

struct LoadReport {
    int Status = LoadComplete; // a load status of GameDataLayout.h
    LoadProblem Problem = LoadProblem::None;
    std::size_t Offset = 0; // file offset of the instruction where the load stopped
    std::int64_t Value = 0;
    std::int64_t Other = 0;
    ObjectKind Object = ObjectKind::Ship;
    LoadStack Stack = LoadStack::Operands;
    std::size_t Sector = 0; // number of the sector being read when the load stopped (1-based)
    friend bool operator==(const LoadReport&, const LoadReport&) = default;
};

// Reads the galaxy and the start settings from a data file image: walks the galaxy code from
// Layout::GalaxyStart, interpreting its calls into `universe`, reads the settings at their fixed offsets,
// and then applies the music table when the file has one. Returns a load status of GameDataLayout.h;
// success is LoadComplete only. `report` (when given) gets the status and, on a failure, why and where.
//
// `universe` is replaced whole (its Modified flag is cleared). On a failure it keeps the settings and
// the sectors completed before the walk stopped; the caller decides whether to keep them (the editor
// keeps the galaxy it had). Every limit is refused with LoadBadInstruction rather than overrun: a read
// past the end of the image (settings included), more than 200 sectors, a full object table, a full or
// empty stack, a list member number of 0 or beyond its table, and a walk of more instructions than the
// image has words (an endless jump loop).
int LoadGameDataImage(const Bytes& image, Universe& universe, LoadReport* report = nullptr);

// Reads the file at `path` whole (into the storage `image` already has) and loads it as above; the walk
// goes over the bytes already read while a second thread reads the rest. When the file cannot be
// opened the result is LoadUnreadable, `image` and `universe` are untouched and `error` (when given)
// names the file and the reason; after a read that fails midway the same, except that `image` is
// empty and `universe` holds what was loaded before the failure. Otherwise `image` becomes the file's
// bytes, whatever the load status, and the result is that of LoadGameDataImage on them.
int LoadGameData(const std::string& path, Bytes& image, Universe& universe, std::string* error = nullptr,
                 LoadReport* report = nullptr);

// LoadGameData for a caller that needs only the sector at one cell: the walk stops once it has closed
// the first sector at `stopAt` (the one FindSectorAt finds there), and the file is read little further
// than that. What is walked gets every check of a full load, and the settings are read as by a full
// load; the music table is not applied (the sectors keep the tracks that their cells give). A file whose
// galaxy has no sector at `stopAt` is loaded whole, as LoadGameData loads it. After a load that stopped,
// `image` holds the bytes read, not the whole file.
int LoadGameDataUpToSector(const std::string& path, GridCell stopAt, Bytes& image, Universe& universe,
                           std::string* error = nullptr, LoadReport* report = nullptr);

// LoadGameDataUpToSector without a galaxy, for a caller that needs the settings and the sector at `cell`
// alone: every sector up to it is read into `sector` in turn, with every check of a full load, so that
// the walk keeps to the memory of one sector. Afterwards `sector` is the first sector at `cell` (with
// its number in the galaxy and the track its cell gives), or has Number 0 when the galaxy has none
// there. The status, `image`, `error` and `report` are those of LoadGameDataUpToSector.
int LoadSectorOfGameData(const std::string& path, GridCell cell, Bytes& image, GameSettings& settings,
                         SectorRecord& sector, std::string* error = nullptr, LoadReport* report = nullptr);

} // namespace orrelis
