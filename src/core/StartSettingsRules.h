#pragma once

#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// Rules of the game settings dialog that need no widgets.

// The start sector list's text of a sector: "RR-CC", two blanks, then the cell's name or, when it has
// none, "Sector (RR-CC)". Sorting these texts orders the sectors by row, then column.
std::string StartSectorItemText(const TextDescriptions& texts, const SectorRecord& sector);

// The cell of a start sector item: the row in characters 1-2, the column in characters 4-5. False when
// the text does not begin that way.
bool ParseStartSectorItem(const std::string& item, int& column, int& row);

// Races offered for the start ship: 1..7.
constexpr int StartShipRaceCount = 7;

// What the ship type list shows after the race changed from `oldRace` to `newRace` with the ship
// class `shipType`: the list position to select (-1 for none) and the class afterwards. The same class
// stays where the new race's list has it; otherwise the nearest class that the list offers is taken.
struct StartShipChoice {
    int Position = -1;
    std::uint8_t ShipType = 0;
    friend bool operator==(const StartShipChoice&, const StartShipChoice&) = default;
};
StartShipChoice StartShipAfterRaceChange(int oldRace, int newRace, std::uint8_t shipType);

// The gate distance field: an empty field counts as 0; the value is held to 0..2147000000 and rounded
// down to a multiple of 100.
std::int32_t CheckedGateDistance(std::int64_t value);

// Ware numbers of the shield and weapon lists (those that the ware catalogue knows), in list order;
// ShieldType and WeaponType are positions in them.
std::vector<int> ShieldWareNumbers();
std::vector<int> WeaponWareNumbers();

} // namespace orrelis
