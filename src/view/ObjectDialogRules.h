#pragma once

#include "core/Universe.h"

#include <array>
#include <cstdint>

namespace orrelis {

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
