#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

using Bytes = std::vector<std::uint8_t>;

// Reads a whole file. False (with `error` naming the file) when it is missing or unreadable.
bool ReadWholeFile(const std::string& path, Bytes& bytes, std::string* error = nullptr);

// Writes `bytes` to a temporary file in the target's folder and renames it over the target, so that a
// failed or interrupted write never leaves a half-written file behind. On failure the target is
// untouched, the temporary file is removed and `error` says what went wrong.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

} // namespace orrelis
