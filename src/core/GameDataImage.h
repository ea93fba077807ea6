#pragma once

#include "core/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace orrelis {

// The open data file as bytes, held whole while it is open; the saver builds the new file from it.
using GameDataImage = Bytes;

// Big-endian reads of signed numbers (the file's only byte order). Each is empty when the value does
// not lie wholly inside the image, so no caller can read past its end.
inline std::optional<std::int16_t> ReadWord16(const Bytes& image, std::size_t offset) {
    if (offset > image.size() || image.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::int16_t>((image[offset] << 8) | image[offset + 1]);
}

inline std::optional<std::int32_t> ReadWord32(const Bytes& image, std::size_t offset) {
    if (offset > image.size() || image.size() - offset < 4)
        return std::nullopt;
    const std::uint32_t v = (std::uint32_t{image[offset]} << 24) | (std::uint32_t{image[offset + 1]} << 16) |
                            (std::uint32_t{image[offset + 2]} << 8) | std::uint32_t{image[offset + 3]};
    return static_cast<std::int32_t>(v);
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
