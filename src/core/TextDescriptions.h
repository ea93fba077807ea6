#pragma once

#include "core/FileIo.h"
#include "core/ReadDiagnostic.h"
#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

// The game's numbered texts ("44001.txt") as the editor holds them: 1152 text slots that every window
// takes its names from. Texts are the file's Windows-1251 bytes; the windows convert them at their
// boundary. A slot number that falls outside the table (for example from a race or station type read
// from a file) gives an empty text.
constexpr int TextSlotCount = 1152;

// Fixed slots.
constexpr int DefaultSectorWordSlot = 0; // sectors without a name of their own
constexpr int GateWordSlot = 1;          // gate captions of the sector editor
constexpr int SectorEditorWordSlot = 2;
constexpr int AsteroidWordSlot = 4;
constexpr int DirectionWordSlot = 35;    // 35..38: up, down, left, right
constexpr int RaceNameSlot = 39;         // + race
constexpr int RaceSlotCount = 10;        // races 0..9
constexpr int EditorTextSlot = 49;       // 49..78: planet type names and sector editor texts
constexpr int WareNameSlot = 62;         // + ware number
constexpr int ShipTypeNameSlot = 252;    // + 10 * race + class code
constexpr int StationTypeNameSlot = 152; // + station type (200..399)
constexpr int CellGateTextSlot = 552;    // + cell
constexpr int CellNameSlot = 752;        // + cell
constexpr int CellDescriptionSlot = 952; // + cell

// Ids of the cell texts in the file: base + RRCC with RR = row + 1, CC = column + 1.
constexpr int CellGateTextIdBase = 1010000;
constexpr int CellNameIdBase = 1020000;
constexpr int CellDescriptionIdBase = 1030000;

// The fixed ware catalogue: ware numbers 0..199 and the pair (WareClass, WareIndex) of the data file.
constexpr int WareNumberCount = 200;
constexpr int FirstWareClass = 8;
constexpr int LastWareClass = 16;
constexpr int WareIndexCount = 42; // indexes 0..41 within a class

struct WarePair {
    std::uint8_t WareClass = 0; // 0: the number is not a ware
    std::uint8_t WareIndex = 0;
    friend bool operator==(const WarePair&, const WarePair&) = default;
};

// The pair of a ware number; (0, 0) for a number that is no ware (also outside 0..199).
WarePair WareOfNumber(int wareNumber);
// The ware number of a pair; 0 for a pair that no ware has.
int WareNumberOf(int wareClass, int wareIndex);
inline bool IsWare(int wareNumber) {
    return WareOfNumber(wareNumber).WareClass != 0;
}

// Class codes that a race's ship type list offers, in list order (races 1..9; empty for others).
const std::vector<std::uint8_t>& ShipTypeCodes(int race);

class TextDescriptions {
public:
    // Text of a slot; empty outside 0..1151.
    const std::string& Text(int slot) const;
    void SetText(int slot, std::string text);

    // Race name: slot 39 + race for races 0..9; empty for other races, whose slot would hold another text.
    const std::string& RaceName(int race) const;
    // The race list of the dialogs: the names of races 1..9, in this order.
    std::vector<std::string> RaceList() const;

    // Ship type name of a race and class code: slot 252 + 10 * race + class.
    const std::string& ShipTypeName(int race, int classCode) const;
    // The names of ShipTypeCodes(race), entry for entry.
    std::vector<std::string> ShipTypeNames(int race) const;

    const std::string& WareName(int wareNumber) const { return Text(WareNameSlot + wareNumber); }
    const std::string& StationTypeName(int stationType) const;

    // Texts of a grid cell (0..199, see CellIndex); empty for other cells, whose setters do nothing.
    const std::string& CellGateText(int cell) const;
    const std::string& CellName(int cell) const;
    const std::string& CellDescription(int cell) const;
    void SetCellGateText(int cell, std::string text);
    void SetCellName(int cell, std::string text);
    void SetCellDescription(int cell, std::string text);

    friend bool operator==(const TextDescriptions&, const TextDescriptions&) = default;

private:
    std::array<std::string, TextSlotCount> slots_{};
};

// A cell text is one line of "44001.txt" and holds no control character. CellTextLine makes one of any
// text (bytes of the code page or UTF-8 alike): a line break ("\r\n" counts once) or a tab becomes a
// space, so that pasted words stay apart, and every other control character is dropped.
std::string CellTextLine(std::string_view text);
bool IsCellTextLine(std::string_view text);

// The slots that a text id of the file is stored into (none for ids that the editor does not use).
std::vector<int> TextSlotsOfId(long long id);

// Reads the bytes of a text file into `texts` (which starts empty). CR LF, LF and CR alone end a line.
// Lines whose id is not a decimal integer are skipped and reported in `diagnostics` with `fileName` and
// their line number (see DiagnosticCollector).
TextDescriptions ReadTextDescriptions(std::string_view bytes, const std::string& fileName,
                                      ReadDiagnostics& diagnostics);

// Reads "44001.txt". False when the file cannot be read; `error` then names it. The window shows
// "Не найден файл текстовых описаний: " with the path.
bool LoadTextDescriptions(const std::string& path, TextDescriptions& texts, ReadDiagnostics& diagnostics,
                          FileError& error);
bool LoadTextDescriptions(const std::string& path, TextDescriptions& texts, ReadDiagnostics& diagnostics,
                          std::string* error = nullptr);

// The file after the cell texts were written back: the lines of cell ids inside the grid are taken out
// and the current gate texts, names and descriptions of all cells (those that are not empty) are put in
// at the place of the first of them (the top of the file when there was none). Every other line keeps
// its bytes and its place, line end included. The lines written end as the file's lines do (CR LF in a
// file that has no line end yet); a cell text is written as CellTextLine makes it.
std::string RewriteSectorTexts(std::string_view fileBytes, const TextDescriptions& texts);

// Writes the cell texts back into the file, with WriteFileAtomically. A missing file is left missing
// (true). False with `error` when the file cannot be read or written; it is then unchanged.
bool SaveSectorTexts(const std::string& path, const TextDescriptions& texts, FileError& error);
bool SaveSectorTexts(const std::string& path, const TextDescriptions& texts, std::string* error = nullptr);

// Decimal text of the low 8 bits of n, at least two digits.
std::string TwoDigits(int n);

// Race name of the sector's race (SectorRace).
const std::string& SectorRaceName(const TextDescriptions& texts, const SectorRecord& sector);

// Names of a sector's objects, as the sector editor's status bar and the searches show them: the slot
// of each, and its text.
// The two resources an asteroid can yield are the wares 2 (Resource 0) and 3 (any other value).
constexpr int FirstAsteroidResourceWare = 2;
constexpr int AsteroidResourceWare(std::uint8_t resource) {
    return resource == 0 ? FirstAsteroidResourceWare : FirstAsteroidResourceWare + 1;
}
constexpr int SunWordSlot = SectorEditorWordSlot;
constexpr int PlanetViewSlot(const PlanetRecord& planet) {
    return EditorTextSlot + planet.View2;
}
constexpr int AsteroidResourceSlot(const AsteroidRecord& asteroid) {
    return WareNameSlot + AsteroidResourceWare(asteroid.Resource);
}
// By the ship's Race and ShipType; beyond the table for a race above 9.
constexpr int ShipTypeNameSlotOf(const ShipRecord& ship) {
    return ShipTypeNameSlot + 10 * ship.Race + ship.ShipType;
}
// The ware number of a ware record's (WareClass, WareIndex); -1 for a pair that no ware has.
int WareNumberOfRecord(const WareRecord& ware);
// -1 for a pair that no ware has (its name is empty).
int WareNameSlotOf(const WareRecord& ware);

inline const std::string& SunWord(const TextDescriptions& texts) {
    return texts.Text(SunWordSlot);
}
inline const std::string& PlanetViewName(const TextDescriptions& texts, const PlanetRecord& planet) {
    return texts.Text(PlanetViewSlot(planet));
}
inline const std::string& AsteroidResourceName(const TextDescriptions& texts, const AsteroidRecord& asteroid) {
    return texts.Text(AsteroidResourceSlot(asteroid));
}
inline const std::string& ShipTypeNameOf(const TextDescriptions& texts, const ShipRecord& ship) {
    return texts.Text(ShipTypeNameSlotOf(ship));
}
inline const std::string& WareNameOf(const TextDescriptions& texts, const WareRecord& ware) {
    return texts.Text(WareNameSlotOf(ware));
}

// The sector's name; when it has none, the default sector word and " (RR-CC)" with its row and column.
// Empty for an empty record (Number 0). A sector outside the grid always gets the default form.
std::string SectorLabel(const TextDescriptions& texts, const SectorRecord& sector);
// SectorLabel with the cell after a sector's own name, "Vega Harbour (02-07)", so that a report names the
// sector by name and place alike.
std::string SectorLabelWithCell(const TextDescriptions& texts, const SectorRecord& sector);

} // namespace orrelis
