#pragma once

// Helpers that every orrelis-map command shares: exit codes, argument parsing and loading or saving a
// data file with the messages and exit codes the tool promises.

#include "core/GameDataImage.h"
#include "core/Universe.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orrelis {

constexpr int ExitOk = 0;
constexpr int ExitFindings = 1;      // a check found something to report
constexpr int ExitUsage = 2;         // bad arguments, or a file that is missing, unreadable or malformed
constexpr int ExitNotLoaded = 3;     // a data file whose galaxy does not load
constexpr int ExitNotSaved = 4;      // a save that was refused or could not be written
constexpr int ExitTextsNotSaved = 5; // save --texts: the data file was written, the texts file was not

// Arguments after the command name: positionals in order, `--name value` options and `--flag` flags.
struct Arguments {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
    std::set<std::string> Flags;

    bool Has(const std::string& flag) const { return Flags.count(flag) > 0; }
    // The value of an option, or `fallback` when it was not given.
    std::string Option(const std::string& name, const std::string& fallback = {}) const;
};

// Splits `args` by the options and flags a command knows; anything else starting with "--" is an error.
// On an error writes "orrelis-map <command>: ..." and the usage to `err` and returns false.
bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flags, std::size_t positionalCount,
                    const std::string& command, const std::string& usage, Arguments& parsed,
                    std::ostream& err);

// Integer parsing of a whole argument (no trailing characters).
bool ParseInt(const std::string& text, long long& value);

// A loaded data file. The Universe is megabytes, so it lives on the heap.
struct DataFile {
    Bytes Image;
    std::unique_ptr<Universe> Galaxy = std::make_unique<Universe>();
    int Status = 0;
};

// Loads the data file at `path`. Returns ExitOk when it loads, ExitUsage when it cannot be read, and
// ExitNotLoaded when its galaxy does not load; writes a message naming the file to `err` otherwise.
int LoadDataFile(const std::string& path, DataFile& file, std::ostream& err);

// Lets go of the file's bytes once only its galaxy is needed (before drawing a picture, which then
// takes over their memory warm).
void ReleaseImage(DataFile& file);

// Saves `file` to `path` with the editor's saver; ExitOk, or ExitNotSaved with its message on `err`.
int SaveDataFile(const std::string& path, DataFile& file, std::ostream& err);

} // namespace orrelis
