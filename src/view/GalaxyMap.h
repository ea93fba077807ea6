#pragma once

#include "core/SectorOperations.h"
#include "core/Universe.h"
#include "view/Canvas.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orrelis {

// Colours of the galaxy map.
constexpr Rgb MapWhite{255, 255, 255};
constexpr Rgb BorderColour{0, 128, 0};
constexpr Rgb SelectionColour{0, 0, 128};
constexpr Rgb HeaderColour{166, 202, 240};
constexpr Rgb HeaderTextColour{0, 0, 0};
// A sector whose deciding station names a race outside 1..9 has no colour of its own.
constexpr Rgb UnknownRaceColour{192, 192, 192};

// Fill colour of a sector cell by its race (1..9); entry 0 is unused.
constexpr std::array<Rgb, 10> RacePalette{{
    UnknownRaceColour,
    {255, 255, 192},
    {0, 207, 255},
    {192, 192, 255},
    {255, 183, 138},
    {224, 255, 224},
    {255, 63, 63},
    {255, 128, 128},
    {255, 0, 255},
    {0, 255, 0},
}};
Rgb RaceColour(std::uint8_t race);

// The map picture: a 36-pixel cell per grid cell behind a 20-pixel header strip on the top and left.
constexpr int MapCellSize = 36;
constexpr int MapOrigin = 20;
constexpr int MapImageWidth = 741;
constexpr int MapImageHeight = 381;
constexpr int MapGateOpening = 12; // pixels of outline left closed at each end of a gate opening

constexpr int CellLeft(std::uint8_t column) {
    return MapCellSize * column + MapOrigin;
}
constexpr int CellRight(std::uint8_t column) {
    return CellLeft(column) + MapCellSize - 1;
}
constexpr int CellTop(std::uint8_t row) {
    return MapCellSize * row + MapOrigin;
}
constexpr int CellBottom(std::uint8_t row) {
    return CellTop(row) + MapCellSize - 1;
}

// A point of the map picture as a cell: the header strips hold none (Found false, offsets 255); past
// the last column or row the point counts to the last one.
struct CellPoint {
    bool Found = false;
    std::uint8_t Column = 0, Row = 0;
    std::uint8_t OffsetX = 255, OffsetY = 255;
};
CellPoint PointToCell(int x, int y);

// Paints the background and the column and row headers; the header digits are added to canvas.Texts
// (opaque, on the header colour) for the window to paint. The canvas must be MapImageWidth x
// MapImageHeight.
void DrawMapFrame(Canvas& canvas);

// Paint one cell. A cell paints over the edge pixels of its neighbours, so the order of a full
// repaint (DrawAllCells) matters.
void DrawEmptyCell(Canvas& canvas, const Universe& universe, GridCell cell, GridCell selected);
// The empty cell where `cell` stands (its X and Y).
void DrawEmptyCell(Canvas& canvas, const Universe& universe, const SectorRecord& cell, GridCell selected);
void DrawSectorCell(Canvas& canvas, const Universe& universe, const SectorRecord& sector, GridCell selected);
// The same with a fill of the caller's (a map view other than the races').
void DrawSectorCell(Canvas& canvas, const Universe& universe, const SectorRecord& sector, GridCell selected,
                    Rgb fill);
// DrawSectorCell when a sector stands at the cell, else DrawEmptyCell.
void DrawCell(Canvas& canvas, const Universe& universe, GridCell cell, GridCell selected);
void DrawAllCells(Canvas& canvas, const Universe& universe, GridCell selected);

// A full repaint: DrawMapFrame, then DrawAllCells. Resizes the canvas when needed.
void PaintGalaxyMap(Canvas& canvas, const Universe& universe, GridCell selected);

enum class GateDirection : std::uint8_t { Up, Right, Down, Left };

// The gate that a point at offset (ox, oy) inside a cell chooses: the edge whose midpoint is nearest,
// a tie going to the left or right edge. None for a negative offset.
std::optional<GateDirection> GateAtOffset(int ox, int oy);

// Toggles the gate between the sector at `cell` and its neighbour in `direction` on both sides: both
// flags take the negation of the neighbour's. False, changing nothing, when either cell holds no sector.
bool ToggleGate(SectorTableWriter& writer, GridCell cell, GateDirection direction);
bool ToggleGate(Universe& universe, GridCell cell, GateDirection direction);

} // namespace orrelis
