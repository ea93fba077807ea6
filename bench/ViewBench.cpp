#include "BenchSectors.h"
#include "view/GalaxyMap.h"
#include "view/SectorIcons.h"
#include "view/SectorObjectRows.h"
#include "view/SectorView.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orrelis;

namespace {

// 200 sectors, one per cell, with stations deciding various races and a few gates.
std::unique_ptr<Universe> FullGalaxy() {
    auto universe = std::make_unique<Universe>();
    for (int cell = 0; cell < GridCells; ++cell) {
        SectorRecord s = NewSectorRecord();
        s.X = std::uint8_t(cell % GridColumns);
        s.Y = std::uint8_t(cell / GridColumns);
        s.GateRight = s.X + 1 < GridColumns && cell % 3 == 0;
        s.GateDown = s.Y + 1 < GridRows && cell % 2 == 0;
        StationRecord station;
        station.StationType = std::uint16_t(318 + 10 * (cell % 6));
        station.Race = std::uint8_t(1 + cell % 8);
        s.Stations.Append(station);
        universe->Sectors.Append(s);
    }
    return universe;
}

void BM_PaintGalaxyMap(benchmark::State& state) {
    const auto universe = FullGalaxy();
    Canvas canvas(MapImageWidth, MapImageHeight);
    for (auto _ : state) {
        PaintGalaxyMap(canvas, *universe, GridCell{3, 4});
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
}
BENCHMARK(BM_PaintGalaxyMap)->Unit(benchmark::kMicrosecond);

void BM_RedrawFullSector(benchmark::State& state) {
    const auto sector = FullSector();
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, 5000000);
    view->SelectedItem = 100;
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    for (auto _ : state) {
        RedrawSector(canvas, *view, *sector);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    state.counters["items"] = view->List.ViewCount;
}
BENCHMARK(BM_RedrawFullSector)->Unit(benchmark::kMicrosecond);

void BM_HitTestFullSector(benchmark::State& state) {
    const auto sector = FullSector();
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, 5000000);
    int column = 0;
    for (auto _ : state) {
        ScreenToWorld(*view, column, 1099 - column);
        benchmark::DoNotOptimize(HitTest(*view, view->MouseWorldH, view->MouseWorldV));
        column = (column + 7) % SectorPictureSize;
    }
}
BENCHMARK(BM_HitTestFullSector);

void BM_RebuildAndSortFullSector(benchmark::State& state) {
    const auto sector = FullSector();
    auto view = std::make_unique<SectorViewState>();
    for (auto _ : state) {
        view->ShowXY = !view->ShowXY;
        RebuildViewList(*view, *sector);
        SortViewList(*view);
        benchmark::DoNotOptimize(view->List.Items.data());
    }
}
BENCHMARK(BM_RebuildAndSortFullSector)->Unit(benchmark::kMicrosecond);

} // namespace

// The sector editor's object list after an edit of a full sector: every row with the status bar's
// description (what the list compares with the rows it shows before it sets any text).
void BM_ObjectRowsFullSector(benchmark::State& state) {
    auto sector = FullSector();
    for (int k = 0; k < int(MaxWares); ++k) {
        const WarePair pair = WareOfNumber(k % 40);
        sector->Wares.Append({std::uint8_t(k + 1), std::uint16_t(1 + k % MaxStations), pair.WareClass,
                              pair.WareIndex, ProductsList});
    }
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, 5000000);
    const TextDescriptions texts;
    const GateCaptionTexts captions{"up", "down", "left", "right"};
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<SectorObjectRow> listed = SectorObjectRows(*view, *sector, texts, captions);
        rows = listed.size();
        benchmark::DoNotOptimize(listed.data());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ObjectRowsFullSector)->Unit(benchmark::kMicrosecond);
