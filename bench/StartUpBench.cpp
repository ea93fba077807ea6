// The editor from its start to the first paint of its main window, on the demo and on the maximal
// galaxy, against a hello-world Qt main window with a menu bar built beside it with the same compiler and
// flags (bench/tools/HelloWindow.cpp), both timed by the same hook (src/ui/FirstPaint.h) under the same
// X server: `make bench` runs under Xvfb. The editor's settings and recovery folders are the bench
// folder's, so that a run neither reads nor changes the user's.

#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include "Pairs.h"
#include "Processes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace orrelis;
using namespace orrelis::bench;

namespace {

struct StartFiles {
    std::string Folder, Maximal, Demo;
};

const StartFiles& Files() {
    static const StartFiles files = [] {
        StartFiles f;
        f.Folder = BenchFolder("orrelis-start-bench");
        f.Maximal = f.Folder + "/max.obj";
        f.Demo = std::string(ORRELIS_BIN_DIR) + "/demo.obj";
        auto universe = std::make_unique<Universe>();
        MakeMaximalUniverse(*universe);
        WriteFileAtomically(f.Maximal, BuildSavedImage(NewDataFileImage(), *universe));
        RemoveAtExit(f.Folder);
        return f;
    }();
    return files;
}

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Runs `argv` with the first-paint hook once per iteration; the iteration's time is from the spawn to
// the moment the program printed, not its exit.
void TimeToFirstPaint(benchmark::State& state, std::vector<std::string> argv) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under Xvfb (make bench does)");
        return;
    }
    if (::access(argv[0].c_str(), X_OK) != 0) {
        state.SkipWithError(("not built: " + argv[0]).c_str());
        return;
    }
    const std::string folder = Files().Folder;
    std::vector<std::string> extra = {"ORRELIS_EXIT_AFTER_FIRST_PAINT=1", "XDG_CONFIG_HOME=" + folder + "/config",
                                      "XDG_CACHE_HOME=" + folder + "/cache",
                                      "XDG_DATA_HOME=" + folder + "/data"};
    std::vector<char*> env = Environment(extra);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const std::int64_t start = MonotonicNanoseconds();
        const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        std::string printed;
        char buffer[256];
        for (ssize_t n; spawned && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            printed.append(buffer, std::size_t(n));
        ::close(out[0]);
        int status = 0;
        const std::int64_t painted = std::atoll(printed.c_str());
        if (!spawned || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            painted <= start) {
            state.SkipWithError(("no first paint reported by " + argv[0]).c_str());
            break;
        }
        state.SetIterationTime(double(painted - start) * 1e-9);
    }
}

const std::string Editor = std::string(ORRELIS_BIN_DIR) + "/orrelis-editor";
const std::string Hello = std::string(ORRELIS_TOOLS_DIR) + "/orrelis-hello-window";

void StartUp(benchmark::internal::Benchmark* half) {
    half->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(9)->Iterations(3);
}

void Process_StartUpDemo_work(benchmark::State& state) {
    TimeToFirstPaint(state, {Editor, Files().Demo});
}
void Process_StartUpDemo_limit(benchmark::State& state) {
    TimeToFirstPaint(state, {Hello});
}
void Process_StartUpMaximal_work(benchmark::State& state) {
    TimeToFirstPaint(state, {Editor, Files().Maximal});
}
void Process_StartUpMaximal_limit(benchmark::State& state) {
    TimeToFirstPaint(state, {Hello});
}

} // namespace

BENCHMARK(Process_StartUpDemo_work)->Apply(StartUp);
BENCHMARK(Process_StartUpDemo_limit)->Apply(StartUp);
BENCHMARK(Process_StartUpMaximal_work)->Apply(StartUp);
BENCHMARK(Process_StartUpMaximal_limit)->Apply(StartUp);
