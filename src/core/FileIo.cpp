#include "core/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace orrelis {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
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

bool WriteAtomically(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        SetError(error, "cannot create a file in " + folder.string() + ": " + std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual 0644.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    const bool written = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(pattern.c_str());
        SetError(error, "cannot write " + path + ": " + std::strerror(written ? errno : savedErrno));
        return false;
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(pattern.c_str());
        SetError(error, "cannot replace " + path + ": " + std::strerror(renameErrno));
        return false;
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, Bytes& bytes, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        SetError(error, path + " is a folder, not a file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        SetError(error, "cannot read " + path);
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        SetError(error, "cannot read " + path);
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string* error) {
    return WriteAtomically(path, bytes.data(), bytes.size(), error);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    return WriteAtomically(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
}

} // namespace orrelis
