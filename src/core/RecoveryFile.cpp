#include "core/RecoveryFile.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

// Header: the magic, the version and the length of the body; the CRC-32 follows the body.
constexpr std::size_t HeaderSize = RecoveryMagic.size() + 4 + 8;
constexpr std::size_t ChecksumSize = 4;

class Writer {
public:
    explicit Writer(Bytes& out) : out_(out) {}
    void Number(std::uint64_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
    }
    void Block(const std::uint8_t* data, std::size_t size) {
        Number(size, 4);
        out_.insert(out_.end(), data, data + size);
    }
    void Text(const std::string& text) {
        Block(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }

private:
    Bytes& out_;
};

// Reads the body; any read beyond its end fails the whole reader, so that a damaged length can never
// reach outside the file.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return ok_ && position_ == size_; }
    std::uint64_t Number(int bytes) {
        if (!Take(static_cast<std::size_t>(bytes)))
            return 0;
        std::uint64_t value = 0;
        for (int k = 0; k < bytes; ++k)
            value |= static_cast<std::uint64_t>(data_[position_ - bytes + k]) << (8 * k);
        return value;
    }
    template <class Out> void Block(Out& out) {
        const std::size_t size = static_cast<std::size_t>(Number(4));
        if (!Take(size))
            return;
        out.assign(data_ + position_ - size, data_ + position_);
    }

private:
    bool Take(std::size_t n) {
        if (!ok_ || n > size_ - position_)
            ok_ = false;
        else
            position_ += n;
        return ok_;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

// Eight tables, so that the checksum takes eight bytes a step: the largest galaxy's file has megabytes,
// and the window builds one on its own thread.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& CrcTable() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (std::size_t k = 1; k < 8; ++k)
            for (std::uint32_t n = 0; n < 256; ++n)
                t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
        return t;
    }();
    return tables;
}

std::uint32_t ReadLittle32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    const CrcTables& t = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (; size >= 8; data += 8, size -= 8) {
        const std::uint32_t one = c ^ ReadLittle32(data);
        const std::uint32_t two = ReadLittle32(data + 4);
        c = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^
            t[3][two & 0xFF] ^ t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
    }
    for (; size > 0; ++data, --size)
        c = t[0][(c ^ *data) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Bytes EncodeRecoveryFile(const RecoveryState& state) {
    Bytes out;
    std::size_t textBytes = 0;
    for (const CellTexts& t : state.Texts)
        textBytes += 12 + t.GateText.size() + t.Name.size() + t.Description.size();
    out.reserve(HeaderSize + state.DataFile.size() + state.Image.size() + textBytes + 64);
    out.assign(RecoveryMagic.begin(), RecoveryMagic.end());
    Writer w(out);
    w.Number(RecoveryVersion, 4);
    w.Number(0, 8); // the body's length, filled in below
    w.Text(state.DataFile);
    w.Number(static_cast<std::uint64_t>(state.WrittenAt), 8);
    w.Number(state.BaseChecksum, 4);
    // Version 1 kept the writer's process here.
    w.Number(0, 8);
    w.Number(0, 8);
    w.Text(std::string());
    w.Block(state.Image.data(), state.Image.size());
    w.Number(state.Texts.size(), 4);
    for (const CellTexts& t : state.Texts) {
        w.Text(t.GateText);
        w.Text(t.Name);
        w.Text(t.Description);
    }
    const std::uint64_t bodySize = out.size() - HeaderSize;
    for (int k = 0; k < 8; ++k)
        out[RecoveryMagic.size() + 4 + k] = static_cast<std::uint8_t>(bodySize >> (8 * k));
    w.Number(Crc32(out), 4);
    return out;
}

RecoveryReadStatus DecodeRecoveryFile(const Bytes& bytes, RecoveryState& state) {
    const std::size_t magicLength = std::min(bytes.size(), RecoveryMagic.size());
    if (!std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(magicLength),
                    RecoveryMagic.begin()))
        return RecoveryReadStatus::Foreign;
    if (bytes.size() < HeaderSize + ChecksumSize)
        return RecoveryReadStatus::Damaged;
    Reader header(bytes.data() + RecoveryMagic.size(), HeaderSize - RecoveryMagic.size());
    if (const std::uint64_t version = header.Number(4); version != RecoveryVersion)
        return version > RecoveryVersion ? RecoveryReadStatus::NewerVersion : RecoveryReadStatus::OlderVersion;
    const std::uint64_t bodySize = header.Number(8);
    if (bodySize != bytes.size() - HeaderSize - ChecksumSize)
        return RecoveryReadStatus::Damaged;
    const std::size_t checked = bytes.size() - ChecksumSize;
    if (Crc32(bytes.data(), checked) != ReadLittle32(bytes.data() + checked))
        return RecoveryReadStatus::Damaged;

    auto read = std::make_unique<RecoveryState>();
    Reader body(bytes.data() + HeaderSize, static_cast<std::size_t>(bodySize));
    body.Block(read->DataFile);
    read->WrittenAt = static_cast<std::int64_t>(body.Number(8));
    read->BaseChecksum = static_cast<std::uint32_t>(body.Number(4));
    body.Number(8);
    body.Number(8);
    std::string unused;
    body.Block(unused);
    body.Block(read->Image);
    if (body.Number(4) != read->Texts.size())
        return RecoveryReadStatus::Damaged;
    for (CellTexts& t : read->Texts) {
        body.Block(t.GateText);
        body.Block(t.Name);
        body.Block(t.Description);
    }
    if (!body.AtEnd())
        return RecoveryReadStatus::Damaged;
    state = std::move(*read);
    return RecoveryReadStatus::Read;
}

std::optional<RecoveryState> MakeRecoveryState(const std::string& dataFile, std::int64_t writtenAt,
                                               const Bytes& savedImage, const Universe& universe,
                                               const TextDescriptions& texts) {
    if (!CheckSavableLayout(savedImage).Savable())
        return std::nullopt;
    RecoveryState state;
    state.DataFile = dataFile;
    state.WrittenAt = writtenAt;
    state.BaseChecksum = Crc32(savedImage);
    state.Image = BuildSavedImage(savedImage, universe);
    CopyCellTexts(texts, state.Texts);
    return state;
}

bool ApplyRecoveredState(const RecoveryState& state, Universe& universe, TextDescriptions& texts) {
    auto recovered = std::make_unique<Universe>();
    if (LoadGameDataImage(state.Image, *recovered) != LoadComplete)
        return false;
    universe.Sectors = recovered->Sectors;
    universe.Settings = recovered->Settings;
    StoreCellTexts(state.Texts, texts);
    return true;
}

bool IsRecoveryFileName(std::string_view name) {
    return name.size() > RecoveryFileSuffix.size() && name.front() != '.' &&
           name.ends_with(RecoveryFileSuffix);
}

std::string LockFileOf(const std::string& recoveryFile) {
    std::string_view stem(recoveryFile);
    if (stem.ends_with(RecoveryFileSuffix))
        stem.remove_suffix(RecoveryFileSuffix.size());
    return std::string(stem) + std::string(LockFileSuffix);
}

std::string NewRecoveryId() {
    std::random_device random;
    const std::uint64_t id = (std::uint64_t(random()) << 32) ^ random();
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(id));
    return name;
}

std::string SetAsideFileName(const std::string& name, int attempt) {
    return name + ".unreadable" + (attempt > 0 ? "-" + std::to_string(attempt) : std::string());
}

RecoveryReadStatus ReadRecoveryHeader(const std::string& path, RecoveryHeader& header) {
    // The header and the data file's name: a path is at most PATH_MAX bytes.
    constexpr std::size_t Wanted = HeaderSize + 4 + 4096 + 8;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return RecoveryReadStatus::Unreadable;
    struct stat st {};
    Bytes bytes(Wanted);
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        got = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    if (got < 0)
        return RecoveryReadStatus::Unreadable;
    bytes.resize(static_cast<std::size_t>(got));
    if (!std::equal(bytes.begin(), bytes.begin() + std::min(bytes.size(), RecoveryMagic.size()),
                    RecoveryMagic.begin()))
        return RecoveryReadStatus::Foreign;
    if (static_cast<std::uint64_t>(st.st_size) > MaxRecoveryFileSize)
        return RecoveryReadStatus::TooLarge;
    if (bytes.size() < HeaderSize + ChecksumSize)
        return RecoveryReadStatus::Damaged;
    Reader fixed(bytes.data() + RecoveryMagic.size(), HeaderSize - RecoveryMagic.size());
    if (const std::uint64_t version = fixed.Number(4); version != RecoveryVersion)
        return version > RecoveryVersion ? RecoveryReadStatus::NewerVersion : RecoveryReadStatus::OlderVersion;
    const std::uint64_t bodySize = fixed.Number(8);
    if (bodySize != static_cast<std::uint64_t>(st.st_size) - HeaderSize - ChecksumSize)
        return RecoveryReadStatus::Damaged;
    Reader body(bytes.data() + HeaderSize, std::min<std::size_t>(bytes.size() - HeaderSize, bodySize));
    RecoveryHeader read;
    body.Block(read.DataFile);
    read.WrittenAt = static_cast<std::int64_t>(body.Number(8));
    if (!body.Ok())
        return RecoveryReadStatus::Damaged;
    header = std::move(read);
    return RecoveryReadStatus::Read;
}

RecoveryReadStatus ReadRecoveryFile(const std::string& path, RecoveryState& state) {
    Bytes bytes;
    FileError error;
    if (!ReadWholeFile(path, bytes, error, MaxRecoveryFileSize))
        return error.Step == FileStep::TooLarge ? RecoveryReadStatus::TooLarge : RecoveryReadStatus::Unreadable;
    return DecodeRecoveryFile(bytes, state);
}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

RecoveryLock::~RecoveryLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

namespace {

// The whole file, exclusively: the lock of the editor that holds it.
struct flock WholeFileLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

} // namespace

bool RecoveryLock::TryLock(const std::string& path) {
    // An editor that lets go of its lock removes the file first (Remove), so a file opened just before
    // may have no name any more once it is locked: such a lock keeps nobody out. Then the name is opened
    // again; a few tries are enough, since a name is removed only once per lock that held it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        // An open file description lock: it belongs to this open file, so that two editors in one
        // process (the tests) and two processes alike keep each other out, and it goes with the last
        // descriptor of it, at the latest when the process ends. Another editor asks whether it is held
        // (F_OFD_GETLK) without taking it, so that asking never makes a lock fail that is free.
        struct flock lock = WholeFileLock();
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            return false;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) != 0 || ::lstat(path.c_str(), &named) != 0 || locked.st_dev != named.st_dev ||
            locked.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
        path_ = path;
        return true;
    }
    return false;
}

void RecoveryLock::SetDataFile(const std::string& dataFile) {
    if (fd_ < 0)
        return;
    // Readers take what they find; a torn record only makes one "already open" question less exact.
    if (::ftruncate(fd_, 0) == 0 && !dataFile.empty())
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, dataFile.data(), dataFile.size(), 0);
}

void RecoveryLock::Remove() {
    if (fd_ < 0)
        return;
    // Removed while still held, so that no other editor takes a lock on a name about to vanish.
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

std::optional<std::string> DataFileOfRunningEditor(const std::string& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> dataFile;
    struct flock lock = WholeFileLock();
    if (::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
        std::string path(4096, '\0');
        const ssize_t got = ::pread(fd, path.data(), path.size(), 0);
        if (got >= 0) {
            path.resize(static_cast<std::size_t>(got));
            dataFile = std::move(path);
        }
    }
    ::close(fd);
    return dataFile;
}

std::vector<std::size_t> ChooseRecoveryOffers(const std::vector<RecoveryCandidate>& candidates,
                                              const std::string& openingFile) {
    std::vector<std::size_t> order(candidates.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return candidates[a].WrittenAt > candidates[b].WrittenAt;
    });
    if (order.empty())
        return order;
    const std::string& dataFile = openingFile.empty() ? candidates[order.front()].DataFile : openingFile;
    std::erase_if(order, [&](std::size_t k) { return candidates[k].DataFile != dataFile; });
    return order;
}

bool SessionBackup::Keep(const std::string& linkOrPath, FileError& error) {
    // The save writes the file that a symbolic link names, so its backup lies beside that file.
    std::string path;
    if (!ResolveLinks(linkOrPath, path, error))
        return false;
    if (std::find(handled_.begin(), handled_.end(), path) != handled_.end())
        return true;
    std::error_code ec;
    // A file that cannot even be looked at is left to the reading below, which says why.
    if (!std::filesystem::exists(path, ec) && !ec) {
        handled_.push_back(path);
        return true;
    }
    Bytes original;
    if (!ReadWholeFile(path, original, error) || !WriteFileAtomically(path + ".bak", original, error))
        return false;
    handled_.push_back(path);
    return true;
}

bool SessionBackup::Keep(const std::string& path) {
    FileError error;
    return Keep(path, error);
}

} // namespace orrelis
