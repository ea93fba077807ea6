#include "core/EditHistory.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"
#include "core/TextDescriptions.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace orrelis;

namespace {

// 200 sectors with every table full, and a name, gate text and description for every cell.
struct FullGalaxy {
    std::unique_ptr<Universe> World = std::make_unique<Universe>();
    std::unique_ptr<TextDescriptions> Texts = std::make_unique<TextDescriptions>();
    FullGalaxy() {
        MakeMaximalUniverse(*World);
        for (int cell = 0; cell < GridCells; ++cell) {
            Texts->SetCellName(cell, "Sector name " + std::to_string(cell));
            Texts->SetCellGateText(cell, "Gate text " + std::to_string(cell));
            Texts->SetCellDescription(cell, std::string(200, 'd'));
        }
    }
};

// What the galaxy window does after every confirmed change of a full galaxy: hand the state to the
// undo history (a copy of the universe and the cell texts, then the step) and recompute the galaxy's
// room in the data file for the status bar.
void BM_ChangeDoorFullGalaxy(benchmark::State& st) {
    FullGalaxy g;
    auto state = std::make_unique<GalaxyState>();
    auto capture = [&] {
        state->World.Sectors = g.World->Sectors;
        state->World.Settings = g.World->Settings;
        for (int cell = 0; cell < GridCells; ++cell)
            state->Texts[cell] = {g.Texts->CellGateText(cell), g.Texts->CellName(cell),
                                  g.Texts->CellDescription(cell)};
    };
    capture();
    GalaxyHistory history;
    history.Reset(*state);
    int i = 0;
    for (auto _ : st) {
        g.World->Sectors.at(1 + i % 199).GateRight ^= true;
        ++i;
        capture();
        history.NoteSelection(state->Selection);
        history.Commit("gate", *state);
        benchmark::DoNotOptimize(MeasureGalaxyCode(*g.World).CodeBytes);
    }
    st.counters["history_MB"] = static_cast<double>(history.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ChangeDoorFullGalaxy)->Unit(benchmark::kMillisecond);

} // namespace
