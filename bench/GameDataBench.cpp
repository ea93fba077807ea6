// Loading and saving the data file, each beside a baseline that reads or writes the same bytes, for the
// demo galaxy and for the largest galaxy the model holds (200 sectors, every table full, coordinates
// that need 32-bit operands, so that the code runs megabytes past the galaxy region).

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>

using namespace orrelis;

namespace {

struct Galaxy {
    std::unique_ptr<Universe> U = std::make_unique<Universe>();
    Bytes Saved;
};

const Galaxy& Demo() {
    static const Galaxy g = [] {
        Galaxy d;
        MakeDemoUniverse(*d.U);
        d.Saved = BuildSavedImage(NewDataFileImage(), *d.U);
        return d;
    }();
    return g;
}

const Galaxy& Maximal() {
    static const Galaxy g = [] {
        Galaxy m;
        MakeMaximalUniverse(*m.U);
        m.Saved = BuildSavedImage(NewDataFileImage(), *m.U);
        return m;
    }();
    return g;
}

const Galaxy& Pick(const benchmark::State& state) {
    return state.range(0) == 0 ? Demo() : Maximal();
}
void Label(benchmark::State& state, std::size_t bytes) {
    state.SetLabel(state.range(0) == 0 ? "demo" : "maximal");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_LoadGameDataImage(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    auto u = std::make_unique<Universe>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadGameDataImage(g.Saved, *u));
        benchmark::ClobberMemory();
    }
    Label(state, g.Saved.size());
}

// Reads every 16-bit word of the same image once, as big-endian numbers.
void BM_ReadWordsBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < g.Saved.size(); i += 2)
            sum += static_cast<std::uint32_t>((g.Saved[i] << 8) | g.Saved[i + 1]);
        benchmark::DoNotOptimize(sum);
    }
    Label(state, g.Saved.size());
}

void BM_BuildSavedImage(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const Bytes fresh = NewDataFileImage();
    for (auto _ : state) {
        Bytes saved = BuildSavedImage(fresh, *g.U);
        benchmark::DoNotOptimize(saved.data());
    }
    Label(state, g.Saved.size());
}

// Makes a buffer of the saved file's size from the same starting image and writes every byte of it.
void BM_WriteBytesBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const Bytes fresh = NewDataFileImage();
    for (auto _ : state) {
        Bytes out = fresh;
        out.resize(g.Saved.size());
        std::memcpy(out.data(), g.Saved.data(), g.Saved.size());
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, g.Saved.size());
}

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "orrelis-bench.obj").string();
}

void BM_LoadGameDataFile(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    WriteFileAtomically(path, g.Saved);
    Bytes image;
    auto u = std::make_unique<Universe>();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadGameData(path, image, *u));
    Label(state, g.Saved.size());
}

void BM_ReadFileBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    WriteFileAtomically(path, g.Saved);
    Bytes image;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWholeFile(path, image));
    Label(state, g.Saved.size());
}

void BM_SaveGameDataFile(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    Bytes image = NewDataFileImage();
    for (auto _ : state) {
        Bytes start = NewDataFileImage();
        benchmark::DoNotOptimize(SaveGameData(path, start, *g.U).Status);
    }
    Label(state, g.Saved.size());
}

void BM_WriteFileBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    for (auto _ : state) {
        Bytes start = NewDataFileImage(); // the saver starts from a fresh image too
        benchmark::DoNotOptimize(start.data());
        benchmark::DoNotOptimize(WriteFileAtomically(path, g.Saved));
    }
    Label(state, g.Saved.size());
}

void BM_MeasureGalaxyCode(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureGalaxyCode(*g.U).CodeBytes);
    state.SetLabel(state.range(0) == 0 ? "demo" : "maximal");
}

} // namespace

BENCHMARK(BM_LoadGameDataImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordsBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSavedImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureGalaxyCode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
