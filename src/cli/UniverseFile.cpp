// The JSON file of `save --universe`: read piece by piece by the universe's JSON reader (within the input
// limit), the messages naming the file.

#include "cli/UniverseFile.h"

#include "cli/CliSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

// The regular file at `path`, opened to be read piece by piece, refusing one over MaxJsonInputBytes
// before any of it is read.
class JsonFile {
public:
    bool Open(const std::string& path, std::string& error) {
        path_ = path;
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0) {
            error = "cannot open " + path + ": " + std::strerror(errno);
            return false;
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            error = path + ": not a regular file";
            return false;
        }
        if (std::uint64_t(st.st_size) > MaxJsonInputBytes) {
            error = path + ": " + std::to_string(st.st_size) + " bytes, more than the limit of " +
                    MaxJsonInputText + " for a JSON input";
            return false;
        }
        size_ = std::size_t(st.st_size);
        return true;
    }
    ~JsonFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The next piece of the file as it was when it was opened (a JsonPieces reader).
    std::ptrdiff_t Read(char* into, std::size_t room) {
        while (got_ < size_) {
            const ssize_t n = ::read(fd_, into, std::min(room, size_ - got_));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error_ = "cannot read " + path_ + ": " + std::strerror(errno);
                return -1;
            }
            if (n == 0) {
                error_ = path_ + ": the file changed while it was read";
                return -1;
            }
            got_ += std::size_t(n);
            return n;
        }
        return 0;
    }
    // Why reading failed; empty when it did not.
    const std::string& Error() const { return error_; }

private:
    std::string path_, error_;
    int fd_ = -1;
    std::size_t size_ = 0, got_ = 0;
};

} // namespace

int ReadUniverseFile(const std::string& path, Universe& universe, JsonCellTexts* texts, std::ostream& err) {
    std::string error;
    {
        // The file, the reader's window and the parser's index go before the caller builds the data file.
        JsonFile file;
        if (!file.Open(path, error)) {
            err << "orrelis-map: " << error << "\n";
            return ExitUsage;
        }
        const bool read = UniverseFromJson(
            [&file](char* into, std::size_t room) { return file.Read(into, room); }, universe, texts, error);
        if (!file.Error().empty()) {
            err << "orrelis-map: " << file.Error() << "\n";
            return ExitUsage;
        }
        if (!read) {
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
