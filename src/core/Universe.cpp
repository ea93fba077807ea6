#include "core/Universe.h"

namespace orrelis {

std::uint8_t GateBits(const SectorRecord& sector) {
    return static_cast<std::uint8_t>((sector.GateUp ? 1 : 0) | (sector.GateDown ? 2 : 0) |
                                     (sector.GateLeft ? 4 : 0) | (sector.GateRight ? 8 : 0));
}

void SetGateBits(SectorRecord& sector, int bits) {
    // Values outside 0..15 set no gate.
    if (bits < 0 || bits > 15)
        bits = 0;
    sector.GateUp = bits & 1;
    sector.GateDown = bits & 2;
    sector.GateLeft = bits & 4;
    sector.GateRight = bits & 8;
}

SectorRecord NewSectorRecord() { return SectorRecord{}; }

bool FindSectorAt(const Universe& universe, std::int16_t x, std::int16_t y, SectorRecord& result) {
    const std::size_t k = x < 0 || y < 0 ? 0 : SectorNumberAt(universe, x, y);
    if (k != 0) {
        result = universe.Sectors.at(k);
        return true;
    }
    // The empty cell: a fresh record, so that nothing of an earlier lookup lingers in it.
    result = NewSectorRecord();
    result.Number = 0;
    if (x >= 0 && y >= 0) {
        result.X = static_cast<std::uint8_t>(x);
        result.Y = static_cast<std::uint8_t>(y);
    }
    return false;
}

std::size_t SectorNumberAt(const Universe& universe, int x, int y) {
    for (std::size_t k = 1; k <= universe.Sectors.Count; ++k) {
        const SectorRecord& s = universe.Sectors.at(k);
        if (s.X == x && s.Y == y)
            return k;
    }
    return 0;
}

const SectorRecord* SectorAt(const Universe& universe, int x, int y) {
    const std::size_t k = x < 0 || y < 0 ? 0 : SectorNumberAt(universe, x, y);
    return k == 0 ? nullptr : &universe.Sectors.at(k);
}

std::vector<const SectorRecord*> SectorsHiddenFromMap(const Universe& universe) {
    std::vector<const SectorRecord*> hidden;
    for (const SectorRecord& s : universe.Sectors)
        if (!s.ShowOnMap)
            hidden.push_back(&s);
    return hidden;
}

bool IsDecidingStationType(std::uint16_t stationType) {
    switch (stationType) {
    case 318: case 328: case 338: case 348: case 358: case 368:
        return true;
    default:
        return false;
    }
}

std::uint8_t SectorRace(const SectorRecord& sector) {
    for (const StationRecord& station : sector.Stations)
        if (IsDecidingStationType(station.StationType))
            return station.Race;
    return FallbackRace;
}

} // namespace orrelis
