#include "core/GateGraph.h"

#include <algorithm>

namespace orrelis {

namespace {

constexpr GateSide Sides[4] = {GateSide::Up, GateSide::Right, GateSide::Down, GateSide::Left};

constexpr std::uint8_t Bit(GateSide side) {
    return static_cast<std::uint8_t>(1u << static_cast<int>(side));
}

constexpr GateSide Opposite(GateSide side) {
    return static_cast<GateSide>((static_cast<int>(side) + 2) % 4);
}

bool Flag(const SectorRecord& s, GateSide side) {
    switch (side) {
    case GateSide::Up:
        return s.GateUp;
    case GateSide::Right:
        return s.GateRight;
    case GateSide::Down:
        return s.GateDown;
    case GateSide::Left:
        return s.GateLeft;
    }
    return false;
}

// Cell index of the neighbour on each side of each cell, or -1 off the grid.
constexpr auto Neighbours = [] {
    std::array<std::array<std::int16_t, 4>, GridCells> table{};
    for (int cell = 0; cell < GridCells; ++cell) {
        const int x = cell % GridColumns, y = cell / GridColumns;
        table[cell] = {std::int16_t(y > 0 ? cell - GridColumns : -1),
                       std::int16_t(x + 1 < GridColumns ? cell + 1 : -1),
                       std::int16_t(y + 1 < GridRows ? cell + GridColumns : -1), std::int16_t(x > 0 ? cell - 1 : -1)};
    }
    return table;
}();

int NeighbourIndex(int cell, GateSide side) {
    return Neighbours[cell][static_cast<int>(side)];
}

// Breadth first from the cells of `starts` over the exits; `parent` (when given) receives the cell each
// cell was first reached from (-1 at the starts).
template <class Starts>
HopTable Walk(const std::array<std::uint8_t, GridCells>& exits, const Starts& starts,
              std::array<std::int16_t, GridCells>* parent = nullptr) {
    HopTable hops;
    hops.fill(NoHops);
    if (parent)
        parent->fill(-1);
    std::array<std::int16_t, GridCells> queue;
    int head = 0, tail = 0;
    for (const int s : starts)
        if (hops[s] == NoHops) {
            hops[s] = 0;
            queue[tail++] = std::int16_t(s);
        }
    while (head < tail) {
        const int cell = queue[head++];
        for (const GateSide side : Sides) {
            if (!(exits[cell] & Bit(side)))
                continue;
            const int next = NeighbourIndex(cell, side);
            if (hops[next] != NoHops)
                continue;
            hops[next] = std::int16_t(hops[cell] + 1);
            if (parent)
                (*parent)[next] = std::int16_t(cell);
            queue[tail++] = std::int16_t(next);
        }
    }
    return hops;
}

// The number of cells that a walk from `start` over `exits` reaches; -1 as soon as it reaches `target`.
int ReachedUnless(const std::array<std::uint8_t, GridCells>& exits, int start, int target) {
    std::array<bool, GridCells> seen{};
    std::array<std::uint8_t, GridCells> queue;
    int head = 0, tail = 0;
    seen[start] = true;
    queue[tail++] = std::uint8_t(start);
    while (head < tail) {
        const int cell = queue[head++];
        for (int side = 0; side < 4; ++side) {
            const int next = Neighbours[cell][side];
            if (!(exits[cell] & (1u << side)) || seen[next])
                continue;
            if (next == target)
                return -1;
            seen[next] = true;
            queue[tail++] = std::uint8_t(next);
        }
    }
    return tail;
}

int Reached(const GateGraph& graph, const HopTable& hops) {
    int count = 0;
    for (const GridCell c : graph.Sectors)
        count += hops[CellIndex(c.X, c.Y)] != NoHops ? 1 : 0;
    return count;
}

// The exits without the gate pair between `cell` and its neighbour on `side`.
std::array<std::uint8_t, GridCells> WithoutPair(const GateGraph& graph, int cell, GateSide side) {
    std::array<std::uint8_t, GridCells> exits = graph.Exits;
    exits[cell] = std::uint8_t(exits[cell] & ~Bit(side));
    const int next = NeighbourIndex(cell, side);
    exits[next] = std::uint8_t(exits[next] & ~Bit(Opposite(side)));
    return exits;
}

} // namespace

GridCell NeighbourCell(GridCell cell, GateSide side) {
    static constexpr int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}; // Up, Right, Down, Left
    const auto k = static_cast<int>(side);
    return GridCell{std::uint8_t(cell.X + steps[k][0]), std::uint8_t(cell.Y + steps[k][1])};
}

GateGraph BuildGateGraph(const Universe& universe) {
    GateGraph graph;
    for (std::size_t k = 1; k <= universe.Sectors.Count; ++k) {
        const SectorRecord& s = universe.Sectors.at(k);
        if (!InsideGrid(s.X, s.Y) || graph.SectorAt[CellIndex(s.X, s.Y)] != 0)
            continue;
        graph.SectorAt[CellIndex(s.X, s.Y)] = s.Number;
        graph.Sectors.push_back(GridCell{s.X, s.Y});
    }
    for (const GridCell c : graph.Sectors) {
        const int cell = CellIndex(c.X, c.Y);
        const SectorRecord& s = universe.Sectors.at(graph.SectorAt[cell]);
        for (const GateSide side : Sides) {
            const int next = NeighbourIndex(cell, side);
            if (Flag(s, side) && next >= 0 && graph.SectorAt[next] != 0)
                graph.Exits[cell] |= Bit(side);
        }
    }
    return graph;
}

HopTable HopsFrom(const GateGraph& graph, GridCell from) {
    return HopsFromAny(graph, {from});
}

HopTable HopsFromAny(const GateGraph& graph, const std::vector<GridCell>& from) {
    std::vector<int> starts;
    for (const GridCell c : from)
        if (graph.HoldsSector(c))
            starts.push_back(CellIndex(c.X, c.Y));
    return Walk(graph.Exits, starts);
}

std::vector<GridCell> FindRoute(const GateGraph& graph, GridCell from, GridCell to) {
    if (!graph.HoldsSector(from) || !graph.HoldsSector(to))
        return {};
    std::array<std::int16_t, GridCells> parent;
    const int start[1] = {CellIndex(from.X, from.Y)};
    const HopTable hops = Walk(graph.Exits, start, &parent);
    int cell = CellIndex(to.X, to.Y);
    if (hops[cell] == NoHops)
        return {};
    std::vector<GridCell> route(std::size_t(hops[cell]) + 1);
    for (std::size_t k = route.size(); k-- > 0; cell = parent[cell])
        route[k] = GridCell{std::uint8_t(cell % GridColumns), std::uint8_t(cell / GridColumns)};
    return route;
}

std::optional<GridCell> StartSectorCell(const GateGraph& graph, const GameSettings& settings) {
    const GridCell start{settings.StartSectorX, settings.StartSectorY};
    if (!graph.HoldsSector(start))
        return std::nullopt;
    return start;
}

std::vector<GridCell> UnreachableFrom(const GateGraph& graph, GridCell from) {
    const HopTable hops = HopsFrom(graph, from);
    std::vector<GridCell> unreachable;
    for (const GridCell c : graph.Sectors)
        if (hops[CellIndex(c.X, c.Y)] == NoHops)
            unreachable.push_back(c);
    return unreachable;
}

std::vector<GridCell> UnreachableSectors(const Universe& universe) {
    const GateGraph graph = BuildGateGraph(universe);
    const std::optional<GridCell> start = StartSectorCell(graph, universe.Settings);
    return start ? UnreachableFrom(graph, *start) : std::vector<GridCell>{};
}

std::vector<GateBridge> FindBridges(const GateGraph& graph, GridCell from) {
    if (!graph.HoldsSector(from))
        return {};
    // Only a pair that carries an edge of the walk's tree can cut anything off: without any other the
    // tree still reaches every sector it reached. Without a tree edge it cuts off sectors exactly when its
    // child end (the farther one) is no longer reached: the parent's own tree path does not pass the pair,
    // and every other route goes on from the last of the two ends that it passes. So a walk stops as soon
    // as it finds the child.
    std::array<std::int16_t, GridCells> parent;
    const int origin = CellIndex(from.X, from.Y);
    const int start[1] = {origin};
    const HopTable hops = Walk(graph.Exits, start, &parent);
    const int reached = Reached(graph, hops);
    std::vector<GateBridge> bridges;
    for (const GridCell c : graph.Sectors) {
        const int cell = CellIndex(c.X, c.Y);
        for (const GateSide side : {GateSide::Right, GateSide::Down}) {
            const int next = NeighbourIndex(cell, side);
            if (next < 0 || graph.SectorAt[next] == 0)
                continue;
            const int child = parent[next] == cell ? next : parent[cell] == next ? cell : -1;
            if (child < 0)
                continue;
            const int after = ReachedUnless(WithoutPair(graph, cell, side), origin, child);
            if (after >= 0)
                bridges.push_back(GateBridge{c, side, reached - after});
        }
    }
    return bridges;
}

std::vector<GridCell> CutOffByClosing(const Universe& universe, GridCell cell, GateSide side) {
    const GateGraph graph = BuildGateGraph(universe);
    const std::optional<GridCell> start = StartSectorCell(graph, universe.Settings);
    const GridCell other = NeighbourCell(cell, side);
    if (!start || !graph.HoldsSector(cell) || !graph.HoldsSector(other))
        return {};
    const int origin[1] = {CellIndex(start->X, start->Y)};
    const HopTable before = Walk(graph.Exits, origin);
    const HopTable after = Walk(WithoutPair(graph, CellIndex(cell.X, cell.Y), side), origin);
    std::vector<GridCell> cut;
    for (const GridCell c : graph.Sectors) {
        const int k = CellIndex(c.X, c.Y);
        if (before[k] != NoHops && after[k] == NoHops)
            cut.push_back(c);
    }
    return cut;
}

} // namespace orrelis
