#include "view/SectorIcons.h"

#include "view/SectorSelection.h"

namespace orrelis {

namespace {

// Draws with coordinates relative to an icon's screen point, in the window-system rule of the canvas.
struct IconPen {
    Canvas& canvas;
    int x, y;

    void Poly(std::initializer_list<Point> relative, Rgb colour) const {
        Point points[24];
        std::size_t n = 0;
        for (const Point& p : relative)
            if (n < std::size(points))
                points[n++] = Point{x + p.X, y + p.Y};
        canvas.Polyline(points, n, colour);
    }
    void Line(int x1, int y1, int x2, int y2, Rgb colour) const { Poly({{x1, y1}, {x2, y2}}, colour); }
    void Rect(int l, int t, int r, int b, Rgb colour) const {
        canvas.FillRect(x + l, y + t, x + r, y + b, colour);
    }
    void Ellipse(int l, int t, int r, int b, Rgb colour) const {
        canvas.FillEllipse(x + l, y + t, x + r, y + b, colour);
    }
    void EllipseOutline(int l, int t, int r, int b, Rgb colour) const {
        canvas.EllipseOutline(x + l, y + t, x + r, y + b, colour);
    }
};

void PaintGate(const IconPen& pen, std::uint16_t gateNumber) {
    const Rgb w = GateBracketColour;
    pen.Line(-2, -6, -6, -6, w);
    pen.Line(2, -6, 6, -6, w);
    pen.Line(-6, -2, -6, -6, w);
    pen.Line(6, -2, 6, -6, w);
    pen.Line(-2, 6, -6, 6, w);
    pen.Line(2, 6, 6, 6, w);
    pen.Line(-6, 2, -6, 6, w);
    pen.Line(6, 2, 6, 6, w);
    pen.Rect(-4, -4, 5, 5, SectorBackground);
    const Rgb c = GateLetterColour;
    switch (gateNumber) {
    case GateNumberUp:
        pen.Poly({{-3, 3}, {-3, -3}, {3, 3}, {3, -4}}, c);
        break;
    case GateNumberDown:
        pen.Poly({{3, -3}, {-2, -3}, {-3, -2}, {-3, 0}, {3, 0}, {3, 2}, {2, 3}, {-4, 3}}, c);
        break;
    case GateNumberLeft:
        pen.Poly({{-4, -3}, {-3, 2}, {-2, 3}, {0, 0}, {2, 3}, {3, 2}, {4, -4}}, c);
        break;
    case GateNumberRight:
        pen.Poly({{3, -3}, {-3, -3}, {-3, 3}, {4, 3}}, c);
        pen.Line(-3, 0, 3, 0, c);
        break;
    default:
        break;
    }
}

void PaintSun(const IconPen& pen) {
    pen.Line(-7, 0, 8, 0, SunColour);
    pen.Line(0, -7, 0, 8, SunColour);
    pen.Line(-5, -5, 6, 6, SunColour);
    pen.Line(5, -5, -6, 6, SunColour);
    pen.Ellipse(-5, -5, 6, 6, SectorBackground);
    pen.Ellipse(-3, -3, 4, 4, SunColour);
}

void PaintPlanet(const IconPen& pen) {
    pen.Ellipse(-7, -6, 7, 8, SectorBackground);
    pen.Ellipse(-5, -5, 6, 6, PlanetShade1);
    pen.Ellipse(-4, -5, 6, 5, PlanetShade2);
    pen.Ellipse(-2, -4, 5, 3, PlanetShade3);
}

void PaintAsteroid(const IconPen& pen) {
    pen.Rect(-4, -4, 5, 5, SectorBackground);
    pen.Rect(-3, -3, 4, 4, AsteroidColour);
    pen.Rect(-1, -1, 2, 2, SectorBackground);
    pen.Line(-3, 0, 5, 0, SectorBackground);
}

struct StationPalette {
    Rgb c[6]; // c[1]..c[5]
};

StationPalette StationPaletteOf(std::uint8_t race) {
    StationPalette p;
    for (int k = 1; k <= 5; ++k)
        p.c[k] = race == 6 || race == 7 ? HostileStationColour : StationColours[k - 1];
    return p;
}

// The frame of a station built by call 5, with its centre mark by the units digit.
void PaintFrameStation(const IconPen& pen, const StationPalette& p, int units) {
    pen.Poly({{-1, -5}, {-4, -5}, {-4, -4}, {-5, -4}, {-5, 0}}, p.c[1]);
    pen.Poly({{-1, 5}, {-4, 5}, {-4, 4}, {-5, 4}, {-5, 0}}, p.c[1]);
    pen.Poly({{1, -5}, {4, -5}, {4, -4}, {5, -4}, {5, 0}}, p.c[1]);
    pen.Poly({{1, 5}, {4, 5}, {4, 4}, {5, 4}, {5, 0}}, p.c[1]);
    switch (units) {
    case 4: {
        const Rgb g = StationMark4Colour;
        pen.Line(-3, -2, -3, 3, g);
        pen.Line(-2, -3, 3, -3, g);
        pen.Line(-2, 3, 3, 3, g);
        pen.Line(3, -2, 3, -1, g);
        pen.Poly({{3, 2}, {3, 1}, {0, 1}}, g);
        break;
    }
    case 6:
        pen.EllipseOutline(-3, -3, 4, 4, p.c[3]);
        break;
    case 8:
        pen.Ellipse(-3, -3, 4, 4, p.c[3]);
        break;
    case 9:
        pen.Line(-3, -2, -3, 3, p.c[3]);
        pen.Line(-2, -3, 3, -3, p.c[3]);
        pen.Line(3, -2, 3, 3, p.c[3]);
        pen.Line(-2, 3, 3, 3, p.c[3]);
        break;
    default:
        break;
    }
}

void PaintSizeMark(const IconPen& pen, const StationPalette& p, int size) {
    const Rgb c4 = p.c[4], c5 = p.c[5];
    switch (size) {
    case 0:
        pen.Line(-3, -5, 4, -5, c4);
        pen.Line(0, -5, 0, -7, c4);
        break;
    case 1:
        pen.Line(-3, -5, -1, -5, c4);
        pen.Line(3, -5, 1, -5, c4);
        pen.Line(0, -5, 0, -7, c5);
        break;
    case 2:
        pen.Line(-3, -5, -2, -5, c4);
        pen.Line(3, -5, 2, -5, c4);
        pen.Line(-1, -5, -1, -7, c5);
        pen.Line(1, -5, 1, -7, c5);
        break;
    case 3:
        pen.Line(-2, -5, -2, -7, c5);
        pen.Line(0, -5, 0, -7, c5);
        pen.Line(2, -5, 2, -7, c5);
        break;
    case 4:
        pen.Line(-2, -6, 1, -6, c5);
        pen.Line(-2, -5, 1, -5, c5);
        pen.Line(2, -5, 2, -7, c5);
        break;
    case 5:
        pen.Line(-2, -6, 3, -6, c5);
        pen.Line(-2, -5, 3, -5, c5);
        break;
    default:
        break;
    }
}

// The letter of a station built by call 6, chosen by the digits of its type; the size mark to draw
// above it, or -1 for a type that draws the cup only.
int PaintCupLetter(const IconPen& pen, Rgb c, int tens, int units) {
    if (tens == 0) {
        switch (units) {
        case 1:
            pen.Poly({{2, 3}, {-2, 3}, {-2, -3}, {3, -3}}, c);
            pen.Line(-1, 0, 2, 0, c);
            return 0;
        case 2:
        case 3:
            pen.Poly({{-3, 3}, {-3, -3}, {0, 0}, {3, -3}, {3, 4}}, c);
            return units - 1;
        case 4:
            pen.Poly({{-3, -3}, {-3, 3}, {0, 3}}, c);
            pen.Poly({{3, -3}, {3, 3}, {0, 3}}, c);
            pen.Line(0, 2, 0, -2, c);
            return 0;
        case 5:
            pen.Poly({{2, -2}, {1, -3}, {-1, -3}, {-2, -2}, {-2, 2}, {-1, 3}, {1, 3}, {3, 1}}, c);
            return 0;
        case 6:
            pen.Line(-2, -3, 3, -3, c);
            pen.Line(0, 3, 0, -3, c);
            return 0;
        case 7:
            pen.Poly({{-2, 3}, {-2, -3}, {2, -3}}, c);
            pen.Line(2, -2, 2, 1, c);
            pen.Line(1, 1, -2, 1, c);
            return 0;
        case 8:
            pen.Line(-2, -3, -2, 3, c);
            pen.Line(2, -3, 2, 3, c);
            pen.Line(-1, 3, 2, 3, c);
            return 0;
        default:
            return -1;
        }
    }
    if (tens >= 1 && tens <= 5) {
        if (units >= 4 && units <= 6) {
            pen.Poly({{-2, 3}, {-2, -3}, {2, -3}}, c);
            pen.Line(2, 3, 2, -3, c);
            return units - 3;
        }
        if (units >= 7 && units <= 9) {
            pen.Poly({{-2, 3}, {-2, -3}, {3, -3}}, c);
            pen.Line(-1, 0, 2, 0, c);
            return units - 6;
        }
        return -1;
    }
    if (tens == 6) {
        pen.Poly({{-2, -3}, {-2, 3}, {3, 3}}, c);
        return units <= 3 ? 1 : units <= 6 ? 2 : 3;
    }
    if (tens == 7) {
        pen.Line(2, -3, -2, -3, c);
        pen.Poly({{-2, -2}, {-2, 0}, {2, 0}, {2, 3}}, c);
        pen.Line(-2, 3, 2, 3, c);
        return units;
    }
    if (tens == 8) {
        pen.Poly({{-2, 3}, {-2, -3}, {2, -3}}, c);
        pen.Line(2, -2, 2, 0, c);
        pen.Line(1, 0, -2, 0, c);
        pen.Line(2, 3, -1, 0, c);
        return units;
    }
    if (tens >= 11 && tens <= 16) {
        pen.Poly({{-3, -3}, {-3, 0}, {3, 0}, {3, -4}}, c);
        pen.Line(0, 3, 0, 0, c);
        pen.Line(0, -3, 0, -2, c);
        pen.Line(-3, 3, -3, 2, c);
        pen.Line(3, 3, 3, 2, c);
        return 0;
    }
    if (tens == 18 || tens == 19) {
        switch (units) {
        case 1:
            pen.Poly({{1, 3}, {-2, 3}, {-2, -3}, {2, -3}}, c);
            pen.Line(2, -2, 2, 0, c);
            pen.Line(2, 2, 2, 0, c);
            pen.Line(1, 0, -2, 0, c);
            return 0;
        case 2:
            pen.Line(-2, -2, -2, 3, c);
            pen.Line(2, -2, 2, 3, c);
            pen.Line(-1, -3, 2, -3, c);
            pen.Line(-1, 3, 2, 3, c);
            return 0;
        case 3:
            pen.Poly({{1, 3}, {-2, 3}, {-2, -3}, {2, -3}}, c);
            pen.Line(2, 2, 2, -3, c);
            return 0;
        case 9:
            pen.Line(-2, -3, 3, -3, c);
            pen.Line(-2, 3, 3, 3, c);
            pen.Line(0, 2, 0, -3, c);
            return 0;
        default:
            return -1;
        }
    }
    return -1;
}

void PaintStation(const IconPen& pen, const StationRecord* station) {
    pen.Rect(-6, -6, 7, 7, SectorBackground);
    if (!station)
        return;
    const StationPalette p = StationPaletteOf(station->Race);
    // A type below 200 gives negative digits (truncating division), which match no mark or letter.
    const int t = int(station->StationType) - 200;
    const int tens = t / 10, units = t % 10;
    if (station->CallKind == 5) {
        PaintFrameStation(pen, p, units);
    } else if (station->CallKind == 6) {
        pen.Line(-5, -3, -5, 4, p.c[2]);
        pen.Line(5, -3, 5, 4, p.c[2]);
        pen.Line(-3, 5, 4, 5, p.c[2]);
        const int size = PaintCupLetter(pen, p.c[3], tens, units);
        if (size >= 0)
            PaintSizeMark(pen, p, size);
    }
}

void PaintShip(const IconPen& pen, const ShipRecord* ship) {
    if (!ship)
        return;
    const Rgb c = ship->ShownRace == 6 || ship->ShownRace == 7 ? HostileShipColour : ShipColour;
    const Rgb bg = SectorBackground;
    switch (ship->ShipType) {
    case ShipTL:
        pen.Rect(-4, -2, 5, 4, c);
        pen.Line(-2, 0, 3, 0, bg);
        pen.Line(-2, 1, 3, 1, bg);
        break;
    case ShipTS:
        pen.Line(-3, 0, 4, 0, c);
        pen.Poly({{-4, 1}, {-4, -1}, {4, -1}, {4, 1}, {-4, 1}}, bg);
        break;
    case ShipM0:
    case ShipM1:
    case ShipM2: {
        pen.Line(-4, 3, -4, -1, c);
        pen.Line(-3, 3, -3, -5, c);
        pen.Line(3, 3, 3, -5, c);
        pen.Line(4, 3, 4, -1, c);
        pen.Line(-2, 3, 3, 3, c);
        pen.Line(-2, 4, 3, 4, c);
        pen.Rect(-2, -4, 3, 3, bg);
        int a = 2;
        if (ship->ShipType == ShipM0) {
            const Rgb m = ShipMarkM0;
            pen.Line(-1, -4, -1, -2, m);
            pen.Line(-1, 0, -1, 2, m);
            pen.Line(0, -3, 0, 1, m);
            pen.Line(1, 0, 1, 2, m);
            pen.Line(1, -4, 1, -2, m);
        } else if (ship->ShipType == ShipM1) {
            const Rgb m = ShipMarkM1;
            pen.Line(-1, 1, 2, 1, m);
            pen.Line(-1, -1, 2, -1, m);
            pen.Line(-1, -3, 2, -3, m);
            pen.Line(-1, -5, 2, -5, m);
            pen.Line(0, 2, 0, -6, bg);
        } else {
            const Rgb m = ShipMarkM2;
            pen.Line(0, -3, 0, -6, m);
            pen.Poly({{-1, -2}, {-1, -1}, {1, -1}, {1, -3}}, m);
            pen.Line(-1, 1, 2, 1, m);
            a = 1;
        }
        pen.Poly({{-3, 4},
                  {-5, 4},
                  {-5, -1},
                  {-4, -1},
                  {-4, -5},
                  {-a, -5},
                  {-a, -6},
                  {a, -6},
                  {a, -5},
                  {4, -5},
                  {4, -1},
                  {5, -1},
                  {5, 4},
                  {3, 4},
                  {3, 5},
                  {-4, 5}},
                 bg);
        break;
    }
    case ShipM3:
        pen.Line(0, -4, 0, 4, c);
        pen.Line(-3, 2, 4, 2, c);
        pen.Line(-2, 1, 3, 1, c);
        pen.Line(-1, 0, 2, 0, c);
        pen.Line(-1, -1, 2, -1, c);
        pen.Poly({{-1, 3},  {-4, 3},  {-4, 1}, {-3, 1}, {-3, 0}, {-2, 0}, {-2, -2},
                  {-1, -2}, {-1, -5}, {1, -5}, {1, -2}, {2, -2}, {2, 0},  {3, 0},
                  {3, 1},   {4, 1},   {4, 3},  {1, 3},  {1, 4},  {-2, 4}},
                 bg);
        break;
    case ShipM4:
        pen.Line(0, -3, 0, 3, c);
        pen.Line(-3, 1, 4, 1, c);
        pen.Line(-2, 0, 3, 0, c);
        pen.Poly({{-1, 2},
                  {-4, 2},
                  {-4, 0},
                  {-3, 0},
                  {-3, -1},
                  {-1, -1},
                  {-1, -4},
                  {1, -4},
                  {1, -1},
                  {3, -1},
                  {3, 0},
                  {4, 0},
                  {4, 2},
                  {1, 2},
                  {1, 3},
                  {-2, 3}},
                 bg);
        break;
    case ShipM5:
        pen.Line(0, -2, 0, 3, c);
        pen.Line(-2, 1, 3, 1, c);
        pen.Line(-1, 0, 2, 0, c);
        pen.Poly({{-1, 2},
                  {-3, 2},
                  {-3, 0},
                  {-2, 0},
                  {-2, -1},
                  {-1, -1},
                  {-1, -3},
                  {1, -3},
                  {1, -1},
                  {2, -1},
                  {2, 0},
                  {3, 0},
                  {3, 2},
                  {1, 2},
                  {1, 3},
                  {-2, 3}},
                 bg);
        break;
    default:
        break;
    }
}

} // namespace

void PaintIcon(Canvas& canvas, const ViewItem& item, const SectorRecord& sector, int x, int y) {
    // Icons reach 8 pixels from their point; one wholly outside the picture costs nothing.
    if (x < -16 || y < -16 || x > canvas.Width() + 16 || y > canvas.Height() + 16)
        return;
    const IconPen pen{canvas, x, y};
    switch (item.Kind) {
    case GateKind:
        PaintGate(pen, item.Number);
        break;
    case SunKind:
        PaintSun(pen);
        break;
    case PlanetKind:
        PaintPlanet(pen);
        break;
    case AsteroidKind:
        PaintAsteroid(pen);
        break;
    case StationKind:
        PaintStation(pen, sector.Stations.Contains(item.Number) ? &sector.Stations.at(item.Number) : nullptr);
        break;
    case ShipKind:
        PaintShip(pen, sector.Ships.Contains(item.Number) ? &sector.Ships.at(item.Number) : nullptr);
        break;
    default:
        break;
    }
}

void RedrawSector(Canvas& canvas, const SectorViewState& state, const SectorRecord& sector) {
    if (canvas.Width() != SectorPictureSize || canvas.Height() != SectorPictureSize)
        canvas = Canvas(SectorPictureSize, SectorPictureSize);
    canvas.Texts.clear();
    canvas.FillRect(0, 0, SectorPictureSize, SectorPictureSize, SectorBackground);
    for (int i = 0; i <= SectorPictureSize / SectorGridStep; ++i) {
        canvas.Polyline({{0, SectorGridStep * i}, {SectorPictureSize, SectorGridStep * i}}, SectorGridColour);
        canvas.Polyline({{SectorGridStep * i, 0}, {SectorGridStep * i, SectorPictureSize}}, SectorGridColour);
    }
    canvas.Polyline({{0, SectorPictureCentre}, {SectorPictureSize, SectorPictureCentre}}, SectorAxisColour);
    canvas.Polyline({{SectorPictureCentre, 0}, {SectorPictureCentre, SectorPictureSize}}, SectorAxisColour);
    for (std::size_t k = 1; k <= state.List.ViewCount; ++k) {
        const ViewItem& item = state.List.at(k);
        const ScreenPoint p = WorldToScreen(state, item);
        PaintIcon(canvas, item, sector, p.Column, p.Row);
    }
    for (std::size_t k = 1; k <= state.List.ViewCount; ++k) {
        if (!IsSelected(state, std::uint16_t(k)))
            continue;
        const ScreenPoint p = WorldToScreen(state, state.List.at(k));
        const int x = p.Column, y = p.Row;
        canvas.Polyline({{x - 8, y - 8}, {x + 8, y - 8}, {x + 8, y + 8}, {x - 8, y + 8}, {x - 8, y - 8}},
                        SelectionMarkerColour);
    }
    PaintSelectionFrame(canvas, state.Frame);
}

} // namespace orrelis
