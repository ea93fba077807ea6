#pragma once

#include "core/RandomSource.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orrelis {

// The operations of the station and ship dialogs on the wares and attached ships of their working sector.
// All wares of all stations share the sector's one Wares table and all ships its one Ships table, so
// removal renumbers the entries behind it and every ship that points at a renumbered ship.

// ---- Wares ----

struct StationWare {
    int WareNumber = 0;        // by the ware catalogue; -1 for a pair that no ware has
    std::uint8_t Relation = 0; // ProductsList, Resources1List or Resources2List
    friend bool operator==(const StationWare&, const StationWare&) = default;
};
using StationWareView = std::vector<StationWare>; // in Wares table order

StationWareView BuildStationWareView(const SectorRecord& sector, const StationRecord& station);
void RemoveStationWares(SectorRecord& sector, const StationRecord& station);
// Removes the ware at `position` (from 0) of the station's list `relation`, as the view lists it; the
// sector's other wares keep their order. False, changing nothing, when the list has no such ware.
bool RemoveStationWare(SectorRecord& sector, const StationRecord& station, std::uint8_t relation,
                       std::size_t position);
// Fails, changing nothing, when the table is full or the number is no ware of the catalogue (so that no
// ware of class 0 ever enters a sector).
bool AddStationWare(SectorRecord& sector, const StationRecord& station, int wareNumber,
                    std::uint8_t relation);
// The entry's three lists, replacing the station's wares; adds that fail are skipped.
void ApplyDefaultWares(SectorRecord& sector, const StationRecord& station,
                       const StationCatalogueEntry& entry);
// The picked list becomes the station's list `relation`, first; the station's wares of the other two
// lists follow in their former order, without the picked wares and without repeats, and so do those of
// the list picked whose pair no ware has (the picker does not show them).
void ReplaceStationWares(SectorRecord& sector, const StationRecord& station, std::uint8_t relation,
                         const std::vector<int>& pickedWares);

// Ware name, " (", number, ")" (Windows-1251 bytes).
std::string WareLabel(const TextDescriptions& texts, int wareNumber);

// ---- Ships ----

using ShipRule = std::function<bool(const ShipRecord&)>;

// The ships docked at a station: OwnerKind 2, Owner = its Number.
ShipRule DockedAt(const StationRecord& station);
// The ships carried on board a ship (OwnerKind 1, Owner = its Number, Relation 2).
ShipRule OnBoardOf(const ShipRecord& ship);
// The escorts of a ship (OwnerKind 1, Owner = its Number, Relation 9).
ShipRule EscortsOf(const ShipRecord& ship);

// Removes the ships that `remove` names and frees (OwnerKind 0, Owner = the sector's Number) those that
// `free` names, renumbers the rest by position and points every carried ship at its owner's new number
// (0 when the owner was removed). Returns the new number of each former ship k at index k - 1 (0 for a
// removed one). Either rule may be empty (names no ship).
std::vector<std::uint16_t> CompactShips(SectorRecord& sector, const ShipRule& remove, const ShipRule& free);

void RemoveDockedShips(SectorRecord& sector, const StationRecord& station);
// Fails when the sector has 500 ships. Class 1 for race 7 becomes the race-7 transport (ShipType 9,
// ShownRace 7, Race drawn from 1..6 by `random`).
bool AddDockedShip(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                   std::uint8_t shipClass, const RandomSource& random);

struct ShipClassCounts {
    int TS = 0;
    int M3 = 0;
    int M4 = 0;
    int M5 = 0;
    int All() const { return TS + M3 + M4 + M5; }
    friend bool operator==(const ShipClassCounts&, const ShipClassCounts&) = default;
};

// The entry's default ships with the station's Race, replacing the docked ones.
void ApplyDefaultShips(SectorRecord& sector, const StationRecord& station, const StationCatalogueEntry& entry,
                       const RandomSource& random);
void ReplaceDockedShips(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                        const ShipClassCounts& counts, const RandomSource& random);
// The ship picker's counts for a station: only the docked ships of the classes that the picker shows and
// counts (CountedShipClass) are replaced; docked ships of other classes (a TL, an M1) stay, since the user
// never saw them there.
void ReplacePickedDockedShips(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                              const ShipClassCounts& counts, const RandomSource& random);

// Writes `ship` into the table at its Number, removes the ships on board it and, with `freeEscorts`, frees
// its escorts; `ship` is then reloaded from its new position (its Number may have become smaller).
void ReleaseCarriedShips(SectorRecord& sector, ShipRecord& ship, bool freeEscorts);
bool AddCarriedShip(SectorRecord& sector, const ShipRecord& ship, std::uint8_t race, std::uint8_t shipClass,
                    const RandomSource& random);
// The ship picker's counts for the ships on board: as for a station, only the ships on board of the
// classes that the picker shows are replaced (escorts and ships on board of other classes stay); `ship`
// is written into the table first and reloaded as by ReleaseCarriedShips.
void ReplaceCarriedShips(SectorRecord& sector, ShipRecord& ship, std::uint8_t race,
                         const ShipClassCounts& counts, const RandomSource& random);

// TS (types 1 and 9), M3, M4 and M5: the classes that the ship picker and the counters of the ship grid
// show.
bool CountedShipClass(std::uint8_t shipType);
// TS (types 1 and 9), M3, M4 and M5 among the listed ships; other classes are not counted.
ShipClassCounts CountShipsByClass(const SectorRecord& sector, const ShipRule& listed);

// "TL", "TS", "M0" .. "M5" for class codes 0..7, "TS" for 9; empty for other codes.
std::string ShipClassCode(std::uint8_t shipType);
// TL, M0, M1, M2: ships that carry others.
bool CapitalShip(std::uint8_t shipType);
inline bool CapitalShip(const ShipRecord& ship) {
    return CapitalShip(ship.ShipType);
}

// ---- The ship grid of the station and ship dialogs, as data ----

enum class ShipNaming {
    Station, // by ShownRace and ShipType; the race-7 transport adds its hull's TS name in parentheses
    Ship,    // by Race and ShipType
};

struct ShipGridRow {
    std::string Id;    // the ship's Number
    std::string Class; // ShipClassCode
    std::string Name;  // Windows-1251 bytes
    friend bool operator==(const ShipGridRow&, const ShipGridRow&) = default;
};

constexpr int ShipGridPanelCount = 11;

struct ShipGrid {
    static constexpr const char* Headers[3] = {"ID", "Class", "Name"};
    static constexpr int RowHeight = 17;
    // One row per listed ship in table order; one empty row when none is listed.
    std::vector<ShipGridRow> Rows;
    ShipClassCounts Counts;
    // The status bar: "TS", count, "M3", count, "M4", count, "M5", count, "All", sum, and an empty panel.
    std::array<std::string, ShipGridPanelCount> Panels{};
    std::array<int, ShipGridPanelCount> PanelWidths{};
    // Label panels (even positions) have no bevel; all text is right-aligned.
    friend bool operator==(const ShipGrid&, const ShipGrid&) = default;
};

// `wideLastPanel`: the escort grid of the ship dialog, whose last panel is 50 wide instead of 20.
ShipGrid BuildShipGrid(const SectorRecord& sector, const ShipRule& listed, ShipNaming naming,
                       const TextDescriptions& texts, bool wideLastPanel = false);

} // namespace orrelis
