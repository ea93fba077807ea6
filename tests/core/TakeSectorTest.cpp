// Taking a sector over from another galaxy: one step per sector, whatever the other galaxy holds there.

#include "GalaxyFixture.h"

#include "core/TakeSector.h"
#include "core/UndoStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

bool TouchesCell(const std::vector<GalaxyChange>& changes, int x, int y) {
    return std::any_of(changes.begin(), changes.end(), [&](const GalaxyChange& c) {
        return c.What != ChangeWhat::Setting && c.What != ChangeWhat::SectorOrder && c.X == x && c.Y == y;
    });
}

struct TakeCase {
    const char* Name;
    int X, Y;
};

class TakeSector : public ::testing::TestWithParam<TakeCase> {};

// The other galaxy: a sector changed (6,3), one added (9,9), one gone (4,4), and a cell text changed.
TEST_P(TakeSector, MakesTheCellWhatTheOtherGalaxyHoldsAsOneStep) {
    const auto open = SmallGalaxy();
    auto other = std::make_unique<Universe>(*open);
    SectorRecord& changed = other->Sectors.at(SectorNumberAt(*other, 6, 3));
    changed.Texture = 9, changed.Stations.Remove(1), changed.Ships.at(1).X = 42;
    NewSectorAt(*other, 9, 9).Suns.Append({});
    other->Sectors.Remove(SectorNumberAt(*other, 4, 4));
    TextDescriptions texts, otherTexts;
    otherTexts.SetCellName(CellIndex(GetParam().X, GetParam().Y), "Taken");

    Document doc;
    doc.Replace(std::make_unique<Universe>(*open));
    doc.ReplaceTexts(texts);
    UndoStack stack(doc);
    const GridCell cell{static_cast<std::uint8_t>(GetParam().X), static_cast<std::uint8_t>(GetParam().Y)};
    ASSERT_TRUE(stack.Push(TakeSectorFrom(doc, *other, &otherTexts, cell, "take")));
    const auto after = CompareGalaxies(doc.World(), *other, &doc.Texts(), &otherTexts);
    EXPECT_FALSE(TouchesCell(after, cell.X, cell.Y)) << ::testing::PrintToString(Lines(after));
    // Nothing but that cell changed in the document.
    for (const GalaxyChange& c : CompareGalaxies(*open, doc.World()))
        EXPECT_TRUE(c.X == cell.X && c.Y == cell.Y) << Line(c);
    ASSERT_TRUE(stack.Undo());
    EXPECT_TRUE(CompareGalaxies(*open, doc.World(), &texts, &doc.Texts()).empty());
    EXPECT_FALSE(doc.Modified());
}

INSTANTIATE_TEST_SUITE_P(Cells, TakeSector,
                         ::testing::Values(TakeCase{"Changed", 6, 3}, TakeCase{"Added", 9, 9},
                                           TakeCase{"Removed", 4, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TakeSectorFull, NoRoomForAnotherSector) {
    auto full = std::make_unique<Universe>();
    for (int cell = 0; cell < 199; ++cell)
        NewSectorAt(*full, cell % GridColumns, cell / GridColumns);
    NewSectorAt(*full, 0, 0); // a second sector at a cell: the table is full, cell 19,9 free
    auto other = std::make_unique<Universe>();
    NewSectorAt(*other, 19, 9);
    Document doc;
    doc.Replace(std::move(full));
    EXPECT_EQ(TakeSectorFrom(doc, *other, nullptr, {19, 9}, "take"), nullptr);
}

} // namespace
