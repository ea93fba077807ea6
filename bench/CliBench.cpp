// orrelis-map's commands on the maximal galaxy, each beside the limit it is measured against in the same
// run, on the same bytes (bench/README.md says why each limit is the floor of its work).
// Process_*: every command as a whole process, as a modder's script pays for it, against cat of its
// inputs, a process that reads the inputs and writes a file of the output's size as the commands write
// files (bench/tools/Floor.cpp), or Debian's own Python interpreter parsing the dump.
// Ratio_*: dump, save --universe and render-sector in process, against the reading and writing they
// cannot do without, done into the same kind of sink. `make bench` prints each pair's ratio
// (bench/summary.py).

#include "cli/Commands.h"
#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include "BenchSectors.h"
#include "Pairs.h"
#include "Processes.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace orrelis;
using namespace orrelis::bench;

namespace {

// The cell of the sector whose objects are all in view (BenchSectors.h's spread), half-way through the
// file, so that a command that needs one sector still walks half the galaxy code.
constexpr int InViewX = 10, InViewY = 5;

struct Files {
    std::string Folder, Maximal, InView, Empty, Json, Out, Stdout, Texts, Stations;
    std::size_t DumpBytes = 0, PngBytes = 0, SavedBytes = 0, EmptyBytes = 0, BodBytes = 0;
};

std::size_t SizeOf(const std::string& path) {
    return static_cast<std::size_t>(std::filesystem::file_size(path));
}

// The maximal galaxy's data file, the same with a sector in view, a new (empty) data file and the
// maximal galaxy's dump, made once; and the sizes of what the commands write from them.
const Files& BenchFiles() {
    static const Files files = [] {
        Files f;
        f.Folder = BenchFolder("orrelis-cli-bench");
        f.Maximal = f.Folder + "/max.obj", f.InView = f.Folder + "/in-view.obj";
        f.Empty = f.Folder + "/empty.obj", f.Json = f.Folder + "/max.json";
        f.Out = f.Folder + "/out", f.Stdout = f.Folder + "/stdout";
        f.Texts = std::string(ORRELIS_BIN_DIR) + "/44001.txt";
        f.Stations = std::string(ORRELIS_BIN_DIR) + "/Stations.dat";
        auto universe = std::make_unique<Universe>();
        MakeMaximalUniverse(*universe);
        WriteFileAtomically(f.Maximal, BuildSavedImage(NewDataFileImage(), *universe));
        PlaceSectorInView(*universe, InViewX, InViewY);
        WriteFileAtomically(f.InView, BuildSavedImage(NewDataFileImage(), *universe));
        WriteFileAtomically(f.Empty, NewDataFileImage());
        std::ostringstream err, out;
        {
            std::ofstream json(f.Json, std::ios::binary);
            RunDump({f.Maximal}, json, err);
        }
        RunRenderSector({f.InView, std::to_string(InViewX), std::to_string(InViewY), f.Out + ".png"}, out, err);
        f.PngBytes = SizeOf(f.Out + ".png");
        RunExportBod({f.Maximal, f.Out + ".bod"}, out, err);
        f.BodBytes = SizeOf(f.Out + ".bod");
        f.DumpBytes = SizeOf(f.Json), f.SavedBytes = SizeOf(f.Maximal), f.EmptyBytes = SizeOf(f.Empty);
        RemoveAtExit(f.Folder);
        return f;
    }();
    return files;
}

const std::string Tool = std::string(ORRELIS_BIN_DIR) + "/orrelis-map";
const std::string Floor = std::string(ORRELIS_TOOLS_DIR) + "/orrelis-bench-floor";
// The python3 package's own interpreter: a version manager's wrapper first on PATH would add its own
// start-up (a tenth of a second and more) to the limit.
const std::string Python = "/usr/bin/python3";
const std::string Cat = "/bin/cat";

// ---- Whole processes ----

using Argv = std::function<std::vector<std::string>(const Files&)>;

struct ProcessPair {
    const char* Row;
    Argv Work, Limit;
};

// Reads the inputs like cat: the limit of the commands that read data files and print.
Argv CatOf(std::initializer_list<std::string Files::*> inputs) {
    return [inputs = std::vector(inputs)](const Files& f) {
        std::vector<std::string> argv{Cat};
        for (std::string Files::*input : inputs)
            argv.push_back(f.*input);
        return argv;
    };
}
// Reads the inputs and writes a file of `bytes` as the commands write one.
Argv FloorOf(std::initializer_list<std::string Files::*> inputs, std::size_t Files::*bytes) {
    return [inputs = std::vector(inputs), bytes](const Files& f) {
        std::vector<std::string> argv{Floor, f.Out + ".floor", std::to_string(f.*bytes)};
        for (std::string Files::*input : inputs)
            argv.push_back(f.*input);
        return argv;
    };
}

// route, graph and economy have their pairs in AnalysisBench.cpp, against info of the same file.
const std::vector<ProcessPair>& ProcessPairs() {
    static const std::vector<ProcessPair> pairs = {
        {"New", [](const Files& f) { return std::vector<std::string>{Tool, "new", f.Out + ".obj"}; },
         FloorOf({}, &Files::EmptyBytes)},
        {"Dump", [](const Files& f) { return std::vector<std::string>{Tool, "dump", f.Maximal}; },
         CatOf({&Files::Maximal})},
        {"Save",
         [](const Files& f) { return std::vector<std::string>{Tool, "save", f.Maximal, f.Out + ".obj"}; },
         FloorOf({&Files::Maximal}, &Files::SavedBytes)},
        {"SaveUniverse",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "save", f.Empty, f.Out + ".obj", "--universe", f.Json};
         },
         [](const Files& f) {
             return std::vector<std::string>{Python, "-c", "import json, sys; json.load(open(sys.argv[1]))",
                                             f.Json};
         }},
        {"Compact",
         [](const Files& f) { return std::vector<std::string>{Tool, "compact", f.Maximal, f.Out + ".obj"}; },
         FloorOf({&Files::Maximal}, &Files::SavedBytes)},
        {"Info", [](const Files& f) { return std::vector<std::string>{Tool, "info", f.Maximal}; },
         CatOf({&Files::Maximal})},
        {"Check", [](const Files& f) { return std::vector<std::string>{Tool, "check", f.Maximal}; },
         CatOf({&Files::Maximal})},
        {"CheckTextsStations",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "check", f.Maximal, "--texts", f.Texts, "--stations",
                                             f.Stations};
         },
         CatOf({&Files::Maximal})},
        {"Find",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "find", f.Maximal, "10,5", "--texts", f.Texts};
         },
         CatOf({&Files::Maximal, &Files::Texts})},
        {"RenderMap",
         [](const Files& f) { return std::vector<std::string>{Tool, "render-map", f.Maximal, f.Out + ".png"}; },
         CatOf({&Files::Maximal})},
        {"RenderSector",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "render-sector", f.InView, std::to_string(InViewX),
                                             std::to_string(InViewY), f.Out + ".png"};
         },
         CatOf({&Files::InView})},
        {"Texts", [](const Files& f) { return std::vector<std::string>{Tool, "texts", f.Texts}; },
         CatOf({&Files::Texts})},
        {"Catalogue",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "catalogue", f.Stations, "--texts", f.Texts};
         },
         CatOf({&Files::Stations})},
        {"Diff",
         [](const Files& f) { return std::vector<std::string>{Tool, "diff", f.Maximal, f.InView}; },
         CatOf({&Files::Maximal, &Files::InView})},
        {"Merge",
         [](const Files& f) {
             return std::vector<std::string>{Tool, "merge", f.Maximal, f.InView, f.Maximal, f.Out + ".obj"};
         },
         FloorOf({&Files::Maximal, &Files::InView, &Files::Maximal}, &Files::SavedBytes)},
        {"ExportBod",
         [](const Files& f) { return std::vector<std::string>{Tool, "export-bod", f.Maximal, f.Out + ".bod"}; },
         FloorOf({&Files::Maximal}, &Files::BodBytes)},
    };
    return pairs;
}

// The interpreter's own start-up, reported beside the save --universe pair.
void Process_PythonStart(benchmark::State& state) {
    Spawn(state, {Python, "-c", "pass"});
}

// Registered before main, as the BENCHMARK macros are.
const bool Registered = [] {
    for (const ProcessPair& p : ProcessPairs()) {
        for (const auto& [half, argv] : {std::pair{"work", &p.Work}, std::pair{"limit", &p.Limit}}) {
            const Argv command = *argv;
            benchmark::RegisterBenchmark((std::string("Process_") + p.Row + "_" + half).c_str(),
                                         [command](benchmark::State& state) {
                                             Spawn(state, command(BenchFiles()));
                                         })
                ->Apply(Pair);
        }
    }
    return true;
}();

// ---- In process ----

// The command's output goes to a file of the bench folder, as the limit's does: a write that the
// kernel copies, where one to /dev/null is dropped unread.
void Run(benchmark::State& state, int (*command)(const CommandArgs&, std::ostream&, std::ostream&),
         const CommandArgs& args) {
    std::ostringstream err;
    for (auto _ : state) {
        std::ofstream out(BenchFiles().Stdout, std::ios::binary | std::ios::trunc);
        if (command(args, out, err) > 1)
            state.SkipWithError("the command failed");
        err.str({});
    }
}

// cat's work on the data file (read in 128 KiB blocks), with `written` bytes then written in such blocks
// to the file that the work's output goes to.
void ReadAndWrite(benchmark::State& state, const std::string& input, std::size_t written) {
    std::vector<char> block(128 << 10);
    for (auto _ : state) {
        const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(BenchFiles().Stdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        while (::read(in, block.data(), block.size()) > 0) {
        }
        for (std::size_t left = written; left > 0; left -= std::min(left, block.size()))
            benchmark::DoNotOptimize(::write(out, block.data(), std::min(left, block.size())));
        ::close(in);
        ::close(out);
    }
}

void Ratio_Dump_work(benchmark::State& state) {
    Run(state, RunDump, {BenchFiles().Maximal});
}
// Read the data file, write the dump's bytes.
void Ratio_Dump_limit(benchmark::State& state) {
    ReadAndWrite(state, BenchFiles().Maximal, BenchFiles().DumpBytes);
}

void Ratio_SaveUniverse_work(benchmark::State& state) {
    const Files& f = BenchFiles();
    Run(state, RunSave, {f.Empty, f.Out + ".obj", "--universe", f.Json});
}
// A DOM parse of the same dump: a tree of the whole document, as Python's json.load builds.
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
    const Files& f = BenchFiles();
    Run(state, RunRenderSector,
        {f.InView, std::to_string(InViewX), std::to_string(InViewY), f.Out + ".png"});
}
// Read the data file as cat does, and write a file of the picture's size as the command writes it.
void Ratio_RenderSector_limit(benchmark::State& state) {
    const Files& f = BenchFiles();
    const Bytes picture(f.PngBytes, 0);
    std::vector<char> block(128 << 10);
    for (auto _ : state) {
        const int in = ::open(f.InView.c_str(), O_RDONLY | O_CLOEXEC);
        while (::read(in, block.data(), block.size()) > 0) {
        }
        ::close(in);
        if (!WriteFileAtomically(f.Out + ".limit.png", picture))
            state.SkipWithError("the picture's file cannot be written");
    }
}

} // namespace

BENCHMARK(Ratio_Dump_work)->Apply(Pair);
BENCHMARK(Ratio_Dump_limit)->Apply(Pair);
BENCHMARK(Ratio_SaveUniverse_work)->Apply(Pair);
BENCHMARK(Ratio_SaveUniverse_limit)->Apply(Pair);
BENCHMARK(Ratio_RenderSector_work)->Apply(Pair);
BENCHMARK(Ratio_RenderSector_limit)->Apply(Pair);
BENCHMARK(Process_PythonStart)->Apply(Pair);
