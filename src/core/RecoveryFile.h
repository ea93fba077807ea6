#pragma once

#include "core/Document.h"
#include "core/FileIo.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

// What the editor keeps of a galaxy with unsaved changes in the user's cache folder, so that a crash or
// a lost desktop session loses no work: the data file image as saving now would write it, the cell texts
// that "44001.txt" would receive, the data file it belongs to and when it was written. The user's own
// files are never touched by it; it is offered at the next start instead.
// A process, told apart from a later one under the same number: the number, when it started (clock ticks
// after boot) and the boot it belongs to.
struct ProcessIdentity {
    std::int64_t Pid = 0;
    std::uint64_t StartTicks = 0;
    std::string BootId;
    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};
// The identity of a running process; Pid 0 when it cannot be told (no such process, no /proc).
ProcessIdentity IdentityOfProcess(std::int64_t pid);
ProcessIdentity CurrentProcess();
// Whether that very process still runs.
bool ProcessRunning(const ProcessIdentity& process);

struct RecoveryState {
    std::string DataFile;           // path of the data file (the file system's bytes)
    std::int64_t WrittenAt = 0;     // seconds since 1970-01-01 UTC
    std::uint32_t BaseChecksum = 0; // Crc32 of the data file as the editor last read or wrote it
    // The editor that wrote it: while that one still runs, its file is its own and not offered.
    ProcessIdentity Writer;
    Bytes Image;
    CellTextTable Texts;
};

// The file: the magic, a version (32-bit little-endian), the length of the body, the body, and a CRC-32
// of everything before it. A file without the magic is foreign; one of another version is not read; one
// whose length or checksum does not match, or whose body does not parse exactly, is damaged.
constexpr std::string_view RecoveryMagic = "ORRELIS-RECOVERY\n";
constexpr std::uint32_t RecoveryVersion = 1;

enum class RecoveryReadStatus { Read, Foreign, OtherVersion, Damaged };

Bytes EncodeRecoveryFile(const RecoveryState& state);
// `state` is filled only when the result is Read.
RecoveryReadStatus DecodeRecoveryFile(const Bytes& bytes, RecoveryState& state);

// CRC-32 (the polynomial of zip and PNG).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
inline std::uint32_t Crc32(const Bytes& bytes) {
    return Crc32(bytes.data(), bytes.size());
}

// The state to keep for `universe` and `texts` opened from (or last saved to) `savedImage`. Empty when
// the image is of a layout the saver cannot reproduce: nothing could be saved, so nothing is kept.
// Objects that the saver refuses are written as the saver would place them; a state that then does not
// load back is refused by ApplyRecoveredState.
// The state is marked as written by the current process.
std::optional<RecoveryState> MakeRecoveryState(const std::string& dataFile, std::int64_t writtenAt,
                                               const Bytes& savedImage, const Universe& universe,
                                               const TextDescriptions& texts);

// Puts the recovered sectors, settings and cell texts into `universe` and `texts` (the rest of the
// universe, and its Modified flag, stay). False, changing nothing, when the image does not load whole.
bool ApplyRecoveredState(const RecoveryState& state, Universe& universe, TextDescriptions& texts);

// The recovery file's name for a data file: one per data file, so a new recovery of the same file
// replaces the old one. A name ending with RecoveryFileSuffix; other files of the folder (set-aside
// files, temporary files of the writer) are not recovery files.
constexpr std::string_view RecoveryFileSuffix = ".recovery";
std::string RecoveryFileName(const std::string& dataFile);
bool IsRecoveryFileName(std::string_view name);
// The name that a damaged or foreign recovery file is renamed to: it no longer counts as one, and
// nothing is deleted. `attempt` (from 0) picks another name when one is taken.
std::string SetAsideFileName(const std::string& name, int attempt);

// A readable recovery file of the folder.
struct RecoveryCandidate {
    std::string FileName;
    std::string DataFile;
    std::int64_t WrittenAt = 0;
};
// The recovery file to offer at start: the one of `openingFile` when a data file is being opened, else
// the most recent one. Paths are compared as given (the caller makes them canonical).
std::optional<std::size_t> ChooseRecoveryOffer(const std::vector<RecoveryCandidate>& candidates,
                                               const std::string& openingFile);

// Keeps a copy of each file as it was before the session first replaced it, as NAME.bak beside it. The
// first save of a session over an existing file replaces the backup of an earlier session; later saves
// of the same session leave it alone, so the backup always holds the file from before the session.
class SessionBackup {
public:
    // Copies `path` to `path + ".bak"` unless this session has done so already or the file does not
    // exist (a file the session created has nothing to keep). False with `error` when the file could not
    // be read or its copy not written: the caller must not replace the file then.
    bool Keep(const std::string& path, FileError& error);
    bool Keep(const std::string& path);

private:
    std::vector<std::string> handled_;
};

} // namespace orrelis
