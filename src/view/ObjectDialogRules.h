#pragma once

#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

class TextDescriptions;
struct StationCatalogue;

// Rules of the object property dialogs that need no widgets: the coordinate rule, the clamps of the
// numeric fields, the ship dialog's race list and race-change table, and the requests that the station
// and ship dialogs exchange with the ware and ship pickers.

// Coordinates typed into a dialog stay within the field range and on multiples of 100, truncated toward
// zero (−150 becomes −100, not −200).
std::int32_t SnapCoordinate(std::int64_t value);

// A numeric field's value held to its range.
std::int64_t ClampToRange(std::int64_t value, std::int64_t low, std::int64_t high);

constexpr std::int32_t MaxYield = 32500;
constexpr int MaxPickedShips = 50;

// The ship dialog's race list leaves race 8 out: items 0..6 are races 1..7, item 7 is race 9.
constexpr int ShipRaceItemCount = 8;
// Race of a race list item; 0 for no item.
std::uint8_t ShipRaceOfItem(int item);
// Item that shows a ship's race: race 8, which no ship may fly, shows as race 9; −1 when none does.
int ShipRaceItem(std::uint8_t race);

// Ship class codes offered for a race, in list order (the same for the ship type code maps of the
// text descriptions).
int ShipClassCountOfRace(std::uint8_t race);

// What the type list shows after the race of a ship changed from `oldRace` to `newRace`: the item to
// select (−1 for none) and the class the ship then has, where the new race lacks the old class.
struct ShipTypeChoice {
    int Item = -1;
    std::uint8_t ShipType = 0;
    friend bool operator==(const ShipTypeChoice&, const ShipTypeChoice&) = default;
};
ShipTypeChoice ChooseShipTypeAfterRaceChange(std::uint8_t oldRace, std::uint8_t newRace,
                                             std::uint8_t shipType);

// The station types that the station dialog offers for a race: the catalogue entries of races 1..8 in
// catalogue order (item i is entry i + 1). Race 0, which collects entries outside the sections, and
// race 9 offer none.
std::size_t StationTypeItemCount(const StationCatalogue& catalogue, int race);
// The item to select after the race changed: the last entry of the station's type (a type listed twice
// selects the later entry), else the first entry for a new station, else none (−1).
int StationTypeItemToSelect(const StationCatalogue& catalogue, int race, std::uint16_t stationType,
                            bool newStation);

// The capital ships that the edited ship may fly with, by number in table order: ships of its race,
// other than itself, that are free in the sector. Only those are written with lists of their own; an
// escort of a docked or carried ship would be lost on saving.
std::vector<std::uint16_t> OwnerCandidates(const SectorRecord& sector, const ShipRecord& edited);
// An owner list item: the ship's type name, " - (ID ", its number and ")" (Windows-1251 bytes).
std::string OwnerItemText(const TextDescriptions& texts, const ShipRecord& owner);
// The owner list item that shows the ship's owner: 0 ("Нет") for a free ship, the candidate's item for a
// ship carried by one, none (−1) for another owner or a ship docked at a station.
int OwnerItem(const ShipRecord& ship, const std::vector<std::uint16_t>& candidates);

// The wares that the ware picker lists: every ware number 0..199 that the ware catalogue gives a class,
// ascending.
std::vector<std::uint8_t> PickableWares();

// The station dialog's request to the ware picker. On opening it holds the wares to show ticked; the
// picker leaves Relation 0 on Cancel, or the ticked wares in list order on OK.
struct WarePickRequest {
    std::uint8_t Relation = 0; // 7, 8 or 1: the station list being picked
    std::uint8_t Count = 0;
    std::array<std::uint8_t, MaxWares> WareNumbers{}; // entries 1..Count held at [0 .. Count - 1]
};

// The request to the ship picker: the race whose names label the rows and the four counts. The picker
// leaves Race 0 on Cancel, or the chosen counts on OK.
struct ShipPickRequest {
    std::uint8_t Race = 0;
    std::uint8_t CountTS = 0;
    std::uint8_t CountM3 = 0;
    std::uint8_t CountM4 = 0;
    std::uint8_t CountM5 = 0;
    friend bool operator==(const ShipPickRequest&, const ShipPickRequest&) = default;
};

} // namespace orrelis
