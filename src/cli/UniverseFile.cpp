// The JSON file of `save --universe`: read whole (within the input limit) and handed to the universe's
// JSON reader, the messages naming the file.

#include "cli/UniverseFile.h"

#include "cli/CliSupport.h"

#include "core/FileIo.h"

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

// Reads the whole regular file at `path` into `json`, followed by simdjson's padding, refusing one over
// MaxJsonInputBytes before reading it. The buffer is a block of large pages (see AllocateBlock): a
// dump of megabytes read into small fresh pages costs a fault for every 4 KiB of it.
bool ReadJsonFile(const std::string& path, Bytes& json, std::string& error) {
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
    const std::size_t size = std::size_t(st.st_size);
    json.resize(size + simdjson::SIMDJSON_PADDING);
    std::fill(json.begin() + std::ptrdiff_t(size), json.end(), 0);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, json.data() + got, size - got);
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
    if (got != size) {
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
        Bytes json;
        if (!ReadJsonFile(path, json, error)) {
            err << "orrelis-map: " << error << "\n";
            return ExitUsage;
        }
        const std::string_view text(reinterpret_cast<const char*>(json.data()),
                                    json.size() - simdjson::SIMDJSON_PADDING);
        if (!UniverseFromJson(text, universe, texts, error)) {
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
