#pragma once

#include "core/ByteBuffer.h"
#include "core/Table.h"

#include <cstdint>
#include <vector>

namespace orrelis {

// The galaxy grid: 20 columns (X 0..19) by 10 rows (Y 0..9); cell index Y * 20 + X.
constexpr int GridColumns = 20;
constexpr int GridRows = 10;
constexpr int GridCells = GridColumns * GridRows;
constexpr int CellIndex(int x, int y) {
    return y * GridColumns + x;
}
constexpr bool InsideGrid(int x, int y) {
    return x >= 0 && x < GridColumns && y >= 0 && y < GridRows;
}

// Capacities of the model.
constexpr std::size_t MaxSectors = 200;
constexpr std::size_t MaxSuns = 20;
constexpr std::size_t MaxPlanets = 20;
constexpr std::size_t MaxAsteroids = 200;
constexpr std::size_t MaxStations = 50;
constexpr std::size_t MaxShips = 500;
constexpr std::size_t MaxWares = 250;

// StartSectorY holds this value when no sector is the start sector; it matches no cell.
constexpr std::uint8_t NoStartSectorRow = 20;

// Range and step that the dialogs keep coordinates in.
constexpr std::int32_t CoordinateLimit = 2147000000;

// Race that a sector without a deciding station belongs to (also the pirates' race number).
constexpr std::uint8_t FallbackRace = 7;

// OwnerKind of a ship.
constexpr std::uint8_t FreeShip = 0;
constexpr std::uint8_t CarriedByShip = 1;
constexpr std::uint8_t DockedAtStation = 2;

// List codes: the Relation of a ware or a carried ship names the list of its owner that holds it.
constexpr std::uint8_t ProductsList = 7;   // "Продукция"
constexpr std::uint8_t Resources1List = 8; // "Ресурсы 1"
constexpr std::uint8_t Resources2List = 1; // "Ресурсы 2"
constexpr std::uint8_t OnBoardList = 2;    // carried ships on board
constexpr std::uint8_t InSpaceList = 9; // carried ships in space near the owner; also a free ship's Relation

// Ship class codes (ShipType).
constexpr std::uint8_t ShipTL = 0;
constexpr std::uint8_t ShipTS = 1;
constexpr std::uint8_t ShipM0 = 2;
constexpr std::uint8_t ShipM1 = 3;
constexpr std::uint8_t ShipM2 = 4;
constexpr std::uint8_t ShipM3 = 5;
constexpr std::uint8_t ShipM4 = 6;
constexpr std::uint8_t ShipM5 = 7;
constexpr std::uint8_t ShipPirateTS = 9; // a TS shown as race 7

// A grid cell by column and row.
struct GridCell {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

struct GameSettings {
    std::uint8_t StartSectorX = 0;
    std::uint8_t StartSectorY = 0;
    bool DebugMode = false;
    bool ParanidNamesJoined = false;
    std::uint8_t StartShipRace = 0;
    std::uint8_t StartShipType = 0;
    std::uint8_t ShieldType = 0;
    std::uint8_t ShieldCount = 0;
    std::uint8_t WeaponType = 0;
    std::int32_t GateDistance = 0;
    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

// The kinds of object a sector holds, for findings and messages that name an object.
enum class ObjectKind : std::uint8_t { Sun, Planet, Asteroid, Station, Ship, Ware };

struct SunRecord {
    std::uint8_t Number = 0;
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint16_t ColorRed = 0, ColorGreen = 0, ColorBlue = 0;
    friend bool operator==(const SunRecord&, const SunRecord&) = default;
};

struct PlanetRecord {
    std::uint8_t Number = 0;
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint8_t View1 = 0; // "Параметр"
    std::uint8_t View2 = 0; // "Вид"
    friend bool operator==(const PlanetRecord&, const PlanetRecord&) = default;
};

struct AsteroidRecord {
    std::uint8_t Number = 0;
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint8_t Resource = 0;
    std::uint16_t Yield = 0; // 0..32500
    std::uint8_t View = 0;
    friend bool operator==(const AsteroidRecord&, const AsteroidRecord&) = default;
};

struct StationRecord {
    std::uint8_t Number = 0;
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint16_t StationType = 0;
    std::uint8_t CallKind = 0; // 5 or 6: the station-creating call of the data file
    std::uint8_t StationClass = 0;
    std::uint8_t Race = 0;
    friend bool operator==(const StationRecord&, const StationRecord&) = default;
};

struct ShipRecord {
    std::uint16_t Number = 0;
    std::uint16_t Owner = 0;
    std::uint8_t OwnerKind = FreeShip;
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint8_t FirstTypeFlag = 0;
    std::uint8_t ShipType = 0;
    std::uint8_t Relation = InSpaceList;
    std::uint8_t Race = 0;
    std::uint8_t ShownRace = 0; // derived: 7 for ShipType 9, else Race; not stored in the file
    friend bool operator==(const ShipRecord&, const ShipRecord&) = default;
};

struct WareRecord {
    std::uint8_t Number = 0;
    std::uint16_t Owner = 0;
    std::uint8_t WareClass = 0; // 8..16: the ware-creating call of the data file
    std::uint8_t WareIndex = 0;
    std::uint8_t Relation = Resources2List;
    friend bool operator==(const WareRecord&, const WareRecord&) = default;
};

struct SectorRecord {
    std::uint8_t Number = 0; // position in Universe::Sectors; 0 marks an empty record
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Texture = 0;
    std::uint16_t MusicTrack = 19;
    bool ShowOnMap = true;
    bool GateUp = false;
    bool GateRight = false;
    bool GateDown = false;
    bool GateLeft = false;
    Table<SunRecord, MaxSuns> Suns;
    Table<PlanetRecord, MaxPlanets> Planets;
    Table<AsteroidRecord, MaxAsteroids> Asteroids;
    Table<StationRecord, MaxStations> Stations;
    Table<ShipRecord, MaxShips, std::uint16_t> Ships; // all ships of the sector, free or carried
    Table<WareRecord, MaxWares> Wares;                // all wares of all stations of the sector
    friend bool operator==(const SectorRecord&, const SectorRecord&) = default;
};

struct Universe {
    Table<SectorRecord, MaxSectors> Sectors; // entry k has Number k; Sectors.Count is the SectorCount
    GameSettings Settings;
    bool Modified = false;
    // Megabytes: on the heap, in a block backed by large pages (AllocateBlock).
    static void* operator new(std::size_t bytes) { return AllocateBlock(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { FreeBlock(p, bytes); }
    friend bool operator==(const Universe& a, const Universe& b) {
        return a.Sectors == b.Sectors && a.Settings == b.Settings;
    }
};

// The four gate flags as the data file carries them: bit 0 up, bit 1 down, bit 2 left, bit 3 right.
std::uint8_t GateBits(const SectorRecord& sector);
void SetGateBits(SectorRecord& sector, int bits);

// A record with the defaults of a new sector and all tables empty.
SectorRecord NewSectorRecord();

// Looks up the sector at a cell. When a sector stands at (x, y) it is copied whole into `result`
// (found); otherwise `result` becomes a new record with Number 0 at X = x, Y = y (coordinates left 0
// when negative), so it serves as the empty cell at (x, y). Negative coordinates or an empty universe
// find nothing.
bool FindSectorAt(const Universe& universe, std::int16_t x, std::int16_t y, SectorRecord& result);

// Position (1..SectorCount) of the sector at a cell, or 0.
std::size_t SectorNumberAt(const Universe& universe, int x, int y);

// The sector that FindSectorAt finds at a cell, without copying the record; nullptr for none.
const SectorRecord* SectorAt(const Universe& universe, int x, int y);

// The sectors whose ShowOnMap is cleared, in table order. The data file does not keep the flag (only the
// scene export uses it): a save drops it, and these sectors show on the map again when the file is opened.
std::vector<const SectorRecord*> SectorsHiddenFromMap(const Universe& universe);

// The race of the first station of a deciding type (318, 328, ..., 368); 7 when there is none.
std::uint8_t SectorRace(const SectorRecord& sector);
bool IsDecidingStationType(std::uint16_t stationType);

// ShownRace of a ship: 7 for ShipType 9 (the transport flown by race 7), else its Race.
constexpr std::uint8_t ShownRaceOf(std::uint8_t shipType, std::uint8_t race) {
    return shipType == ShipPirateTS ? FallbackRace : race;
}

} // namespace orrelis
