// Edits of a maximal galaxy (200 sectors, every table full) through the document: the command, the undo
// stack and the change notice that the views follow. Targets: one move of an object in a full sector
// at most 50 µs, with at most 1 KB more history; 1 000 such moves at most 2 MB of history; one undo
// or redo at most 50 µs. The history holds no copy of the universe: the counters show its bytes.

#include "core/GalaxyEdits.h"
#include "core/NewDataFile.h"
#include "core/UndoStack.h"
#include "view/GalaxyMap.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace orrelis;

namespace {

// A listener as a view is one: it takes note of what changed and repaints when the command is complete.
struct CountingView : DocumentListener {
    std::size_t Changes = 0;
    std::size_t Repaints = 0;
    void DocumentChanged(const DocumentChange& change) override { Changes += change.Sector; }
    void ChangesEnded() override { ++Repaints; }
};

struct FullDocument {
    Document Doc;
    UndoStack Stack{Doc};
    CountingView View;
    FullDocument() {
        auto world = std::make_unique<Universe>();
        MakeMaximalUniverse(*world);
        Doc.Replace(std::move(world));
        Doc.AddListener(&View);
    }
    ~FullDocument() { Doc.RemoveListener(&View); }
    // Ship `ship` of sector 100 moved to x = `x`, as one step of its own.
    void Move(int ship, std::int32_t x) {
        Stack.Push(std::make_unique<MoveObjects>(
            100, std::vector<ObjectRef>{{SectorObjectKind::Ship, static_cast<std::uint16_t>(ship)}},
            std::vector<WorldPosition>{{x, 0, 0}}));
    }
};

void BM_MoveObjectFullGalaxy(benchmark::State& st) {
    FullDocument d;
    const std::size_t before = d.Stack.Bytes();
    std::int64_t i = 0;
    for (auto _ : st) {
        d.Move(1 + static_cast<int>(i % 500), static_cast<std::int32_t>(i));
        ++i;
    }
    const std::size_t steps = std::min<std::size_t>(static_cast<std::size_t>(i), UndoStack::MaxSteps);
    st.counters["history_bytes_per_step"] = static_cast<double>(d.Stack.Bytes() - before) / static_cast<double>(steps);
    benchmark::DoNotOptimize(d.View.Repaints);
}
BENCHMARK(BM_MoveObjectFullGalaxy)->Unit(benchmark::kMicrosecond);

// 1 000 moves, one step each: the history at the step limit.
void BM_Move1000ObjectsHistory(benchmark::State& st) {
    std::size_t bytes = 0;
    for (auto _ : st) {
        st.PauseTiming();
        auto d = std::make_unique<FullDocument>();
        st.ResumeTiming();
        for (int k = 0; k < 1000; ++k)
            d->Move(1 + k % 500, k + 1);
        bytes = d->Stack.Bytes();
        st.PauseTiming();
        d.reset();
        st.ResumeTiming();
    }
    st.counters["history_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_Move1000ObjectsHistory)->Unit(benchmark::kMillisecond)->Iterations(3);

// One undo and one redo of a move in a full sector.
void BM_UndoRedoOneStepFullGalaxy(benchmark::State& st) {
    FullDocument d;
    d.Move(250, 12345);
    for (auto _ : st) {
        d.Stack.Undo();
        d.Stack.Redo();
    }
    st.SetItemsProcessed(st.iterations() * 2);
}
BENCHMARK(BM_UndoRedoOneStepFullGalaxy)->Unit(benchmark::kMicrosecond);

// The galaxy window's confirmed change of the former door's figure: a gate between two full sectors
// toggled as one step (two SetGates in a macro).
void BM_ToggleGateFullGalaxy(benchmark::State& st) {
    FullDocument d;
    int i = 0;
    for (auto _ : st) {
        const GridCell cell{static_cast<std::uint8_t>(i % 19), static_cast<std::uint8_t>(i / 19 % 10)};
        ++i;
        d.Stack.BeginMacro("gate", cell);
        StackSectorWriter writer(d.Stack);
        ToggleGate(writer, cell, GateDirection::Right);
        d.Stack.EndGroup();
    }
    st.counters["history_MB"] = static_cast<double>(d.Stack.Bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ToggleGateFullGalaxy)->Unit(benchmark::kMicrosecond);

} // namespace
