#pragma once

// Running programs as whole processes for the Process_* pairs, and the folder their files live in.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orrelis::bench {

// The folder of the benchmarks' files: ORRELIS_BENCH_DIR when set, else /dev/shm where it can be written,
// else the temporary folder. On a memory file system the fsync of a written file costs nothing, so
// that the pairs measure the programs and not the disk; a disk folder adds the same fsync to both
// halves of a pair that writes a file.
inline std::string BenchFolder(const std::string& name) {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    if (const char* asked = std::getenv("ORRELIS_BENCH_DIR"); asked && *asked)
        base = asked;
    else if (::access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
    const std::filesystem::path folder = base / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
}

// Removes `path` (a file, or a folder with all it holds) when the program ends. The paths are kept
// here, apart from the statics that name them: those are destroyed before a handler that std::atexit
// registered while they were being made runs, so such a handler would find their names gone.
inline void RemoveAtExit(std::string path) {
    static auto* const paths = new std::vector<std::string>; // never destroyed: read at the very end
    if (paths->empty())
        std::atexit([] {
            for (const std::string& p : *paths) {
                std::error_code ignored;
                std::filesystem::remove_all(p, ignored);
            }
        });
    paths->push_back(std::move(path));
}

// The environment of the spawned programs: this one's with `extra` ("NAME=value") added in front.
inline std::vector<char*> Environment(std::vector<std::string>& extra) {
    std::vector<char*> env;
    for (std::string& e : extra)
        env.push_back(e.data());
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    return env;
}

// Runs `argv` once per iteration with its standard output and errors to /dev/null, as hyperfine runs
// a command: what the programs print is dropped for both halves of a pair alike (the in-process pairs
// measure the writing of it). Fails the benchmark when the program fails. The program's path is taken as
// given (no PATH search), so that the program measured is the one named.
inline void Spawn(benchmark::State& state, std::vector<std::string> argv,
                  std::vector<std::string> extraEnvironment = {}) {
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> env = Environment(extraEnvironment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError(("failed: " + argv[0] + " " + (argv.size() > 1 ? argv[1] : "")).c_str());
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace orrelis::bench
