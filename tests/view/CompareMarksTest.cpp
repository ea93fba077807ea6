#include "view/CompareMarks.h"
#include "view/GalaxyMap.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

GalaxyChange At(ChangeWhat what, std::uint8_t x, std::uint8_t y) {
    GalaxyChange c;
    c.What = what, c.X = x, c.Y = y;
    return c;
}

TEST(CompareMarks, OneMarkPerCellByHowItDiffers) {
    const std::vector<GalaxyChange> changes = {
        At(ChangeWhat::Setting, 0, 0),        At(ChangeWhat::SectorOrder, 0, 0),
        At(ChangeWhat::SectorField, 6, 3),    At(ChangeWhat::ObjectRemoved, 6, 3),
        At(ChangeWhat::SectorAdded, 2, 4),    At(ChangeWhat::Text, 2, 4),
        At(ChangeWhat::Text, 5, 5),           At(ChangeWhat::SectorRemoved, 7, 7),
        At(ChangeWhat::SectorRemoved, 30, 2), // outside the grid: not on the map
    };
    const std::vector<CellMark> expected = {{{6, 3}, CellDifference::Changed},
                                            {{2, 4}, CellDifference::Added},
                                            {{5, 5}, CellDifference::Changed},
                                            {{7, 7}, CellDifference::Removed}};
    EXPECT_EQ(MarkedCells(changes), expected);
}

TEST(CompareMarks, OutlineInsideTheCell) {
    const MapOutline o = OutlineOf({{1, 2}, CellDifference::Removed});
    EXPECT_EQ(o, (MapOutline{CellLeft(1) + 3, CellTop(2) + 3, CellRight(1) - 3, CellBottom(2) - 3,
                             RemovedMarkColour}));
    EXPECT_EQ(OutlineOf({{0, 0}, CellDifference::Added}).Colour, AddedMarkColour);
    EXPECT_EQ(OutlineOf({{0, 0}, CellDifference::Changed}).Colour, ChangedMarkColour);
}

} // namespace
