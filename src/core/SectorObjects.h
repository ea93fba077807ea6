#pragma once

#include "core/RandomSource.h"
#include "core/StationCatalogue.h"
#include "core/Universe.h"

#include <cstdint>

namespace orrelis {

// Object kinds of a sector as the sector editor numbers them (1 is a gate, which is no record).
enum class SectorObjectKind : std::uint8_t { Sun = 2, Planet = 3, Asteroid = 4, Station = 5, Ship = 6 };

// The object tables of a sector, in the order in which a paste checks them.
enum class ObjectTable : std::uint8_t { None, Suns, Planets, Asteroids, Stations, Ships, Wares };

// Capacity of a table.
std::size_t CapacityOf(ObjectTable table);

// The table that a new object of a kind would go into when it is full; None while there is room.
ObjectTable FullTableForNew(const SectorRecord& sector, SectorObjectKind kind);

struct WorldPosition {
    std::int32_t X = 0, Y = 0, Z = 0;
};

// What a new station takes from the station catalogue: its type's values and the race whose list
// the type came from.
struct NewStationType {
    std::uint16_t StationType = 0;
    std::uint8_t CallKind = 0;
    std::uint8_t StationClass = 0;
    std::uint8_t Race = 0;
};

// The type of a new station in a sector of race `sectorRace`: the race's entry of type 201, else its
// first entry; when the race has none, the same in the first race of 1..8 that has entries. False when
// no race has entries.
bool ChooseNewStationType(const StationCatalogue& catalogue, std::uint8_t sectorRace, NewStationType& type);

// Constructors of new objects: each appends a record with the defaults of a new object at `position`
// as the last entry of its table and returns its Number; 0, changing nothing, when the table is full.
std::uint16_t AppendNewSun(SectorRecord& sector, WorldPosition position, const RandomSource& random);
std::uint16_t AppendNewPlanet(SectorRecord& sector, WorldPosition position, const RandomSource& random);
std::uint16_t AppendNewAsteroid(SectorRecord& sector, WorldPosition position, const RandomSource& random);
std::uint16_t AppendNewStation(SectorRecord& sector, WorldPosition position, const NewStationType& type);
std::uint16_t AppendNewShip(SectorRecord& sector, WorldPosition position);

// A new object of a kind at `position` (the constructors above; a station takes the catalogue's type for
// the sector's race). 0, changing nothing, when the table is full or the catalogue has no station type.
std::uint16_t AppendNewObject(SectorRecord& sector, SectorObjectKind kind, WorldPosition position,
                              const RandomSource& random, const StationCatalogue& catalogue);

// Drops the last entry of the kind's table again (a creation that the user cancelled).
void DropNewestObject(SectorRecord& sector, SectorObjectKind kind);

// Deletes object `number` of a kind and renumbers the entries behind it and every reference to them.
// A station takes its wares and the ships docked at it along; a ship takes the ships it carries. Ships
// carried by a ship that is removed this way are removed too, at every depth, so no ship is left
// whose owner is gone. False, changing nothing, when there is no such object.
bool DeleteSectorObject(SectorRecord& sector, SectorObjectKind kind, std::size_t number);

// Empties every object table of the sector; the gates stay.
void DeleteAllObjects(SectorRecord& sector);

} // namespace orrelis
