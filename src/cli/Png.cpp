#include "cli/Png.h"

#include <png.h>

#include <array>
#include <cstring>
#include <csetjmp>
#include <vector>

namespace orrelis {

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

using Indexes = std::vector<png_byte, DefaultInitAllocator<png_byte>>;

// The canvas as indexes into a palette, when it holds at most 256 colours (the map and the sector
// pictures do): a third of the bytes of RGB rows for zlib to pack, and less again where the indexes
// pack into fewer bits (see IndexBits). Colours enter the palette in the order they first appear.
bool ToPalette(const Canvas& canvas, std::vector<png_color>& palette, Indexes& indexes) {
    constexpr std::size_t Slots = 1024; // open addressing, never more than a quarter full
    std::array<std::uint32_t, Slots> keys{};
    std::array<png_byte, Slots> values{};
    std::array<bool, Slots> used{};
    const std::uint32_t* const pixels = canvas.Pixels().data();
    const std::size_t count = canvas.Pixels().size();
    indexes.resize(count);
    png_byte* const index = indexes.data();
    // Most pixels repeat the one before them: eight of them at a time are matched against it, and only a
    // change of colour looks into the table.
    std::uint32_t previous = count ? ~pixels[0] : 0;
    std::uint64_t previousEight = 0; // the index of `previous` in each byte
    for (std::size_t k = 0; k < count;) {
        if (k + 8 <= count) {
            std::uint32_t differ = 0;
            for (std::size_t j = 0; j < 8; ++j)
                differ |= pixels[k + j] ^ previous;
            if (differ == 0) {
                std::memcpy(index + k, &previousEight, 8);
                k += 8;
                continue;
            }
        }
        const std::uint32_t p = pixels[k];
        if (p != previous) {
            std::size_t slot = ((p * 2654435761u) >> 22) & (Slots - 1);
            while (used[slot] && keys[slot] != p)
                slot = (slot + 1) & (Slots - 1);
            if (!used[slot]) {
                if (palette.size() == 256)
                    return false;
                used[slot] = true;
                keys[slot] = p;
                values[slot] = png_byte(palette.size());
                palette.push_back(png_color{png_byte(p >> 16), png_byte(p >> 8), png_byte(p)});
            }
            previous = p;
            previousEight = values[slot] * 0x0101010101010101u;
        }
        index[k++] = png_byte(previousEight);
    }
    return true;
}

// The fewest bits per pixel that hold an index into a palette of `colours` entries: 1, 2, 4 or 8.
int IndexBits(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// A row of `width` indexes packed at Bits (1, 2 or 4) per pixel, leftmost pixel in the high bits, the
// last byte padded with zeros.
template <int Bits> void PackRow(const png_byte* indexes, png_uint_32 width, png_byte* row) {
    constexpr png_uint_32 PerByte = 8 / Bits;
    const png_uint_32 whole = width / PerByte;
    for (png_uint_32 b = 0; b < whole; ++b, indexes += PerByte) {
        unsigned packed = 0;
        for (png_uint_32 j = 0; j < PerByte; ++j)
            packed = (packed << Bits) | indexes[j];
        row[b] = png_byte(packed);
    }
    if (const png_uint_32 rest = width - whole * PerByte; rest != 0) {
        unsigned packed = 0;
        for (png_uint_32 j = 0; j < rest; ++j)
            packed = (packed << Bits) | indexes[j];
        row[whole] = png_byte(packed << (Bits * (PerByte - rest)));
    }
}

// libpng reports its errors by longjmp, so everything that needs destroying lives in the caller and
// this function holds nothing but plain values. With a palette of over 16 colours the rows are `indexes`;
// with fewer, `indexes` packed into `row`; otherwise RGB rows made from the canvas (in `row`).
bool Encode(png_structp png, png_infop info, const Canvas& canvas, const std::vector<png_color>& palette,
            const Indexes& indexes, std::vector<png_byte>& row, Bytes& out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    const auto width = png_uint_32(canvas.Width()), height = png_uint_32(canvas.Height());
    const bool indexed = !palette.empty();
    const int bits = indexed ? IndexBits(palette.size()) : 8;
    png_set_IHDR(png, info, width, height, bits, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        png_set_check_for_invalid_index(png, 0); // every index is one of the palette's by construction
    }
    // The fastest level with the "up" filter: a picture of flat areas and thin lines shrinks to a few
    // per cent of its raw size at several times the speed of the default level.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    const std::uint32_t* pixels = canvas.Pixels().data();
    for (png_uint_32 y = 0; y < height; ++y) {
        const std::size_t first = std::size_t(y) * width;
        if (indexed && bits == 8) {
            png_write_row(png, indexes.data() + first);
            continue;
        }
        if (indexed) {
            const png_byte* const from = indexes.data() + first;
            bits == 1 ? PackRow<1>(from, width, row.data())
            : bits == 2 ? PackRow<2>(from, width, row.data())
                        : PackRow<4>(from, width, row.data());
            png_write_row(png, row.data());
            continue;
        }
        for (png_uint_32 x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[first + x];
            row[3 * x] = png_byte(p >> 16);
            row[3 * x + 1] = png_byte(p >> 8);
            row[3 * x + 2] = png_byte(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

Bytes EncodePng(const Canvas& canvas) {
    Bytes out;
    std::vector<png_color> palette;
    Indexes indexes;
    std::vector<png_byte> row;
    if (!ToPalette(canvas, palette, indexes)) {
        palette.clear();
        indexes.clear();
    }
    row.resize(3 * std::size_t(canvas.Width()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Encode(png, info, canvas, palette, indexes, row, out);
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
