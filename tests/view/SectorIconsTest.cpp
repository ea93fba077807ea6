#include "view/SectorIcons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orrelis;

namespace {

constexpr int Cx = 10, Cy = 10; // the icon's screen point on a 21 x 21 test picture

struct Expected {
    int dx, dy;
    Rgb colour;
};

struct IconCase {
    std::string name;
    ViewItem item;
    StationRecord station; // used when item.Kind is StationKind
    ShipRecord ship;       // used when item.Kind is ShipKind
    std::vector<Expected> pixels;
};

StationRecord Station(std::uint8_t callKind, std::uint16_t type, std::uint8_t race) {
    StationRecord s;
    s.CallKind = callKind;
    s.StationType = type;
    s.Race = race;
    return s;
}

ShipRecord Ship(std::uint8_t type, std::uint8_t shownRace) {
    ShipRecord s;
    s.ShipType = type;
    s.ShownRace = shownRace;
    return s;
}

Canvas PaintCase(const IconCase& c) {
    SectorRecord sector = NewSectorRecord();
    sector.Stations.Append(c.station);
    sector.Ships.Append(c.ship);
    Canvas canvas(21, 21, Rgb{1, 1, 1});
    PaintIcon(canvas, c.item, sector, Cx, Cy);
    return canvas;
}

const Rgb Bg = SectorBackground;
const Rgb C1 = StationColours[0], C2 = StationColours[1], C3 = StationColours[2], C4 = StationColours[3],
          C5 = StationColours[4];
const Rgb Red = HostileStationColour;
const Rgb Untouched{1, 1, 1};

} // namespace

// A table of icons with the pixels that tell them apart: painted ends, unpainted last points,
// cut-outs in the background colour, the colours chosen by race and type.
TEST(SectorIcons, PixelsOfEachIcon) {
    const ViewItem station{0, 0, 0, StationKind, 1, 6};
    const ViewItem ship{0, 0, 0, ShipKind, 1, 6};
    const std::vector<IconCase> cases = {
        {"gate N",
         {0, 0, 0, GateKind, GateNumberUp, 6},
         {},
         {},
         {{-2, -6, GateBracketColour},
          {-5, -6, GateBracketColour},
          {-6, -6, Untouched},
          {-6, -5, GateBracketColour},
          {-6, -2, GateBracketColour},
          {-6, -1, Untouched},
          {-4, -4, Bg},
          {4, 4, Bg},
          {5, 5, Untouched},
          {-3, 3, GateLetterColour},
          {3, -3, GateLetterColour},
          {3, -4, Bg}}},
        {"gate E with its bar",
         {0, 0, 0, GateKind, GateNumberRight, 6},
         {},
         {},
         {{-3, 0, GateLetterColour},
          {2, 0, GateLetterColour},
          {3, 0, Bg},
          {3, 3, GateLetterColour},
          {4, 3, Bg},
          {5, 3, Untouched}}},
        {"sun",
         {0, 0, 0, SunKind, 1, 8},
         {},
         {},
         {{-7, 0, SunColour},
          {7, 0, SunColour},
          {8, 0, Untouched},
          {0, 0, SunColour},
          {-5, 0, Bg},
          {-6, -6, Untouched},
          {-6, 0, SunColour},
          {0, 7, SunColour}}},
        {"planet",
         {0, 0, 0, PlanetKind, 1, 7},
         {},
         {},
         {{-7, 1, Bg},
          {-5, 0, PlanetShade1},
          {0, 5, PlanetShade1},
          {0, 4, PlanetShade2},
          {-4, 0, PlanetShade2},
          {0, 0, PlanetShade3},
          {7, 0, Untouched}}},
        {"asteroid",
         {0, 0, 0, AsteroidKind, 1, 4},
         {},
         {},
         {{-4, -4, Bg},
          {-3, -3, AsteroidColour},
          {3, 3, AsteroidColour},
          {0, 0, Bg},
          {-3, 0, Bg},
          {3, 0, Bg},
          {0, 1, Bg},
          {0, 2, AsteroidColour},
          {4, 4, Bg},
          {5, 5, Untouched}}},
        {"station call 5 type 204 of race 7: red frame, G mark in its own colour",
         station,
         Station(5, 204, 7),
         {},
         {{-6, -6, Bg},
          {6, 6, Bg},
          {7, 7, Untouched},
          {-1, -5, Red},
          {-4, -5, Red},
          {-5, -4, Red},
          {-5, -1, Red},
          {-5, 0, Bg},
          {0, -5, Bg},
          {-3, -2, StationMark4Colour},
          {2, -3, StationMark4Colour},
          {3, -3, Bg},
          {1, 1, StationMark4Colour},
          {0, 1, Bg}}},
        {"station call 5 type 206: ring",
         station,
         Station(5, 206, 1),
         {},
         {{-1, -5, C1}, {0, -3, C3}, {0, 0, Bg}, {-3, 0, C3}}},
        {"station call 5 type 208: disc",
         station,
         Station(5, 208, 1),
         {},
         {{0, 0, C3}, {-3, 0, C3}, {4, 0, Bg}}},
        {"station call 5 type 207: frame only",
         station,
         Station(5, 207, 1),
         {},
         {{0, 0, Bg}, {-3, 0, Bg}, {4, 5, C1}}},
        {"station call 6 type 290: cup only",
         station,
         Station(6, 290, 1),
         {},
         {{-5, -3, C2},
          {-5, 3, C2},
          {-5, 4, Bg},
          {-3, 5, C2},
          {3, 5, C2},
          {4, 5, Bg},
          {-2, 3, Bg},
          {0, -5, Bg},
          {0, 0, Bg}}},
        {"station call 6 type 256: letter of tens 1..5, size mark 3",
         station,
         Station(6, 256, 1),
         {},
         {{-2, 3, C3},
          {-2, -3, C3},
          {1, -3, C3},
          {2, 3, C3},
          {2, -3, Bg},
          {-2, -5, C5},
          {0, -6, C5},
          {2, -6, C5},
          {2, -7, Untouched},
          {-3, -5, Bg}}},
        {"station call 6 type 272: letter of tens 7, size mark 2",
         station,
         Station(6, 272, 1),
         {},
         {{2, -3, C3},
          {-2, -2, C3},
          {2, 2, C3},
          {-3, -5, C4},
          {2, -5, Bg},
          {3, -5, C4},
          {-1, -5, C5},
          {1, -6, C5},
          {0, -5, Bg}}},
        {"station call 6 type 277: no size mark",
         station,
         Station(6, 277, 1),
         {},
         {{2, -3, C3}, {-3, -5, Bg}, {-2, -5, Bg}, {0, -5, Bg}, {0, -6, Bg}, {3, -5, Bg}}},
        {"station call 6 type 201: size mark 0",
         station,
         Station(6, 201, 1),
         {},
         {{-3, -5, C4}, {3, -5, C4}, {4, -5, Bg}, {0, -6, C4}}},
        {"station of race 6: all colours red",
         station,
         Station(6, 256, 6),
         {},
         {{-5, -3, Red}, {-2, 3, Red}, {-2, -5, Red}}},
        {"station below type 200: cup only",
         station,
         Station(6, 195, 1),
         {},
         {{-5, -3, C2}, {-2, 3, Bg}, {0, -5, Bg}}},
        {"station of another call kind: background square only",
         station,
         Station(7, 204, 1),
         {},
         {{-6, -6, Bg}, {-1, -5, Bg}, {-3, -2, Bg}, {7, 7, Untouched}}},
        {"ship TL",
         ship,
         {},
         Ship(ShipTL, 1),
         {{-4, -2, ShipColour},
          {4, 3, ShipColour},
          {5, 3, Untouched},
          {-2, 0, Bg},
          {2, 1, Bg},
          {3, 1, ShipColour}}},
        {"ship TS shown as race 7",
         ship,
         {},
         Ship(ShipTS, 7),
         {{-3, 0, HostileShipColour},
          {3, 0, HostileShipColour},
          {4, 0, Bg},
          {5, 0, Untouched},
          {-4, -1, Bg},
          {4, -1, Bg},
          {-4, 1, Bg}}},
        {"ship M0",
         ship,
         {},
         Ship(ShipM0, 1),
         {{-3, -4, ShipColour},
          {-4, 0, ShipColour},
          {-1, -4, ShipMarkM0},
          {0, -3, ShipMarkM0},
          {0, 1, Bg},
          {-2, 0, Bg},
          {-2, -6, Bg},
          {2, -6, Bg},
          {-5, 4, Bg},
          {-4, 5, Untouched},
          {-2, 4, ShipColour}}},
        {"ship M1",
         ship,
         {},
         Ship(ShipM1, 2),
         {{-1, 1, ShipMarkM1}, {1, -5, ShipMarkM1}, {0, 1, Bg}, {0, -5, Bg}, {0, 2, Bg}, {0, -6, Bg}}},
        {"ship M2",
         ship,
         {},
         Ship(ShipM2, 1),
         {{0, -3, ShipMarkM2},
          {0, -5, ShipMarkM2},
          {-1, -2, ShipMarkM2},
          {1, -2, ShipMarkM2},
          {1, -3, Bg},
          {-1, -6, Bg},
          {-2, -6, Untouched},
          {-2, -5, Bg}}},
        {"ship M3",
         ship,
         {},
         Ship(ShipM3, 1),
         {{0, -4, ShipColour},
          {0, 3, ShipColour},
          {0, 4, Bg},
          {-3, 2, ShipColour},
          {-1, 3, Bg},
          {-2, 4, Untouched}}},
        {"ship M4",
         ship,
         {},
         Ship(ShipM4, 1),
         {{0, -3, ShipColour}, {3, 1, ShipColour}, {0, 3, Bg}, {-2, 3, Untouched}}},
        {"ship M5 shown as race 6",
         ship,
         {},
         Ship(ShipM5, 6),
         {{0, -2, HostileShipColour}, {2, 1, HostileShipColour}, {0, -3, Bg}, {-2, 3, Untouched}}},
        {"ship of class 8: no icon", ship, {}, Ship(8, 1), {{0, 0, Untouched}, {-4, -2, Untouched}}},
    };
    for (const IconCase& c : cases) {
        const Canvas canvas = PaintCase(c);
        for (const Expected& e : c.pixels)
            EXPECT_EQ(canvas.Pixel(Cx + e.dx, Cy + e.dy), e.colour)
                << c.name << " at " << e.dx << "," << e.dy;
    }
}

TEST(SectorIcons, EveryIconStaysWithinEightPixelsOfItsPoint) {
    SectorRecord sector = NewSectorRecord();
    std::vector<ViewItem> items;
    for (std::uint16_t g = 1; g <= 4; ++g)
        items.push_back({0, 0, 0, GateKind, g, 6});
    items.push_back({0, 0, 0, SunKind, 1, 8});
    items.push_back({0, 0, 0, PlanetKind, 1, 7});
    items.push_back({0, 0, 0, AsteroidKind, 1, 4});
    for (int type = 190; type <= 400; ++type)
        for (std::uint8_t call : {5, 6}) {
            if (!sector.Stations.Append(Station(call, std::uint16_t(type), 1)))
                break;
            items.push_back({0, 0, 0, StationKind, sector.Stations.Count, 6});
        }
    for (std::uint8_t t = 0; t <= 9; ++t) {
        sector.Ships.Append(Ship(t, 1));
        items.push_back({0, 0, 0, ShipKind, sector.Ships.Count, 6});
    }
    for (const ViewItem& item : items) {
        Canvas canvas(41, 41, Untouched);
        PaintIcon(canvas, item, sector, 20, 20);
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                if (std::abs(x - 20) > 8 || std::abs(y - 20) > 8)
                    ASSERT_EQ(canvas.Pixel(x, y), Untouched) << item.Kind << "/" << item.Number;
    }
}

TEST(SectorIcons, EmptySectorPaintsBackgroundGridAndAxesOnly) {
    SectorRecord sector = NewSectorRecord();
    SectorViewState state;
    ResetSectorView(state, sector, 0);
    Canvas canvas;
    RedrawSector(canvas, state, sector);
    ASSERT_EQ(canvas.Width(), SectorPictureSize);
    EXPECT_EQ(canvas.Pixel(25, 25), SectorBackground);
    EXPECT_EQ(canvas.Pixel(100, 7), SectorGridColour);
    EXPECT_EQ(canvas.Pixel(7, 1050), SectorGridColour);
    EXPECT_EQ(canvas.Pixel(1099, 0), SectorGridColour);
    EXPECT_EQ(canvas.Pixel(550, 3), SectorAxisColour);
    EXPECT_EQ(canvas.Pixel(1099, 550), SectorAxisColour);
    EXPECT_EQ(canvas.Pixel(1099, 1099), SectorBackground);
    EXPECT_TRUE(canvas.Texts.empty());
}

TEST(SectorIcons, RedrawPlacesIconsAndTheSelectionMarker) {
    SectorRecord sector = NewSectorRecord();
    AsteroidRecord asteroid;
    asteroid.X = 36000 * 100;
    asteroid.Y = -36000 * 20;
    sector.Asteroids.Append(asteroid);
    SectorViewState state;
    ResetSectorView(state, sector, 0);
    state.SelectedItem = 1;
    Canvas canvas;
    RedrawSector(canvas, state, sector);
    const int x = 650, y = 570;
    EXPECT_EQ(canvas.Pixel(x - 3, y - 3), AsteroidColour);
    for (const Point p : {Point{x - 8, y - 8}, Point{x + 8, y - 8}, Point{x + 8, y + 8}, Point{x - 8, y + 8},
                          Point{x, y - 8}, Point{x + 8, y}})
        EXPECT_EQ(canvas.Pixel(p.X, p.Y), SelectionMarkerColour) << p.X << "," << p.Y;
    EXPECT_EQ(canvas.Pixel(x - 9, y), SectorBackground);
}
