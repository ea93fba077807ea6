#pragma once

#include "core/FileIo.h"
#include "view/Canvas.h"

#include <string>

namespace orrelis {

// The canvas as a PNG picture (8-bit RGB, no interlace). The image data is zlib data made of stored
// (uncompressed) deflate blocks, so no compression library is needed.
Bytes EncodePng(const Canvas& canvas);

// Writes EncodePng(canvas) to `path` through a temporary file; false with `error` on failure.
bool WritePng(const Canvas& canvas, const std::string& path, std::string* error = nullptr);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

} // namespace orrelis
