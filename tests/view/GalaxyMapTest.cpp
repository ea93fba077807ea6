#include "view/GalaxyMap.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

SectorRecord& AddSector(Universe& universe, int x, int y) {
    SectorRecord sector = NewSectorRecord();
    sector.X = std::uint8_t(x);
    sector.Y = std::uint8_t(y);
    return *universe.Sectors.Append(sector);
}

constexpr GridCell NoSelection{0, 19}; // a row outside the grid: nothing is framed

Canvas Paint(const Universe& universe, GridCell selected = NoSelection) {
    Canvas canvas;
    PaintGalaxyMap(canvas, universe, selected);
    return canvas;
}

} // namespace

TEST(GalaxyMap, CellGeometryAndPointToCell) {
    EXPECT_EQ(CellLeft(0), 20);
    EXPECT_EQ(CellRight(19), 739);
    EXPECT_EQ(CellBottom(9), 379);
    EXPECT_EQ(CellRight(19) + 2, MapImageWidth);
    EXPECT_EQ(CellBottom(9) + 2, MapImageHeight);

    const CellPoint origin = PointToCell(20, 20);
    EXPECT_TRUE(origin.Found);
    EXPECT_EQ(origin.Column, 0);
    EXPECT_EQ(origin.OffsetX, 0);
    EXPECT_EQ(origin.OffsetY, 0);
    const CellPoint header = PointToCell(19, 200);
    EXPECT_FALSE(header.Found);
    EXPECT_EQ(header.OffsetX, 255);
    const CellPoint capped = PointToCell(740, 100);
    EXPECT_TRUE(capped.Found);
    EXPECT_EQ(capped.Column, 19);
    EXPECT_EQ(capped.Row, 2);
    EXPECT_EQ(capped.OffsetY, 8);
}

TEST(GalaxyMap, FrameFillsHeadersAndListsTheirDigits) {
    const Canvas canvas = Paint(Universe{});
    EXPECT_EQ(canvas.Pixel(CellLeft(3) + 1, 1), HeaderColour);
    EXPECT_EQ(canvas.Pixel(CellLeft(3), 1), MapWhite); // the header boxes leave a gap at the cell edges
    EXPECT_EQ(canvas.Pixel(1, CellTop(4) + 5), HeaderColour);
    EXPECT_EQ(canvas.Pixel(19, 19), MapWhite);
    ASSERT_EQ(canvas.Texts.size(), 30u);
    EXPECT_EQ(canvas.Texts[7].Text, "07");
    EXPECT_EQ(canvas.Texts[7].X, CellLeft(7) + 9);
    EXPECT_EQ(canvas.Texts[7].Y, 2);
    EXPECT_EQ(canvas.Texts[19].Text, "19");
    EXPECT_EQ(canvas.Texts[29].Text, "9");
    EXPECT_EQ(canvas.Texts[29].Y, CellTop(9) + 11);
    EXPECT_TRUE(canvas.Texts[29].Opaque);
    EXPECT_EQ(canvas.Texts[29].Background, HeaderColour);
}

TEST(GalaxyMap, LoneSectorHasFillOfItsRaceAndATwoPixelOutline) {
    Universe universe;
    SectorRecord& sector = AddSector(universe, 5, 3);
    StationRecord station;
    station.StationType = 328;
    station.Race = 2;
    sector.Stations.Append(station);
    const Canvas canvas = Paint(universe);
    const int l = CellLeft(5), r = CellRight(5), t = CellTop(3), b = CellBottom(3);
    EXPECT_EQ(canvas.Pixel(l + 10, t + 10), RacePalette[2]);
    for (int d : {0, 1}) {
        EXPECT_EQ(canvas.Pixel(l - d, t + 18), BorderColour);
        EXPECT_EQ(canvas.Pixel(r + d, t + 18), BorderColour);
        EXPECT_EQ(canvas.Pixel(l + 18, t - d), BorderColour);
        EXPECT_EQ(canvas.Pixel(l + 18, b + d), BorderColour);
    }
    EXPECT_EQ(canvas.Pixel(l - 1, t - 1), BorderColour);
    EXPECT_EQ(canvas.Pixel(l - 2, t + 18), MapWhite);
    EXPECT_EQ(canvas.Pixel(l + 1, t + 1), RacePalette[2]);
}

TEST(GalaxyMap, GateBetweenNeighboursOpensTwelvePixelsOfEachTouchingOutline) {
    Universe universe;
    SectorRecord& left = AddSector(universe, 2, 4);
    SectorRecord& right = AddSector(universe, 3, 4);
    left.GateRight = true;
    right.GateLeft = true;
    const Canvas canvas = Paint(universe);
    const int edgeLeft = CellRight(2), edgeRight = CellLeft(3), t = CellTop(4);
    const Rgb fill = RacePalette[FallbackRace];
    for (int y = t; y <= t + 35; ++y) {
        const bool open = y >= t + 12 && y <= t + 23;
        EXPECT_EQ(canvas.Pixel(edgeLeft, y), open ? fill : BorderColour) << y;
        EXPECT_EQ(canvas.Pixel(edgeRight, y), open ? fill : BorderColour) << y;
    }
    // Between neighbours the boundary is one pixel on each side; outside it is two.
    EXPECT_EQ(canvas.Pixel(CellLeft(2) - 1, t + 5), BorderColour);
    EXPECT_EQ(canvas.Pixel(CellLeft(2) + 18, CellTop(4) - 1), BorderColour);
}

TEST(GalaxyMap, SelectionFrameIsFourPixelsWideTwoInsideTheEdge) {
    Universe universe;
    AddSector(universe, 1, 1);
    const Canvas canvas = Paint(universe, GridCell{1, 1});
    const int l = CellLeft(1), t = CellTop(1);
    const Rgb fill = RacePalette[FallbackRace];
    EXPECT_EQ(canvas.Pixel(l + 1, t + 18), fill);
    for (int d = 2; d <= 5; ++d)
        EXPECT_EQ(canvas.Pixel(l + d, t + 18), SelectionColour) << d;
    EXPECT_EQ(canvas.Pixel(l + 6, t + 18), fill);
    EXPECT_EQ(canvas.Pixel(CellRight(1) - 2, CellBottom(1) - 2), SelectionColour);

    const Canvas empty = Paint(universe, GridCell{4, 4});
    EXPECT_EQ(empty.Pixel(CellLeft(4) + 2, CellTop(4) + 2), SelectionColour);
    EXPECT_EQ(empty.Pixel(CellLeft(4) + 6, CellTop(4) + 6), MapWhite);
}

// A galaxy without sectors still frames the selected cell, and only that one.
TEST(GalaxyMap, EmptyGalaxyFramesTheSelectedCell) {
    const Universe universe;
    Canvas canvas = Paint(universe, GridCell{5, 5});
    EXPECT_EQ(canvas.Pixel(CellLeft(5) + 2, CellTop(5) + 2), SelectionColour);
    EXPECT_EQ(canvas.Pixel(CellLeft(0) + 2, CellTop(0) + 2), MapWhite);

    // Moving the selection repaints the old cell without its frame and the new one with it.
    const GridCell moved{6, 5};
    DrawCell(canvas, universe, GridCell{5, 5}, moved);
    DrawCell(canvas, universe, moved, moved);
    EXPECT_EQ(canvas.Pixel(CellLeft(5) + 2, CellTop(5) + 2), MapWhite);
    EXPECT_EQ(canvas.Pixel(CellLeft(6) + 2, CellTop(5) + 2), SelectionColour);
    EXPECT_EQ(canvas.Pixel(CellLeft(0) + 2, CellTop(0) + 2), MapWhite);
}

// Repainting an empty cell whites out the edge pixels its neighbours drew over it, then restores
// their outer outlines, corners included.
TEST(GalaxyMap, EmptyCellRepaintRestoresItsNeighboursOutlines) {
    Universe universe;
    AddSector(universe, 5, 4); // up
    AddSector(universe, 4, 5); // left
    AddSector(universe, 6, 6); // down-right
    const Canvas full = Paint(universe);
    Canvas repainted = full;
    SectorRecord cell;
    FindSectorAt(universe, 5, 5, cell);
    repainted.FillBox(CellLeft(5) - 1, CellTop(5) - 1, CellRight(5) + 1, CellBottom(5) + 1, Rgb{9, 9, 9});
    DrawEmptyCell(repainted, universe, cell, NoSelection);
    for (int y = CellTop(5); y <= CellBottom(5); ++y)
        for (int x = CellLeft(5); x <= CellRight(5); ++x)
            ASSERT_EQ(repainted.Pixel(x, y), full.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(repainted.Pixel(CellLeft(5) + 18, CellTop(5)), BorderColour);
    EXPECT_EQ(repainted.Pixel(CellLeft(5), CellTop(5) + 18), BorderColour);
    EXPECT_EQ(repainted.Pixel(CellRight(5), CellBottom(5)), BorderColour);
    EXPECT_EQ(repainted.Pixel(CellRight(5), CellBottom(5) - 1), MapWhite);
}

TEST(GalaxyMap, GateAtOffsetChoosesTheNearestEdgeTiesGoingSideways) {
    struct Case {
        int ox, oy;
        GateDirection expected;
    };
    const Case cases[] = {
        {18, 18, GateDirection::Left},  {30, 5, GateDirection::Up},     {0, 17, GateDirection::Left},
        {17, 0, GateDirection::Up},     {35, 17, GateDirection::Right}, {17, 35, GateDirection::Down},
        {19, 19, GateDirection::Right}, {17, 30, GateDirection::Down},  {5, 30, GateDirection::Left},
        {9, 9, GateDirection::Left},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GateAtOffset(c.ox, c.oy), c.expected) << c.ox << "," << c.oy;
    EXPECT_FALSE(GateAtOffset(-1, 3).has_value());
}

TEST(GalaxyMap, ToggleGateSetsBothSidesFromTheNeighbour) {
    Universe universe;
    AddSector(universe, 3, 3);
    AddSector(universe, 3, 2);
    EXPECT_TRUE(ToggleGate(universe, GridCell{3, 3}, GateDirection::Up));
    EXPECT_TRUE(universe.Sectors.at(1).GateUp);
    EXPECT_TRUE(universe.Sectors.at(2).GateDown);
    EXPECT_TRUE(ToggleGate(universe, GridCell{3, 3}, GateDirection::Up));
    EXPECT_FALSE(universe.Sectors.at(1).GateUp);
    EXPECT_FALSE(universe.Sectors.at(2).GateDown);
    // One side open, the other closed: both take the negation of the neighbour's side.
    universe.Sectors.at(1).GateUp = true;
    EXPECT_TRUE(ToggleGate(universe, GridCell{3, 3}, GateDirection::Up));
    EXPECT_TRUE(universe.Sectors.at(1).GateUp);
    EXPECT_TRUE(universe.Sectors.at(2).GateDown);

    EXPECT_FALSE(ToggleGate(universe, GridCell{3, 3}, GateDirection::Left)); // no neighbour
    EXPECT_FALSE(ToggleGate(universe, GridCell{3, 0}, GateDirection::Up));   // past the grid
    EXPECT_FALSE(ToggleGate(universe, GridCell{4, 2}, GateDirection::Left)); // empty selected cell
}
