#include "view/GalaxyMap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orrelis {

namespace {

bool HoldsSector(const Universe& universe, int x, int y) {
    return InsideGrid(x, y) && SectorNumberAt(universe, x, y) != 0;
}

void DrawSelectionFrame(Canvas& canvas, int l, int t, int r, int b, Rgb inside) {
    canvas.FillBox(l + 2, t + 2, r - 2, b - 2, SelectionColour);
    canvas.FillBox(l + 6, t + 6, r - 6, b - 6, inside);
}

std::string TwoDigitText(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

Rgb RaceColour(std::uint8_t race) {
    return race >= 1 && race <= 9 ? RacePalette[race] : UnknownRaceColour;
}

CellPoint PointToCell(int x, int y) {
    CellPoint result;
    if (x - MapOrigin < 0 || y - MapOrigin < 0)
        return result;
    result.Found = true;
    result.Column = std::uint8_t(std::min((x - MapOrigin) / MapCellSize, GridColumns - 1));
    result.OffsetX = std::uint8_t((x - MapOrigin) % MapCellSize);
    result.Row = std::uint8_t(std::min((y - MapOrigin) / MapCellSize, GridRows - 1));
    result.OffsetY = std::uint8_t((y - MapOrigin) % MapCellSize);
    return result;
}

void DrawMapFrame(Canvas& canvas) {
    canvas.Texts.clear();
    canvas.FillBox(19, 19, 740, 380, MapWhite);
    for (int c = 0; c < GridColumns; ++c) {
        const auto col = std::uint8_t(c);
        canvas.FillBox(CellLeft(col) + 1, 1, CellRight(col) - 1, 17, HeaderColour);
        canvas.Texts.push_back({CellLeft(col) + 9, 2, TwoDigitText(c), HeaderTextColour, HeaderColour, true,
                                FontKind::MapHeader});
    }
    for (int r = 0; r < GridRows; ++r) {
        const auto row = std::uint8_t(r);
        canvas.FillBox(1, CellTop(row) + 1, 17, CellBottom(row) - 1, HeaderColour);
        canvas.Texts.push_back({5, CellTop(row) + 11, std::to_string(r), HeaderTextColour, HeaderColour, true,
                                FontKind::MapHeader});
    }
}

void DrawEmptyCell(Canvas& canvas, const Universe& universe, GridCell cell, GridCell selected) {
    const int c = cell.X, r = cell.Y;
    const int l = CellLeft(cell.X), rt = CellRight(cell.X), t = CellTop(cell.Y), b = CellBottom(cell.Y);
    canvas.FillBox(l, t, rt, b, MapWhite);
    // The outer outlines of neighbouring sectors run along this cell's edge pixels.
    if (HoldsSector(universe, c, r - 1))
        canvas.Line(l - 1, t, rt + 1, t, BorderColour);
    if (HoldsSector(universe, c, r + 1))
        canvas.Line(l - 1, b, rt + 1, b, BorderColour);
    if (HoldsSector(universe, c + 1, r))
        canvas.Line(rt, t - 1, rt, b + 1, BorderColour);
    if (HoldsSector(universe, c - 1, r))
        canvas.Line(l, t - 1, l, b + 1, BorderColour);
    if (HoldsSector(universe, c - 1, r - 1))
        canvas.SetPixel(l, t, BorderColour);
    if (HoldsSector(universe, c - 1, r + 1))
        canvas.SetPixel(l, b, BorderColour);
    if (HoldsSector(universe, c + 1, r - 1))
        canvas.SetPixel(rt, t, BorderColour);
    if (HoldsSector(universe, c + 1, r + 1))
        canvas.SetPixel(rt, b, BorderColour);
    if (cell == selected)
        DrawSelectionFrame(canvas, l, t, rt, b, MapWhite);
}

void DrawEmptyCell(Canvas& canvas, const Universe& universe, const SectorRecord& cell, GridCell selected) {
    DrawEmptyCell(canvas, universe, GridCell{cell.X, cell.Y}, selected);
}

void DrawSectorCell(Canvas& canvas, const Universe& universe, const SectorRecord& sector, GridCell selected) {
    DrawSectorCell(canvas, universe, sector, selected, RaceColour(SectorRace(sector)));
}

void DrawSectorCell(Canvas& canvas, const Universe& universe, const SectorRecord& sector, GridCell selected,
                    Rgb fill) {
    const int c = sector.X, r = sector.Y;
    const int l = CellLeft(sector.X), rt = CellRight(sector.X), t = CellTop(sector.Y),
              b = CellBottom(sector.Y);
    canvas.FillBox(l, t, rt, b, fill);
    canvas.OutlineBox(l, t, rt, b, BorderColour);
    constexpr int g = MapGateOpening;
    if (sector.GateUp)
        canvas.Line(l + g, t, rt - g, t, fill);
    if (sector.GateDown)
        canvas.Line(l + g, b, rt - g, b, fill);
    if (sector.GateRight)
        canvas.Line(rt, t + g, rt, b - g, fill);
    if (sector.GateLeft)
        canvas.Line(l, t + g, l, b - g, fill);
    // Where no sector adjoins, a second line makes the boundary of a group of sectors two pixels thick.
    if (!HoldsSector(universe, c, r - 1))
        canvas.Line(l - 1, t - 1, rt + 1, t - 1, BorderColour);
    if (!HoldsSector(universe, c, r + 1))
        canvas.Line(l - 1, b + 1, rt + 1, b + 1, BorderColour);
    if (!HoldsSector(universe, c + 1, r))
        canvas.Line(rt + 1, t - 1, rt + 1, b + 1, BorderColour);
    if (!HoldsSector(universe, c - 1, r))
        canvas.Line(l - 1, t - 1, l - 1, b + 1, BorderColour);
    if (GridCell{sector.X, sector.Y} == selected)
        DrawSelectionFrame(canvas, l, t, rt, b, fill);
}

void DrawCell(Canvas& canvas, const Universe& universe, GridCell cell, GridCell selected) {
    if (const SectorRecord* sector = SectorAt(universe, cell.X, cell.Y))
        DrawSectorCell(canvas, universe, *sector, selected);
    else
        DrawEmptyCell(canvas, universe, cell, selected);
}

void DrawAllCells(Canvas& canvas, const Universe& universe, GridCell selected) {
    for (int c = 0; c < GridColumns; ++c)
        for (int r = 0; r < GridRows; ++r)
            DrawCell(canvas, universe, GridCell{std::uint8_t(c), std::uint8_t(r)}, selected);
}

void PaintGalaxyMap(Canvas& canvas, const Universe& universe, GridCell selected) {
    if (canvas.Width() != MapImageWidth || canvas.Height() != MapImageHeight)
        canvas = Canvas(MapImageWidth, MapImageHeight, MapWhite);
    DrawMapFrame(canvas);
    DrawAllCells(canvas, universe, selected);
}

std::optional<GateDirection> GateAtOffset(int ox, int oy) {
    if (ox < 0 || oy < 0)
        return std::nullopt;
    auto distance = [&](int px, int py) {
        const int dx = ox - px, dy = oy - py;
        return std::sqrt(float(dx * dx + dy * dy));
    };
    const bool left = ox <= 18, top = oy <= 18;
    const float d1 = distance(left ? 0 : 36, 18);
    const float d2 = distance(18, top ? 0 : 36);
    if (d2 < d1)
        return top ? GateDirection::Up : GateDirection::Down;
    return left ? GateDirection::Left : GateDirection::Right;
}

bool ToggleGate(SectorTableWriter& writer, GridCell cell, GateDirection direction) {
    int nx = cell.X, ny = cell.Y;
    switch (direction) {
    case GateDirection::Up:
        --ny;
        break;
    case GateDirection::Right:
        ++nx;
        break;
    case GateDirection::Down:
        ++ny;
        break;
    case GateDirection::Left:
        --nx;
        break;
    }
    if (!InsideGrid(cell.X, cell.Y) || !InsideGrid(nx, ny))
        return false;
    const Universe& universe = writer.World();
    const std::size_t own = SectorNumberAt(universe, cell.X, cell.Y);
    const std::size_t other = SectorNumberAt(universe, nx, ny);
    if (own == 0 || other == 0)
        return false;
    // The gate bits (GateBits) of the neighbour's facing gate and of the sector's own toward it.
    static constexpr std::uint8_t Facing[4] = {2, 4, 1, 8}; // Up, Right, Down, Left
    static constexpr std::uint8_t Toward[4] = {1, 8, 2, 4};
    const auto k = static_cast<int>(direction);
    const std::uint8_t neighbourBits = GateBits(universe.Sectors.at(other));
    const std::uint8_t ownBits = GateBits(universe.Sectors.at(own));
    const bool open = (neighbourBits & Facing[k]) == 0;
    auto with = [open](std::uint8_t bits, std::uint8_t bit) {
        return static_cast<std::uint8_t>(open ? bits | bit : bits & ~bit);
    };
    writer.SetGates(other, with(neighbourBits, Facing[k]));
    writer.SetGates(own, with(ownBits, Toward[k]));
    return true;
}

bool ToggleGate(Universe& universe, GridCell cell, GateDirection direction) {
    UniverseWriter writer(universe);
    return ToggleGate(writer, cell, direction);
}

} // namespace orrelis
