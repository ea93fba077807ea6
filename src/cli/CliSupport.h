#pragma once

// Helpers that every orrelis-map command shares: exit codes, argument parsing and loading or saving a
// data file with the messages and exit codes the tool promises.

#include "core/GameDataImage.h"
#include "core/Universe.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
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

// An inclusive range of whole numbers.
struct IntRange {
    long long Min = 0;
    long long Max = 0;
};

// What an option's value or a positional argument is; every number of a command line is parsed here,
// once, against its range, so that no command cuts a value to a narrower type before checking it.
enum class ValueKind {
    Text,   // taken as given
    Number, // a whole number of Range
    Cell,   // a galaxy grid cell "X,Y", X 0..19 and Y 0..9
};

struct ValueRule {
    std::string Name; // the option ("--scale"), or the usage's word for a positional ("X")
    ValueKind Kind = ValueKind::Text;
    IntRange Range{};
};

// The command line of one command: the options that take a value, the flags and the positionals (all
// of them required, in this order).
struct CommandLine {
    std::string Command;
    std::string Usage;
    std::vector<ValueRule> Options;
    std::set<std::string> Flags;
    std::vector<ValueRule> Positionals;
};

// Arguments after the command name: positionals in order, `--name value` options and `--flag` flags,
// with the numbers and cells among them already parsed.
struct Arguments {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
    std::set<std::string> Flags;
    std::map<std::string, long long> Numbers; // by option or positional name
    std::map<std::string, GridCell> Cells;    // by option or positional name

    bool Has(const std::string& flag) const { return Flags.count(flag) > 0; }
    bool Given(const std::string& option) const { return Options.count(option) > 0; }
    // The value of an option, or `fallback` when it was not given.
    std::string Option(const std::string& name, const std::string& fallback = {}) const;
    // A Number option or positional, or `fallback` when the option was not given.
    long long Number(const std::string& name, long long fallback = 0) const;
    // A Cell option or positional, or `fallback` when the option was not given.
    GridCell Cell(const std::string& name, GridCell fallback = {}) const;
};

// Splits `args` by `line`: anything else starting with "--", a missing or extra positional and a
// number or cell that does not parse or lies outside its range are errors. On an error writes
// "orrelis-map <command>: ..." and the usage to `err` and returns false.
bool ParseArguments(const std::vector<std::string>& args, const CommandLine& line, Arguments& parsed,
                    std::ostream& err);

// A whole argument as a number (no space, no sign other than a leading '-', no trailing characters).
// A value beyond long long is refused, never cut.
bool ParseInt(const std::string& text, long long& value);
// The same, refusing a value outside `range`.
bool ParseInt(const std::string& text, IntRange range, long long& value);
// A galaxy grid cell "X,Y" with X 0..19 and Y 0..9.
bool ParseCell(const std::string& text, GridCell& cell);

// A loaded data file. The Universe is megabytes, so it lives on the heap.
struct DataFile {
    Bytes Image;
    std::unique_ptr<Universe> Galaxy = std::make_unique<Universe>();
    int Status = 0;
};

// Loads the data file at `path`. Returns ExitOk when it loads, ExitUsage when it cannot be read, and
// ExitNotLoaded when its galaxy does not load; writes a message naming the file to `err` otherwise.
int LoadDataFile(const std::string& path, DataFile& file, std::ostream& err);

// The settings and the first sector at one cell of a data file, for a command that needs no other
// sector (LoadSectorOfGameData): no galaxy is built, and the file is read little further than that
// sector. Sector->Number is 0 when the galaxy has no sector at the cell.
struct DataFileSector {
    Bytes Image;
    GameSettings Settings;
    std::unique_ptr<SectorRecord> Sector = std::make_unique<SectorRecord>();
};
// Loads as LoadDataFile does, with the same statuses and messages.
int LoadDataFileSector(const std::string& path, GridCell cell, DataFileSector& file, std::ostream& err);

// Lets go of a file's bytes once only what was loaded from them is needed (before drawing a picture,
// which then takes over their memory warm).
void ReleaseImage(Bytes& image);

// Saves `file` to `path` with the editor's saver; ExitOk, or ExitNotSaved with its message on `err`.
int SaveDataFile(const std::string& path, DataFile& file, std::ostream& err);

} // namespace orrelis
