// The map views' pixels: fills by gate passes and by a ware's trade, the crosses and the route line.

#include "core/Economy.h"
#include "view/MapViews.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

namespace {

constexpr GridCell NoSelection{0, 19};

// Three sectors in a row joined both ways from the start (0,0), and an island at (5,5).
std::unique_ptr<Universe> Row() {
    auto u = std::make_unique<Universe>();
    for (const auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {5, 5}}) {
        SectorRecord s = NewSectorRecord();
        s.X = std::uint8_t(x), s.Y = std::uint8_t(y);
        s.GateRight = y == 0 && x < 2;
        s.GateLeft = y == 0 && x > 0;
        u->Sectors.Append(s);
    }
    return u;
}

// A pixel inside a cell away from its outline, the selection frame and any cross.
Rgb FillAt(const Canvas& canvas, GridCell c) {
    return canvas.Pixel(CellLeft(c.X) + 4, CellTop(c.Y) + 18);
}

Rgb CentreAt(const Canvas& canvas, GridCell c) {
    return canvas.Pixel(CellLeft(c.X) + 18, CellTop(c.Y) + 18);
}

} // namespace

TEST(MapViews, RacesViewWithNothingOverItIsTheGalaxyMap) {
    const auto u = Row();
    Canvas expected, painted;
    PaintGalaxyMap(expected, *u, GridCell{1, 0});
    PaintMapView(painted, *u, GridCell{1, 0}, MapPicture{});
    EXPECT_EQ(painted.Pixels(), expected.Pixels());
}

TEST(MapViews, HopsViewColoursByPassesAndCrossesTheUnreachable) {
    const auto u = Row();
    const GateGraph graph = BuildGateGraph(*u);
    const HopTable hops = HopsFrom(graph, GridCell{0, 0});
    MapPicture picture{MapViewKind::Hops, &graph, &hops, nullptr, {}, {}, {}};
    Canvas canvas;
    PaintMapView(canvas, *u, NoSelection, picture);
    const struct {
        GridCell Cell;
        Rgb Fill, Centre;
    } cases[] = {
        {{0, 0}, HopPalette[0], HopPalette[0]},
        {{1, 0}, HopPalette[1], HopPalette[1]},
        {{2, 0}, HopPalette[2], HopPalette[2]},
        {{5, 5}, UnreachableColour, MarkColour},
        {{7, 7}, MapWhite, MapWhite},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillAt(canvas, c.Cell), c.Fill) << int(c.Cell.X);
        EXPECT_EQ(CentreAt(canvas, c.Cell), c.Centre) << int(c.Cell.X);
    }
    // The outline and the gate openings are the races' view's.
    Canvas races;
    PaintGalaxyMap(races, *u, NoSelection);
    EXPECT_EQ(canvas.Pixel(CellLeft(1), CellTop(0)), races.Pixel(CellLeft(1), CellTop(0)));
    EXPECT_EQ(canvas.Pixel(CellLeft(1) - 1, CellTop(0) - 1), BorderColour);

    const std::vector<LegendEntry> legend = MapLegend(picture);
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(legend[2], (LegendEntry{LegendEntry::Kind::Hops, HopPalette[2], 2, WareRole::None}));
    EXPECT_EQ(legend[3].What, LegendEntry::Kind::Unreachable);
}

TEST(MapViews, HopsBeyondThePaletteShareItsLastColour) {
    EXPECT_EQ(HopColour(7), HopPalette[7]);
    EXPECT_EQ(HopColour(40), HopPalette[7]);
    EXPECT_EQ(HopColour(NoHops), UnreachableColour);
}

TEST(MapViews, WareViewColoursProducersConsumersAndBoth) {
    auto u = Row();
    WareTrade ware;
    ware.Producers = {{{0, 0}, 1, ProductsList}, {{1, 0}, 1, ProductsList}};
    ware.Consumers = {{{1, 0}, 2, Resources1List}, {{2, 0}, 1, Resources2List}};
    const GateGraph graph = BuildGateGraph(*u);
    MapPicture picture{MapViewKind::Ware, &graph, nullptr, &ware, {}, {}, {}};
    Canvas canvas;
    PaintMapView(canvas, *u, GridCell{1, 0}, picture);
    EXPECT_EQ(FillAt(canvas, {0, 0}), ProducerColour);
    EXPECT_EQ(CentreAt(canvas, {1, 0}), BothColour); // inside the selection frame too
    EXPECT_EQ(FillAt(canvas, {2, 0}), ConsumerColour);
    EXPECT_EQ(FillAt(canvas, {5, 5}), NoTradeColour);
    EXPECT_EQ(MapLegend(picture).size(), 3u);

    picture.Ware = nullptr; // a ware that no station trades any more
    PaintMapView(canvas, *u, NoSelection, picture);
    EXPECT_EQ(FillAt(canvas, {0, 0}), NoTradeColour);
}

TEST(MapViews, RouteRunsThroughTheCellCentresOverAnyView) {
    const auto u = Row();
    MapPicture picture;
    picture.Route = {{0, 0}, {1, 0}, {1, 1}};
    picture.Marked = {{2, 0}};
    Canvas canvas;
    PaintMapView(canvas, *u, NoSelection, picture);
    const int y0 = CellTop(0) + 18, x1 = CellLeft(1) + 18;
    for (int x = CellLeft(0) + 18; x <= x1; x += 5)
        for (int d = -1; d <= 1; ++d)
            EXPECT_EQ(canvas.Pixel(x, y0 + d), RouteColour) << x;
    EXPECT_EQ(canvas.Pixel(x1, CellTop(1) + 18), RouteColour);
    EXPECT_EQ(canvas.Pixel(x1 + 1, CellTop(1) + 10), RouteColour);
    EXPECT_NE(canvas.Pixel(x1 + 3, CellTop(1) + 10), RouteColour);
    EXPECT_EQ(CentreAt(canvas, {2, 0}), MarkColour);
    EXPECT_EQ(FillAt(canvas, {2, 0}), RaceColour(FallbackRace));
}

// A cut sector is framed with dashes inside its cell, over any view and over the selection frame; every
// pixel outside the frame is the view's own.
TEST(MapViews, CutSectorIsFramedWithDashesOverAnyView) {
    const auto u = Row();
    const GateGraph graph = BuildGateGraph(*u);
    const HopTable hops = HopsFrom(graph, {0, 0});
    for (const MapViewKind view : {MapViewKind::Races, MapViewKind::Hops}) {
        for (const GridCell selected : {NoSelection, GridCell{1, 0}}) {
            MapPicture picture;
            picture.View = view;
            picture.Graph = &graph;
            picture.Hops = &hops;
            Canvas plain, cut;
            PaintMapView(plain, *u, selected, picture);
            picture.Cut = GridCell{1, 0};
            PaintMapView(cut, *u, selected, picture);
            const int l = CellLeft(1) + CutMarkInset, r = CellRight(1) - CutMarkInset;
            const int t = CellTop(0) + CutMarkInset, b = CellBottom(0) - CutMarkInset;
            for (int y = 0; y < cut.Height(); ++y)
                for (int x = 0; x < cut.Width(); ++x) {
                    const bool onFrame = ((x == l || x == r) && y >= t && y <= b) ||
                                         ((y == t || y == b) && x >= l && x <= r);
                    const int along = x == l || x == r ? y - t : x - l;
                    const bool dash = onFrame && (along / CutMarkDash) % 2 == 0;
                    ASSERT_EQ(cut.Pixel(x, y), dash ? CutMarkColour : plain.Pixel(x, y))
                        << int(view) << " " << x << "," << y;
                }
            EXPECT_EQ(cut.Pixel(l, t), CutMarkColour);
            EXPECT_EQ(cut.Pixel(r, b), CutMarkColour);
            EXPECT_NE(cut.Pixel(l + CutMarkDash, t), CutMarkColour);
        }
    }
}
