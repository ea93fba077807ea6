#include "view/SectorView.h"

#include "core/Cp1251.h"
#include "AddRecord.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

SectorRecord Sector() {
    SectorRecord sector = NewSectorRecord();
    sector.Number = 1;
    return sector;
}

SectorViewState OpenedOn(const SectorRecord& sector, std::int32_t gateDistance = 0) {
    SectorViewState state;
    ResetSectorView(state, sector, gateDistance);
    return state;
}

} // namespace

TEST(SectorView, ListHoldsSetGatesThenObjectsAndOnlyShipsInSpace) {
    SectorRecord sector = Sector();
    sector.GateLeft = sector.GateUp = sector.GateDown = true;
    Add(sector.Stations, 1, 2, 3);
    Add(sector.Suns, 4, 5, 6);
    ShipRecord& docked = Add(sector.Ships, 0, 0, 0);
    docked.Relation = OnBoardList;
    Add(sector.Ships, 7, 8, 9);
    SectorViewState state;
    state.GateDistance = -1000; // a negative distance from a file is negated
    RebuildViewList(state, sector);
    ASSERT_EQ(state.List.ViewCount, 6);
    const ViewItem expected[] = {
        {0, 1000, 0, GateKind, GateNumberUp, 6},
        {0, -1000, 0, GateKind, GateNumberDown, 6},
        {-1000, 0, 0, GateKind, GateNumberLeft, 6},
        {4, 5, 6, SunKind, 1, 8},
        {1, 2, 3, StationKind, 1, 6},
        {7, 8, 9, ShipKind, 2, 6},
    };
    for (std::size_t k = 1; k <= 6; ++k)
        EXPECT_EQ(state.List.at(k), expected[k - 1]) << k;

    state.GateDistance = INT32_MIN; // negation wraps around
    RebuildViewList(state, sector);
    EXPECT_EQ(state.List.at(1).Y, INT32_MIN);
    EXPECT_EQ(state.List.at(2).Y, INT32_MIN);
}

TEST(SectorView, FullSectorFitsTheList) {
    SectorRecord sector = Sector();
    sector.GateUp = sector.GateRight = sector.GateDown = sector.GateLeft = true;
    while (sector.Suns.Append({})) {
    }
    while (sector.Planets.Append({})) {
    }
    while (sector.Asteroids.Append({})) {
    }
    while (sector.Stations.Append({})) {
    }
    while (sector.Ships.Append({})) {
    }
    SectorViewState state;
    RebuildViewList(state, sector);
    EXPECT_EQ(state.List.ViewCount, 794);
}

TEST(SectorView, SortIsStableAndKeepsTheSelectionOnItsObject) {
    SectorRecord sector = Sector();
    Add(sector.Stations, 0, 50, 10);
    Add(sector.Ships, 0, 50, 10); // same depth as the station: drawn after it
    Add(sector.Suns, 0, 20, 30);
    Add(sector.Planets, 0, 80, -5);
    SectorViewState state = OpenedOn(sector); // X-Y plane, ascending Z
    auto kinds = [&] {
        std::vector<std::uint16_t> k;
        for (std::size_t i = 1; i <= state.List.ViewCount; ++i)
            k.push_back(state.List.at(i).Kind);
        return k;
    };
    EXPECT_EQ(kinds(), (std::vector<std::uint16_t>{PlanetKind, StationKind, ShipKind, SunKind}));
    state.SelectedItem = FindViewItem(state, StationKind, 1);
    ChangeAxis(state); // X-Z plane, descending Y
    EXPECT_EQ(kinds(), (std::vector<std::uint16_t>{PlanetKind, StationKind, ShipKind, SunKind}));
    EXPECT_EQ(state.List.at(state.SelectedItem).Kind, StationKind);
    state.SelectedItem = FindViewItem(state, SunKind, 1);
    ChangeAxis(state);
    EXPECT_EQ(kinds(), (std::vector<std::uint16_t>{PlanetKind, StationKind, ShipKind, SunKind}));
    EXPECT_EQ(state.List.at(state.SelectedItem).Kind, SunKind);
}

TEST(SectorView, SortTracksTheSelectionThroughEverySwap) {
    SectorRecord sector = Sector();
    for (int z : {50, 40, 30, 20, 10})
        Add(sector.Asteroids, 0, 0, z);
    SectorViewState state;
    RebuildViewList(state, sector);
    state.SelectedItem = 1; // asteroid 1, the deepest: ends on top
    SortViewList(state);
    EXPECT_EQ(state.SelectedItem, 5);
    EXPECT_EQ(state.List.at(5).Number, 1);
    EXPECT_EQ(state.List.at(1).Number, 5);
}

TEST(SectorView, XZPlaneDrawsTheDownGateOverTheUpGate) {
    SectorRecord sector = Sector();
    sector.GateUp = sector.GateDown = sector.GateRight = true;
    SectorViewState state = OpenedOn(sector, 5000000);
    ChangeAxis(state);
    EXPECT_FALSE(state.ShowXY);
    const std::uint16_t hit = HitTest(state, 0, 0);
    ASSERT_NE(hit, 0);
    EXPECT_EQ(state.List.at(hit).Number, GateNumberDown);
}

TEST(SectorView, WorldToScreenTruncatesTowardZero) {
    SectorViewState state = OpenedOn(Sector());
    EXPECT_EQ(state.Scale, 36000);
    EXPECT_EQ(WorldToScreen(state, ViewItem{7200000, 0, 0}), (ScreenPoint{750, 550}));
    EXPECT_EQ(WorldToScreen(state, ViewItem{-35999, 35999, 0}), (ScreenPoint{550, 550}));
    EXPECT_EQ(WorldToScreen(state, ViewItem{-36000, 72000, -720000}), (ScreenPoint{549, 548}));
    ChangeAxis(state);
    EXPECT_EQ(WorldToScreen(state, ViewItem{0, 72000, -720000}), (ScreenPoint{550, 570}));
}

TEST(SectorView, ScreenToWorldClampsAtTheFieldRange) {
    SectorViewState state = OpenedOn(Sector());
    state.ScaleLevel = 15;
    SetScaleLevel(state, 0);
    ScreenToWorld(state, 550 - 232, 550 + 232);
    EXPECT_EQ(state.MouseWorldH, -232 * 9216 * 1000);
    EXPECT_EQ(state.MouseWorldV, -232 * 9216 * 1000);
    ScreenToWorld(state, 550 + 233, 550 - 233);
    EXPECT_EQ(state.MouseWorldH, CoordinateLimit);
    EXPECT_EQ(state.MouseWorldV, CoordinateLimit);
    ScreenToWorld(state, 0, 1099);
    EXPECT_EQ(state.MouseWorldH, -CoordinateLimit);
    EXPECT_EQ(state.MouseWorldV, -CoordinateLimit);
    state.ScaleLevel = 6;
    SetScaleLevel(state, 0);
    ScreenToWorld(state, 551, 549);
    EXPECT_EQ(state.MouseWorldH, 36000);
    EXPECT_EQ(state.MouseWorldV, 36000);
}

TEST(SectorView, ScaleLevelStaysWithinItsStepsAndReportsRepaints) {
    SectorViewState state = OpenedOn(Sector());
    EXPECT_FALSE(SetScaleLevel(state, 0));
    EXPECT_TRUE(SetScaleLevel(state, -1));
    EXPECT_EQ(state.Scale, 30000);
    state.ScaleLevel = 1;
    SetScaleLevel(state, 0);
    EXPECT_FALSE(CanScalePlus(state));
    EXPECT_FALSE(SetScaleLevel(state, -1));
    EXPECT_EQ(state.ScaleLevel, 1);
    state.ScaleLevel = 15;
    EXPECT_TRUE(SetScaleLevel(state, 0));
    EXPECT_EQ(state.Scale, 9216000);
    EXPECT_FALSE(CanScaleMinus(state));
    EXPECT_FALSE(SetScaleLevel(state, +1));
    EXPECT_EQ(state.ScaleLevel, 15);
}

TEST(SectorView, HitTestFindsTheTopmostItemWithinItsHitSquare) {
    SectorRecord sector = Sector();
    Add(sector.Stations, 0, 0, 5);
    Add(sector.Ships, 0, 0, 5);          // same depth, built later: on top
    Add(sector.Asteroids, 720000, 0, 0); // 20 pixels right, hit square of 4 pixels
    SectorViewState state = OpenedOn(sector);
    const std::uint16_t top = HitTest(state, 6 * 36000, -6 * 36000);
    ASSERT_NE(top, 0);
    EXPECT_EQ(state.List.at(top).Kind, ShipKind);
    EXPECT_EQ(HitTest(state, 7 * 36000, 0), 0);
    EXPECT_EQ(state.List.at(HitTest(state, 24 * 36000, 4 * 36000)).Kind, AsteroidKind);
    EXPECT_EQ(HitTest(state, 25 * 36000, 0), 0);
    EXPECT_EQ(HitTest(OpenedOn(Sector()), 0, 0), 0);
}

TEST(SectorView, MovesAndDropsWriteBackButNeverMoveAGate) {
    SectorRecord sector = Sector();
    sector.GateRight = true;
    Add(sector.Planets, 100, 200, 300);
    SectorViewState state = OpenedOn(sector, 1000);
    const std::uint16_t gate = FindViewItem(state, GateKind, GateNumberRight);
    std::uint16_t planet = FindViewItem(state, PlanetKind, 1);
    EXPECT_FALSE(MoveItemBy(state, gate, 1, 0));
    EXPECT_FALSE(DropItemAtMouse(state, gate));
    EXPECT_FALSE(StoreItemPosition(state, gate, sector));
    EXPECT_FALSE(MoveItemBy(state, 0, 1, 0));

    EXPECT_TRUE(MoveItemBy(state, planet, -1, 2));
    EXPECT_TRUE(StoreItemPosition(state, planet, sector));
    EXPECT_EQ(sector.Planets.at(1).X, 100 - 36000);
    EXPECT_EQ(sector.Planets.at(1).Y, 200 + 72000);
    EXPECT_EQ(sector.Planets.at(1).Z, 300);

    ChangeAxis(state); // X-Z: a drop changes X and Z and leaves Y
    planet = FindViewItem(state, PlanetKind, 1);
    ScreenToWorld(state, 560, 540);
    EXPECT_TRUE(DropItemAtMouse(state, planet));
    StoreItemPosition(state, planet, sector);
    EXPECT_EQ(sector.Planets.at(1).X, 360000);
    EXPECT_EQ(sector.Planets.at(1).Y, 200 + 72000);
    EXPECT_EQ(sector.Planets.at(1).Z, 360000);

    // Keyboard moves stop at the coordinate fields' range instead of wrapping.
    state.List.at(planet).X = CoordinateLimit - 10;
    MoveItemBy(state, planet, 1, 0);
    EXPECT_EQ(state.List.at(planet).X, CoordinateLimit);
}

TEST(SectorView, NextStationCyclesByNumber) {
    SectorRecord sector = Sector();
    SectorViewState state = OpenedOn(sector);
    EXPECT_EQ(NextStationItem(state, sector), 0);
    Add(sector.Stations, 0, 0, 30);
    Add(sector.Stations, 0, 0, 10);
    Add(sector.Ships, 0, 0, 0);
    state = OpenedOn(sector);
    state.SelectedItem = FindViewItem(state, ShipKind, 1);
    state.SelectedItem = NextStationItem(state, sector);
    EXPECT_EQ(state.List.at(state.SelectedItem).Number, 1);
    state.SelectedItem = NextStationItem(state, sector);
    EXPECT_EQ(state.List.at(state.SelectedItem).Number, 2);
    state.SelectedItem = NextStationItem(state, sector);
    EXPECT_EQ(state.List.at(state.SelectedItem).Number, 1);
}

TEST(SectorView, NumberTextAndLookups) {
    SectorRecord sector = Sector();
    sector.GateDown = true;
    for (int k = 0; k < 300; ++k)
        Add(sector.Ships, 0, 0, k);
    SectorViewState state = OpenedOn(sector, 10);
    EXPECT_EQ(ItemNumberText(state, 0), "");
    EXPECT_EQ(ItemNumberText(state, FindViewItem(state, ShipKind, 300)), "300");
    EXPECT_EQ(ItemNumberText(state, FindViewItem(state, GateKind, GateNumberDown)), "2");
    EXPECT_EQ(FindViewItem(state, ShipKind, 0), 0);
    EXPECT_EQ(FindViewItem(state, ShipKind, 301), 0);
}

TEST(SectorView, StatusTextsNameTheObjectAndItsPlace) {
    TextDescriptions texts;
    texts.SetText(SectorEditorWordSlot, "Sun");
    texts.SetText(AsteroidWordSlot, "Rock");
    texts.SetText(WareNameSlot + 2, "Ore");
    texts.SetText(WareNameSlot + 3, "Silicon");
    texts.SetText(EditorTextSlot + 4, "Desert");
    texts.SetText(StationTypeNameSlot + 256, "Dock");
    texts.SetText(RaceNameSlot + 3, "Split");
    texts.SetText(RaceNameSlot + 7, "Pirates");
    texts.SetText(ShipTypeNameSlot + 30 + 1, "Caiman");
    texts.SetText(ShipTypeNameSlot + 70 + 9, "Hauler");
    const GateCaptionTexts captions{"Up gate", "Down gate", "Left gate", "Right gate"};

    SectorRecord sector = Sector();
    sector.GateLeft = true;
    Add(sector.Suns, 1, 2, 3);
    Add(sector.Planets, 0, 0, 1).View2 = 4;
    AsteroidRecord& asteroid = Add(sector.Asteroids, 0, 0, 2);
    asteroid.Resource = 1;
    asteroid.Yield = 77;
    StationRecord& station = Add(sector.Stations, -5, 0, 3);
    station.StationType = 256;
    station.Race = 3;
    ShipRecord& ship = Add(sector.Ships, 0, 0, 4);
    ship.Race = 3;
    ship.ShipType = ShipTS;
    ship.ShownRace = 3;
    ShipRecord& transport = Add(sector.Ships, 0, 0, 5);
    transport.Race = 7;
    transport.ShipType = ShipPirateTS;
    transport.ShownRace = 7;
    const SectorViewState state = OpenedOn(sector, 700);
    auto describe = [&](std::uint16_t kind, std::uint16_t number) {
        return ItemDescription(state, FindViewItem(state, kind, number), sector, texts, captions);
    };
    EXPECT_EQ(describe(GateKind, GateNumberLeft), "Left gate; X=-700; Y=0; Z=0");
    EXPECT_EQ(describe(SunKind, 1), "Sun; X=1; Y=2; Z=3");
    EXPECT_EQ(describe(PlanetKind, 1), "Desert; X=0; Y=0; Z=1");
    EXPECT_EQ(describe(AsteroidKind, 1), "Rock (Silicon); Yield 77; X=0; Y=0; Z=2");
    EXPECT_EQ(describe(StationKind, 1), "Dock; Split; X=-5; Y=0; Z=3");
    EXPECT_EQ(describe(ShipKind, 1), "Caiman - TS; Split; X=0; Y=0; Z=4");
    EXPECT_EQ(describe(ShipKind, 2), "Hauler; Pirates; X=0; Y=0; Z=5");
    EXPECT_EQ(ItemDescription(state, 0, sector, texts, captions), "");
}

TEST(SectorView, CaptionCarriesTheCellNameAndMusicTrack) {
    TextDescriptions texts;
    texts.SetCellName(CellIndex(4, 2), "Ore Belt");
    SectorRecord sector = Sector();
    sector.X = 4;
    sector.Y = 2;
    sector.MusicTrack = 23;
    EXPECT_EQ(SectorCaption(sector, texts), "Ore Belt [23]");
}
