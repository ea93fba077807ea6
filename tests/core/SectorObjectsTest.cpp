#include "core/SectorObjects.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orrelis;

namespace {

ShipRecord Ship(std::uint8_t ownerKind, std::uint16_t owner, std::int32_t tag) {
    ShipRecord ship;
    ship.OwnerKind = ownerKind;
    ship.Owner = owner;
    ship.X = tag; // identifies the ship across renumbering
    ship.Relation = ownerKind == FreeShip ? InSpaceList : OnBoardList;
    return ship;
}

WareRecord Ware(std::uint16_t owner, std::uint8_t index) {
    WareRecord ware;
    ware.Owner = owner;
    ware.WareClass = 16;
    ware.WareIndex = index;
    return ware;
}

struct ShipView {
    std::int32_t Tag;
    std::uint16_t Number, Owner;
    std::uint8_t OwnerKind;
    friend bool operator==(const ShipView&, const ShipView&) = default;
};

std::vector<ShipView> Ships(const SectorRecord& sector) {
    std::vector<ShipView> ships;
    for (const ShipRecord& s : sector.Ships)
        ships.push_back({s.X, s.Number, s.Owner, s.OwnerKind});
    return ships;
}

void PrintTo(const ShipView& s, std::ostream* os) {
    *os << "{tag " << s.Tag << " #" << s.Number << " owner " << s.OwnerKind << ":" << s.Owner << "}";
}

int Lowest(int low, int) {
    return low;
}
int Highest(int, int high) {
    return high;
}

} // namespace

TEST(SectorObjects, ConstructorsGiveTheDefaultsOfANewObject) {
    SectorRecord sector = NewSectorRecord();
    sector.Number = 12;
    const WorldPosition at{100, -200, 300};
    ASSERT_EQ(AppendNewSun(sector, at, Highest), 1);
    EXPECT_EQ(sector.Suns.at(1).ColorRed, 255);
    EXPECT_EQ(sector.Suns.at(1).ColorBlue, 255);
    EXPECT_EQ(sector.Suns.at(1).Y, -200);
    ASSERT_EQ(AppendNewPlanet(sector, at, Highest), 1);
    EXPECT_EQ(sector.Planets.at(1).View1, 1);
    EXPECT_EQ(sector.Planets.at(1).View2, 11);
    ASSERT_EQ(AppendNewAsteroid(sector, at, Highest), 1);
    EXPECT_EQ(sector.Asteroids.at(1).Resource, 1);
    EXPECT_EQ(sector.Asteroids.at(1).Yield, 99);
    EXPECT_EQ(sector.Asteroids.at(1).View, 2);
    ASSERT_EQ(AppendNewAsteroid(sector, at, Lowest), 2);
    EXPECT_EQ(sector.Asteroids.at(2).Yield, 0);

    // A ship takes the race of the sector's first deciding station.
    StationRecord other;
    other.StationType = 201;
    other.Race = 2;
    StationRecord deciding;
    deciding.StationType = 338;
    deciding.Race = 5;
    sector.Stations.Append(other);
    sector.Stations.Append(deciding);
    ASSERT_EQ(AppendNewShip(sector, at), 1);
    const ShipRecord& ship = sector.Ships.at(1);
    EXPECT_EQ(ship.Owner, 12);
    EXPECT_EQ(ship.OwnerKind, FreeShip);
    EXPECT_EQ(ship.ShipType, ShipM5);
    EXPECT_EQ(ship.Relation, InSpaceList);
    EXPECT_EQ(ship.Race, 5);
    EXPECT_EQ(ship.ShownRace, 5);
    SectorRecord plain = NewSectorRecord();
    AppendNewShip(plain, at);
    EXPECT_EQ(plain.Ships.at(1).Race, FallbackRace);

    ASSERT_EQ(AppendNewStation(sector, at, NewStationType{201, 6, 3, 4}), 3);
    EXPECT_EQ(sector.Stations.at(3).CallKind, 6);
    EXPECT_EQ(sector.Stations.at(3).StationClass, 3);
    EXPECT_EQ(sector.Stations.at(3).Race, 4);
}

TEST(SectorObjects, FullTablesRefuseAndCancelDropsTheNewest) {
    SectorRecord sector = NewSectorRecord();
    while (sector.Suns.Append({})) {
    }
    const SectorRecord before = sector;
    EXPECT_EQ(AppendNewSun(sector, {}, Lowest), 0);
    EXPECT_EQ(sector, before);

    ASSERT_EQ(AppendNewAsteroid(sector, {}, Lowest), 1);
    DropNewestObject(sector, SectorObjectKind::Asteroid);
    EXPECT_EQ(sector.Asteroids.Count, 0);
    DropNewestObject(sector, SectorObjectKind::Asteroid);
    EXPECT_EQ(sector.Asteroids.Count, 0);
}

// Each kind's own table decides: a full table of one kind leaves the others free, and only a table
// filled to its capacity counts (the last free entry still takes a new object).
TEST(SectorObjects, FullTableForNewNamesTheKindsOwnTable) {
    SectorRecord sector = NewSectorRecord();
    for (std::size_t k = 0; k < MaxShips - 1; ++k)
        ASSERT_TRUE(sector.Ships.Append({}));
    while (sector.Planets.Append({})) {
    }
    const struct {
        SectorObjectKind Kind;
        ObjectTable Full;
    } cases[] = {{SectorObjectKind::Sun, ObjectTable::None},
                 {SectorObjectKind::Planet, ObjectTable::Planets},
                 {SectorObjectKind::Asteroid, ObjectTable::None},
                 {SectorObjectKind::Station, ObjectTable::None},
                 {SectorObjectKind::Ship, ObjectTable::None}};
    for (const auto& c : cases)
        EXPECT_EQ(FullTableForNew(sector, c.Kind), c.Full) << int(c.Kind);
    ASSERT_TRUE(sector.Ships.Append({}));
    EXPECT_EQ(FullTableForNew(sector, SectorObjectKind::Ship), ObjectTable::Ships);
    EXPECT_EQ(CapacityOf(ObjectTable::Ships), MaxShips);
}

TEST(SectorObjects, DeletingASunRenumbersTheOnesBehind) {
    SectorRecord sector = NewSectorRecord();
    for (int k = 1; k <= 4; ++k)
        sector.Suns.Append(SunRecord{0, k * 10, 0, 0});
    EXPECT_TRUE(DeleteSectorObject(sector, SectorObjectKind::Sun, 2));
    ASSERT_EQ(sector.Suns.Count, 3);
    EXPECT_EQ(sector.Suns.at(2).X, 30);
    EXPECT_EQ(sector.Suns.at(2).Number, 2);
    EXPECT_EQ(sector.Suns.at(3).X, 40);
    EXPECT_FALSE(DeleteSectorObject(sector, SectorObjectKind::Sun, 4));
    EXPECT_FALSE(DeleteSectorObject(sector, SectorObjectKind::Planet, 1));
}

TEST(SectorObjects, DeletingAStationTakesItsWaresAndDockedShipsAlong) {
    SectorRecord sector = NewSectorRecord();
    for (int k = 0; k < 3; ++k)
        sector.Stations.Append({});
    sector.Wares.Append(Ware(1, 10));
    sector.Wares.Append(Ware(2, 20));
    sector.Wares.Append(Ware(2, 21));
    sector.Wares.Append(Ware(3, 30));
    sector.Ships.Append(Ship(FreeShip, 1, 100));        // 1
    sector.Ships.Append(Ship(DockedAtStation, 2, 200)); // 2: goes
    sector.Ships.Append(Ship(DockedAtStation, 3, 300)); // 3 -> 2, owner 3 -> 2
    sector.Ships.Append(Ship(CarriedByShip, 3, 400));   // 4 -> 3, carried by 300: owner 3 -> 2
    sector.Ships.Append(Ship(CarriedByShip, 2, 500));   // carried by 200: goes with it
    sector.Ships.Append(Ship(CarriedByShip, 5, 600));   // carried by 500: goes too
    sector.Ships.Append(Ship(CarriedByShip, 1, 700));   // 7 -> 4, owner 1 stays

    EXPECT_TRUE(DeleteSectorObject(sector, SectorObjectKind::Station, 2));
    EXPECT_EQ(sector.Stations.Count, 2);
    EXPECT_EQ(sector.Stations.at(2).Number, 2);
    ASSERT_EQ(sector.Wares.Count, 2);
    EXPECT_EQ(sector.Wares.at(1).WareIndex, 10);
    EXPECT_EQ(sector.Wares.at(2).WareIndex, 30);
    EXPECT_EQ(sector.Wares.at(2).Owner, 2);
    EXPECT_EQ(sector.Wares.at(2).Number, 2);
    EXPECT_EQ(Ships(sector), (std::vector<ShipView>{{100, 1, 1, FreeShip},
                                                    {300, 2, 2, DockedAtStation},
                                                    {400, 3, 2, CarriedByShip},
                                                    {700, 4, 1, CarriedByShip}}));
}

TEST(SectorObjects, DeletingAShipTakesWhatItCarriesAtEveryDepth) {
    SectorRecord sector = NewSectorRecord();
    sector.Ships.Append(Ship(FreeShip, 1, 100));      // 1
    sector.Ships.Append(Ship(FreeShip, 1, 200));      // 2: deleted
    sector.Ships.Append(Ship(CarriedByShip, 2, 300)); // carried by 200
    sector.Ships.Append(Ship(CarriedByShip, 3, 400)); // carried by 300
    sector.Ships.Append(Ship(FreeShip, 1, 500));      // 5 -> 2
    sector.Ships.Append(Ship(FreeShip, 1, 600));      // 6 -> 3
    sector.Ships.Append(Ship(CarriedByShip, 6, 700)); // 7 -> 4, owner 6 -> 3
    sector.Ships.Append(Ship(CarriedByShip, 1, 800)); // 8 -> 5, owner 1 stays

    EXPECT_TRUE(DeleteSectorObject(sector, SectorObjectKind::Ship, 2));
    EXPECT_EQ(Ships(sector), (std::vector<ShipView>{{100, 1, 1, FreeShip},
                                                    {500, 2, 1, FreeShip},
                                                    {600, 3, 1, FreeShip},
                                                    {700, 4, 3, CarriedByShip},
                                                    {800, 5, 1, CarriedByShip}}));
}

TEST(SectorObjects, DeleteAllKeepsTheGates) {
    SectorRecord sector = NewSectorRecord();
    sector.GateUp = sector.GateLeft = true;
    sector.Suns.Append({});
    sector.Stations.Append({});
    sector.Wares.Append(Ware(1, 1));
    sector.Ships.Append(Ship(DockedAtStation, 1, 1));
    DeleteAllObjects(sector);
    EXPECT_EQ(sector.Suns.Count + sector.Planets.Count + sector.Asteroids.Count + sector.Stations.Count +
                  sector.Ships.Count + sector.Wares.Count,
              0);
    EXPECT_TRUE(sector.GateUp);
    EXPECT_TRUE(sector.GateLeft);
}

TEST(SectorObjects, NewStationPrefersType201OfTheSectorsRace) {
    StationCatalogue catalogue;
    auto entry = [](std::uint16_t type, std::uint8_t callKind) {
        StationCatalogueEntry e;
        e.StationType = type;
        e.CallKind = callKind;
        e.StationClass = std::uint8_t(type % 7);
        return e;
    };
    catalogue.Races[0] = {entry(201, 5)}; // race 0 is offered nowhere
    catalogue.Races[3] = {entry(230, 6), entry(231, 5)};
    catalogue.Races[5] = {entry(240, 6), entry(201, 5)};
    NewStationType type;
    ASSERT_TRUE(ChooseNewStationType(catalogue, 5, type));
    EXPECT_EQ(type.StationType, 201);
    EXPECT_EQ(type.CallKind, 5);
    EXPECT_EQ(type.Race, 5);
    ASSERT_TRUE(ChooseNewStationType(catalogue, 3, type));
    EXPECT_EQ(type.StationType, 230);
    EXPECT_EQ(type.StationClass, 230 % 7);
    EXPECT_EQ(type.Race, 3);
    ASSERT_TRUE(ChooseNewStationType(catalogue, 7, type)); // race 7 has none: the first race that has
    EXPECT_EQ(type.StationType, 230);
    EXPECT_EQ(type.Race, 3);
    EXPECT_FALSE(ChooseNewStationType(StationCatalogue{}, 1, type));
}
