// Routes, reachability and the economy on the maximal galaxy: the gate graph's rules and the economy
// together (the analysis that the map check, the views and the economy window run after each change),
// each map view's repaint, and orrelis-map route, graph and economy as whole processes beside
// orrelis-map info of the same file (bench/summary.py prints the ratios against their targets).

#include "core/Economy.h"
#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/GateGraph.h"
#include "core/NewDataFile.h"
#include "view/MapViews.h"

#include "Pairs.h"
#include "Processes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace orrelis;
using orrelis::bench::Spawn;

namespace {

// The maximal galaxy with gates: every gate between neighbours open (the widest walk), or only those
// of a path that snakes through all 200 cells (every pair a bridge: the most walks for the bridges).
std::unique_ptr<Universe> GatedGalaxy(bool snake) {
    auto u = std::make_unique<Universe>();
    MakeMaximalUniverse(*u);
    for (SectorRecord& s : u->Sectors) {
        const bool evenRow = s.Y % 2 == 0;
        s.GateLeft = s.X > 0;
        s.GateRight = s.X + 1 < GridColumns;
        s.GateUp = s.Y > 0 && (!snake || (evenRow ? s.X == 0 : s.X == GridColumns - 1));
        s.GateDown = s.Y + 1 < GridRows && (!snake || (evenRow ? s.X == GridColumns - 1 : s.X == 0));
    }
    u->Settings.StartSectorX = 0, u->Settings.StartSectorY = 0;
    return u;
}

void Analyse(benchmark::State& state, const Universe& u) {
    for (auto _ : state) {
        const GateGraph graph = BuildGateGraph(u);
        const GridCell start{u.Settings.StartSectorX, u.Settings.StartSectorY};
        benchmark::DoNotOptimize(HopsFrom(graph, start));
        benchmark::DoNotOptimize(UnreachableFrom(graph, start));
        benchmark::DoNotOptimize(FindBridges(graph, start));
        benchmark::DoNotOptimize(AnalyseEconomy(u, graph));
    }
}

void BM_GraphAndEconomy_AllGates(benchmark::State& state) {
    Analyse(state, *GatedGalaxy(false));
}
BENCHMARK(BM_GraphAndEconomy_AllGates)->Unit(benchmark::kMicrosecond);

void BM_GraphAndEconomy_Snake(benchmark::State& state) {
    const auto u = GatedGalaxy(true);
    if (FindBridges(BuildGateGraph(*u), GridCell{0, 0}).size() != GridCells - 1)
        state.SkipWithError("the snake is not a path of bridges");
    Analyse(state, *u);
}
BENCHMARK(BM_GraphAndEconomy_Snake)->Unit(benchmark::kMicrosecond);

// A repaint of each view with a route across the map, as the window repaints after a change.
void BM_PaintMapView(benchmark::State& state) {
    const auto u = GatedGalaxy(true);
    const GateGraph graph = BuildGateGraph(*u);
    const HopTable hops = HopsFrom(graph, GridCell{0, 0});
    const Economy economy = AnalyseEconomy(*u, graph);
    MapPicture picture{MapViewKind(state.range(0)), &graph, &hops, &economy.Wares.front(), {}, {}, {}};
    picture.Route = FindRoute(graph, GridCell{0, 0}, GridCell{0, 9});
    Canvas canvas(MapImageWidth, MapImageHeight);
    for (auto _ : state) {
        PaintMapView(canvas, *u, GridCell{3, 4}, picture);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
}
BENCHMARK(BM_PaintMapView)->Arg(int(MapViewKind::Races))->Arg(int(MapViewKind::Hops))->Arg(int(MapViewKind::Ware))
    ->Unit(benchmark::kMicrosecond);

// The gated maximal galaxy as a data file, made once.
const std::string& GatedFile() {
    static const std::string path = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("orrelis-route-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::string file = (folder / "gated.obj").string();
        WriteFileAtomically(file, BuildSavedImage(NewDataFileImage(), *GatedGalaxy(false)));
        bench::RemoveAtExit(folder.string());
        return file;
    }();
    return path;
}

const std::string Tool = std::string(ORRELIS_BIN_DIR) + "/orrelis-map";

void Process_Route_work(benchmark::State& state) {
    Spawn(state, {Tool, "route", GatedFile(), "0,0", "19,9"});
}
void Process_Graph_work(benchmark::State& state) {
    Spawn(state, {Tool, "graph", GatedFile()});
}
void Process_Economy_work(benchmark::State& state) {
    Spawn(state, {Tool, "economy", GatedFile()});
}
// The limit of all three: orrelis-map info of the same file (the same load, a few lines out).
void Info(benchmark::State& state) {
    Spawn(state, {Tool, "info", GatedFile()});
}
void Process_Route_limit(benchmark::State& state) {
    Info(state);
}
void Process_Graph_limit(benchmark::State& state) {
    Info(state);
}
void Process_Economy_limit(benchmark::State& state) {
    Info(state);
}

} // namespace

BENCHMARK(Process_Route_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Route_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Graph_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Graph_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Economy_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Economy_limit)->Apply(orrelis::bench::Pair);
