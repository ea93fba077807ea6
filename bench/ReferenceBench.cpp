#include "core/SceneExport.h"
#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace orrelis;

namespace {

// A text file of 50 000 lines: comments, the 600 cell texts and a long run of ware, ship and station
// texts (ids 2000..3999 over and over, so that most lines are stored and later ones win).
std::string LargeTextFile() {
    std::string file = "/ generated for the benchmark\r\n\r\n";
    int lines = 2;
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column)
            for (int base : {CellGateTextIdBase, CellNameIdBase, CellDescriptionIdBase}) {
                file += std::to_string(base + 101 + row * 100 + column) + "  \"\xD1\xE5\xEA\xF2\xEE\xF0 " +
                        std::to_string(row * 20 + column) + "\"\r\n";
                ++lines;
            }
    for (int id = 2000; lines < 50000; ++id, ++lines)
        file += std::to_string(2000 + id % 2000) + " \"\xD2\xE5\xEA\xF1\xF2 " + std::to_string(id) +
                " with a few more words\"\r\n";
    return file;
}

std::unique_ptr<Universe> FullGrid() {
    auto universe = std::make_unique<Universe>();
    for (int cell = 0; cell < GridCells; ++cell) {
        SectorRecord sector;
        sector.X = static_cast<std::uint8_t>(cell % GridColumns);
        sector.Y = static_cast<std::uint8_t>(cell / GridColumns);
        sector.GateRight = sector.X + 1 < GridColumns;
        sector.GateLeft = sector.X > 0;
        sector.GateDown = sector.Y + 1 < GridRows;
        sector.GateUp = sector.Y > 0;
        universe->Sectors.Append(sector);
    }
    return universe;
}

void BM_ReadTextDescriptions50000Lines(benchmark::State& state) {
    const std::string file = LargeTextFile();
    for (auto _ : state) {
        ReadDiagnostics diagnostics;
        benchmark::DoNotOptimize(ReadTextDescriptions(file, "44001.txt", diagnostics));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadTextDescriptions50000Lines)->Unit(benchmark::kMillisecond);

void BM_RewriteSectorTexts50000Lines(benchmark::State& state) {
    const std::string file = LargeTextFile();
    ReadDiagnostics diagnostics;
    const TextDescriptions texts = ReadTextDescriptions(file, "44001.txt", diagnostics);
    for (auto _ : state)
        benchmark::DoNotOptimize(RewriteSectorTexts(file, texts));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_RewriteSectorTexts50000Lines)->Unit(benchmark::kMillisecond);

void BM_SceneExportFullGrid(benchmark::State& state) {
    const auto universe = FullGrid();
    const SceneTimestamp when;
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneFileText(*universe, when));
}
BENCHMARK(BM_SceneExportFullGrid)->Unit(benchmark::kMicrosecond);

// Releasing the ships on board the first of 500 ships, each of the others carried by it: the largest
// renumbering a dialog can ask for.
void BM_ReleaseCarriedShipsFullTable(benchmark::State& state) {
    SectorRecord full;
    full.Number = 1;
    ShipRecord carrier;
    carrier.ShipType = ShipTL;
    full.Ships.Append(carrier);
    for (std::size_t k = 2; k <= MaxShips; ++k) {
        ShipRecord ship;
        ship.OwnerKind = CarriedByShip;
        ship.Owner = 1;
        ship.Relation = k % 2 ? OnBoardList : InSpaceList;
        full.Ships.Append(ship);
    }
    auto sector = std::make_unique<SectorRecord>();
    for (auto _ : state) {
        *sector = full;
        ShipRecord ship = sector->Ships.at(1);
        ReleaseCarriedShips(*sector, ship, true);
        benchmark::DoNotOptimize(sector->Ships.Count);
    }
}
BENCHMARK(BM_ReleaseCarriedShipsFullTable)->Unit(benchmark::kMicrosecond);

} // namespace
