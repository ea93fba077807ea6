#include "view/SectorSelection.h"
#include "view/SectorViewport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace orrelis;

namespace {

// The visible area of the editor's scroll box, scrolled to the centre.
constexpr SectorViewport Centred{SectorCentreScrollX, SectorCentreScrollY, 680, 480};

// The world offset from the origin of a picture pixel at a scale, unrounded and unclamped.
long long WorldAt(int pixel, std::int32_t scale) {
    return (long long)(pixel - SectorPictureCentre) * scale;
}

bool AtEdge(int scroll, int side) {
    return scroll == 0 || scroll == MaxSectorScroll(side);
}

std::unique_ptr<SectorViewState> ViewOf(const SectorRecord& sector, std::int32_t gateDistance, std::uint8_t level) {
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, sector, gateDistance);
    view->ScaleLevel = level;
    SetScaleLevel(*view, 0);
    return view;
}

// Every item of the list lies inside the viewport, its icon's margin too.
bool AllInView(const SectorViewState& view, const SectorPlacement& p, const SectorViewport& viewport) {
    for (std::uint16_t k = 1; k <= view.List.ViewCount; ++k) {
        const ScreenPoint s = WorldToScreen(view, view.List.at(k));
        if (s.Column - ObjectViewMargin < p.ScrollX || s.Column + ObjectViewMargin >= p.ScrollX + viewport.Width ||
            s.Row - ObjectViewMargin < p.ScrollY || s.Row + ObjectViewMargin >= p.ScrollY + viewport.Height)
            return false;
    }
    return true;
}

} // namespace

// At every scale, one step closer or farther keeps the world point under the mouse there (to the nearest
// pixel of the new scale), unless the picture's edge stops the scroll box; the first and last level do
// not step beyond themselves.
TEST(SectorViewport, ZoomAboutTheMouseAtEveryScale) {
    const ScreenPoint mice[] = {{550, 550}, {590, 520}, {300, 700}, {880, 780}, {215, 315}};
    for (int level = MinScaleLevel; level <= MaxScaleLevel; ++level)
        for (int step : {-1, +1})
            for (ScreenPoint mouse : mice) {
                const SectorPlacement p = ZoomAboutPoint(std::uint8_t(level), step, mouse, Centred);
                const int expectedLevel = std::clamp(level + step, int(MinScaleLevel), int(MaxScaleLevel));
                ASSERT_EQ(p.ScaleLevel, expectedLevel) << level;
                ASSERT_GE(p.ScrollX, 0);
                ASSERT_LE(p.ScrollX, MaxSectorScroll(Centred.Width));
                ASSERT_GE(p.ScrollY, 0);
                ASSERT_LE(p.ScrollY, MaxSectorScroll(Centred.Height));
                if (expectedLevel == level) {
                    EXPECT_EQ(p.ScrollX, Centred.ScrollX) << level;
                    EXPECT_EQ(p.ScrollY, Centred.ScrollY) << level;
                    continue;
                }
                const std::int32_t before = ScaleOfLevel(std::uint8_t(level)), after = ScaleOfLevel(p.ScaleLevel);
                // The mouse stays over the same place of the viewport.
                const int column = mouse.Column - Centred.ScrollX + p.ScrollX;
                const int row = mouse.Row - Centred.ScrollY + p.ScrollY;
                const long long h = WorldAt(mouse.Column, before), v = WorldAt(mouse.Row, before);
                if (!AtEdge(p.ScrollX, Centred.Width))
                    EXPECT_LE(std::llabs(WorldAt(column, after) - h), after / 2)
                        << "level " << level << " step " << step << " column " << mouse.Column;
                if (!AtEdge(p.ScrollY, Centred.Height))
                    EXPECT_LE(std::llabs(WorldAt(row, after) - v), after / 2)
                        << "level " << level << " step " << step << " row " << mouse.Row;
            }
    // The centre stays the centre; a point far right runs into the picture's edge (330 pixels from the
    // centre become 660, past the last scroll position 420), 230 below it become 460 as they should.
    EXPECT_EQ(ZoomAboutPoint(10, -1, {550, 550}, Centred), (SectorPlacement{9, 210, 310}));
    EXPECT_EQ(ZoomAboutPoint(10, -1, {880, 780}, Centred), (SectorPlacement{9, 420, 540}));
    // Where the scroll allows, the point stays exactly: from 36 to 30 thousand units a pixel, 50 pixels
    // right of the centre become 60.
    EXPECT_EQ(ZoomAboutPoint(6, -1, {600, 550}, Centred), (SectorPlacement{5, 220, 310}));
}

TEST(SectorViewport, ShowAllTakesTheClosestScaleThatFitsEveryObjectAndGate) {
    SectorRecord sector = NewSectorRecord();
    // Nothing to show: as the editor opens.
    EXPECT_EQ(ShowAllPlacement(*ViewOf(sector, 0, 3), Centred), (SectorPlacement{DefaultScaleLevel, 210, 310}));

    // A station 13 million units left, gates 20 million up and right: 33 million across, 687 pixels at
    // level 7 (too many for 680 with the icons' margins), 459 at level 8.
    sector.GateUp = sector.GateRight = true;
    StationRecord station;
    station.X = -13000000;
    sector.Stations.Append(station);
    const auto view = ViewOf(sector, 20000000, DefaultScaleLevel);
    const SectorPlacement all = ShowAllPlacement(*view, Centred);
    EXPECT_EQ(all.ScaleLevel, 8);
    const auto shown = ViewOf(sector, 20000000, all.ScaleLevel);
    EXPECT_TRUE(AllInView(*shown, all, Centred));
    EXPECT_FALSE(AllInView(*ViewOf(sector, 20000000, 7), ShowAllPlacement(*ViewOf(sector, 20000000, 7), Centred),
                           Centred));

    // Objects near each other close up: the closest scale, centred on them.
    SectorRecord near = NewSectorRecord();
    for (int k = 0; k < 3; ++k) {
        SunRecord sun;
        sun.X = 1000000 + k * 100000, sun.Y = -500000;
        near.Suns.Append(sun);
    }
    const auto nearView = ViewOf(near, 0, DefaultScaleLevel);
    const SectorPlacement close = ShowAllPlacement(*nearView, Centred);
    EXPECT_EQ(close.ScaleLevel, MinScaleLevel);
    EXPECT_TRUE(AllInView(*ViewOf(near, 0, MinScaleLevel), close, Centred));

    // At the ends of the coordinate range only the farthest level holds them.
    SectorRecord far = NewSectorRecord();
    for (std::int32_t x : {-CoordinateLimit, CoordinateLimit}) {
        ShipRecord ship;
        ship.X = x, ship.Y = x / 2;
        far.Ships.Append(ship);
    }
    EXPECT_EQ(ShowAllPlacement(*ViewOf(far, 0, DefaultScaleLevel), Centred).ScaleLevel, MaxScaleLevel);
}

TEST(SectorViewport, BringIntoViewScrollsOnlyWhenItMustAndZoomsOutBeyondThePicture) {
    SectorRecord sector = NewSectorRecord();
    for (std::int32_t x : {100000, -13000000, 25000000}) {
        StationRecord station;
        station.X = x;
        sector.Stations.Append(station);
    }
    const auto view = ViewOf(sector, 0, DefaultScaleLevel);
    // Station 1 is in view: nothing moves.
    EXPECT_EQ(BringIntoView(*view, {FindViewItem(*view, StationKind, 1)}, Centred),
              (SectorPlacement{DefaultScaleLevel, 210, 310}));
    // Station 2 lies at column 189, left of the view: the least scroll shows it with its icon.
    EXPECT_EQ(BringIntoView(*view, {FindViewItem(*view, StationKind, 2)}, Centred),
              (SectorPlacement{DefaultScaleLevel, 179, 310}));
    // Station 3 lies beyond the picture at 36 000 a pixel (column 1244), inside it at 48 000 (1070).
    const SectorPlacement third = BringIntoView(*view, {FindViewItem(*view, StationKind, 3)}, Centred);
    EXPECT_EQ(third, (SectorPlacement{7, 1070 + ObjectViewMargin - Centred.Width + 1, 310}));
    // Nothing to show changes nothing.
    EXPECT_EQ(BringIntoView(*view, {}, Centred), (SectorPlacement{DefaultScaleLevel, 210, 310}));
}

TEST(SectorViewport, TheViewItemOfAnObjectIsWhatDrawsIt) {
    SectorRecord sector = NewSectorRecord();
    sector.Suns.Append({});
    sector.Stations.Append({});
    sector.Stations.Append({});
    auto ship = [&](std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation) {
        ShipRecord s;
        s.OwnerKind = ownerKind, s.Owner = owner, s.Relation = relation;
        sector.Ships.Append(s);
    };
    ship(FreeShip, 0, InSpaceList);         // 1
    ship(CarriedByShip, 1, OnBoardList);    // 2: on board ship 1
    ship(DockedAtStation, 2, OnBoardList);  // 3: docked at station 2
    ship(CarriedByShip, 3, OnBoardList);    // 4: on board ship 3, which is docked
    ship(CarriedByShip, 1, InSpaceList);    // 5: beside its owner, drawn itself
    ship(CarriedByShip, 40, OnBoardList);   // 6: an owner that is not there
    WareRecord ware;
    ware.Owner = 2;
    sector.Wares.Append(ware);
    const struct {
        ObjectKind Kind;
        std::uint16_t Number;
        ItemRef Item;
    } cases[] = {
        {ObjectKind::Sun, 1, {SunKind, 1}},       {ObjectKind::Sun, 2, {}},
        {ObjectKind::Station, 2, {StationKind, 2}}, {ObjectKind::Ware, 1, {StationKind, 2}},
        {ObjectKind::Ship, 1, {ShipKind, 1}},     {ObjectKind::Ship, 2, {ShipKind, 1}},
        {ObjectKind::Ship, 3, {StationKind, 2}},  {ObjectKind::Ship, 4, {StationKind, 2}},
        {ObjectKind::Ship, 5, {ShipKind, 5}},     {ObjectKind::Ship, 6, {}},
        {ObjectKind::Planet, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewItemOfObject(sector, c.Kind, c.Number), c.Item) << int(c.Kind) << " " << c.Number;
}

// "Отцентрировать" in a scroll box of any size: the first size keeps its scroll position, a box that grew
// or shrank moves it by half of that, and a box as large as the picture stops at its edge.
TEST(SectorViewport, CentredPlacementFollowsTheScrollBoxsGrowth) {
    const struct {
        int Width, Height, GrownWidth, GrownHeight, ScrollX, ScrollY;
    } cases[] = {{680, 480, 0, 0, SectorCentreScrollX, SectorCentreScrollY},
                 {684, 484, 0, 0, SectorCentreScrollX, SectorCentreScrollY}, // a style's other scroll bars
                 {1000, 800, 320, 320, 50, 150},
                 {1001, 801, 321, 321, 50, 150},
                 {379, 179, -301, -301, 361, 461},
                 {SectorPictureSize, SectorPictureSize, 420, 620, 0, 0},
                 {1600, 1300, 920, 820, 0, 0}};
    for (const auto& c : cases) {
        const SectorPlacement placement =
            CentredPlacement(4, {0, 0, c.Width, c.Height}, c.GrownWidth, c.GrownHeight);
        EXPECT_EQ(placement, (SectorPlacement{4, c.ScrollX, c.ScrollY})) << c.Width << "x" << c.Height;
    }
}
