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
struct RecoveryState {
    std::string DataFile;           // path of the data file (the file system's bytes)
    std::int64_t WrittenAt = 0;     // seconds since 1970-01-01 UTC
    std::uint32_t BaseChecksum = 0; // Crc32 of the data file as the editor last read or wrote it
    Bytes Image;
    CellTextTable Texts;
};

// The file: the magic, a version (32-bit little-endian), the length of the body, the body, and a CRC-32
// of everything before it. A file without the magic is foreign; one of an older version is not read; one
// of a newer version is left alone for the editor that wrote it; one whose length or checksum does not
// match, or whose body does not parse exactly, is damaged.
// The body: the data file, the time, the base checksum, 8 + 8 bytes and a block that version 1 filled
// with the writer's process (now written as zeros: the writer is told by its lock), the image and the
// cell texts.
constexpr std::string_view RecoveryMagic = "ORRELIS-RECOVERY\n";
constexpr std::uint32_t RecoveryVersion = 1;

// The largest recovery file read: a maximal galaxy (200 sectors with full tables) saves to about 7 MB,
// and its cell texts are 600 lines of a text file; anything much larger is not one the editor wrote.
constexpr std::uint64_t MaxRecoveryFileSize = 64ull << 20;

enum class RecoveryReadStatus { Read, Foreign, OlderVersion, NewerVersion, Damaged, TooLarge, Unreadable };

Bytes EncodeRecoveryFile(const RecoveryState& state);
// `state` is filled only when the result is Read.
RecoveryReadStatus DecodeRecoveryFile(const Bytes& bytes, RecoveryState& state);

// What the offer at start needs of a recovery file, read from its first bytes only.
struct RecoveryHeader {
    std::string DataFile;
    std::int64_t WrittenAt = 0;
};
// Reads the header of the recovery file at `path` and checks its size against the length it gives
// (the checksum is checked when the whole file is read). Unreadable when it cannot be opened or read.
RecoveryReadStatus ReadRecoveryHeader(const std::string& path, RecoveryHeader& header);
// Reads and decodes the whole file, refusing one larger than MaxRecoveryFileSize unread.
RecoveryReadStatus ReadRecoveryFile(const std::string& path, RecoveryState& state);

// CRC-32 (the polynomial of zip and PNG).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
inline std::uint32_t Crc32(const Bytes& bytes) {
    return Crc32(bytes.data(), bytes.size());
}

// The state to keep for `universe` and `texts` opened from (or last saved to) `savedImage`. Empty when
// the image is of a layout the saver cannot reproduce: nothing could be saved, so nothing is kept.
// Objects that the saver refuses are written as the saver would place them; a state that then does not
// load back is refused by ApplyRecoveredState.
std::optional<RecoveryState> MakeRecoveryState(const std::string& dataFile, std::int64_t writtenAt,
                                               const Bytes& savedImage, const Universe& universe,
                                               const TextDescriptions& texts);

// Puts the recovered sectors, settings and cell texts into `universe` and `texts` (the rest of the
// universe, and its Modified flag, stay). False, changing nothing, when the image does not load whole.
bool ApplyRecoveredState(const RecoveryState& state, Universe& universe, TextDescriptions& texts);

// Every running editor has a recovery file of its own, ID.recovery, and holds an exclusive lock on
// ID.lock beside it for as long as it runs; the lock file names the data file that editor has open. The
// kernel drops the lock when the process ends, however it ends, so a recovery file whose lock is free was
// left by an editor that no longer runs. Other files of the folder (set-aside files, temporary files of
// the writer) are neither.
constexpr std::string_view RecoveryFileSuffix = ".recovery";
constexpr std::string_view LockFileSuffix = ".lock";
bool IsRecoveryFileName(std::string_view name);
// "ID.lock" for "ID.recovery".
std::string LockFileOf(const std::string& recoveryFile);
// A new random ID, 16 hexadecimal digits.
std::string NewRecoveryId();
// The name that a damaged or foreign recovery file is renamed to: it no longer counts as one, and
// nothing is deleted. `attempt` (from 0) picks another name when one is taken.
std::string SetAsideFileName(const std::string& name, int attempt);

// An exclusive lock on a lock file, held until the object goes (or the process ends).
class RecoveryLock {
public:
    RecoveryLock() = default;
    RecoveryLock(RecoveryLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
    RecoveryLock& operator=(RecoveryLock&& other) noexcept;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;
    ~RecoveryLock();

    // Creates `path` when needed and takes its lock without waiting; false when another holds it (or the
    // file cannot be made).
    bool TryLock(const std::string& path);
    bool Held() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    // Records the data file that the holder has open (empty: none).
    void SetDataFile(const std::string& dataFile);
    // Lets go of the lock and removes the lock file.
    void Remove();

private:
    int fd_ = -1;
    std::string path_;
};

// The data file that a running editor holding `lockFile` has open; nothing when the lock is free (its
// editor no longer runs) or the file cannot be read.
std::optional<std::string> DataFileOfRunningEditor(const std::string& lockFile);

// The recovery files to offer at start, newest first: those of `openingFile` when a data file is being
// opened, else those of the data file of the most recent one. Paths are compared as given (the caller
// makes them canonical).
struct RecoveryCandidate {
    std::string FileName;
    std::string DataFile;
    std::int64_t WrittenAt = 0;
};
std::vector<std::size_t> ChooseRecoveryOffers(const std::vector<RecoveryCandidate>& candidates,
                                              const std::string& openingFile);

// Keeps a copy of each file as it was before the session first replaced it, as NAME.bak beside it. The
// first save of a session over an existing file replaces the backup of an earlier session; later saves
// of the same session leave it alone, so the backup always holds the file from before the session.
class SessionBackup {
public:
    // Copies the file that `path` names (after any symbolic link, as the save writes it) to NAME.bak
    // beside that file, unless this session has done so already or the file does not exist (a file the
    // session created has nothing to keep). False with `error` when the file could not be read or its
    // copy not written: the caller must not replace the file then.
    bool Keep(const std::string& path, FileError& error);
    bool Keep(const std::string& path);

private:
    std::vector<std::string> handled_;
};

} // namespace orrelis
