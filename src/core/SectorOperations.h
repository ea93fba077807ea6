#pragma once

#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orrelis {

// The galaxy window's sector commands (New, Cut, Copy, Paste, Delete) as operations on the universe,
// with the rules that keep gates, the clipboard and the start sector consistent. The window adds the
// repaint, the command states and the change report around them.

// The sector held for Paste. Empty while Sector.Number is 0; while filled, Sector.Number follows the
// position in Sectors of the sector it was taken from, so a later Delete or move of that sector can
// empty it. CutPending: Paste moves the sector instead of copying it.
struct SectorClipboard {
    SectorRecord Sector;
    bool CutPending = false;
    bool Empty() const { return Sector.Number == 0; }
    // The cell of the sector that a pending Cut will move; none after Copy or when empty.
    std::optional<GridCell> CutCell() const {
        if (Empty() || !CutPending)
            return std::nullopt;
        return GridCell{Sector.X, Sector.Y};
    }
    void Clear() {
        Sector.Number = 0;
        CutPending = false;
    }
};

// Music track that a sector gets when it is created, and when a data file has no music table.
constexpr std::uint16_t DefaultMusicTrack(int x, int y) {
    return static_cast<std::uint16_t>((x + y) % 11 + 19);
}

// Paste never puts a sector on these cells: the game's galaxy map keeps them for itself.
constexpr bool IsReservedPasteCell(int x, int y) {
    return x == 17 && (y == 0 || y == 1);
}

// The writes that the sector commands make, so that one rule serves a universe changed in place and the
// document changed through commands (StackSectorWriter in GalaxyEdits.h). Each write is seen by the
// reads that follow it.
class SectorTableWriter {
public:
    virtual ~SectorTableWriter() = default;
    virtual const Universe& World() const = 0;
    virtual void SetSettings(const GameSettings& settings) = 0;
    virtual void SetGates(std::size_t position, std::uint8_t bits) = 0;
    // The record at `position` (1..Count) replaced; its Number stays the position.
    virtual void Replace(std::size_t position, const SectorRecord& record) = 0;
    // A record appended as entry Count + 1 (the table is not full).
    virtual void Append(const SectorRecord& record) = 0;
    virtual void Remove(std::size_t position) = 0;
};

// Adds a new sector at the empty cell (x, y) as the last entry. Refused (false, nothing changed) when
// the cell is outside the grid, already holds a sector, or the table is full.
bool NewSector(SectorTableWriter& writer, int x, int y);
SectorRecord* NewSector(Universe& universe, int x, int y);

// Takes the sector at (x, y) into the clipboard; Cut also sets CutPending. When the cell holds no
// sector the clipboard is emptied. Neither changes the universe.
void CopySector(const Universe& universe, SectorClipboard& clipboard, int x, int y, bool cut);

struct RemoveResult {
    bool Removed = false;
    bool ClipboardEmptied = false; // the clipboard held the removed sector
};

// Removes the sector at (x, y): closes the gap in Sectors, keeps the clipboard naming the same sector
// (or empties it when it held this one) and closes the gates of the neighbours toward the cell. When
// `deleting` and the cell is the start sector, the start moves to entry 2's cell when the removed
// sector was entry 1, else to entry 1's cell; with no other sector left there is no start sector.
RemoveResult RemoveSector(SectorTableWriter& writer, SectorClipboard& clipboard, int x, int y, bool deleting);
RemoveResult RemoveSector(Universe& universe, SectorClipboard& clipboard, int x, int y, bool deleting);

enum class PasteOutcome {
    Pasted,
    ReservedCell, // (17, 0) and (17, 1) never receive a sector
    ClipboardEmpty,
    TableFull, // the cell is empty and all 200 entries are in use
};

// Pastes the clipboard at (x, y). After a Cut the sector is taken with its latest content from its
// entry, removed from its cell (the start sector follows it) and the clipboard is emptied; after a Copy
// the clipboard stays for more pastes. On an occupied cell the pasted sector takes that sector's entry
// and keeps its gates; on an empty cell it is appended without gates. Refused outcomes change nothing.
PasteOutcome PasteSector(SectorTableWriter& writer, SectorClipboard& clipboard, int x, int y);
PasteOutcome PasteSector(Universe& universe, SectorClipboard& clipboard, int x, int y);

// After a window cleared the start flag (StartSectorY = 20) the first sector becomes the start.
void EnsureStartSector(SectorTableWriter& writer);
void EnsureStartSector(Universe& universe);

// Makes the writer's galaxy `target`'s (sectors and settings), writing only the sectors that differ at
// each position: a recovered galaxy put in place of the opened one.
void ReplaceAllSectors(SectorTableWriter& writer, const Universe& target);

// A universe changed in place through the writer interface.
class UniverseWriter : public SectorTableWriter {
public:
    explicit UniverseWriter(Universe& universe) : universe_(universe) {}
    const Universe& World() const override { return universe_; }
    void SetSettings(const GameSettings& settings) override { universe_.Settings = settings; }
    void SetGates(std::size_t position, std::uint8_t bits) override;
    void Replace(std::size_t position, const SectorRecord& record) override;
    void Append(const SectorRecord& record) override { universe_.Sectors.Append(record); }
    void Remove(std::size_t position) override { universe_.Sectors.Remove(position); }

private:
    Universe& universe_;
};

// The states that the selection of a cell gives the sector commands. Copy also stands for Edit and
// Properties. Paste is left as it was when empty.
struct SectorCommandStates {
    bool New = false;
    bool Cut = false;
    bool Copy = false;
    bool Delete = false;
    std::optional<bool> Paste;
    friend bool operator==(const SectorCommandStates&, const SectorCommandStates&) = default;
};
SectorCommandStates CommandStatesForCell(int x, int y, bool holdsSector, bool clipboardFilled);

// Captions of the four gates of a sector (up, down, left, right), as the sector editor shows them.
using GateCaptionTexts = std::array<std::string, 4>;

// The words that a caption is made of: the direction words (up, down, left, right) and the gate word.
struct GateCaptionWords {
    std::array<std::string, 4> Directions;
    std::string Gate;
};

// For each neighbour of (x, y) that holds a sector: direction word, " ", gate word, " - " and the gate
// text of the neighbour's cell. A direction without a neighbour sector keeps its previous caption.
void BuildGateCaptions(const Universe& universe, int x, int y, const GateCaptionWords& words,
                       const std::function<std::string(int cell)>& gateTextOfCell,
                       GateCaptionTexts& captions);

} // namespace orrelis
