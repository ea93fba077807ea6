// The JSON file of `save --universe`: read whole (within the input limit) and handed to the universe's
// JSON reader, the messages naming the file.

#include "cli/UniverseFile.h"

#include "cli/CliSupport.h"

#include <simdjson.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

// Reads the whole regular file at `path` into `json`, refusing one over MaxJsonInputBytes before
// reading it.
bool ReadJsonFile(const std::string& path, simdjson::padded_string& json, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    if (std::uint64_t(st.st_size) > MaxJsonInputBytes) {
        error = path + ": " + std::to_string(st.st_size) + " bytes, more than the limit of " +
                MaxJsonInputText + " for a JSON input";
        return false;
    }
    json = simdjson::padded_string(std::size_t(st.st_size));
    std::size_t got = 0;
    while (got < json.size()) {
        const ssize_t n = ::read(fd, json.data() + got, json.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    if (got != json.size()) {
        error = path + ": the file changed while it was read";
        return false;
    }
    return true;
}

} // namespace

int ReadUniverseFile(const std::string& path, Universe& universe, JsonCellTexts* texts, std::ostream& err) {
    std::string error;
    {
        // The document and the parser's index go before the caller builds the data file.
        simdjson::padded_string json;
        if (!ReadJsonFile(path, json, error)) {
            err << "orrelis-map: " << error << "\n";
            return ExitUsage;
        }
        if (!UniverseFromJson(json, universe, texts, error)) {
            err << "orrelis-map: " << path << ": " << error << "\n";
            return ExitUsage;
        }
    }
    std::string hidden;
    for (const SectorRecord* s : SectorsHiddenFromMap(universe))
        hidden += (hidden.empty() ? "" : ", ") + std::string("Sectors[") + std::to_string(s->Number) +
                  "] (X " + std::to_string(s->X) + ", Y " + std::to_string(s->Y) + ")";
    if (!hidden.empty())
        err << "orrelis-map: warning: " << path << ": ShowOnMap 0 is not kept by the data file, so these "
            << "sectors show on the map again when it is opened: " << hidden << "\n";
    return ExitOk;
}

} // namespace orrelis
