// Editing groups of objects: the bound of a group move, deleting a group, and copy and paste with the
// dependants and the renumbering of the pasted records.

#include "core/ObjectGroup.h"
#include "core/SectorObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace orrelis;

namespace {

using K = SectorObjectKind;

std::unique_ptr<SectorRecord> EmptySector(std::uint8_t number) {
    auto sector = std::make_unique<SectorRecord>(NewSectorRecord());
    sector->Number = number;
    return sector;
}

StationRecord Station(std::int32_t x, std::uint16_t type) {
    StationRecord s;
    s.X = x;
    s.StationType = type;
    s.CallKind = 5;
    s.Race = 1;
    return s;
}

ShipRecord Ship(std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation, std::int32_t x = 0) {
    ShipRecord s;
    s.OwnerKind = ownerKind;
    s.Owner = owner;
    s.Relation = relation;
    s.X = x;
    s.ShipType = ShipM3;
    return s;
}

WareRecord Ware(std::uint16_t owner, std::uint8_t index) {
    WareRecord w;
    w.Owner = owner;
    w.WareClass = 8;
    w.WareIndex = index;
    return w;
}

// Sector 5: stations 1 and 2; wares of both; a free ship, ships docked at both stations, and an escort of
// a ship docked at station 2.
std::unique_ptr<SectorRecord> SourceSector() {
    auto s = EmptySector(5);
    s->Stations.Append(Station(100, 210));
    s->Stations.Append(Station(200, 220));
    s->Wares.Append(Ware(1, 1));
    s->Wares.Append(Ware(2, 2));
    s->Wares.Append(Ware(2, 3));
    s->Ships.Append(Ship(FreeShip, 5, InSpaceList, 300));      // 1
    s->Ships.Append(Ship(DockedAtStation, 2, OnBoardList));    // 2
    s->Ships.Append(Ship(DockedAtStation, 1, OnBoardList));    // 3
    s->Ships.Append(Ship(DockedAtStation, 2, OnBoardList));    // 4
    s->Ships.Append(Ship(CarriedByShip, 4, InSpaceList, 250)); // 5: escort of ship 4
    return s;
}

} // namespace

TEST(BoundedShift, StopsTheWholeGroupAtTheBound) {
    struct Case {
        std::int32_t Low, High;
        std::int64_t Wanted, Expected;
    } cases[] = {
        {-100, 100, 5000, 5000},                               // far from the bound
        {0, CoordinateLimit - 10, 36000, 10},                  // the highest reaches the bound
        {-CoordinateLimit + 7, 0, -36000, -7},                 // the lowest reaches the bound
        {-CoordinateLimit, CoordinateLimit, 1, 0},             // the group spans the whole range
        {0, CoordinateLimit + 100, 50, 0},                     // already beyond: no farther out
        {0, CoordinateLimit + 100, -300, -300},                // but it may come back
        {-CoordinateLimit - 5, 10, -1, 0},                     // the same below
        {0, 0, -5000000000LL, -std::int64_t(CoordinateLimit)}, // an offset beyond 32 bits
        {CoordinateLimit, CoordinateLimit, -5000000000LL,
         -2 * std::int64_t(CoordinateLimit)}, // bound to bound
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedShift(c.Low, c.High, c.Wanted), c.Expected)
            << c.Low << " " << c.High << " " << c.Wanted;
}

TEST(CopyObjects, StationComesWithItsWaresDockedShipsAndTheirEscorts) {
    const auto source = SourceSector();
    ObjectClipboard clipboard;
    CopyObjects(*source, {{K::Station, 2}}, clipboard);
    const SectorRecord& copy = clipboard.Objects;
    ASSERT_EQ(copy.Stations.Count, 1);
    EXPECT_EQ(copy.Stations.at(1).StationType, 220);
    ASSERT_EQ(copy.Wares.Count, 2);
    EXPECT_EQ(copy.Wares.at(1).WareIndex, 2);
    EXPECT_EQ(copy.Wares.at(2).Owner, 1);
    ASSERT_EQ(copy.Ships.Count, 3); // ships 2, 4 and the escort 5, in table order
    EXPECT_EQ(copy.Ships.at(1).Owner, 1);
    EXPECT_EQ(copy.Ships.at(2).OwnerKind, DockedAtStation);
    EXPECT_EQ(copy.Ships.at(3).OwnerKind, CarriedByShip);
    EXPECT_EQ(copy.Ships.at(3).Owner, 2);

    // Into a sector that already has three stations, four ships and a ware.
    auto target = EmptySector(9);
    for (int k = 0; k < 3; ++k)
        target->Stations.Append(Station(0, 201));
    for (int k = 0; k < 4; ++k)
        target->Ships.Append(Ship(FreeShip, 9, InSpaceList));
    target->Wares.Append(Ware(1, 7));
    const PasteResult result = PasteObjects(*target, clipboard, {});
    EXPECT_EQ(result.FullTable, ObjectTable::None);
    ASSERT_EQ(target->Stations.Count, 4);
    EXPECT_EQ(target->Stations.at(4).X, 200); // same coordinates
    ASSERT_EQ(target->Wares.Count, 3);
    EXPECT_EQ(target->Wares.at(2).Owner, 4);
    EXPECT_EQ(target->Wares.at(3).Owner, 4);
    EXPECT_EQ(target->Wares.at(3).Number, 3);
    ASSERT_EQ(target->Ships.Count, 7);
    EXPECT_EQ(target->Ships.at(5).Owner, 4);
    EXPECT_EQ(target->Ships.at(6).Owner, 4);
    EXPECT_EQ(target->Ships.at(7).Owner, 6);
    EXPECT_EQ(target->Ships.at(7).Number, 7);
    // Only the station and the escort are drawn.
    EXPECT_EQ(result.Placed, (std::vector<ObjectRef>{{K::Station, 4}, {K::Ship, 7}}));
}

TEST(CopyObjects, CarrierComesWithItsCarriedShipsAtEveryDepth) {
    auto source = EmptySector(5);
    source->Ships.Append(Ship(FreeShip, 5, InSpaceList));      // 1
    source->Ships.Append(Ship(FreeShip, 5, InSpaceList, 70));  // 2: the carrier
    source->Ships.Append(Ship(CarriedByShip, 2, OnBoardList)); // 3: on board
    source->Ships.Append(Ship(CarriedByShip, 5, InSpaceList)); // 4: escort of 5, which comes later
    source->Ships.Append(Ship(CarriedByShip, 2, InSpaceList)); // 5: escort of the carrier
    source->Ships.Append(Ship(CarriedByShip, 1, InSpaceList)); // 6: escort of ship 1, not copied
    ObjectClipboard clipboard;
    CopyObjects(*source, {{K::Ship, 2}}, clipboard);
    ASSERT_EQ(clipboard.Objects.Ships.Count, 4);

    auto target = EmptySector(8);
    for (int k = 0; k < 10; ++k)
        target->Ships.Append(Ship(FreeShip, 8, InSpaceList));
    PasteObjects(*target, clipboard, {});
    ASSERT_EQ(target->Ships.Count, 14);
    const ShipRecord& carrier = target->Ships.at(11);
    EXPECT_EQ(carrier.X, 70);
    EXPECT_EQ(carrier.OwnerKind, FreeShip);
    EXPECT_EQ(carrier.Owner, 8); // a free ship belongs to the sector it is pasted into
    EXPECT_EQ(target->Ships.at(12).Owner, 11);
    EXPECT_EQ(target->Ships.at(12).Relation, OnBoardList);
    EXPECT_EQ(target->Ships.at(13).Owner, 14);
    EXPECT_EQ(target->Ships.at(14).Owner, 11);
}

TEST(CopyObjects, ShipWhoseOwnerStaysBehindBecomesFree) {
    const auto source = SourceSector();
    ObjectClipboard clipboard;
    CopyObjects(*source, {{K::Ship, 5}, {K::Ship, 1}}, clipboard);
    ASSERT_EQ(clipboard.Objects.Ships.Count, 2);
    EXPECT_TRUE(clipboard.Objects.Wares.Empty());
    auto target = EmptySector(2);
    PasteObjects(*target, clipboard, {});
    EXPECT_EQ(target->Ships.at(2).OwnerKind, FreeShip);
    EXPECT_EQ(target->Ships.at(2).Owner, 2);
    EXPECT_EQ(target->Ships.at(2).X, 250);
}

TEST(PasteObjects, OverflowOfAnyTablePastesNothing) {
    struct Case {
        ObjectTable Table;
    } cases[] = {{ObjectTable::Suns},     {ObjectTable::Planets}, {ObjectTable::Asteroids},
                 {ObjectTable::Stations}, {ObjectTable::Ships},   {ObjectTable::Wares}};
    for (const Case& c : cases) {
        // The clipboard holds two objects of the table (and one of each other kind); the target has
        // room for one more.
        auto source = EmptySector(1);
        source->Suns.Append({});
        source->Planets.Append({});
        source->Asteroids.Append({});
        source->Stations.Append(Station(0, 201));
        source->Ships.Append(Ship(FreeShip, 1, InSpaceList));
        source->Wares.Append(Ware(1, 1));
        switch (c.Table) {
        case ObjectTable::Suns:
            source->Suns.Append({});
            break;
        case ObjectTable::Planets:
            source->Planets.Append({});
            break;
        case ObjectTable::Asteroids:
            source->Asteroids.Append({});
            break;
        case ObjectTable::Stations:
            source->Stations.Append(Station(0, 202));
            break;
        case ObjectTable::Ships:
            source->Ships.Append(Ship(FreeShip, 1, InSpaceList));
            break;
        default:
            source->Wares.Append(Ware(1, 2));
            break;
        }
        ObjectClipboard clipboard;
        std::vector<ObjectRef> all;
        for (const auto& s : source->Suns)
            all.push_back({K::Sun, s.Number});
        for (const auto& s : source->Planets)
            all.push_back({K::Planet, s.Number});
        for (const auto& s : source->Asteroids)
            all.push_back({K::Asteroid, s.Number});
        for (const auto& s : source->Stations)
            all.push_back({K::Station, s.Number});
        for (const auto& s : source->Ships)
            all.push_back({K::Ship, s.Number});
        CopyObjects(*source, all, clipboard);

        auto target = EmptySector(4);
        auto fill = [](auto& table, auto record) {
            while (std::size_t(table.Count) + 1 < table.capacity)
                table.Append(record);
        };
        switch (c.Table) {
        case ObjectTable::Suns:
            fill(target->Suns, SunRecord{});
            break;
        case ObjectTable::Planets:
            fill(target->Planets, PlanetRecord{});
            break;
        case ObjectTable::Asteroids:
            fill(target->Asteroids, AsteroidRecord{});
            break;
        case ObjectTable::Stations:
            fill(target->Stations, Station(0, 201));
            break;
        case ObjectTable::Ships:
            fill(target->Ships, Ship(FreeShip, 4, InSpaceList));
            break;
        default:
            target->Stations.Append(Station(0, 201));
            fill(target->Wares, Ware(1, 3));
            break;
        }
        const auto before = std::make_unique<SectorRecord>(*target);
        const PasteResult result = PasteObjects(*target, clipboard, {});
        EXPECT_EQ(result.FullTable, c.Table) << int(c.Table);
        EXPECT_TRUE(result.Placed.empty());
        EXPECT_TRUE(*target == *before) << int(c.Table);

        // With one object fewer of that kind in the clipboard, the paste fills the table exactly.
        auto roomy = std::make_unique<SectorRecord>(*before);
        auto smaller = all;
        if (c.Table != ObjectTable::Wares)
            smaller.erase(std::find_if(smaller.begin(), smaller.end(), [&](const ObjectRef& r) {
                return int(r.Kind) == int(c.Table) + 1 && r.Number == 2;
            }));
        else
            source->Wares.Remove(2);
        CopyObjects(*source, smaller, clipboard);
        EXPECT_EQ(PasteObjects(*roomy, clipboard, {}).FullTable, ObjectTable::None) << int(c.Table);
    }
}

TEST(PasteObjects, ShiftMovesTheDrawnObjectsAsAGroupWithinTheBound) {
    auto source = EmptySector(1);
    source->Suns.Append({0, 1000, 2000, 3000});
    source->Stations.Append(Station(CoordinateLimit - 500, 201));
    source->Ships.Append(Ship(DockedAtStation, 1, OnBoardList, 40)); // not drawn: stays where it was
    ObjectClipboard clipboard;
    CopyObjects(*source, {{K::Sun, 1}, {K::Station, 1}}, clipboard);
    EXPECT_EQ(ClipboardCentre(clipboard).X, (1000 + CoordinateLimit - 500) / 2);
    auto target = EmptySector(2);
    PasteObjects(*target, clipboard, {2000, -10, 0});
    EXPECT_EQ(target->Stations.at(1).X, CoordinateLimit);
    EXPECT_EQ(target->Suns.at(1).X, 1500);
    EXPECT_EQ(target->Suns.at(1).Y, 1990);
    EXPECT_EQ(target->Ships.at(1).X, 40);
}

TEST(DeleteSectorObjects, EqualsSingleDeletesOneAfterAnother) {
    auto sector = SourceSector();
    for (int k = 0; k < 4; ++k)
        sector->Suns.Append({0, k * 10, 0, 0});
    sector->Ships.Append(Ship(FreeShip, 5, InSpaceList, 600)); // 6
    sector->Ships.Append(Ship(CarriedByShip, 6, InSpaceList)); // 7: escort of 6
    // Station 2 (taking ships 2, 4 and 5 along), ship 6 with its escort 7, ship 7 once more (gone by
    // then), suns 1 and 3.
    auto expected = std::make_unique<SectorRecord>(*sector);
    DeleteSectorObject(*expected, K::Sun, 3);
    DeleteSectorObject(*expected, K::Sun, 1);
    DeleteSectorObject(*expected, K::Station, 2);
    DeleteSectorObject(*expected, K::Ship, 3); // the former ship 6
    const std::size_t deleted =
        DeleteSectorObjects(*sector, {{K::Sun, 1}, {K::Station, 2}, {K::Ship, 6}, {K::Ship, 7}, {K::Sun, 3}});
    EXPECT_EQ(deleted, 4u);
    EXPECT_TRUE(*sector == *expected);
    ASSERT_EQ(sector->Ships.Count, 2);
    EXPECT_EQ(sector->Ships.at(1).X, 300); // positions survive the renumbering
    EXPECT_EQ(sector->Suns.at(2).X, 30);
}
