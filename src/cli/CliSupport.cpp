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

bool ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flags, std::size_t positionalCount,
                    const std::string& command, const std::string& usage, Arguments& parsed,
                    std::ostream& err) {
    auto fail = [&](const std::string& message) {
        err << "orrelis-map " << command << ": " << message << "\nusage: orrelis-map " << usage << "\n";
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
            if (flags.count(a)) {
                parsed.Flags.insert(a);
            } else if (valueOptions.count(a)) {
                if (i + 1 >= args.size())
                    return fail(a + " needs a value");
                parsed.Options[a] = args[++i];
            } else {
                return fail("unknown option " + a);
            }
        } else {
            parsed.Positional.push_back(a);
        }
    }
    if (parsed.Positional.size() != positionalCount)
        return fail("expected " + std::to_string(positionalCount) + " file or value argument(s), got " +
                    std::to_string(parsed.Positional.size()));
    return true;
}

bool ParseInt(const std::string& text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

int LoadDataFile(const std::string& path, DataFile& file, std::ostream& err) {
    std::string error;
    LoadReport report;
    file.Status = LoadGameData(path, file.Image, *file.Galaxy, &error, &report);
    if (file.Status == LoadUnreadable) {
        err << "orrelis-map: " << (error.empty() ? "cannot read " + path : error) << "\n";
        return ExitUsage;
    }
    if (file.Status != LoadComplete) {
        err << "orrelis-map: " << path << ": the galaxy does not load (status " << file.Status
            << "): " << DescribeLoadReport(report) << "\n";
        return ExitNotLoaded;
    }
    return ExitOk;
}

void ReleaseImage(DataFile& file) { Bytes().swap(file.Image); }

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
