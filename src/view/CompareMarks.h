#pragma once

// The galaxy map's marks of a comparison: each cell whose sector differs from the other galaxy gets an
// outline inside its square, coloured by how it differs.

#include "core/GalaxyDiff.h"
#include "view/Canvas.h"

#include <vector>

namespace orrelis {

enum class CellDifference : std::uint8_t {
    Changed, // the sector is on both sides and differs (fields, objects or the cell texts)
    Added,   // only the other galaxy has a sector there
    Removed, // only the open galaxy has one
};

struct CellMark {
    GridCell Cell;
    CellDifference Difference = CellDifference::Changed;
    friend bool operator==(const CellMark&, const CellMark&) = default;
};

// One mark per cell that the changes touch, in the changes' order (row by row).
std::vector<CellMark> MarkedCells(const std::vector<GalaxyChange>& changes);

constexpr Rgb ChangedMarkColour{255, 140, 0};
constexpr Rgb AddedMarkColour{0, 170, 0};
constexpr Rgb RemovedMarkColour{220, 0, 0};

// The outline of a mark: a rectangle three pixels inside the cell's square (the gates and the selection
// frame stay visible), drawn two pixels wide inward from it.
struct MapOutline {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // inclusive
    Rgb Colour;
    friend bool operator==(const MapOutline&, const MapOutline&) = default;
};
constexpr int MarkInset = 3;
constexpr int MarkWidth = 2;
MapOutline OutlineOf(const CellMark& mark);

} // namespace orrelis
