// The recovery file of the largest galaxy: what the window does on its own thread (building the state:
// the saved image and a copy of the cell texts) and what the writer thread does (encoding with the
// checksum, and the write through the atomic writer).

#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"
#include "core/RecoveryFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace orrelis;

namespace {

struct FullGalaxy {
    std::unique_ptr<Universe> World = std::make_unique<Universe>();
    std::unique_ptr<TextDescriptions> Texts = std::make_unique<TextDescriptions>();
    Bytes Opened = NewDataFileImage();
    FullGalaxy() {
        MakeMaximalUniverse(*World);
        Opened = BuildSavedImage(Opened, *World);
        for (int cell = 0; cell < GridCells; ++cell) {
            Texts->SetCellName(cell, "Sector name " + std::to_string(cell));
            Texts->SetCellGateText(cell, "Gate text " + std::to_string(cell));
            Texts->SetCellDescription(cell, std::string(200, 'd'));
        }
    }
};

const FullGalaxy& Galaxy() {
    static const FullGalaxy g;
    return g;
}

// On the window's thread: must stay well under 20 ms.
void BM_RecoveryStateOfMaximalGalaxy(benchmark::State& st) {
    const FullGalaxy& g = Galaxy();
    for (auto _ : st) {
        std::optional<RecoveryState> state =
            MakeRecoveryState("/maps/galaxy.obj", 0, g.Opened, *g.World, *g.Texts);
        benchmark::DoNotOptimize(state->Image.data());
    }
    st.SetLabel(std::to_string(g.Opened.size()) + " bytes of data file");
}
BENCHMARK(BM_RecoveryStateOfMaximalGalaxy)->Unit(benchmark::kMillisecond);

void BM_EncodeRecoveryFile(benchmark::State& st) {
    const FullGalaxy& g = Galaxy();
    const RecoveryState state = *MakeRecoveryState("/maps/galaxy.obj", 0, g.Opened, *g.World, *g.Texts);
    for (auto _ : st) {
        Bytes file = EncodeRecoveryFile(state);
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_EncodeRecoveryFile)->Unit(benchmark::kMillisecond);

void BM_WriteRecoveryFile(benchmark::State& st) {
    const FullGalaxy& g = Galaxy();
    const Bytes file =
        EncodeRecoveryFile(*MakeRecoveryState("/maps/galaxy.obj", 0, g.Opened, *g.World, *g.Texts));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orrelis-recovery-bench";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / ("0123456789abcdef" + std::string(RecoveryFileSuffix))).string();
    for (auto _ : st)
        benchmark::DoNotOptimize(WriteFileAtomically(path, file));
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * file.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteRecoveryFile)->Unit(benchmark::kMillisecond);

// What reading a recovery file at start costs.
void BM_DecodeRecoveryFile(benchmark::State& st) {
    const FullGalaxy& g = Galaxy();
    const Bytes file =
        EncodeRecoveryFile(*MakeRecoveryState("/maps/galaxy.obj", 0, g.Opened, *g.World, *g.Texts));
    auto state = std::make_unique<RecoveryState>();
    for (auto _ : st)
        benchmark::DoNotOptimize(DecodeRecoveryFile(file, *state));
}
BENCHMARK(BM_DecodeRecoveryFile)->Unit(benchmark::kMillisecond);

} // namespace
