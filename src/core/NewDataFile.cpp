#include "core/NewDataFile.h"

#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace orrelis {

namespace {

void SmallConstant(Bytes& image, std::size_t at, int value) {
    WriteWord16(image, at, Opcode::SmallFirst + value);
}

void Push32(Bytes& image, std::size_t operandAt, std::int32_t value) {
    WriteWord16(image, operandAt - 2, Opcode::Push32);
    WriteWord32(image, operandAt, value);
}

} // namespace

Bytes NewDataFileImage() {
    Bytes image(Layout::BaseSize, 0);
    // The four leading bytes are the game's own; a new file marks itself as the editor's.
    constexpr std::string_view Mark = "ORRL";
    std::copy(Mark.begin(), Mark.end(), image.begin());
    WriteWord32(image, Layout::CodeLengthAt, Layout::ShippedCodeLength);

    WriteWord16(image, Layout::MusicSwitch, Opcode::SmallFirst); // no music table
    WriteWord16(image, Layout::ParanidNamesSwitch, Layout::ParanidNamesApart);

    // An empty galaxy: the galaxy constructor with no sectors, then on to the game's code.
    std::size_t at = Layout::GalaxyStart;
    SmallConstant(image, at, 0);
    WriteWord16(image, at + 2, Opcode::Call);
    WriteWord16(image, at + 4, Opcode::Jump);
    WriteWord32(image, at + 6, static_cast<std::int32_t>((Layout::GalaxyContinue - Layout::CodeStart) / 2));

    for (std::size_t operand : {Layout::MinusGateDistanceAt1, Layout::GateDistanceAt, Layout::GateDistanceAt2,
                                Layout::MinusGateDistanceAt2})
        Push32(image, operand, 0);

    for (std::size_t setting :
         {Layout::StartSectorXAt, Layout::DebugModeAt, Layout::StartShipRaceAt, Layout::StartShipTypeAt,
          Layout::ShieldCountAt, Layout::ShieldTypeAt, Layout::WeaponTypeAt})
        SmallConstant(image, setting, 0);
    SmallConstant(image, Layout::StartSectorYAt, NoStartSectorRow); // an empty galaxy has no start sector
    // The two bytes that follow the start ship type: a TL start ship (type 0) gives 1 and 240.
    SmallConstant(image, Layout::StartShipIsTLAt - 1, 1);
    WriteWord16(image, Layout::StartShipTypeDerivedAt - 1, 240);

    // The data tail: filler that is easy to recognise when a save moved it.
    constexpr std::string_view Filler = "ORRELIS DATA TAIL ";
    for (std::size_t i = Layout::OverflowStart; i < Layout::BaseSize; ++i)
        image[i] = static_cast<std::uint8_t>(Filler[(i - Layout::OverflowStart) % Filler.size()]);
    return image;
}

namespace {

struct DemoCell {
    std::uint8_t X, Y, Race;
};

// Seven clusters near the middle of the grid with empty cells between them; race 7 stands for a sector
// without a deciding station, race 8 for the goners' lone sector.
constexpr std::array<DemoCell, 32> DemoCells{{
    {5, 2, 1},  {6, 2, 1},  {7, 2, 1},  {5, 3, 1},  {6, 3, 1},  {7, 3, 1},  {9, 2, 2},  {10, 2, 2},
    {11, 2, 2}, {10, 3, 2}, {11, 3, 2}, {13, 2, 3}, {14, 2, 3}, {13, 3, 3}, {14, 3, 3}, {14, 4, 3},
    {5, 5, 4},  {6, 5, 4},  {5, 6, 4},  {6, 6, 4},  {7, 6, 4},  {9, 5, 5},  {10, 5, 5}, {9, 6, 5},
    {10, 6, 5}, {11, 6, 5}, {13, 6, 6}, {14, 6, 6}, {13, 7, 6}, {14, 7, 6}, {11, 4, 7}, {9, 8, 8},
}};

// Ship classes that each race's ship list offers.
std::uint8_t DemoShipType(std::uint8_t race, int i) {
    static constexpr std::uint8_t Common[] = {0, 1, 3, 4, 5, 6, 7};
    static constexpr std::uint8_t Xenon[] = {0, 1, 2, 3, 4, 5, 6, 7};
    static constexpr std::uint8_t Pirate[] = {5, 6, 7, 9};
    if (race == 6)
        return Xenon[i % 8];
    if (race == 7)
        return Pirate[i % 4];
    if (race == 9)
        return ShipM3;
    return Common[i % 7];
}

// Ware numbers of the catalogue as (class, index): 4..8 (class 16), 2 and 3 (class 15), 61..69 (class 8)
// and 71..74 (class 9).
WareRecord DemoWare(std::uint8_t wareClass, std::uint8_t index, std::uint8_t relation) {
    WareRecord w;
    w.WareClass = wareClass;
    w.WareIndex = index;
    w.Relation = relation;
    return w;
}

class DemoSectorBuilder {
public:
    DemoSectorBuilder(SectorRecord& sector, int seed) : s_(sector), seed_(seed) {}

    // -20..20 times the scale, kept within the range of the coordinate fields.
    std::int32_t Coordinate(int salt, std::int32_t scale) {
        const std::int64_t v = std::int64_t{(seed_ * 37 + salt * 101) % 41 - 20} * scale;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -CoordinateLimit, CoordinateLimit));
    }

    ShipRecord Ship(std::uint8_t race, std::uint8_t type, int salt, std::int32_t scale) {
        ShipRecord ship;
        // The race-7 transport flies on the hull of a race 1..6 and shows as race 7.
        ship.Race = type == ShipPirateTS ? static_cast<std::uint8_t>(1 + (seed_ + salt) % 6) : race;
        ship.ShipType = type;
        ship.FirstTypeFlag = type == ShipTL ? 1 : 0;
        ship.ShownRace = ShownRaceOf(type, ship.Race);
        ship.X = Coordinate(salt, scale);
        ship.Y = Coordinate(salt + 1, scale / 10);
        ship.Z = Coordinate(salt + 2, scale);
        return ship;
    }

    void FreeShip(ShipRecord ship) {
        ship.Owner = s_.Number;
        ship.OwnerKind = orrelis::FreeShip;
        ship.Relation = InSpaceList;
        s_.Ships.Append(ship);
    }

    // A carrier with ships on board and in space near it. Members stand before their owner, as the file
    // lists them.
    void Carrier(ShipRecord carrier, const std::vector<ShipRecord>& onBoard,
                 const std::vector<ShipRecord>& near) {
        const std::size_t first = s_.Ships.Count + 1;
        for (ShipRecord m : onBoard) {
            m.OwnerKind = CarriedByShip;
            m.Relation = OnBoardList;
            s_.Ships.Append(m);
        }
        for (ShipRecord m : near) {
            m.OwnerKind = CarriedByShip;
            m.Relation = InSpaceList;
            s_.Ships.Append(m);
        }
        FreeShip(carrier);
        for (std::size_t k = first; k < s_.Ships.Count; ++k)
            s_.Ships.at(k).Owner = s_.Ships.Count;
    }

    void Station(std::uint16_t type, std::uint8_t callKind, std::uint8_t stationClass, std::uint8_t race,
                 const std::vector<ShipRecord>& docked, const std::vector<ShipRecord>& near,
                 const std::vector<WareRecord>& wares, int salt) {
        const auto number = static_cast<std::uint16_t>(s_.Stations.Count + 1);
        for (std::uint8_t relation : {OnBoardList, InSpaceList})
            for (ShipRecord m : relation == OnBoardList ? docked : near) {
                m.OwnerKind = DockedAtStation;
                m.Owner = number;
                m.Relation = relation;
                s_.Ships.Append(m);
            }
        for (std::uint8_t relation : {Resources2List, ProductsList, Resources1List})
            for (WareRecord w : wares)
                if (w.Relation == relation) {
                    w.Owner = number;
                    s_.Wares.Append(w);
                }
        StationRecord st;
        st.StationType = type;
        st.CallKind = callKind;
        st.StationClass = stationClass;
        st.Race = race;
        st.X = Coordinate(salt, 1000000);
        st.Y = Coordinate(salt + 1, 20000);
        st.Z = Coordinate(salt + 2, 1000000);
        s_.Stations.Append(st);
    }

private:
    SectorRecord& s_;
    int seed_;
};

void FillDemoSector(SectorRecord& sector, const DemoCell& cell, int i) {
    DemoSectorBuilder b(sector, i);
    const std::uint8_t race = cell.Race;
    const std::uint8_t shipRace = race == 8 ? 9 : race; // the goners fly no ships of their own
    sector.Texture = static_cast<std::uint8_t>(i % 13);
    sector.MusicTrack = static_cast<std::uint16_t>(i % 3 == 0 ? 100 + 7 * i : 19 + (cell.X + cell.Y) % 11);

    SunRecord sun;
    sun.X = b.Coordinate(1, 150000000);
    sun.Y = b.Coordinate(2, 100);
    sun.Z = b.Coordinate(3, 90000000);
    sun.ColorRed = static_cast<std::uint16_t>(255 - i * 3);
    sun.ColorGreen = static_cast<std::uint16_t>(200 + i % 50);
    sun.ColorBlue = static_cast<std::uint16_t>(i * 7 % 256);
    sector.Suns.Append(sun);
    if (i % 4 == 1) {
        sun.X = -sun.X / 2 + 500;
        sun.ColorBlue = 255;
        sector.Suns.Append(sun);
    }
    for (int p = 0; p < 1 + i % 3; ++p) {
        PlanetRecord planet;
        planet.X = b.Coordinate(10 + p, 40000000);
        planet.Y = b.Coordinate(11 + p, 1000);
        planet.Z = b.Coordinate(12 + p, 40000000);
        planet.View1 = static_cast<std::uint8_t>((i + p) % 4);
        planet.View2 = static_cast<std::uint8_t>((i * 3 + p) % 6);
        sector.Planets.Append(planet);
    }
    for (int a = 0; a < i % 5; ++a) {
        AsteroidRecord asteroid;
        asteroid.X = b.Coordinate(20 + a, 2000000);
        asteroid.Y = b.Coordinate(21 + a, 5);
        asteroid.Z = b.Coordinate(22 + a, 2000000);
        asteroid.Resource = static_cast<std::uint8_t>(a % 4);
        asteroid.Yield = static_cast<std::uint16_t>((i * 1111 + a * 97) % 32501);
        asteroid.View = static_cast<std::uint8_t>((i + a) % 3);
        sector.Asteroids.Append(asteroid);
    }

    // Free ships, and in every second sector a carrier with ships on board and in space near it.
    for (int k = 0; k < 2 + i % 3; ++k)
        b.FreeShip(b.Ship(shipRace, DemoShipType(shipRace, i + k), 30 + k, 5000000));
    if (i % 2 == 0) {
        const std::uint8_t carrierType = shipRace == 7 || shipRace == 9 ? ShipM3 : ShipTL;
        b.Carrier(b.Ship(shipRace, carrierType, 40, 8000000),
                  {b.Ship(shipRace, DemoShipType(shipRace, i + 4), 41, 1000),
                   b.Ship(shipRace, DemoShipType(shipRace, i + 5), 42, 1000)},
                  {b.Ship(shipRace, DemoShipType(shipRace, i + 6), 43, 300000)});
    }
    if (i % 5 == 2)
        b.FreeShip(b.Ship(9, ShipM3, 45, 3000000)); // race 9 flies M3 only

    // The deciding station gives the sector its race; race 7 and 8 sectors have none.
    if (race >= 1 && race <= 6)
        b.Station(static_cast<std::uint16_t>(308 + 10 * race), 6, 8, race,
                  {b.Ship(shipRace, DemoShipType(shipRace, i + 1), 50, 100)}, {},
                  {DemoWare(16, static_cast<std::uint8_t>(i % 5), ProductsList)}, 50);
    const std::uint8_t stationRace = race;
    b.Station(201, 5, 1, stationRace, {b.Ship(shipRace, DemoShipType(shipRace, i + 2), 60, 100)},
              {b.Ship(shipRace, DemoShipType(shipRace, i + 3), 61, 400000)},
              {DemoWare(16, 0, ProductsList), DemoWare(16, 3, ProductsList), DemoWare(15, 0, Resources1List),
               DemoWare(8, static_cast<std::uint8_t>(i % 9), Resources2List),
               DemoWare(9, static_cast<std::uint8_t>(i % 4), Resources2List)},
              60);
    if (i % 3 == 1)
        b.Station(203, 6, 3, stationRace, {}, {},
                  {DemoWare(15, 1, ProductsList), DemoWare(16, 4, Resources1List)}, 70);
    if (i % 4 == 3)
        b.Station(210, 5, 10, stationRace, {}, {b.Ship(shipRace, DemoShipType(shipRace, i), 81, 2000)}, {},
                  80);
    if (i % 6 == 5)
        b.Station(202, 5, 2, stationRace, {}, {}, {}, 90);
    if (i % 7 == 4)
        b.Station(204, 6, 4, stationRace, {}, {}, {DemoWare(8, 0, Resources2List)}, 100);
}

bool HasDemoSector(int x, int y) {
    for (const DemoCell& c : DemoCells)
        if (c.X == x && c.Y == y)
            return true;
    return false;
}

} // namespace

void MakeDemoUniverse(Universe& universe) {
    universe.Sectors.Clear();
    universe.Modified = false;
    for (std::size_t i = 0; i < DemoCells.size(); ++i) {
        const DemoCell& cell = DemoCells[i];
        SectorRecord sector = NewSectorRecord();
        sector.Number = static_cast<std::uint8_t>(i + 1);
        sector.X = cell.X;
        sector.Y = cell.Y;
        FillDemoSector(sector, cell, static_cast<int>(i));
        // Gates join neighbours of the same cluster; a few are left closed so the map shows both.
        auto sameCluster = [&](int x, int y) {
            for (const DemoCell& c : DemoCells)
                if (c.X == x && c.Y == y)
                    return c.Race == cell.Race || (c.Race == 7 && cell.Race == 2) ||
                           (c.Race == 2 && cell.Race == 7);
            return false;
        };
        auto open = [&](int x1, int y1, int x2, int y2) {
            return HasDemoSector(x2, y2) && sameCluster(x2, y2) && (x1 + y1 + x2 + y2) % 7 != 0;
        };
        sector.GateUp = open(cell.X, cell.Y, cell.X, cell.Y - 1);
        sector.GateDown = open(cell.X, cell.Y, cell.X, cell.Y + 1);
        sector.GateLeft = open(cell.X, cell.Y, cell.X - 1, cell.Y);
        sector.GateRight = open(cell.X, cell.Y, cell.X + 1, cell.Y);
        universe.Sectors.Append(sector);
    }
    GameSettings& s = universe.Settings;
    s.StartSectorX = 6;
    s.StartSectorY = 3;
    s.DebugMode = true;
    s.ParanidNamesJoined = true;
    s.StartShipRace = 1;
    s.StartShipType = ShipM3;
    s.ShieldType = 2;
    s.ShieldCount = 3;
    s.WeaponType = 4;
    s.GateDistance = 30000000;
}

Bytes NewDemoDataFileImage() {
    auto universe = std::make_unique<Universe>();
    MakeDemoUniverse(*universe);
    return BuildSavedImage(NewDataFileImage(), *universe);
}

namespace {

void FillMaximalSector(SectorRecord& s) {
    constexpr std::int32_t Far = 2100000000;
    auto coordinate = [](std::size_t k, std::int32_t sign) {
        return sign * (Far - static_cast<std::int32_t>(k) * 1000);
    };
    auto ship = [&](std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation, std::size_t k) {
        ShipRecord* r = s.Ships.Append({});
        r->Owner = owner, r->OwnerKind = ownerKind, r->Relation = relation;
        r->X = coordinate(k, 1), r->Y = coordinate(k, -1), r->Z = coordinate(k + 7, 1);
        r->ShipType = static_cast<std::uint8_t>(k % 8), r->Race = static_cast<std::uint8_t>(1 + k % 6);
        r->FirstTypeFlag = r->ShipType == 0;
        r->ShownRace = r->Race;
    };
    for (std::size_t k = 0; k < 300; ++k) {
        const std::size_t first = s.Ships.Count + 1;
        if (k % 10 == 0)
            for (std::uint8_t list : {OnBoardList, OnBoardList, InSpaceList, InSpaceList})
                ship(CarriedByShip, 0, list, k);
        ship(FreeShip, s.Number, InSpaceList, k);
        for (std::size_t m = first; m < s.Ships.Count; ++m)
            s.Ships.at(m).Owner = s.Ships.Count;
    }
    for (std::size_t st = 1; st <= MaxStations; ++st) {
        StationRecord* r = s.Stations.Append({});
        r->X = coordinate(st, -1), r->Y = coordinate(st, 1), r->Z = coordinate(st, -1);
        r->StationType = 201, r->CallKind = 5, r->StationClass = 1, r->Race = 1;
        for (std::uint8_t list : {OnBoardList, InSpaceList})
            for (int m = 0; m < 2 && !s.Ships.Full(); ++m)
                ship(DockedAtStation, static_cast<std::uint16_t>(st), list, st);
        for (std::uint8_t list : {Resources2List, ProductsList, Resources1List})
            for (int m = 0; m < (list == Resources1List ? 1 : 2); ++m) {
                WareRecord* w = s.Wares.Append({});
                w->Owner = static_cast<std::uint16_t>(st), w->WareClass = 16, w->WareIndex = 3,
                w->Relation = list;
            }
    }
    for (std::size_t k = 0; k < MaxAsteroids; ++k) {
        AsteroidRecord* r = s.Asteroids.Append({});
        r->X = coordinate(k, 1), r->Y = coordinate(k, 1), r->Z = coordinate(k, -1), r->Yield = 32500;
    }
    for (std::size_t k = 0; k < MaxPlanets; ++k) {
        PlanetRecord* r = s.Planets.Append({});
        r->X = coordinate(k, -1), r->Y = coordinate(k, -1), r->Z = coordinate(k, -1);
    }
    for (std::size_t k = 0; k < MaxSuns; ++k) {
        SunRecord* r = s.Suns.Append({});
        r->X = coordinate(k, 1), r->Y = coordinate(k, 1), r->Z = coordinate(k, 1), r->ColorRed = 255;
    }
}

} // namespace

void MakeMaximalUniverse(Universe& universe) {
    universe.Sectors.Clear();
    universe.Settings = GameSettings{};
    universe.Modified = false;
    for (int cell = 0; cell < GridCells; ++cell) {
        SectorRecord* s = universe.Sectors.Append(NewSectorRecord());
        s->X = static_cast<std::uint8_t>(cell % GridColumns);
        s->Y = static_cast<std::uint8_t>(cell / GridColumns);
        FillMaximalSector(*s);
    }
}

} // namespace orrelis
