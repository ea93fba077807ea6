#include "core/StartSettingsRules.h"

#include <algorithm>
#include <cctype>

namespace orrelis {

std::string StartSectorItemText(const TextDescriptions& texts, const SectorRecord& sector) {
    const std::string cell = TwoDigits(sector.Y) + "-" + TwoDigits(sector.X);
    const std::string& name =
        InsideGrid(sector.X, sector.Y) ? texts.CellName(CellIndex(sector.X, sector.Y)) : std::string();
    return cell + "  " + (name.empty() ? "Sector (" + cell + ")" : name);
}

bool ParseStartSectorItem(const std::string& item, int& column, int& row) {
    auto digit = [&item](std::size_t k) {
        return k < item.size() && std::isdigit(static_cast<unsigned char>(item[k]));
    };
    if (!digit(0) || !digit(1) || item.size() < 5 || item[2] != '-' || !digit(3) || !digit(4))
        return false;
    row = (item[0] - '0') * 10 + (item[1] - '0');
    column = (item[3] - '0') * 10 + (item[4] - '0');
    return true;
}

StartShipChoice StartShipAfterRaceChange(int oldRace, int newRace, std::uint8_t shipType) {
    const int t = shipType;
    StartShipChoice choice{-1, shipType};
    const bool oldCommon = oldRace >= 1 && oldRace <= 5;
    const bool newCommon = newRace >= 1 && newRace <= 5;
    if (oldCommon || oldRace == 6) {
        if (newCommon) {
            if (oldCommon)
                choice.Position = t >= 2 ? t - 1 : t;
            else {
                choice.Position = t > 2 ? t - 1 : t;
                if (t == 2)
                    choice.ShipType = ShipM1;
            }
        } else if (newRace == 6) {
            choice.Position = t;
        } else if (newRace == 7) {
            choice.Position = t >= 5 ? t - 5 : 0;
            if (t < 5)
                choice.ShipType = ShipM3;
        }
    } else if (oldRace == 7) {
        if (newCommon)
            choice.Position = t - 1;
        else if (newRace == 6)
            choice.Position = t;
        else if (newRace == 7)
            choice.Position = t - 5;
    }
    // A class that the new race's list does not reach (only possible with values from a file) selects
    // nothing.
    const int count = newRace >= 1 && newRace <= 9 ? static_cast<int>(ShipTypeCodes(newRace).size()) : 0;
    if (choice.Position < 0 || choice.Position >= count)
        choice.Position = -1;
    return choice;
}

std::int32_t CheckedGateDistance(std::int64_t value) {
    value = std::clamp<std::int64_t>(value, 0, CoordinateLimit);
    return static_cast<std::int32_t>(value / 100 * 100);
}

namespace {
std::vector<int> KnownWares(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        if (IsWare(n))
            numbers.push_back(n);
    return numbers;
}
} // namespace

std::vector<int> ShieldWareNumbers() {
    return KnownWares(71, 74);
}
std::vector<int> WeaponWareNumbers() {
    return KnownWares(61, 69);
}

} // namespace orrelis
