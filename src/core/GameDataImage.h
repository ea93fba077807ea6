#pragma once

#include "core/FileIo.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace orrelis {

// The open data file as bytes, held whole while it is open; the saver builds the new file from it.
using GameDataImage = Bytes;

// The big-endian words at `p` (the file's only byte order), unchecked: for a caller that has made sure
// that the bytes are there. Each is read in one load.
inline std::uint32_t Word16At(const std::uint8_t* p) {
    std::uint16_t word;
    std::memcpy(&word, p, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap16(word) : word;
}
inline std::uint32_t Word32At(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return std::endian::native == std::endian::little ? __builtin_bswap32(word) : word;
}

// Big-endian reads of signed numbers. Each is empty when the value does not lie wholly inside the
// image, so no caller can read past its end.
inline std::optional<std::int16_t> ReadWord16(const Bytes& image, std::size_t offset) {
    if (offset > image.size() || image.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::int16_t>(Word16At(image.data() + offset));
}

inline std::optional<std::int32_t> ReadWord32(const Bytes& image, std::size_t offset) {
    if (offset > image.size() || image.size() - offset < 4)
        return std::nullopt;
    return static_cast<std::int32_t>(Word32At(image.data() + offset));
}

inline std::optional<std::uint8_t> ReadByte(const Bytes& image, std::size_t offset) {
    if (offset >= image.size())
        return std::nullopt;
    return image[offset];
}

// Big-endian writes at absolute offsets; the image grows (with zero bytes) when a write goes past its
// end. Values are truncated to the width written.
void WriteWord16(Bytes& image, std::size_t offset, std::int32_t value);
void WriteWord32(Bytes& image, std::size_t offset, std::int32_t value);

// Offset of the data tail as the header gives it (8 + 2 * code length); empty when the image is too
// short to hold the header or the offset would be negative.
std::optional<std::size_t> TailOffset(const Bytes& image);

} // namespace orrelis
