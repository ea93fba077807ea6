#include "cli/CliSupport.h"
#include "cli/CliMessages.h"

#include "core/GameDataLayout.h"
#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <charconv>
#include <ostream>

namespace orrelis {

std::string Arguments::Option(const std::string& name, const std::string& fallback) const {
    const auto it = Options.find(name);
    return it == Options.end() ? fallback : it->second;
}

long long Arguments::Number(const std::string& name, long long fallback) const {
    const auto it = Numbers.find(name);
    return it == Numbers.end() ? fallback : it->second;
}

GridCell Arguments::Cell(const std::string& name, GridCell fallback) const {
    const auto it = Cells.find(name);
    return it == Cells.end() ? fallback : it->second;
}

namespace {

std::string Expected(const ValueRule& rule) {
    if (rule.Kind == ValueKind::Cell)
        return "a cell X,Y with X 0.." + std::to_string(GridColumns - 1) + " and Y 0.." +
               std::to_string(GridRows - 1);
    return "a whole number " + std::to_string(rule.Range.Min) + ".." + std::to_string(rule.Range.Max);
}

// Parses `text` as `rule` says into `parsed`; false when it is not such a value.
bool TakeValue(const ValueRule& rule, const std::string& text, Arguments& parsed) {
    switch (rule.Kind) {
    case ValueKind::Text:
        return true;
    case ValueKind::Number: {
        long long value = 0;
        if (!ParseInt(text, rule.Range, value))
            return false;
        parsed.Numbers[rule.Name] = value;
        return true;
    }
    case ValueKind::Cell: {
        GridCell cell;
        if (!ParseCell(text, cell))
            return false;
        parsed.Cells[rule.Name] = cell;
        return true;
    }
    }
    return false;
}

} // namespace

bool ParseArguments(const std::vector<std::string>& args, const CommandLine& line, Arguments& parsed,
                    std::ostream& err) {
    auto fail = [&](const std::string& message) {
        err << "orrelis-map " << line.Command << ": " << message << "\nusage: orrelis-map " << line.Usage
            << "\n";
        return false;
    };
    auto optionRule = [&](const std::string& name) -> const ValueRule* {
        for (const ValueRule& rule : line.Options)
            if (rule.Name == name)
                return &rule;
        return nullptr;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            if (line.Flags.count(a)) {
                parsed.Flags.insert(a);
            } else if (const ValueRule* rule = optionRule(a)) {
                if (i + 1 >= args.size())
                    return fail(a + " needs a value");
                parsed.Options[a] = args[++i];
                if (!TakeValue(*rule, args[i], parsed))
                    return fail(a + " wants " + Expected(*rule) + ", not " + args[i]);
            } else {
                return fail("unknown option " + a);
            }
        } else {
            parsed.Positional.push_back(a);
        }
    }
    if (parsed.Positional.size() != line.Positionals.size())
        return fail("expected " + std::to_string(line.Positionals.size()) + " file or value argument(s), got " +
                    std::to_string(parsed.Positional.size()));
    for (std::size_t i = 0; i < line.Positionals.size(); ++i)
        if (!TakeValue(line.Positionals[i], parsed.Positional[i], parsed))
            return fail(line.Positionals[i].Name + " wants " + Expected(line.Positionals[i]) + ", not " +
                        parsed.Positional[i]);
    return true;
}

bool ParseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    long long parsed = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    if (text.empty() || ec != std::errc() || ptr != end)
        return false;
    value = parsed;
    return true;
}

bool ParseInt(const std::string& text, IntRange range, long long& value) {
    long long parsed = 0;
    if (!ParseInt(text, parsed) || parsed < range.Min || parsed > range.Max)
        return false;
    value = parsed;
    return true;
}

bool ParseCell(const std::string& text, GridCell& cell) {
    const std::size_t comma = text.find(',');
    long long x = 0, y = 0;
    if (comma == std::string::npos || !ParseInt(text.substr(0, comma), {0, GridColumns - 1}, x) ||
        !ParseInt(text.substr(comma + 1), {0, GridRows - 1}, y))
        return false;
    cell = GridCell{std::uint8_t(x), std::uint8_t(y)};
    return true;
}

namespace {

// The exit status of a load, with its message on `err` when it failed.
int LoadOutcome(const std::string& path, int status, const std::string& error, const LoadReport& report,
                std::ostream& err) {
    if (status == LoadUnreadable) {
        err << "orrelis-map: " << (error.empty() ? "cannot read " + path : error) << "\n";
        return ExitUsage;
    }
    if (status != LoadComplete) {
        err << "orrelis-map: " << path << ": the galaxy does not load (status " << status
            << "): " << DescribeLoadReport(report) << "\n";
        return ExitNotLoaded;
    }
    return ExitOk;
}

} // namespace

int LoadDataFile(const std::string& path, DataFile& file, std::ostream& err) {
    std::string error;
    LoadReport report;
    file.Status = LoadGameData(path, file.Image, *file.Galaxy, &error, &report);
    return LoadOutcome(path, file.Status, error, report, err);
}

int LoadDataFileSector(const std::string& path, GridCell cell, DataFileSector& file, std::ostream& err) {
    std::string error;
    LoadReport report;
    const int status = LoadSectorOfGameData(path, cell, file.Image, file.Settings, *file.Sector, &error, &report);
    return LoadOutcome(path, status, error, report, err);
}

void ReleaseImage(Bytes& image) { Bytes().swap(image); }

int SaveDataFile(const std::string& path, DataFile& file, std::ostream& err) {
    const SaveResult result = SaveGameData(path, file.Image, *file.Galaxy);
    if (result.Status == SaveWriteFailed) {
        err << "orrelis-map: " << path << " not written: " << DescribeFileError(result.WriteError) << "\n";
        return ExitNotSaved;
    }
    if (!result.Saved()) {
        err << "orrelis-map: " << DescribeSaveFailure(result, path) << "\n";
        return ExitNotSaved;
    }
    return ExitOk;
}

} // namespace orrelis
