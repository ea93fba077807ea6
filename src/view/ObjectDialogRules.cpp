#include "view/ObjectDialogRules.h"

#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"

#include <algorithm>

namespace orrelis {

std::int32_t SnapCoordinate(std::int64_t value) {
    const std::int64_t clamped = ClampToRange(value, -std::int64_t{CoordinateLimit}, CoordinateLimit);
    return static_cast<std::int32_t>(clamped / 100 * 100);
}

std::int64_t ClampToRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

std::uint8_t ShipRaceOfItem(int item) {
    if (item >= 0 && item <= 6)
        return static_cast<std::uint8_t>(item + 1);
    if (item == 7)
        return 9;
    return 0;
}

int ShipRaceItem(std::uint8_t race) {
    if (race >= 1 && race <= 7)
        return race - 1;
    if (race == 8 || race == 9)
        return 7;
    return -1;
}

int ShipClassCountOfRace(std::uint8_t race) {
    if (race >= 1 && race <= 5)
        return 7;
    switch (race) {
    case 6:
        return 8;
    case 7:
        return 3;
    case 9:
        return 1;
    default:
        return 0;
    }
}

namespace {

bool CommonRace(std::uint8_t race) {
    return race >= 1 && race <= 5;
}

// The item at `item` of the new race's list, or none when the list has no such item.
ShipTypeChoice Select(int item, std::uint8_t newRace, std::uint8_t shipType) {
    if (item < 0 || item >= ShipClassCountOfRace(newRace))
        return {-1, shipType};
    return {item, shipType};
}

} // namespace

ShipTypeChoice ChooseShipTypeAfterRaceChange(std::uint8_t oldRace, std::uint8_t newRace,
                                             std::uint8_t shipType) {
    const int c = shipType;
    const bool oldCommon = CommonRace(oldRace);
    const bool oldXenon = oldRace == 6;
    const bool oldPirate = oldRace == 7 || oldRace == 9;
    if (!oldCommon && !oldXenon && !oldPirate)
        return {-1, shipType};

    if (CommonRace(newRace)) {
        if (oldPirate)
            return Select(c - 1, newRace, shipType);
        if (oldXenon) {
            // Only race 6 flies an M0; elsewhere it becomes the M1 that stands at the same place.
            const ShipTypeChoice choice = Select(c <= 2 ? c : c - 1, newRace, shipType);
            return c == ShipM0 ? ShipTypeChoice{choice.Item, ShipM1} : choice;
        }
        return Select(c < 2 ? c : c - 1, newRace, shipType);
    }
    if (newRace == 6)
        return Select(c, newRace, shipType);
    if (newRace == 7) {
        if (oldPirate || c >= 5)
            return Select(c - 5, newRace, shipType);
        return {0, ShipM3};
    }
    if (newRace == 9) {
        // Race 9 flies only the M3: a ship switched to it becomes one, the pirates' M4 and M5 included.
        if (oldPirate && c != ShipM4 && c != ShipM5)
            return Select(c - 5, newRace, shipType);
        return {0, ShipM3};
    }
    return {-1, shipType};
}

std::size_t StationTypeItemCount(const StationCatalogue& catalogue, int race) {
    if (race < 1 || race >= CatalogueRaceCount)
        return 0;
    return catalogue.EntryCount(race);
}

int StationTypeItemToSelect(const StationCatalogue& catalogue, int race, std::uint16_t stationType,
                            bool newStation) {
    const std::size_t count = StationTypeItemCount(catalogue, race);
    int noted = -1;
    for (std::size_t k = 1; k <= count; ++k)
        if (catalogue.Entry(race, k).StationType == stationType)
            noted = static_cast<int>(k) - 1;
    if (noted < 0 && newStation && count > 0)
        noted = 0;
    return noted;
}

std::vector<std::uint16_t> OwnerCandidates(const SectorRecord& sector, const ShipRecord& edited) {
    std::vector<std::uint16_t> candidates;
    for (std::size_t k = 1; k <= sector.Ships.Count; ++k) {
        const ShipRecord& other = sector.Ships.at(k);
        if (k == edited.Number || other.Race != edited.Race || !CapitalShip(other) ||
            other.OwnerKind != FreeShip || other.Relation != InSpaceList)
            continue;
        candidates.push_back(static_cast<std::uint16_t>(k));
    }
    return candidates;
}

std::string OwnerItemText(const TextDescriptions& texts, const ShipRecord& owner) {
    return texts.ShipTypeName(owner.Race, owner.ShipType) + " - (ID " + std::to_string(owner.Number) + ")";
}

int OwnerItem(const ShipRecord& ship, const std::vector<std::uint16_t>& candidates) {
    if (ship.OwnerKind == FreeShip)
        return 0;
    if (ship.OwnerKind != CarriedByShip)
        return -1;
    const auto found = std::find(candidates.begin(), candidates.end(), ship.Owner);
    return found == candidates.end() ? -1 : static_cast<int>(found - candidates.begin()) + 1;
}

std::vector<std::uint8_t> PickableWares() {
    std::vector<std::uint8_t> wares;
    for (int n = 0; n < WareNumberCount; ++n)
        if (IsWare(n))
            wares.push_back(static_cast<std::uint8_t>(n));
    return wares;
}

} // namespace orrelis
