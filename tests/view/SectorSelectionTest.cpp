// The selection of several objects in the sector view: the rectangle hit test in each plane, Ctrl and
// a click, the group move with its bound, and the markers and the dotted frame on the picture.

#include "view/SectorSelection.h"
#include "view/SectorIcons.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

namespace {

constexpr std::int32_t Px = 36000; // world units per pixel at the opening scale

// A gate up at 100 pixels, sun 1 at (0, 0, 0), planet 1 at (+50, +20, -30) pixels, asteroid 1 at
// (-40, -60, +10) pixels and station 1 at (+200, 0, +200) pixels.
std::unique_ptr<SectorRecord> Sample() {
    auto sector = std::make_unique<SectorRecord>(NewSectorRecord());
    sector->GateUp = true;
    sector->Suns.Append({});
    sector->Planets.Append({0, 50 * Px, 20 * Px, -30 * Px});
    sector->Asteroids.Append({0, -40 * Px, -60 * Px, 10 * Px});
    StationRecord station;
    station.X = 200 * Px;
    station.Z = 200 * Px;
    sector->Stations.Append(station);
    return sector;
}

std::unique_ptr<SectorViewState> ViewOf(const SectorRecord& sector, bool showXY) {
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, sector, 100 * Px);
    if (!showXY)
        ChangeAxis(*view);
    return view;
}

std::vector<std::uint16_t> KindsOf(const SectorViewState& view, const std::vector<std::uint16_t>& positions) {
    std::vector<std::uint16_t> kinds;
    for (std::uint16_t k : positions)
        kinds.push_back(view.List.at(k).Kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

} // namespace

TEST(SectorSelection, RectangleTakesEveryHitSquareItTouchesInTheShownPlane) {
    struct Case {
        bool ShowXY;
        int H1, V1, H2, V2; // pixels' worth, from the origin
        std::vector<std::uint16_t> Kinds;
    } cases[] = {
        {true, -1, -1, 1, 1, {SunKind}},
        {true, 43, 13, 60, 60, {PlanetKind}}, // the planet's square reaches 7 pixels out
        {true, 58, 28, 60, 60, {}},           // one pixel short of it
        {true, 57, 27, 60, 60, {PlanetKind}}, // touching its corner
        {true, 60, 60, 57, 27, {PlanetKind}}, // drawn the other way round
        {true, -100, -100, 100, 100, {GateKind, SunKind, PlanetKind, AsteroidKind}},
        {true, 190, -5, 210, 5, {StationKind}},
        {false, 190, 190, 210, 210, {StationKind}}, // in the X-Z plane the station is up at Z 200
        {false, 190, -5, 210, 5, {}},
        {false, -45, 5, -35, 15, {AsteroidKind}},
        {false, -45, -65, -35, -55, {}},                // the asteroid's X-Y place shows nothing there
        {false, -10, -10, 10, 10, {GateKind, SunKind}}, // the gate up lies at the origin in X-Z
    };
    const auto sector = Sample();
    for (const Case& c : cases) {
        const auto view = ViewOf(*sector, c.ShowXY);
        const auto hit = ItemsTouchingRectangle(*view, c.H1 * Px, c.V1 * Px, c.H2 * Px, c.V2 * Px);
        EXPECT_EQ(KindsOf(*view, hit), c.Kinds) << c.ShowXY << " " << c.H1 << " " << c.V1;
    }
}

TEST(SectorSelection, CtrlClickAddsAndTakesOutAndSortKeepsTheSelection) {
    const auto sector = Sample();
    auto view = ViewOf(*sector, true);
    const std::uint16_t sun = FindViewItem(*view, SunKind, 1), planet = FindViewItem(*view, PlanetKind, 1);
    const std::uint16_t station = FindViewItem(*view, StationKind, 1);
    SelectOnly(*view, sun);
    ToggleSelected(*view, planet);
    ToggleSelected(*view, station);
    EXPECT_EQ(SelectionCount(*view), 3u);
    EXPECT_EQ(view->SelectedItem, station); // the one clicked last
    ToggleSelected(*view, station);
    EXPECT_EQ(SelectionCount(*view), 2u);
    EXPECT_TRUE(IsSelected(*view, view->SelectedItem));
    EXPECT_FALSE(IsSelected(*view, station));

    // The selection follows its objects through the sorts of the other plane and back.
    const std::vector<ItemRef> before = SelectionRefs(*view);
    ChangeAxis(*view);
    EXPECT_EQ(SelectionRefs(*view).size(), 2u);
    ChangeAxis(*view);
    EXPECT_EQ(SelectionRefs(*view), before);

    // A rebuild forgets the flags; the names bring them back.
    const ItemRef primary{view->List.at(view->SelectedItem).Kind, view->List.at(view->SelectedItem).Number};
    RebuildViewList(*view, *sector);
    SortViewList(*view);
    RestoreSelection(*view, before, primary);
    EXPECT_EQ(SelectionRefs(*view), before);
    SelectOnly(*view, 0);
    EXPECT_EQ(SelectionCount(*view), 0u);
}

TEST(SectorSelection, GroupMoveStopsAtTheBoundForTheWholeGroup) {
    struct Case {
        bool ShowXY;
        std::int64_t Dh, Dv;
        std::int32_t PlanetX, PlanetV, StationX, StationV; // pixels' worth
    } cases[] = {
        {true, 10 * Px, -5 * Px, 60, 15, 210, -5},
        {false, -3 * Px, 4 * Px, 47, -26, 197, 204},
    };
    const auto sector = Sample();
    for (const Case& c : cases) {
        auto view = ViewOf(*sector, c.ShowXY);
        const std::uint16_t planet = FindViewItem(*view, PlanetKind, 1);
        const std::uint16_t station = FindViewItem(*view, StationKind, 1);
        const std::uint16_t gate = FindViewItem(*view, GateKind, GateNumberUp);
        SelectItems(*view, {planet, station, gate}, false);
        ASSERT_TRUE(MoveSelectionBy(*view, c.Dh, c.Dv));
        EXPECT_EQ(view->List.at(planet).X, c.PlanetX * Px);
        EXPECT_EQ(VerticalOf(*view, view->List.at(planet)), c.PlanetV * Px);
        EXPECT_EQ(view->List.at(station).X, c.StationX * Px);
        EXPECT_EQ(VerticalOf(*view, view->List.at(station)), c.StationV * Px);
        EXPECT_EQ(view->List.at(gate).Y, 100 * Px); // gates never move
    }

    // Near the bound: the station reaches it, the planet keeps its distance.
    auto near = Sample();
    near->Stations.at(1).X = CoordinateLimit - 100;
    auto view = ViewOf(*near, true);
    const std::uint16_t planet = FindViewItem(*view, PlanetKind, 1);
    const std::uint16_t station = FindViewItem(*view, StationKind, 1);
    SelectItems(*view, {planet, station}, false);
    ASSERT_TRUE(MoveSelectionBy(*view, 5 * Px, 0));
    EXPECT_EQ(view->List.at(station).X, CoordinateLimit);
    EXPECT_EQ(view->List.at(planet).X, 50 * Px + 100);
    EXPECT_FALSE(MoveSelectionBy(*view, Px, 0)); // nothing moves any more to the right
    EXPECT_TRUE(MoveSelectionBy(*view, -Px, 0));

    // A drag puts the grabbed item on the mouse and takes the others along.
    view->MouseWorldH = 0;
    view->MouseWorldV = 0;
    ASSERT_TRUE(DropSelectionAtMouse(*view, planet));
    EXPECT_EQ(view->List.at(planet).X, 0);
    EXPECT_EQ(view->List.at(planet).Y, 0);
    EXPECT_EQ(view->List.at(station).X, CoordinateLimit - 100 - 50 * Px);
    EXPECT_EQ(view->List.at(station).Y, -20 * Px);
    ASSERT_TRUE(StoreSelectedPositions(*view, *near));
    EXPECT_EQ(near->Planets.at(1).X, 0);
    EXPECT_EQ(near->Stations.at(1).Y, -20 * Px);

    // From one bound to the other: the offset does not fit 32 bits, the positions do.
    near->Stations.at(1).X = CoordinateLimit;
    near->Planets.at(1).X = CoordinateLimit - Px;
    RebuildViewList(*view, *near);
    SelectItems(*view, {FindViewItem(*view, PlanetKind, 1), FindViewItem(*view, StationKind, 1)}, false);
    view->MouseWorldH = -CoordinateLimit;
    ASSERT_TRUE(DropSelectionAtMouse(*view, FindViewItem(*view, StationKind, 1)));
    EXPECT_EQ(view->List.at(FindViewItem(*view, StationKind, 1)).X, -CoordinateLimit + Px);
    EXPECT_EQ(view->List.at(FindViewItem(*view, PlanetKind, 1)).X, -CoordinateLimit);

    // Only gates selected: nothing to move.
    SelectOnly(*view, FindViewItem(*view, GateKind, GateNumberUp));
    EXPECT_FALSE(MoveSelectionBy(*view, Px, Px));
}

TEST(SectorSelection, PictureMarksEverySelectedItemAndDrawsADottedFrame) {
    const auto sector = Sample();
    auto view = ViewOf(*sector, true);
    SelectItems(*view, {FindViewItem(*view, SunKind, 1), FindViewItem(*view, StationKind, 1)}, false);
    view->Frame = {true, {100, 100}, {110, 104}};
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    RedrawSector(canvas, *view, *sector);
    EXPECT_EQ(canvas.Pixel(550 - 8, 550 - 8), SelectionMarkerColour);
    EXPECT_EQ(canvas.Pixel(750 + 8, 550 + 8), SelectionMarkerColour);
    EXPECT_NE(canvas.Pixel(600 - 8, 530 - 8), SelectionMarkerColour); // the planet is not selected
    EXPECT_EQ(canvas.Pixel(100, 100), SelectionMarkerColour);
    EXPECT_NE(canvas.Pixel(101, 100), SelectionMarkerColour);
    EXPECT_EQ(canvas.Pixel(102, 100), SelectionMarkerColour);
    EXPECT_EQ(canvas.Pixel(110, 104), SelectionMarkerColour);
    EXPECT_NE(canvas.Pixel(105, 102), SelectionMarkerColour); // inside stays as it was
}
