// The three-way merge: edits of two sides combined, each conflict kind, additions on both sides.

#include "GalaxyFixture.h"

#include "core/GalaxyMerge.h"
#include "core/GameDataSaver.h"
#include "core/SectorObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

using Edit = std::function<void(Universe&)>;

SectorRecord& At(Universe& u, int x, int y) {
    return u.Sectors.at(SectorNumberAt(u, x, y));
}

const char* SideText(MergeSide side) {
    return side == MergeSide::Ours ? "ours" : side == MergeSide::Theirs ? "theirs" : "none";
}

// "both X,Y Kinds b/o/t Field o|t", "both settings Field o|t", "removed X,Y [Kinds b] by side",
// "full X,Y Kinds"; " (resolved)" when settled.
std::string ConflictLine(const MergeConflict& c) {
    const std::string cell = std::to_string(c.X) + "," + std::to_string(c.Y);
    const std::string object = std::string(TableName(c.Object)) + " " + std::to_string(c.NumberBase) + "/" +
                               std::to_string(c.NumberOurs) + "/" + std::to_string(c.NumberTheirs);
    std::string line;
    switch (c.Kind) {
    case ConflictKind::BothChanged:
        line = "both ";
        if (c.What == ChangeWhat::Setting)
            line += "settings ";
        else if (c.What == ChangeWhat::SectorOrder)
            line += "sector order";
        else
            line += cell + " " + (c.What == ChangeWhat::ObjectField ? object + " " : "");
        if (c.What == ChangeWhat::Text)
            line += std::string(c.Field) + " " + c.OursText + "|" + c.TheirsText;
        else if (c.What != ChangeWhat::SectorOrder)
            line += std::string(c.Field) + " " + std::to_string(c.Ours) + "|" + std::to_string(c.Theirs);
        break;
    case ConflictKind::RemovedAndChanged:
        line = "removed " + cell +
               (c.What == ChangeWhat::ObjectRemoved
                    ? " " + std::string(TableName(c.Object)) + " " + std::to_string(c.NumberBase)
                    : "") +
               " by " + SideText(c.RemovedBy);
        break;
    case ConflictKind::TableFull:
        line = "full " + cell + " " +
               (c.What == ChangeWhat::ObjectAdded ? std::string(TableName(c.Object)) : "Sectors");
        break;
    }
    return c.Resolved ? line + " (resolved)" : line;
}

struct MergeCase {
    const char* Name;
    Edit Ours, Theirs;
    MergeSide Prefer;
    Edit Expected; // applied to the base: the galaxy the merge must give
    std::vector<std::string> Conflicts;
};

class GalaxyMergeCases : public ::testing::TestWithParam<MergeCase> {};

TEST_P(GalaxyMergeCases, MergesAsExpected) {
    const MergeCase& c = GetParam();
    const auto base = SmallGalaxy();
    auto ours = std::make_unique<Universe>(*base), theirs = std::make_unique<Universe>(*base);
    auto expected = std::make_unique<Universe>(*base);
    c.Ours(*ours);
    c.Theirs(*theirs);
    c.Expected(*expected);
    auto result = std::make_unique<Universe>();
    std::vector<MergeConflict> conflicts;
    const bool merged = MergeGalaxies({*base}, {*ours}, {*theirs}, c.Prefer, *result, nullptr, conflicts);
    std::vector<std::string> lines;
    for (const MergeConflict& conflict : conflicts)
        lines.push_back(ConflictLine(conflict));
    EXPECT_EQ(lines, c.Conflicts);
    const bool unresolved =
        std::any_of(conflicts.begin(), conflicts.end(), [](auto& k) { return !k.Resolved; });
    EXPECT_EQ(merged, !unresolved);
    if (!merged)
        return;
    EXPECT_EQ(Lines(CompareGalaxies(*expected, *result)), std::vector<std::string>{});
    EXPECT_TRUE(FindSaveRefusals(*result).empty());
    for (const SectorRecord& s : result->Sectors)
        for (const ShipRecord& ship : s.Ships)
            if (ship.OwnerKind == FreeShip)
                EXPECT_EQ(ship.Owner, s.Number);
}

void Nothing(Universe&) {}

ShipRecord& Ship(Universe& u, std::size_t k) {
    return At(u, 6, 3).Ships.at(k);
}
void DeleteObject(Universe& u, SectorObjectKind kind, std::size_t k) {
    DeleteSectorObject(At(u, 6, 3), kind, k);
}
void AddWare(Universe& u, std::uint16_t station, std::uint8_t wareClass) {
    WareRecord w;
    w.Owner = station, w.WareClass = wareClass, w.WareIndex = 30, w.Relation = Resources1List;
    At(u, 6, 3).Wares.Append(w);
}
void AddSuns(Universe& u, int count, std::int32_t x) {
    for (int k = 0; k < count; ++k) {
        SunRecord sun;
        sun.X = x + k, sun.Y = x, sun.Z = x, sun.ColorBlue = 9;
        At(u, 6, 3).Suns.Append(sun);
    }
}
// A free ship at the end of the table and a ship carried by it (the carrier's number given).
void AddCarrier(Universe& u, std::uint16_t carrier) {
    ShipRecord free;
    free.X = 77, free.ShipType = ShipM1, free.Race = 3;
    At(u, 6, 3).Ships.Append(free);
    ShipRecord escort;
    escort.OwnerKind = CarriedByShip, escort.Owner = carrier, escort.Relation = OnBoardList, escort.Race = 4;
    At(u, 6, 3).Ships.Append(escort);
}
void SwapFirstAndLastSector(Universe& u) {
    std::swap(u.Sectors.at(1), u.Sectors.at(3));
    u.Sectors.at(1).Number = 1, u.Sectors.at(3).Number = 3;
}

const MergeCase Cases[] = {
    {"DifferentPlaces",
     [](Universe& u) { At(u, 6, 3).Texture = 4; },
     [](Universe& u) { u.Settings.GateDistance = 5000; },
     MergeSide::None,
     [](Universe& u) { At(u, 6, 3).Texture = 4, u.Settings.GateDistance = 5000; },
     {}},
    {"SameChangeOnBothSides",
     [](Universe& u) { At(u, 6, 3).Texture = 4; },
     [](Universe& u) { At(u, 6, 3).Texture = 4; },
     MergeSide::None,
     [](Universe& u) { At(u, 6, 3).Texture = 4; },
     {}},
    {"DifferentFieldsOfOneObject",
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 7; },
     [](Universe& u) { At(u, 6, 3).Stations.at(2).Race = 3; },
     MergeSide::None,
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 7, At(u, 6, 3).Stations.at(2).Race = 3; },
     {}},
    {"RemovedAtTheFrontEditedBehind",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 1); },
     [](Universe& u) { Ship(u, 5).X = 555; },
     MergeSide::None,
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 1), Ship(u, 4).X = 555; },
     {}},
    {"WareOfARenumberedStation",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Station, 1); },
     [](Universe& u) { At(u, 6, 3).Wares.at(4).Relation = Resources1List; },
     MergeSide::None,
     [](Universe& u) {
         DeleteObject(u, SectorObjectKind::Station, 1);
         At(u, 6, 3).Wares.at(2).Relation = Resources1List;
     },
     {}},
    {"AdditionsOnBothSidesOursFirst",
     [](Universe& u) { AddWare(u, 3, 12), AddSuns(u, 1, 100); },
     [](Universe& u) {
         DeleteObject(u, SectorObjectKind::Station, 1), AddWare(u, 2, 13), AddSuns(u, 2, 200);
     },
     MergeSide::None,
     [](Universe& u) {
         DeleteObject(u, SectorObjectKind::Station, 1);
         AddWare(u, 2, 12), AddWare(u, 2, 13);
         AddSuns(u, 1, 100), AddSuns(u, 2, 200);
     },
     {}},
    {"AddedCarrierAndEscortRenumbered",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 1); },
     [](Universe& u) { AddCarrier(u, 7); },
     MergeSide::None,
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 1), AddCarrier(u, 6); },
     {}},
    {"SectorsAddedAndRemoved",
     [](Universe& u) { NewSectorAt(u, 9, 9), u.Sectors.Remove(SectorNumberAt(u, 4, 4)); },
     [](Universe& u) { NewSectorAt(u, 0, 0).Texture = 2, At(u, 2, 1).Texture = 3; },
     MergeSide::None,
     [](Universe& u) {
         u.Sectors.Remove(SectorNumberAt(u, 4, 4));
         NewSectorAt(u, 9, 9), NewSectorAt(u, 0, 0).Texture = 2, At(u, 2, 1).Texture = 3;
     },
     {}},
    {"SameSectorAddedOnBothSidesMergesItsObjects",
     [](Universe& u) { NewSectorAt(u, 9, 9).Suns.Append({}); },
     [](Universe& u) { NewSectorAt(u, 9, 9).Texture = 5; },
     MergeSide::None,
     [](Universe& u) {
         SectorRecord& s = NewSectorAt(u, 9, 9);
         s.Suns.Append({}), s.Texture = 5;
     },
     {}},
    {"SectorOrderOfOneSide",
     SwapFirstAndLastSector,
     [](Universe& u) { At(u, 2, 1).Texture = 3; },
     MergeSide::None,
     [](Universe& u) { SwapFirstAndLastSector(u), At(u, 2, 1).Texture = 3; },
     {}},

    {"FieldChangedToTwoValues",
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 1; },
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 2; },
     MergeSide::None,
     Nothing,
     {"both 6,3 Stations 2/2/2 X 1|2"}},
    {"FieldChangedToTwoValuesTheirsPreferred",
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 1; },
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 2; },
     MergeSide::Theirs,
     [](Universe& u) { At(u, 6, 3).Stations.at(2).X = 2; },
     {"both 6,3 Stations 2/2/2 X 1|2 (resolved)"}},
    {"SettingChangedToTwoValues",
     [](Universe& u) { u.Settings.StartSectorX = 2; },
     [](Universe& u) { u.Settings.StartSectorX = 4; },
     MergeSide::Ours,
     [](Universe& u) { u.Settings.StartSectorX = 2; },
     {"both settings StartSectorX 2|4 (resolved)"}},
    {"ObjectRemovedAndChanged",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 5); },
     [](Universe& u) { Ship(u, 5).X = 9; },
     MergeSide::None,
     Nothing,
     {"removed 6,3 Ships 5 by ours"}},
    {"ObjectRemovedAndChangedRemoverPreferred",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 5); },
     [](Universe& u) { Ship(u, 5).X = 9; },
     MergeSide::Ours,
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 5); },
     {"removed 6,3 Ships 5 by ours (resolved)"}},
    // The ship that ours removed with ship 5 (which carried it) is a removal that theirs did not touch.
    {"ObjectRemovedAndChangedChangePreferred",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Ship, 5); },
     [](Universe& u) { Ship(u, 5).X = 9; },
     MergeSide::Theirs,
     [](Universe& u) { Ship(u, 5).X = 9, At(u, 6, 3).Ships.Remove(6); },
     {"removed 6,3 Ships 5 by ours (resolved)"}},
    {"SectorRemovedAndChanged",
     [](Universe& u) { At(u, 6, 3).Suns.at(1).X = 5; },
     [](Universe& u) { u.Sectors.Remove(SectorNumberAt(u, 6, 3)); },
     MergeSide::Ours,
     [](Universe& u) { At(u, 6, 3).Suns.at(1).X = 5; },
     {"removed 6,3 by theirs (resolved)"}},
    // Ours removes station 3 (with its ware 4); theirs moves ware 3 to it.
    {"OwnerRemovedWhileAnObjectMovesToIt",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Station, 3); },
     [](Universe& u) { At(u, 6, 3).Wares.at(3).Owner = 3; },
     MergeSide::Ours,
     [](Universe& u) {
         DeleteObject(u, SectorObjectKind::Station, 3);
         At(u, 6, 3).Wares.Remove(3);
     },
     {"removed 6,3 Stations 3 by ours (resolved)"}},
    {"OwnerRemovedWhileAnObjectMovesToItMoverPreferred",
     [](Universe& u) { DeleteObject(u, SectorObjectKind::Station, 3); },
     [](Universe& u) { At(u, 6, 3).Wares.at(3).Owner = 3; },
     MergeSide::Theirs,
     [](Universe& u) {
         At(u, 6, 3).Wares.at(3).Owner = 3;
         At(u, 6, 3).Wares.Remove(4);
     },
     {"removed 6,3 Stations 3 by ours (resolved)"}},
    {"AdditionsOverflowTheTable",
     [](Universe& u) { AddSuns(u, 10, 100); },
     [](Universe& u) { AddSuns(u, 10, 300); },
     MergeSide::None,
     Nothing,
     {"full 6,3 Suns"}},
    {"AdditionsOverflowTheTableTheirsPreferred",
     [](Universe& u) { AddSuns(u, 10, 100); },
     [](Universe& u) { AddSuns(u, 10, 300); },
     MergeSide::Theirs,
     [](Universe& u) { AddSuns(u, 10, 300); },
     {"full 6,3 Suns (resolved)"}},
};

INSTANTIATE_TEST_SUITE_P(Edits, GalaxyMergeCases, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GalaxyMerge, CellTextsThreeWays) {
    const auto u = SmallGalaxy();
    TextDescriptions base, ours, theirs;
    base.SetCellName(CellIndex(6, 3), "Alpha");
    ours = base, theirs = base;
    ours.SetCellName(CellIndex(6, 3), "Beta");
    theirs.SetCellDescription(CellIndex(6, 3), "quiet");
    theirs.SetText(5, "not a cell text: the result keeps ours");
    auto result = std::make_unique<Universe>();
    TextDescriptions merged;
    std::vector<MergeConflict> conflicts;
    ASSERT_TRUE(
        MergeGalaxies({*u, &base}, {*u, &ours}, {*u, &theirs}, MergeSide::None, *result, &merged, conflicts));
    EXPECT_EQ(merged.CellName(CellIndex(6, 3)), "Beta");
    EXPECT_EQ(merged.CellDescription(CellIndex(6, 3)), "quiet");
    EXPECT_EQ(merged.Text(5), "");

    theirs.SetCellName(CellIndex(6, 3), "Gamma");
    EXPECT_FALSE(
        MergeGalaxies({*u, &base}, {*u, &ours}, {*u, &theirs}, MergeSide::None, *result, &merged, conflicts));
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(ConflictLine(conflicts[0]), "both 6,3 Name Beta|Gamma");
}

} // namespace
