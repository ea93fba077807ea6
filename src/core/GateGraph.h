#pragma once

// The galaxy as a player travels it: which sector a gate leads to, how many gate passes a sector lies
// from another, one shortest route, the sectors that the start sector does not reach and the gate pairs
// whose closing would cut sectors off. Pure functions over a snapshot of the gates; a maximal galaxy
// takes microseconds.

#include "core/Universe.h"
#include "core/Validation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orrelis {

// The sectors on the map (inside the grid, the first of the table at its cell: the others are not
// shown and the check reports them) and the gates that can be passed. A sector can be left through the
// gate of a side when its flag for that side is set and a sector stands at the neighbouring cell, so
// a gate open on one side only is passed one way.
struct GateGraph {
    std::array<std::uint8_t, GridCells> SectorAt{}; // sector number at each cell, 0 for none
    std::array<std::uint8_t, GridCells> Exits{};    // bit (1 << GateSide) for each gate that can be left by
    std::vector<GridCell> Sectors;                  // the cells of the sectors on the map, in table order

    bool HoldsSector(GridCell cell) const {
        return InsideGrid(cell.X, cell.Y) && SectorAt[CellIndex(cell.X, cell.Y)] != 0;
    }
};

GateGraph BuildGateGraph(const Universe& universe);

// The neighbouring cell on a side (which may lie off the grid).
GridCell NeighbourCell(GridCell cell, GateSide side);

// Fewest gate passes from a cell to every cell, by cell index; NoHops where there is no route (and at
// every cell without a sector). The start cell has 0.
constexpr std::int16_t NoHops = -1;
using HopTable = std::array<std::int16_t, GridCells>;
HopTable HopsFrom(const GateGraph& graph, GridCell from);
// The same from the nearest of several cells (cells without a sector are left out).
HopTable HopsFromAny(const GateGraph& graph, const std::vector<GridCell>& from);

// One shortest route from `from` to `to`, both ends included ({from} when they are the same cell);
// empty when there is none or either cell holds no sector. Of equal routes the one that leaves each
// cell by the first side in the order up, right, down, left is taken.
std::vector<GridCell> FindRoute(const GateGraph& graph, GridCell from, GridCell to);

// The start sector's cell, when a sector stands there.
std::optional<GridCell> StartSectorCell(const GateGraph& graph, const GameSettings& settings);

// The sectors on the map with no route from `from`, in table order.
std::vector<GridCell> UnreachableFrom(const GateGraph& graph, GridCell from);
// The sectors with no route from the start sector; none when no sector stands at the start cell (the
// check reports that on its own).
std::vector<GridCell> UnreachableSectors(const Universe& universe);

// A gate pair whose closing (both flags cleared) leaves `Cuts` more sectors unreachable from the
// start. Named from the sector on its left or above it: Side is Right or Down.
struct GateBridge {
    GridCell Cell;
    GateSide Side = GateSide::Right;
    int Cuts = 0;
    friend bool operator==(const GateBridge&, const GateBridge&) = default;
};

// The bridges of the gates seen from `from`, in the table order of the sector that names them, Right
// before Down.
std::vector<GateBridge> FindBridges(const GateGraph& graph, GridCell from);

// The sectors that closing the gate of `cell` on `side` (both flags) cuts off from the start sector,
// in table order: empty when it cuts none, when that gate holds no pair or when there is no start sector.
std::vector<GridCell> CutOffByClosing(const Universe& universe, GridCell cell, GateSide side);

} // namespace orrelis
