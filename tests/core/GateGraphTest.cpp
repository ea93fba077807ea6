// The gate graph: hops, routes, unreachable sectors and bridges over small galaxies written in a line.

#include "GateGalaxy.h"

#include "core/GateGraph.h"

#include <gtest/gtest.h>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

// Hops of every sector on the map from the start sector, in table order ("-" for none).
std::string HopsText(const GateGraph& graph, GridCell from) {
    const HopTable hops = HopsFrom(graph, from);
    std::string text;
    for (const GridCell c : graph.Sectors) {
        const int h = hops[CellIndex(c.X, c.Y)];
        text += (text.empty() ? "" : " ") + (h == NoHops ? std::string("-") : std::to_string(h));
    }
    return text;
}

std::string BridgesText(const std::vector<GateBridge>& bridges) {
    std::string text;
    for (const GateBridge& b : bridges)
        text += (text.empty() ? "" : " ") + CellsText({b.Cell}) +
                (b.Side == GateSide::Right ? "R" : b.Side == GateSide::Down ? "D" : "?") + std::to_string(b.Cuts);
    return text;
}

struct GraphCase {
    const char* Name;
    const char* Galaxy; // the first sector is the start sector
    const char* Hops;
    const char* Unreachable;
    const char* Bridges;
};

const GraphCase GraphCases[] = {
    {"line of three", "0,0:R 1,0:LR 2,0:L", "0 1 2", "", "0,0R2 1,0R1"},
    {"one-way gate out of the start", "0,0:R 1,0", "0 1", "", "0,0R1"},
    {"one-way gate into the start", "0,0 1,0:L", "0 -", "1,0", ""},
    {"island", "0,0:D 0,1:U 7,7", "0 1 -", "7,7", "0,0D1"},
    {"gate to an empty cell leads nowhere", "3,3:URL 3,4", "0 -", "3,4", ""},
    {"gate off the grid leads nowhere", "0,0:UL 19,9:RD", "0 -", "19,9", ""},
    {"ring has no bridge", "0,0:RD 1,0:LD 0,1:UR 1,1:UL", "0 1 1 2", "", ""},
    {"bridge that cuts three sectors", "0,0:RD 1,0:LDR 0,1:UR 1,1:UL 2,0:LR 3,0:LR 4,0:L", "0 1 1 2 2 3 4", "",
     "1,0R3 2,0R2 3,0R1"},
    {"second sector of a cell is not on the map", "0,0:R 1,0:L 1,0:LR 2,0:L", "0 1 -", "2,0", "0,0R1"},
    {"sector outside the grid is not on the map", "0,0 25,3", "0", "", ""},
};

class GraphTable : public ::testing::TestWithParam<GraphCase> {};

TEST_P(GraphTable, HopsUnreachableAndBridgesFromTheStart) {
    const GraphCase& c = GetParam();
    const auto u = GateGalaxy(c.Galaxy);
    const GateGraph graph = BuildGateGraph(*u);
    const GridCell start{u->Settings.StartSectorX, u->Settings.StartSectorY};
    EXPECT_EQ(HopsText(graph, start), c.Hops);
    EXPECT_EQ(CellsText(UnreachableSectors(*u)), c.Unreachable);
    EXPECT_EQ(BridgesText(FindBridges(graph, start)), c.Bridges);
}

INSTANTIATE_TEST_SUITE_P(Galaxies, GraphTable, ::testing::ValuesIn(GraphCases), CaseName);

TEST(GateGraph, RouteIsOneShortestListOfCells) {
    struct Case {
        const char* Galaxy;
        GridCell From, To;
        const char* Route;
    } cases[] = {
        {"0,0:R 1,0:LR 2,0:L", {0, 0}, {2, 0}, "0,0 1,0 2,0"},
        {"0,0:R 1,0:LR 2,0:L", {2, 0}, {0, 0}, "2,0 1,0 0,0"},
        {"0,0:R 1,0", {1, 0}, {0, 0}, ""},                // against a one-way gate
        {"0,0:R 1,0", {0, 0}, {0, 0}, "0,0"},             // the same sector
        {"0,0:R 1,0", {0, 0}, {5, 5}, ""},                // no sector at the end
        {"0,0 1,0 5,5", {0, 0}, {5, 5}, ""},              // an island
        // Two routes of two passes around a ring: the one that leaves by the right first.
        {"0,0:RD 1,0:LD 0,1:UR 1,1:UL", {0, 0}, {1, 1}, "0,0 1,0 1,1"},
        // The longer way round when the short one is one-way against the route.
        {"0,0:RD 1,0:LD 1,1:UL 0,1:R", {0, 1}, {0, 0}, "0,1 1,1 1,0 0,0"},
    };
    for (const Case& c : cases) {
        const auto u = GateGalaxy(c.Galaxy);
        EXPECT_EQ(CellsText(FindRoute(BuildGateGraph(*u), c.From, c.To)), c.Route) << c.Galaxy;
    }
}

TEST(GateGraph, WithoutStartSectorNothingIsUnreachable) {
    auto u = GateGalaxy("0,0 5,5");
    u->Settings.StartSectorY = NoStartSectorRow;
    EXPECT_TRUE(UnreachableSectors(*u).empty());
    EXPECT_TRUE(FindBridges(BuildGateGraph(*u), GridCell{3, 3}).empty());
}

TEST(GateGraph, ClosingAGateNamesTheSectorsItCutsOff) {
    const auto u = GateGalaxy("0,0:RD 1,0:LDR 0,1:UR 1,1:UL 2,0:LR 3,0:LR 4,0:L");
    EXPECT_EQ(CellsText(CutOffByClosing(*u, {1, 0}, GateSide::Right)), "2,0 3,0 4,0");
    EXPECT_EQ(CellsText(CutOffByClosing(*u, {2, 0}, GateSide::Left)), "2,0 3,0 4,0");
    EXPECT_EQ(CellsText(CutOffByClosing(*u, {0, 0}, GateSide::Right)), ""); // the ring goes round
    EXPECT_EQ(CellsText(CutOffByClosing(*u, {4, 0}, GateSide::Right)), ""); // no neighbour
}

} // namespace
