#pragma once

#include "core/ByteBuffer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// Bytes of a file. Growing the buffer leaves the new bytes unset (see DefaultInitAllocator).
using Bytes = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

// The step of reading or writing a file that failed. The front ends word it in their own language.
enum class FileStep : std::uint8_t {
    None,
    Open,            // the file could not be opened (missing, no permission)
    IsFolder,        // the name is a folder
    NotRegular,      // a FIFO, a device or a socket: reading it could wait for ever
    Read,            // reading failed after the file was opened
    FollowLink,      // a symbolic link could not be read, or the links form a loop
    CreateTemporary, // no new file could be created in the folder (Path is the folder)
    Write,           // writing or flushing the new file failed (full disk, quota, I/O error)
    Replace,         // the new file could not be put in place of the old one
    SyncFolder,      // the new file is in place, but its folder could not be flushed to the disk
    TooLarge,        // the file is larger than any file of its kind can be (Errno 0); nothing was read
};

// No limit on the size of a file read.
constexpr std::uint64_t AnySize = UINT64_MAX;

// A failed file operation as data: what failed, on which path, and the system's error number
// (0 where the system reported nothing, as for NotRegular).
struct FileError {
    FileStep Step = FileStep::None;
    std::string Path;
    int Errno = 0;
    bool Failed() const { return Step != FileStep::None; }
    friend bool operator==(const FileError&, const FileError&) = default;
};

// The error as one English sentence, for the command-line tool, e.g. "cannot create a file in /proc: No
// such file or directory".
std::string DescribeFileError(const FileError& error);
// For the forms of a file function that report in text: `done`, with `error` (when given) set to
// DescribeFileError(failure) when it is false.
bool DescribeFailure(bool done, const FileError& failure, std::string* error);

// Reads a whole regular file into `bytes`, in the storage it already has when that is large enough.
// Anything else (a folder, a FIFO, a device) is refused at once, without waiting for data. A file that
// cannot be opened or is refused leaves `bytes` as it was; a read that fails midway leaves it empty.
// A file larger than `maxSize` is refused unread (TooLarge), and so is one that grows beyond it while
// it is read.
bool ReadWholeFile(const std::string& path, Bytes& bytes, FileError& error, std::uint64_t maxSize = AnySize);
// The same; `error` gets DescribeFileError of the failure.
bool ReadWholeFile(const std::string& path, Bytes& bytes, std::string* error = nullptr,
                   std::uint64_t maxSize = AnySize);

// ReadWholeFile in steps, for a caller that reads parts of a file on more than one thread and works on
// the bytes already read in the meantime.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // Checks and opens the file as ReadWholeFile does, and sizes `bytes` to the file's size as it is now
    // (in the storage it has when that is large enough). A refusal leaves `bytes` as it was; a file
    // larger than `maxSize` is refused (TooLarge).
    bool Open(const std::string& path, Bytes& bytes, FileError& error, std::uint64_t maxSize = AnySize);
    // The file's size when it was opened.
    std::size_t Size() const { return size_; }
    // Reads the bytes [from, to) of those that Open sized, without resizing them; after each piece,
    // `arrived(n)` says that the bytes [from, n) are there. Parts that do not overlap may be read on
    // different threads at once. Returns false, with `error`, when a read fails.
    template <class Arrived>
    bool ReadPart(std::size_t from, std::size_t to, FileError& error, Arrived&& arrived) {
        error = {};
        for (std::size_t at = from; at < to;) {
            const std::size_t got = ReadPiece(at, to, error);
            if (got == 0)
                break;
            at += got;
            arrived(at);
        }
        return !error.Failed();
    }
    // How many of the bytes that Open sized the file still has, as far as the parts read so far found:
    // Size() unless a part met the end of the file before its own.
    std::size_t Present() const { return std::min(end_.load(), size_); }
    // Reads what the file grew by since it was opened, kept aside for Finish; fails (TooLarge) when it
    // grows beyond the size limit of Open.
    bool ReadGrowth(FileError& error);
    // When every part has been read, on the thread that owns `bytes`: gives them the file's length as
    // read (with what it grew by, without what it lost), or empties them after a failed read. Returns
    // true when the bytes are not the size that Open gave them.
    bool Finish();

private:
    // Reads a piece at `at`, before `to`; 0 at the end of the file or on a failure (with `error`).
    std::size_t ReadPiece(std::size_t at, std::size_t to, FileError& error);

    int fd_ = -1;
    std::string path_;
    Bytes* bytes_ = nullptr;
    std::size_t size_ = 0; // the file's size when it was opened
    std::uint64_t maxSize_ = AnySize;
    Bytes more_;           // what the file grew by while it was read
    // Where a part found the end of the file before its own, and whether a read failed.
    std::atomic<std::size_t> end_{SIZE_MAX};
    std::atomic<bool> failed_{false};
};

// The file that `path` names after every symbolic link on the way (a chain too); the path itself when
// it is no link or does not exist. False with `error` when a link cannot be read or the links loop.
bool ResolveLinks(std::string path, std::string& resolved, FileError& error);

// How the new file is made before it takes the target's name. Unnamed is the normal way; Named is what
// happens where the file system has no unnamed files, and is open to tests.
enum class TemporaryFile : std::uint8_t { Unnamed, Named };

// Writes every file that the editor and the command-line tool write. A symbolic link (a chain too) is
// followed and the file it names is written, in that file's folder; a dangling link gets its file
// created. The bytes go to a new file in that folder, which is flushed and put in the target's place, and
// the folder is flushed after it. Where the file system allows it the new file is unnamed until it
// becomes a new target, or until it takes a hidden name made from the target's (".NAME.orrelis-XXXXXX")
// just before it is renamed over an existing one; elsewhere it has that hidden name from the start. The
// writer holds a lock on the new file until it is the target, and every write first removes the hidden
// files of the folder whose lock is free (see RemoveWriteLeftovers). The new file keeps the mode, owner
// and group of the file it replaces (owner and group where the process may set them); a file that did
// not exist gets the mode that the umask gives. On failure the target is untouched, no new file is left,
// and `error` says what failed. A target that exists and is not a regular file (a FIFO, a device) is
// refused.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes, FileError& error,
                         TemporaryFile temporary = TemporaryFile::Unnamed);
bool WriteFileAtomically(const std::string& path, const std::string& bytes, FileError& error,
                         TemporaryFile temporary = TemporaryFile::Unnamed);
// The same; `error` gets DescribeFileError of the failure.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// Removes from `folder` what writes that were killed before their new file took the target's name left
// there: regular files of the writer's hidden names whose lock no running write holds. Nothing else is
// touched. A kill between the naming and the rename still leaves such a file until the next write into
// that folder or the next call of this (the editor makes it at start for the folders it writes into); so
// does a leftover that this process may not open, and one on a file system without locks.
void RemoveWriteLeftovers(const std::string& folder);

} // namespace orrelis
