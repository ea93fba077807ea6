// Several objects at once in a full sector (794 items): one selection rectangle over the whole picture,
// a drag of all of them, and the redraw that shows it. Each must stay well under 2 ms per redraw.

#include "BenchSectors.h"
#include "view/SectorIcons.h"
#include "view/SectorSelection.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orrelis;

namespace {

// What the editor does at each mouse move of a rectangle: the hit test of the rectangle, the selection,
// and the redraw with every marker and the dotted frame.
void BM_RectangleSelectFullSector(benchmark::State& state) {
    const auto sector = FullSector();
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, 5000000);
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    view->Frame = {true, {0, 0}, {SectorPictureSize - 1, SectorPictureSize - 1}};
    for (auto _ : state) {
        const auto hit = ItemsTouchingRectangle(*view, -CoordinateLimit, -CoordinateLimit, CoordinateLimit,
                                                CoordinateLimit);
        SelectItems(*view, hit, false);
        RedrawSector(canvas, *view, *sector);
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    state.counters["selected"] = double(SelectionCount(*view));
}
BENCHMARK(BM_RectangleSelectFullSector)->Unit(benchmark::kMicrosecond);

// What the editor does at each mouse move of a group drag: the preview on a copy of the view, the whole
// selection moved by the bounded offset, and the redraw.
void BM_GroupDragFullSector(benchmark::State& state) {
    const auto sector = FullSector();
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, 5000000);
    SelectItems(
        *view,
        ItemsTouchingRectangle(*view, -CoordinateLimit, -CoordinateLimit, CoordinateLimit, CoordinateLimit),
        false);
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    auto preview = std::make_unique<SectorViewState>();
    int step = 0;
    for (auto _ : state) {
        *preview = *view;
        ScreenToWorld(*preview, 300 + step, 700 - step);
        DropSelectionAtMouse(*preview, preview->SelectedItem);
        RedrawSector(canvas, *preview, *sector);
        benchmark::DoNotOptimize(canvas.Pixels().data());
        step = (step + 3) % 400;
    }
    state.counters["selected"] = double(SelectionCount(*view));
}
BENCHMARK(BM_GroupDragFullSector)->Unit(benchmark::kMicrosecond);

} // namespace
