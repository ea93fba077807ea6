// The comparison of two galaxies: one edit of each kind, and the alignment of objects around edits.

#include "GalaxyFixture.h"

#include "core/GalaxyDiff.h"
#include "core/SectorObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

struct DiffCase {
    const char* Name;
    std::function<void(Universe&)> Edit;
    std::vector<std::string> Expected;
};

class GalaxyDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(GalaxyDiff, ReportsEachEditOnce) {
    auto a = SmallGalaxy();
    auto b = std::make_unique<Universe>(*a);
    GetParam().Edit(*b);
    EXPECT_EQ(Lines(CompareGalaxies(*a, *b)), GetParam().Expected);
}

SectorRecord& At(Universe& u, int x, int y) {
    return u.Sectors.at(SectorNumberAt(u, x, y));
}

// Removes a sector as saving and reopening would: the free ships behind it get their sector's new
// number as Owner.
void RemoveSectorAndReload(Universe& u, int x, int y) {
    u.Sectors.Remove(SectorNumberAt(u, x, y));
    for (SectorRecord& s : u.Sectors)
        for (ShipRecord& ship : s.Ships)
            if (ship.OwnerKind == FreeShip)
                ship.Owner = s.Number;
}

const DiffCase Cases[] = {
    {"Nothing", [](Universe&) {}, {}},
    {"Setting", [](Universe& u) { u.Settings.StartSectorX = 2; }, {"settings StartSectorX 6>2"}},
    {"SectorField", [](Universe& u) { At(u, 6, 3).Texture = 4; }, {"6,3 Texture 1>4"}},
    {"Gate", [](Universe& u) { At(u, 6, 3).GateLeft = false; }, {"6,3 GateLeft 1>0"}},
    {"SectorAdded", [](Universe& u) { NewSectorAt(u, 9, 9); }, {"9,9 added"}},
    {"SectorRemovedBeforeOthers", [](Universe& u) { RemoveSectorAndReload(u, 2, 1); }, {"2,1 removed"}},
    {"SectorOrder",
     [](Universe& u) {
         std::swap(u.Sectors.at(1), u.Sectors.at(3)), u.Sectors.at(1).Number = 1, u.Sectors.at(3).Number = 3;
     },
     {"sector order"}},
    {"ObjectField",
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = -12000000; },
     {"6,3 Stations 2/2 X -13000000>-12000000"}},
    {"ObjectAddedAtTheEnd",
     [](Universe& u) {
         AppendNewSun(At(u, 6, 3), {5, 5, 5}, FixedRandom());
     },
     {"6,3 Suns +4"}},
    {"StationRemovedWithItsWares",
     [](Universe& u) { DeleteSectorObject(At(u, 6, 3), SectorObjectKind::Station, 1); },
     {"6,3 Stations -1", "6,3 Ships -4", "6,3 Wares -1", "6,3 Wares -2"}},
    {"FreeShipRemovedBeforeCarriedOnes",
     [](Universe& u) { DeleteSectorObject(At(u, 6, 3), SectorObjectKind::Ship, 1); },
     {"6,3 Ships -1"}},
    {"WareMovedToAnotherStation",
     [](Universe& u) { At(u, 6, 3).Wares.at(3).Owner = 3; },
     {"6,3 Wares 3/3 Owner 2>3"}},
    {"CarriedShipMovedToAnotherOwner",
     [](Universe& u) {
         SectorRecord& s = At(u, 6, 3);
         DeleteSectorObject(s, SectorObjectKind::Ship, 1);
         s.Ships.at(5).Owner = 1; // A's ship 6, carried by A's ship 5, now by A's ship 2
     },
     {"6,3 Ships -1", "6,3 Ships 6/5 Owner 5>1"}},
    {"FreeShipOwnerIsNoChange", [](Universe& u) { At(u, 6, 3).Ships.at(1).Owner = 9; }, {}},
};

INSTANTIATE_TEST_SUITE_P(Edits, GalaxyDiff, ::testing::ValuesIn(Cases), [](const auto& info) {
    std::string name = info.param.Name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

// A full ship table: records that differ from their neighbours only a little, as a real sector's ships do.
SectorRecord FullShipTable() {
    SectorRecord s = NewSectorRecord();
    for (std::size_t k = 0; k < MaxShips; ++k) {
        ShipRecord* ship = s.Ships.Append({});
        ship->Owner = 1;
        ship->X = static_cast<std::int32_t>(k) * 100;
        ship->Race = static_cast<std::uint8_t>(1 + k % 6);
        ship->ShipType = static_cast<std::uint8_t>(k % 8);
    }
    return s;
}

std::vector<std::string> SectorLines(const SectorRecord& a, const SectorRecord& b) {
    std::vector<GalaxyChange> changes;
    CompareSectors(a, b, AlignSectorObjects(a, b), changes);
    return Lines(changes);
}

TEST(GalaxyDiffAlignment, OneShipRemovedAtTheFrontOfAFullTableIsOneChange) {
    const SectorRecord a = FullShipTable();
    SectorRecord b = a;
    b.Ships.Remove(1);
    EXPECT_EQ(SectorLines(a, b), (std::vector<std::string>{"0,0 Ships -1"}));
    // And with edits spread over the table, each is reported as itself.
    b.Ships.at(200).Y = 7;
    b.Ships.Remove(400);
    EXPECT_EQ(SectorLines(a, b),
              (std::vector<std::string>{"0,0 Ships -1", "0,0 Ships 201/200 Y 0>7", "0,0 Ships -401"}));
}

// Forty objects gone at the front and forty new at the back: far from the table's diagonal.
TEST(GalaxyDiffAlignment, ManyRemovedAtTheFrontAndAddedAtTheBack) {
    const SectorRecord a = FullShipTable();
    SectorRecord b = a;
    std::vector<std::string> expected;
    for (int k = 1; k <= 40; ++k)
        b.Ships.Remove(1), expected.push_back("0,0 Ships -" + std::to_string(k));
    for (int k = 0; k < 40; ++k) {
        ShipRecord* ship = b.Ships.Append({});
        ship->X = -1000 - k, ship->Y = k, ship->Z = 1, ship->Race = 9, ship->OwnerKind = 2;
        expected.push_back("0,0 Ships +" + std::to_string(ship->Number));
    }
    EXPECT_EQ(SectorLines(a, b), expected);
}

TEST(GalaxyDiffAlignment, InsertedObjectsInTheMiddleAreAdditions) {
    const SectorRecord a = FullShipTable();
    SectorRecord b = a;
    b.Ships.Remove(MaxShips); // room for two
    b.Ships.Remove(MaxShips - 1);
    ShipRecord inserted;
    inserted.X = -5, inserted.Y = -5, inserted.Z = -5, inserted.Race = 9, inserted.ShipType = 9;
    for (int k = 0; k < 2; ++k) {
        b.Ships.Append({});
        for (std::size_t i = b.Ships.Count; i > 250; --i)
            b.Ships.at(i) = b.Ships.at(i - 1), b.Ships.at(i).Number = static_cast<std::uint16_t>(i);
        b.Ships.at(250) = inserted, b.Ships.at(250).Number = 250;
    }
    EXPECT_EQ(SectorLines(a, b), (std::vector<std::string>{"0,0 Ships +250", "0,0 Ships +251",
                                                           "0,0 Ships -499", "0,0 Ships -500"}));
}

// Two records may be the same object only when fewer than half of their fields differ; of two equally
// short alignments the one with fewer changed fields wins.
TEST(GalaxyDiffAlignment, PairingRuleAndTieBreak) {
    SectorRecord a = NewSectorRecord();
    SunRecord sun;
    sun.X = 100, sun.Y = 200, sun.Z = 300, sun.ColorRed = 255;
    a.Suns.Append(sun);

    SectorRecord twoFields = a; // 2 of 6 fields: the same sun
    twoFields.Suns.at(1).X = 1, twoFields.Suns.at(1).Y = 2;
    EXPECT_EQ(SectorLines(a, twoFields),
              (std::vector<std::string>{"0,0 Suns 1/1 X 100>1", "0,0 Suns 1/1 Y 200>2"}));

    SectorRecord threeFields = twoFields; // 3 of 6: another sun
    threeFields.Suns.at(1).Z = 3;
    EXPECT_EQ(SectorLines(a, threeFields), (std::vector<std::string>{"0,0 Suns -1", "0,0 Suns +1"}));

    SectorRecord similarInFront = a; // a sun like the first put before it: the first is still itself
    similarInFront.Suns.Append(sun);
    similarInFront.Suns.at(1).X = 5;
    EXPECT_EQ(SectorLines(a, similarInFront), (std::vector<std::string>{"0,0 Suns +1"}));
}

TEST(GalaxyDiffAlignment, SameReferenceThroughThePairing) {
    const Pairing stations{{0, 1, 2}, {2, 3}}; // A's station 1 removed
    EXPECT_TRUE(SameReference(2, 1, stations));
    EXPECT_FALSE(SameReference(2, 2, stations));
    EXPECT_FALSE(SameReference(1, 1, stations)); // the removed one is not B's first
    EXPECT_TRUE(SameReference(0, 0, stations));  // no owner on either side
    EXPECT_TRUE(SameReference(7, 7, stations));  // a stale number outside both tables stays the same
}

TEST(GalaxyDiffTexts, EachCellTextWithTheTextFiles) {
    auto a = SmallGalaxy();
    TextDescriptions ta, tb;
    ta.SetCellName(CellIndex(6, 3), "Alpha");
    tb = ta;
    tb.SetCellName(CellIndex(6, 3), "Beta");
    tb.SetCellDescription(CellIndex(19, 9), "far away");
    EXPECT_EQ(Lines(CompareGalaxies(*a, *a, &ta, &tb)),
              (std::vector<std::string>{"6,3 Name Alpha>Beta", "19,9 Description >far away"}));
    EXPECT_TRUE(CompareGalaxies(*a, *a, &ta, &ta).empty());
}

} // namespace
