// orrelis-map's commands on the maximal galaxy, each beside the limit it is measured against in the same
// run, on the same bytes. Ratio_*: in process, dump and render-sector against cat's work (read the data
// file, write it), save --universe against a DOM parse of the same dump (a tree of the whole document, as
// Python's json.load builds). Process_*: the same as whole processes, as a modder's script pays for them,
// against cat and Python's json.load themselves. `make bench` prints each pair's ratio (bench/summary.py).

#include "cli/Commands.h"
#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include "Pairs.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace orrelis;

namespace {

struct Files {
    std::string Folder, Maximal, Empty, Json, Out;
};

// The maximal galaxy's data file, a new (empty) data file and the maximal galaxy's dump, made once.
const Files& BenchFiles() {
    static const Files files = [] {
        Files f;
        f.Folder =
            (std::filesystem::temp_directory_path() / ("orrelis-cli-bench-" + std::to_string(::getpid())))
                .string();
        std::filesystem::create_directories(f.Folder);
        f.Maximal = f.Folder + "/max.obj", f.Empty = f.Folder + "/empty.obj", f.Json = f.Folder + "/max.json";
        f.Out = f.Folder + "/out";
        auto universe = std::make_unique<Universe>();
        MakeMaximalUniverse(*universe);
        WriteFileAtomically(f.Maximal, BuildSavedImage(NewDataFileImage(), *universe));
        WriteFileAtomically(f.Empty, NewDataFileImage());
        std::ofstream json(f.Json, std::ios::binary);
        std::ostringstream err;
        RunDump({f.Maximal}, json, err);
        std::atexit([] { std::filesystem::remove_all(BenchFiles().Folder); });
        return f;
    }();
    return files;
}

void Run(benchmark::State& state, int (*command)(const CommandArgs&, std::ostream&, std::ostream&),
         const CommandArgs& args) {
    std::ofstream devNull("/dev/null", std::ios::binary);
    std::ostringstream err;
    for (auto _ : state) {
        if (command(args, devNull, err) != 0)
            state.SkipWithError("the command failed");
        err.str({});
    }
}

// What cat does with the file: read it in 128 KiB blocks and write each to /dev/null.
void Cat(benchmark::State& state, const std::string& path) {
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::vector<char> block(128 << 10);
    for (auto _ : state) {
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t n = 0;
        while ((n = ::read(in, block.data(), block.size())) > 0)
            benchmark::DoNotOptimize(::write(out, block.data(), std::size_t(n)));
        ::close(in);
    }
    ::close(out);
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(path)));
}

// Runs `argv` as a process with its output to /dev/null, once per iteration.
void Spawn(benchmark::State& state, std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + argv[0]).c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

const std::string Tool = std::string(ORRELIS_BIN_DIR) + "/orrelis-map";

void Process_Dump_work(benchmark::State& state) {
    Spawn(state, {Tool, "dump", BenchFiles().Maximal});
}
void Process_Dump_limit(benchmark::State& state) {
    Spawn(state, {"cat", BenchFiles().Maximal});
}
void Process_SaveUniverse_work(benchmark::State& state) {
    const Files& f = BenchFiles();
    Spawn(state, {Tool, "save", f.Empty, f.Out + ".obj", "--universe", f.Json});
}
void Process_SaveUniverse_limit(benchmark::State& state) {
    Spawn(state, {"python3", "-c", "import json, sys; json.load(open(sys.argv[1]))", BenchFiles().Json});
}
void Process_RenderSector_work(benchmark::State& state) {
    Spawn(state, {Tool, "render-sector", BenchFiles().Maximal, "0", "0", BenchFiles().Out + ".png"});
}
void Process_RenderSector_limit(benchmark::State& state) {
    Spawn(state, {"cat", BenchFiles().Maximal});
}

void Ratio_Dump_work(benchmark::State& state) {
    Run(state, RunDump, {BenchFiles().Maximal});
}
void Ratio_Dump_limit(benchmark::State& state) {
    Cat(state, BenchFiles().Maximal);
}

void Ratio_SaveUniverse_work(benchmark::State& state) {
    const Files& f = BenchFiles();
    Run(state, RunSave, {f.Empty, f.Out + ".obj", "--universe", f.Json});
}
void Ratio_SaveUniverse_limit(benchmark::State& state) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.load(BenchFiles().Json).get(document) != simdjson::SUCCESS)
            state.SkipWithError("the dump does not parse");
        benchmark::DoNotOptimize(document);
    }
}

void Ratio_RenderSector_work(benchmark::State& state) {
    Run(state, RunRenderSector, {BenchFiles().Maximal, "0", "0", BenchFiles().Out + ".png"});
}
void Ratio_RenderSector_limit(benchmark::State& state) {
    Cat(state, BenchFiles().Maximal);
}

} // namespace

BENCHMARK(Ratio_Dump_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_Dump_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_SaveUniverse_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_SaveUniverse_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_RenderSector_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Ratio_RenderSector_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Dump_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_Dump_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_SaveUniverse_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_SaveUniverse_limit)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_RenderSector_work)->Apply(orrelis::bench::Pair);
BENCHMARK(Process_RenderSector_limit)->Apply(orrelis::bench::Pair);
