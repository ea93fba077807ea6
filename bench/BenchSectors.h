#pragma once

// Sectors shared by the benchmarks of the sector view.

#include "core/Universe.h"

#include <memory>

namespace orrelis {

// Every table full, objects spread over the picture, every ship in space.
inline std::unique_ptr<SectorRecord> FullSector() {
    auto s = std::make_unique<SectorRecord>(NewSectorRecord());
    s->Number = 1;
    s->GateUp = s->GateRight = s->GateDown = s->GateLeft = true;
    auto spread = [](auto& record, int k) {
        record.X = (k * 7919 % 1000 - 500) * 36000;
        record.Y = (k * 104729 % 1000 - 500) * 36000;
        record.Z = (k * 1299709 % 1000 - 500) * 36000;
    };
    for (int k = 0; k < int(MaxSuns); ++k)
        spread(*s->Suns.Append({}), k);
    for (int k = 0; k < int(MaxPlanets); ++k)
        spread(*s->Planets.Append({}), k + 20);
    for (int k = 0; k < int(MaxAsteroids); ++k)
        spread(*s->Asteroids.Append({}), k + 40);
    for (int k = 0; k < int(MaxStations); ++k) {
        StationRecord station;
        station.CallKind = std::uint8_t(5 + k % 2);
        station.StationType = std::uint16_t(201 + k * 3);
        station.Race = std::uint8_t(1 + k % 8);
        spread(*s->Stations.Append(station), k + 240);
    }
    for (int k = 0; k < int(MaxShips); ++k) {
        ShipRecord ship;
        ship.ShipType = std::uint8_t(k % 8);
        ship.ShownRace = std::uint8_t(1 + k % 9);
        spread(*s->Ships.Append(ship), k + 290);
    }
    return s;
}

// Puts FullSector's objects into the sector at cell x, y of `universe` (which has one there), keeping its
// number and cell: a galaxy whose sector there is drawn with every object in view.
inline void PlaceSectorInView(Universe& universe, int x, int y) {
    SectorRecord& target = universe.Sectors.at(SectorNumberAt(universe, x, y));
    const std::uint8_t number = target.Number;
    const std::uint8_t cellX = target.X, cellY = target.Y;
    target = *FullSector();
    target.Number = number, target.X = cellX, target.Y = cellY;
    for (ShipRecord& ship : target.Ships)
        ship.Owner = number;
}

} // namespace orrelis
