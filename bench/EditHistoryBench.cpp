#include "core/EditHistory.h"
#include "core/NewDataFile.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace orrelis;

namespace {

// 200 sectors with every table full.
std::unique_ptr<GalaxyState> FullGalaxy() {
    auto state = std::make_unique<GalaxyState>();
    MakeMaximalUniverse(state->World);
    return state;
}

// 100 gate toggles recorded, then undone and redone 100 times each.
void BM_UndoRedo100GateStepsFullGalaxy(benchmark::State& st) {
    auto state = FullGalaxy();
    GalaxyHistory history;
    history.Reset(*state);
    for (int i = 0; i < 100; ++i) {
        state->World.Sectors.at(1 + i).GateRight ^= true;
        state->World.Sectors.at(2 + i).GateLeft ^= true;
        history.Commit("gate", *state);
    }
    for (auto _ : st) {
        for (int i = 0; i < 100; ++i)
            history.Undo(*state);
        for (int i = 0; i < 100; ++i)
            history.Redo(*state);
    }
    st.counters["history_MB"] = static_cast<double>(history.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UndoRedo100GateStepsFullGalaxy)->Unit(benchmark::kMillisecond);

// Recording one step on a full galaxy: the cost every edit pays.
void BM_CommitOneStepFullGalaxy(benchmark::State& st) {
    auto state = FullGalaxy();
    GalaxyHistory history;
    history.Reset(*state);
    int i = 0;
    for (auto _ : st) {
        state->World.Sectors.at(1 + i % 199).Texture = static_cast<std::uint8_t>(i % 13);
        ++i;
        history.Commit("texture", *state);
    }
}
BENCHMARK(BM_CommitOneStepFullGalaxy)->Unit(benchmark::kMillisecond);

} // namespace
