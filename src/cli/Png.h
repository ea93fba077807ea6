#pragma once

// Pictures of the canvas as PNG files.

#include "core/FileIo.h"
#include "view/Canvas.h"

#include <string>

namespace orrelis {

// The canvas as a PNG picture: indexes into a palette, packed at the fewest bits, when it has at most
// 256 colours, else 8-bit RGB; no interlace; compressed for speed, as runs (the pictures are mostly
// flat colour: see RunDeflate.h), parts of the rows side by side on the machine's processors.
// Empty when the canvas has no pixels.
Bytes EncodePng(const Canvas& canvas);

// Writes EncodePng(canvas) to `path` through a temporary file; false with `error` on failure.
bool WritePng(const Canvas& canvas, const std::string& path, std::string* error = nullptr);

} // namespace orrelis
