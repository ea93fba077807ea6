#include "core/FileIo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

// As many links as the kernel itself follows in one path before it gives up with ELOOP.
constexpr int MaxLinkDepth = 40;

// The new file of a target "NAME" is ".NAME.orrelis-XXXXXX" with six random letters or digits; a NAME too
// long for that is shortened and marked with a hash of the whole name, so that the name stays within
// the folder's limit and still belongs to this one target. The writer holds an exclusive flock on the
// new file from before it has a name until it has taken the target's, so that a file of such a name
// whose lock is free was left by a write that no longer runs.
constexpr std::string_view TemporaryMark = ".orrelis-";
constexpr std::size_t RandomLength = 6;
constexpr std::string_view RandomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t HashLength = 16;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Hands the descriptor over to the caller, who closes it.
    void Release() { fd_ = -1; }
    void Reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool Fail(FileError& error, FileStep step, std::string path, int number) {
    error = {step, std::move(path), number};
    return false;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string HashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (unsigned char ch : text)
        hash = (hash ^ ch) * 1099511628211ull;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out(HashLength, '0');
    for (std::size_t k = 0; k < HashLength; ++k, hash >>= 4)
        out[HashLength - 1 - k] = Hex[hash & 15];
    return out;
}

// The part of the temporary names of `name` before the random letters.
std::string TemporaryPrefix(const std::string& name, long nameMax) {
    const std::size_t limit = static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX);
    const std::size_t fixed = 1 + TemporaryMark.size() + RandomLength;
    std::string stem = name;
    if (fixed + name.size() > limit) {
        std::size_t keep = limit > fixed + 1 + HashLength ? limit - fixed - 1 - HashLength : 0;
        // Cut between characters, not inside one (UTF-8 continuation bytes are 10xxxxxx).
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        stem = name.substr(0, keep) + "~" + HashOf(name);
    }
    return "." + stem + std::string(TemporaryMark);
}

// A name that TemporaryPrefix and RandomName make for some target: a dot, at least one byte, the mark and
// the random letters.
bool IsTemporaryName(std::string_view entry) {
    const std::size_t tail = TemporaryMark.size() + RandomLength;
    if (entry.size() < 2 + tail || entry.front() != '.')
        return false;
    const std::string_view end = entry.substr(entry.size() - tail);
    return end.substr(0, TemporaryMark.size()) == TemporaryMark &&
           end.substr(TemporaryMark.size()).find_first_not_of(RandomLetters) == std::string_view::npos;
}

std::string RandomName(const std::string& prefix) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string name = prefix;
    std::uniform_int_distribution<std::size_t> pick(0, RandomLetters.size() - 1);
    for (std::size_t k = 0; k < RandomLength; ++k)
        name += RandomLetters[pick(generator)];
    return name;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `name` in `folder` is the file open as `fd`.
bool NamesFile(int folder, const char* name, int fd) {
    struct stat named {}, opened {};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
           SameFile(named, opened);
}

// Removes the temporary file `name` when no write holds its lock: a write that was killed before its
// file took the target's name. A file that this process may not open (another user's) is left alone.
void RemoveIfAbandoned(int folder, const char* name) {
    Descriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return; // a write in progress
    // Held now, the file is no running write's; the name must still be the file that was locked.
    if (NamesFile(folder, name, fd.Get()))
        ::unlinkat(folder, name, 0);
}

void RemoveLeftoversIn(int folder) {
    const int copy = ::dup(folder);
    if (copy < 0)
        return;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryName(entry->d_name))
            RemoveIfAbandoned(folder, entry->d_name);
    ::closedir(dir);
}

// Takes the writer's lock on its new file, waiting while a cleanup that found the name holds it. Where
// the file system has no locks the write goes on without one: a cleanup then never removes the file
// (its own lock fails too).
void LockNewFile(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The replaced file's owner, group and mode for the new file. Only a privileged process may give a file
// away; a group that the user belongs to can still be kept.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        if (errno != EPERM)
            return false;
        if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0 &&
            errno != EPERM)
            return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Gives the unnamed file `fd` the name `name` in `folder`; fails with EEXIST when the name is taken.
bool LinkAs(int fd, int folder, const char* name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name, AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // Without /proc, a process allowed to do so links the descriptor itself.
    return ::linkat(fd, "", folder, name, AT_EMPTY_PATH) == 0;
}

// Gives the unnamed file `fd` a temporary name in `folder`.
bool LinkIn(int fd, int folder, const std::string& prefix, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName(prefix);
        if (LinkAs(fd, folder, name.c_str()))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Creates a new file under a temporary name, locked. A cleanup may find the name between the creation and
// the lock and remove it: the file is then made again under another name.
int CreateNamed(int folder, const std::string& prefix, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = RandomName(prefix);
        // 0666: the umask (or the folder's default ACL) gives a new file its mode.
        Descriptor fd(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd.Valid()) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        LockNewFile(fd.Get());
        if (NamesFile(folder, name.c_str(), fd.Get())) {
            const int created = fd.Get();
            fd.Release();
            return created;
        }
    }
    errno = EEXIST;
    return -1;
}

class AtomicWrite {
public:
    AtomicWrite(std::string target, FileError& error) : target_(std::move(target)), error_(error) {}

    // A failed write removes its named file while it still holds the file's lock.
    ~AtomicWrite() {
        if (!temporaryName_.empty())
            ::unlinkat(folder_.Get(), temporaryName_.c_str(), 0);
    }

    bool Run(const std::uint8_t* data, std::size_t size, TemporaryFile temporary) {
        const std::string folderPath = FolderOf(target_);
        name_ = NameOf(target_);
        if (name_.empty() || name_ == "." || name_ == "..")
            return Fail(error_, FileStep::Replace, target_, EISDIR);
        folder_.Reset(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder_.Valid())
            return Fail(error_, FileStep::CreateTemporary, folderPath, errno);
        struct stat old {};
        const bool replacing = ::fstatat(folder_.Get(), name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (replacing && S_ISDIR(old.st_mode))
            return Fail(error_, FileStep::IsFolder, target_, 0);
        if (replacing && !S_ISREG(old.st_mode))
            return Fail(error_, FileStep::NotRegular, target_, 0);
        const std::string prefix = TemporaryPrefix(name_, ::fpathconf(folder_.Get(), _PC_NAME_MAX));
        RemoveLeftoversIn(folder_.Get());

        if (temporary == TemporaryFile::Unnamed) {
            file_.Reset(::openat(folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
            if (file_.Valid()) {
                // Locked before it has a name, so that no cleanup ever takes it for a leftover.
                LockNewFile(file_.Get());
                if (!Fill(data, size, replacing ? &old : nullptr))
                    return false;
                // A new target takes the file's first name at once, and a kill leaves nothing; a target
                // that exists is replaced by a rename, which needs a name of the file's own first.
                if (!replacing && LinkAs(file_.Get(), folder_.Get(), name_.c_str()))
                    return SyncFolder(folderPath);
                if (!LinkIn(file_.Get(), folder_.Get(), prefix, temporaryName_)) {
                    temporaryName_.clear();
                    file_.Reset();
                }
            }
        }
        if (!file_.Valid()) {
            file_.Reset(CreateNamed(folder_.Get(), prefix, temporaryName_));
            if (!file_.Valid()) {
                temporaryName_.clear();
                return Fail(error_, FileStep::CreateTemporary, folderPath, errno);
            }
            if (!Fill(data, size, replacing ? &old : nullptr))
                return false;
        }
        // The lock is held until the file has the target's name.
        if (::renameat(folder_.Get(), temporaryName_.c_str(), folder_.Get(), name_.c_str()) != 0)
            return Fail(error_, FileStep::Replace, target_, errno);
        temporaryName_.clear();
        file_.Reset();
        return SyncFolder(folderPath);
    }

private:
    bool Fill(const std::uint8_t* data, std::size_t size, const struct stat* old) {
        if ((old && !KeepOwnerAndMode(file_.Get(), *old)) || !WriteAll(file_.Get(), data, size) ||
            ::fsync(file_.Get()) != 0)
            return Fail(error_, FileStep::Write, target_, errno);
        return true;
    }

    bool SyncFolder(const std::string& folderPath) {
        if (::fsync(folder_.Get()) != 0)
            return Fail(error_, FileStep::SyncFolder, folderPath, errno);
        return true;
    }

    std::string target_;
    FileError& error_;
    std::string name_;
    Descriptor folder_;
    Descriptor file_;
    std::string temporaryName_; // the new file's name while it has one and is not yet the target
};

bool WriteAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, FileError& error,
                     TemporaryFile temporary) {
    error = {};
    std::string target;
    if (!ResolveLinks(path, target, error))
        return false;
    return AtomicWrite(target, error).Run(data, size, temporary);
}

} // namespace

void RemoveWriteLeftovers(const std::string& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        RemoveLeftoversIn(fd.Get());
}

bool ResolveLinks(std::string path, std::string& resolved, FileError& error) {
    for (int depth = 0;; ++depth) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = std::move(path);
            return true;
        }
        if (depth == MaxLinkDepth)
            return Fail(error, FileStep::FollowLink, path, ELOOP);
        std::array<char, PATH_MAX> buffer{};
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return Fail(error, FileStep::FollowLink, path, errno);
        if (static_cast<std::size_t>(n) == buffer.size())
            return Fail(error, FileStep::FollowLink, path, ENAMETOOLONG);
        const std::string target(buffer.data(), static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
}

bool DescribeFailure(bool done, const FileError& failure, std::string* error) {
    if (!done && error)
        *error = DescribeFileError(failure);
    return done;
}

std::string DescribeFileError(const FileError& error) {
    const std::string reason = error.Errno != 0 ? std::string(": ") + std::strerror(error.Errno) : "";
    switch (error.Step) {
    case FileStep::None:
        return {};
    case FileStep::Open:
        return "cannot open " + error.Path + reason;
    case FileStep::IsFolder:
        return error.Path + " is a folder, not a file";
    case FileStep::NotRegular:
        return error.Path + " is not a regular file (a FIFO, a device or a socket)";
    case FileStep::Read:
        return "cannot read " + error.Path + reason;
    case FileStep::FollowLink:
        return "cannot follow the symbolic link " + error.Path + reason;
    case FileStep::CreateTemporary:
        return "cannot create a file in " + error.Path + reason;
    case FileStep::Write:
        return "cannot write " + error.Path + reason;
    case FileStep::Replace:
        return "cannot replace " + error.Path + reason;
    case FileStep::SyncFolder:
        return "the new file is in place, but the folder " + error.Path + " could not be flushed" + reason;
    case FileStep::TooLarge:
        return error.Path + " is larger than any file of its kind can be; it was not read";
    }
    return {};
}

FileReader::~FileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileReader::Open(const std::string& path, Bytes& bytes, FileError& error, std::uint64_t maxSize) {
    error = {};
    // Looked at before it is opened, so that opening a device has no effect on it; and again through the
    // descriptor, which is what is read.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Fail(error, FileStep::Open, path, errno);
    if (S_ISDIR(st.st_mode))
        return Fail(error, FileStep::IsFolder, path, 0);
    if (!S_ISREG(st.st_mode))
        return Fail(error, FileStep::NotRegular, path, 0);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid())
        return Fail(error, FileStep::Open, path, errno);
    if (::fstat(fd.Get(), &st) != 0)
        return Fail(error, FileStep::Read, path, errno);
    if (!S_ISREG(st.st_mode))
        return Fail(error, S_ISDIR(st.st_mode) ? FileStep::IsFolder : FileStep::NotRegular, path, 0);
    if (static_cast<std::uint64_t>(st.st_size) > maxSize)
        return Fail(error, FileStep::TooLarge, path, 0);
    maxSize_ = maxSize;
    // Read into the storage `bytes` already has, when it is large enough: a caller that reads a file
    // again pays for no new pages.
    size_ = static_cast<std::size_t>(st.st_size);
    if (bytes.capacity() < size_)
        bytes = Bytes(size_); // not a resize, which would copy the old bytes over
    else
        bytes.resize(size_);
    fd_ = fd.Get();
    fd.Release();
    path_ = path;
    bytes_ = &bytes;
    return true;
}

std::size_t FileReader::ReadPiece(std::size_t at, std::size_t to, FileError& error) {
    // Pieces of 128 KiB: the first bytes are there soon, and few calls read the rest.
    constexpr std::size_t Piece = 128 * 1024;
    for (;;) {
        const ssize_t n = ::pread(fd_, bytes_->data() + at, std::min(Piece, to - at), static_cast<off_t>(at));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = true;
            Fail(error, FileStep::Read, path_, errno);
            return 0;
        }
        if (n == 0) { // the file is shorter than when it was opened
            std::size_t end = end_.load();
            while (at < end && !end_.compare_exchange_weak(end, at)) {
            }
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
}

bool FileReader::ReadGrowth(FileError& error) {
    error = {};
    std::array<std::uint8_t, 65536> more;
    for (;;) {
        const ssize_t n = ::pread(fd_, more.data(), more.size(), static_cast<off_t>(size_ + more_.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failed_ = true;
            return Fail(error, FileStep::Read, path_, errno);
        }
        if (n == 0)
            return true;
        if (size_ + more_.size() + static_cast<std::size_t>(n) > maxSize_) {
            failed_ = true;
            return Fail(error, FileStep::TooLarge, path_, 0);
        }
        more_.insert(more_.end(), more.begin(), more.begin() + n);
    }
}

bool FileReader::Finish() {
    if (failed_) {
        bytes_->clear();
        return true;
    }
    const std::size_t end = end_;
    if (end >= size_ && more_.empty())
        return false;
    if (end < size_)
        bytes_->resize(end); // a file that lost bytes has not grown behind them
    else
        bytes_->insert(bytes_->end(), more_.begin(), more_.end());
    return true;
}

bool ReadWholeFile(const std::string& path, Bytes& bytes, FileError& error, std::uint64_t maxSize) {
    FileReader file;
    if (!file.Open(path, bytes, error, maxSize))
        return false;
    const bool read = file.ReadPart(0, file.Size(), error, [](std::size_t) {}) && file.ReadGrowth(error);
    file.Finish();
    return read;
}

bool ReadWholeFile(const std::string& path, Bytes& bytes, std::string* error, std::uint64_t maxSize) {
    FileError failure;
    return DescribeFailure(ReadWholeFile(path, bytes, failure, maxSize), failure, error);
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes, FileError& error,
                         TemporaryFile temporary) {
    return WriteAtomically(path, bytes.data(), bytes.size(), error, temporary);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, FileError& error,
                         TemporaryFile temporary) {
    return WriteAtomically(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error,
                           temporary);
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string* error) {
    FileError failure;
    return DescribeFailure(WriteFileAtomically(path, bytes, failure), failure, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    FileError failure;
    return DescribeFailure(WriteFileAtomically(path, bytes, failure), failure, error);
}

} // namespace orrelis
