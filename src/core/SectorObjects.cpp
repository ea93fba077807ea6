#include "core/SectorObjects.h"

#include <vector>

namespace orrelis {

namespace {

template <class Record, class TableType> Record* AppendAt(TableType& table, WorldPosition position) {
    Record record{};
    record.X = position.X;
    record.Y = position.Y;
    record.Z = position.Z;
    return table.Append(record);
}

// Removes the marked ships (1-based flags), keeping the others in order, and follows every reference
// between ships to the new numbers. A reference to a ship that is not in the table stays as it was.
void RemoveMarkedShips(SectorRecord& sector, std::vector<bool>& marked) {
    auto& ships = sector.Ships;
    const std::size_t count = ships.Count;
    // Ships carried by a removed ship would be left with owner 0, which the saver cannot write
    // anywhere: they go with their owner.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t k = 1; k <= count; ++k) {
            const ShipRecord& ship = ships.at(k);
            if (!marked[k] && ship.OwnerKind == CarriedByShip && ship.Owner >= 1 && ship.Owner <= count &&
                marked[ship.Owner]) {
                marked[k] = true;
                grew = true;
            }
        }
    }
    std::vector<std::uint16_t> newNumber(count + 1, 0);
    std::uint16_t next = 0;
    for (std::size_t k = 1; k <= count; ++k)
        if (!marked[k])
            newNumber[k] = ++next;
    std::size_t kept = 0;
    for (std::size_t k = 1; k <= count; ++k) {
        if (marked[k])
            continue;
        ShipRecord ship = ships.at(k);
        ship.Number = newNumber[k];
        if (ship.OwnerKind == CarriedByShip && ship.Owner >= 1 && ship.Owner <= count)
            ship.Owner = newNumber[ship.Owner];
        ships.at(++kept) = ship;
    }
    ships.Count = std::uint16_t(kept);
}

void DeleteStation(SectorRecord& sector, std::size_t n) {
    for (std::size_t k = 1; k <= sector.Wares.Count;) {
        if (sector.Wares.at(k).Owner == n)
            sector.Wares.Remove(k);
        else
            ++k;
    }
    for (WareRecord& ware : sector.Wares)
        if (ware.Owner > n)
            --ware.Owner;

    std::vector<bool> marked(std::size_t(sector.Ships.Count) + 1, false);
    for (std::size_t k = 1; k <= sector.Ships.Count; ++k) {
        const ShipRecord& ship = sector.Ships.at(k);
        marked[k] = ship.OwnerKind == DockedAtStation && ship.Owner == n;
    }
    for (ShipRecord& ship : sector.Ships)
        if (ship.OwnerKind == DockedAtStation && ship.Owner > n)
            --ship.Owner;
    RemoveMarkedShips(sector, marked);

    sector.Stations.Remove(n);
}

void DeleteShip(SectorRecord& sector, std::size_t n) {
    std::vector<bool> marked(std::size_t(sector.Ships.Count) + 1, false);
    marked[n] = true;
    RemoveMarkedShips(sector, marked);
}

} // namespace

bool ChooseNewStationType(const StationCatalogue& catalogue, std::uint8_t sectorRace, NewStationType& type) {
    // Type 201 is the one a new station prefers in every race.
    constexpr std::uint16_t PreferredStationType = 201;
    auto choose = [&](int race) {
        if (race < 1 || race > 8 || catalogue.Races[std::size_t(race)].empty())
            return false;
        const auto& entries = catalogue.Races[std::size_t(race)];
        const StationCatalogueEntry* entry = &entries.front();
        for (const StationCatalogueEntry& candidate : entries)
            if (candidate.StationType == PreferredStationType) {
                entry = &candidate;
                break;
            }
        type = NewStationType{entry->StationType, entry->CallKind, entry->StationClass, std::uint8_t(race)};
        return true;
    };
    if (choose(sectorRace))
        return true;
    for (int race = 1; race <= 8; ++race)
        if (choose(race))
            return true;
    return false;
}

std::uint16_t AppendNewSun(SectorRecord& sector, WorldPosition position, const RandomSource& random) {
    SunRecord* sun = AppendAt<SunRecord>(sector.Suns, position);
    if (!sun)
        return 0;
    sun->ColorRed = std::uint16_t(random(0, 255));
    sun->ColorGreen = std::uint16_t(random(0, 255));
    sun->ColorBlue = std::uint16_t(random(0, 255));
    return sun->Number;
}

std::uint16_t AppendNewPlanet(SectorRecord& sector, WorldPosition position, const RandomSource& random) {
    PlanetRecord* planet = AppendAt<PlanetRecord>(sector.Planets, position);
    if (!planet)
        return 0;
    planet->View1 = 1;
    planet->View2 = std::uint8_t(random(0, 11));
    return planet->Number;
}

std::uint16_t AppendNewAsteroid(SectorRecord& sector, WorldPosition position, const RandomSource& random) {
    AsteroidRecord* asteroid = AppendAt<AsteroidRecord>(sector.Asteroids, position);
    if (!asteroid)
        return 0;
    asteroid->Resource = std::uint8_t(random(0, 1));
    asteroid->Yield = std::uint16_t(random(0, 99));
    asteroid->View = std::uint8_t(random(0, 2));
    return asteroid->Number;
}

std::uint16_t AppendNewStation(SectorRecord& sector, WorldPosition position, const NewStationType& type) {
    StationRecord* station = AppendAt<StationRecord>(sector.Stations, position);
    if (!station)
        return 0;
    station->StationType = type.StationType;
    station->CallKind = type.CallKind;
    station->StationClass = type.StationClass;
    station->Race = type.Race;
    return station->Number;
}

std::uint16_t AppendNewShip(SectorRecord& sector, WorldPosition position) {
    const std::uint8_t race = SectorRace(sector);
    ShipRecord* ship = AppendAt<ShipRecord>(sector.Ships, position);
    if (!ship)
        return 0;
    ship->Owner = sector.Number;
    ship->OwnerKind = FreeShip;
    ship->FirstTypeFlag = 0;
    ship->ShipType = ShipM5;
    ship->Relation = InSpaceList;
    ship->Race = race;
    ship->ShownRace = race;
    return ship->Number;
}

std::size_t CapacityOf(ObjectTable table) {
    switch (table) {
    case ObjectTable::Suns:
        return MaxSuns;
    case ObjectTable::Planets:
        return MaxPlanets;
    case ObjectTable::Asteroids:
        return MaxAsteroids;
    case ObjectTable::Stations:
        return MaxStations;
    case ObjectTable::Ships:
        return MaxShips;
    case ObjectTable::Wares:
        return MaxWares;
    case ObjectTable::None:
        break;
    }
    return 0;
}

ObjectTable FullTableForNew(const SectorRecord& sector, SectorObjectKind kind) {
    switch (kind) {
    case SectorObjectKind::Sun:
        return sector.Suns.Full() ? ObjectTable::Suns : ObjectTable::None;
    case SectorObjectKind::Planet:
        return sector.Planets.Full() ? ObjectTable::Planets : ObjectTable::None;
    case SectorObjectKind::Asteroid:
        return sector.Asteroids.Full() ? ObjectTable::Asteroids : ObjectTable::None;
    case SectorObjectKind::Station:
        return sector.Stations.Full() ? ObjectTable::Stations : ObjectTable::None;
    case SectorObjectKind::Ship:
        return sector.Ships.Full() ? ObjectTable::Ships : ObjectTable::None;
    }
    return ObjectTable::None;
}

std::uint16_t AppendNewObject(SectorRecord& sector, SectorObjectKind kind, WorldPosition position,
                              const RandomSource& random, const StationCatalogue& catalogue) {
    switch (kind) {
    case SectorObjectKind::Sun:
        return AppendNewSun(sector, position, random);
    case SectorObjectKind::Planet:
        return AppendNewPlanet(sector, position, random);
    case SectorObjectKind::Asteroid:
        return AppendNewAsteroid(sector, position, random);
    case SectorObjectKind::Station: {
        NewStationType type;
        return ChooseNewStationType(catalogue, SectorRace(sector), type) ? AppendNewStation(sector, position, type)
                                                                         : 0;
    }
    case SectorObjectKind::Ship:
        return AppendNewShip(sector, position);
    }
    return 0;
}

void DropNewestObject(SectorRecord& sector, SectorObjectKind kind) {
    auto drop = [](auto& table) {
        if (table.Count > 0)
            --table.Count;
    };
    switch (kind) {
    case SectorObjectKind::Sun:
        drop(sector.Suns);
        break;
    case SectorObjectKind::Planet:
        drop(sector.Planets);
        break;
    case SectorObjectKind::Asteroid:
        drop(sector.Asteroids);
        break;
    case SectorObjectKind::Station:
        drop(sector.Stations);
        break;
    case SectorObjectKind::Ship:
        drop(sector.Ships);
        break;
    }
}

bool DeleteSectorObject(SectorRecord& sector, SectorObjectKind kind, std::size_t number) {
    switch (kind) {
    case SectorObjectKind::Sun:
        if (!sector.Suns.Contains(number))
            return false;
        sector.Suns.Remove(number);
        return true;
    case SectorObjectKind::Planet:
        if (!sector.Planets.Contains(number))
            return false;
        sector.Planets.Remove(number);
        return true;
    case SectorObjectKind::Asteroid:
        if (!sector.Asteroids.Contains(number))
            return false;
        sector.Asteroids.Remove(number);
        return true;
    case SectorObjectKind::Station:
        if (!sector.Stations.Contains(number))
            return false;
        DeleteStation(sector, number);
        return true;
    case SectorObjectKind::Ship:
        if (!sector.Ships.Contains(number))
            return false;
        DeleteShip(sector, number);
        return true;
    }
    return false;
}

void DeleteAllObjects(SectorRecord& sector) {
    sector.Suns.Clear();
    sector.Planets.Clear();
    sector.Asteroids.Clear();
    sector.Stations.Clear();
    sector.Ships.Clear();
    sector.Wares.Clear();
}

} // namespace orrelis
