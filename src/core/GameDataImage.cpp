#include "core/GameDataImage.h"

#include "core/GameDataLayout.h"

namespace orrelis {

namespace {

void EnsureSize(Bytes& image, std::size_t end) {
    if (image.size() < end)
        image.resize(end, 0);
}

} // namespace

void WriteWord16(Bytes& image, std::size_t offset, std::int32_t value) {
    EnsureSize(image, offset + 2);
    const auto v = static_cast<std::uint32_t>(value);
    image[offset] = static_cast<std::uint8_t>(v >> 8);
    image[offset + 1] = static_cast<std::uint8_t>(v);
}

void WriteWord32(Bytes& image, std::size_t offset, std::int32_t value) {
    EnsureSize(image, offset + 4);
    const auto v = static_cast<std::uint32_t>(value);
    image[offset] = static_cast<std::uint8_t>(v >> 24);
    image[offset + 1] = static_cast<std::uint8_t>(v >> 16);
    image[offset + 2] = static_cast<std::uint8_t>(v >> 8);
    image[offset + 3] = static_cast<std::uint8_t>(v);
}

std::optional<std::size_t> TailOffset(const Bytes& image) {
    const auto words = ReadWord32(image, Layout::CodeLengthAt);
    if (!words || *words < 0)
        return std::nullopt;
    return Layout::CodeStart + 2 * static_cast<std::size_t>(*words);
}

} // namespace orrelis
