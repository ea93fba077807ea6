// Loading and saving the data file, each beside a baseline that reads or writes the same bytes, for the
// demo galaxy and for the largest galaxy the model holds (200 sectors, every table full, coordinates
// that need 32-bit operands, so that the code runs megabytes past the galaxy region).

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include "Pairs.h"
#include "Processes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <numeric>
#include <unistd.h>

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
    static const std::string path = [] {
        std::string p = (std::filesystem::temp_directory_path() / "orrelis-bench.obj").string();
        bench::RemoveAtExit(p);
        return p;
    }();
    return path;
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

// The row "Load" of the speed table, on the maximal galaxy's file: LoadGameData in process, reading into
// the same image each time, against read() of the same bytes into one buffer and a walk over its 32-bit
// words, in the same run.
const std::string& MaximalFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("orrelis-bench-load-" + std::to_string(::getpid()) + ".obj"))
                                  .string();
        WriteFileAtomically(p, Maximal().Saved);
        bench::RemoveAtExit(p);
        return p;
    }();
    return path;
}

void Ratio_Load_work(benchmark::State& state) {
    const std::string& path = MaximalFile();
    Bytes image;
    auto u = std::make_unique<Universe>();
    for (auto _ : state) {
        if (LoadGameData(path, image, *u) != LoadComplete)
            state.SkipWithError("the maximal galaxy does not load");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Maximal().Saved.size()));
}

// The buffer is a Bytes of the file's size, as the loader's image is: the same allocation backs both with
// the same pages (large ones where the system gives them), where a plain new[] of 7 MB gets small pages
// and makes the limit move by half from run to run with the state of memory.
void Ratio_Load_limit(benchmark::State& state) {
    const std::string& path = MaximalFile();
    const std::size_t size = Maximal().Saved.size();
    Bytes buffer(size);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd, buffer.data() + done, size - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 4 <= done; i += 4) {
            std::uint32_t word;
            std::memcpy(&word, buffer.data() + i, sizeof word);
            sum += __builtin_bswap32(word);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Maximal().Saved.size()));
}

} // namespace

BENCHMARK(Ratio_Load_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_Load_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(BM_LoadGameDataImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordsBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSavedImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureGalaxyCode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
