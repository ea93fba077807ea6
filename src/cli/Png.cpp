#include "cli/Png.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <vector>

namespace orrelis {

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

// libpng reports its errors by longjmp, so everything that needs destroying lives in the caller and
// this function holds nothing but plain values.
bool Encode(png_structp png, png_infop info, const Canvas& canvas, std::vector<png_byte>& row, Bytes& out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    const auto width = png_uint_32(canvas.Width()), height = png_uint_32(canvas.Height());
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The fastest level with the "up" filter: a picture of flat areas and thin lines shrinks to a few
    // per cent of its raw size at several times the speed of the default level.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    const std::uint32_t* pixels = canvas.Pixels().data();
    if constexpr (std::endian::native == std::endian::little) {
        // A packed pixel 0xFFRRGGBB lies in memory as B, G, R, 0xFF: libpng takes the rows as they are.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + std::size_t(y) * width));
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            for (png_uint_32 x = 0; x < width; ++x) {
                const std::uint32_t p = pixels[std::size_t(y) * width + x];
                row[3 * x] = png_byte(p >> 16);
                row[3 * x + 1] = png_byte(p >> 8);
                row[3 * x + 2] = png_byte(p);
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

Bytes EncodePng(const Canvas& canvas) {
    Bytes out;
    std::vector<png_byte> row(3 * std::size_t(canvas.Width()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Encode(png, info, canvas, row, out);
    png_destroy_write_struct(&png, &info);
    if (!ok)
        out.clear();
    return out;
}

bool WritePng(const Canvas& canvas, const std::string& path, std::string* error) {
    const Bytes png = EncodePng(canvas);
    if (png.empty()) {
        if (error)
            *error = "cannot encode the picture for " + path;
        return false;
    }
    return WriteFileAtomically(path, png, error);
}

} // namespace orrelis
