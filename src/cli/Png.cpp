#include "cli/Png.h"

#include "cli/RunDeflate.h"
#include "core/SideBySide.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <csetjmp>
#include <thread>
#include <vector>

namespace orrelis {

namespace {

void AppendToBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

using Indexes = std::vector<png_byte, DefaultInitAllocator<png_byte>>;

// `count` pixels as indexes into a palette, when they hold at most 256 colours (the map and the sector
// pictures do): a third of the bytes of RGB rows to pack, and less again where the indexes
// pack into fewer bits (see IndexBits). Colours enter the palette in the order they first appear.
bool ToPalette(const std::uint32_t* const pixels, const std::size_t count, std::vector<png_color>& palette,
               png_byte* const index) {
    constexpr std::size_t Slots = 1024; // open addressing, never more than a quarter full
    std::array<std::uint32_t, Slots> keys{};
    std::array<png_byte, Slots> values{};
    std::array<bool, Slots> used{};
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

// The rows of a picture in parts to be worked on side by side: as many as there are processors (up to
// four) and rows enough to share. Part k is rows [Starts[k], Starts[k + 1]).
struct RowParts {
    std::vector<png_uint_32> Starts;
    explicit RowParts(png_uint_32 height) {
        constexpr png_uint_32 RowsPerPartAtLeast = 64;
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        const png_uint_32 parts =
            std::clamp<png_uint_32>(height / RowsPerPartAtLeast, 1, std::min(4u, processors));
        for (png_uint_32 k = 0; k <= parts; ++k)
            Starts.push_back(png_uint_32(std::uint64_t(height) * k / parts));
    }
    std::size_t Count() const { return Starts.size() - 1; }
    std::size_t Of(png_uint_32 row) const {
        return std::size_t(std::upper_bound(Starts.begin(), Starts.end(), row) - Starts.begin()) - 1;
    }
};

// Each part's pixels are made indexes into a palette of the part's own, side by side (ToPalette); the
// parts' palettes are then joined in their order, so that the colours stand in the order they first
// appear, as in one pass, and Maps[k] takes part k's indexes to the whole palette's.
struct PartPalettes {
    std::vector<std::vector<png_color>> Own;
    std::vector<char> Fits;
    std::vector<std::array<png_byte, 256>> Maps;
    std::vector<char> Same; // whether Maps[k] keeps every index of part k as it is

    explicit PartPalettes(std::size_t parts) : Own(parts), Fits(parts, 0), Maps(parts), Same(parts, 0) {}

    // The whole palette; false when the parts do not all fit one of 256 colours.
    bool Join(std::vector<png_color>& palette) {
        for (std::size_t k = 0; k < Own.size(); ++k) {
            if (!Fits[k])
                return false;
            bool same = true;
            for (std::size_t j = 0; j < Own[k].size(); ++j) {
                const png_color c = Own[k][j];
                std::size_t at = 0;
                while (at < palette.size() &&
                       !(palette[at].red == c.red && palette[at].green == c.green && palette[at].blue == c.blue))
                    ++at;
                if (at == palette.size()) {
                    if (palette.size() == 256)
                        return false;
                    palette.push_back(c);
                }
                Maps[k][j] = png_byte(at);
                same = same && at == j;
            }
            Same[k] = same;
        }
        return true;
    }
};

// One PNG scanline of raw row bytes as it is compressed: a filter byte and the row filtered "up" (each
// byte less the one above it), which turns the picture's flat areas into runs of zeros.
constexpr png_byte UpFilter = 2;

void FilterUp(const png_byte* row, const png_byte* above, png_byte* out, std::size_t bytes) {
    using Block = png_byte __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) {
        Block a, b;
        std::memcpy(&a, row + i, sizeof a);
        std::memcpy(&b, above + i, sizeof b);
        a -= b;
        std::memcpy(out + i, &a, sizeof a);
    }
    for (; i < bytes; ++i)
        out[i] = png_byte(row[i] - above[i]);
}

// The rows of a picture, each `Bytes` long, made one at a time.
struct RowSource {
    const Canvas& Picture;
    const RowParts& Parts;
    const std::vector<png_color>& Palette;
    const Indexes& PaletteIndexes; // each part's into its own palette
    const PartPalettes& Palettes;
    int Bits = 8; // per pixel (palette) or per channel (RGB)
    std::size_t Bytes = 0;

    // Row y: where its part's indexes are already the picture's, the indexes themselves; else made into
    // `row` (with `indexes`, room for a row of the picture's indexes, where they are packed).
    const png_byte* Make(png_uint_32 y, png_byte* row, png_byte* indexes) const {
        const auto width = png_uint_32(Picture.Width());
        const std::size_t first = std::size_t(y) * width;
        if (!Palette.empty()) {
            const png_byte* const from = PaletteIndexes.data() + first;
            const std::size_t part = Parts.Of(y);
            if (Bits == 8 && Palettes.Same[part])
                return from;
            const std::array<png_byte, 256>& map = Palettes.Maps[part];
            png_byte* const to = Bits == 8 ? row : indexes;
            for (png_uint_32 x = 0; x < width; ++x)
                to[x] = map[from[x]];
            if (Bits != 8)
                Bits == 1 ? PackRow<1>(indexes, width, row)
                : Bits == 2 ? PackRow<2>(indexes, width, row)
                            : PackRow<4>(indexes, width, row);
            return row;
        }
        const std::uint32_t* pixels = Picture.Pixels().data() + first;
        for (png_uint_32 x = 0; x < width; ++x) {
            row[3 * x] = png_byte(pixels[x] >> 16);
            row[3 * x + 1] = png_byte(pixels[x] >> 8);
            row[3 * x + 2] = png_byte(pixels[x]);
        }
        return row;
    }
};

// The scanlines of rows [First, Last) as raw deflate data that ends on a byte boundary, for the last
// part with the final block; with the scanlines' Adler-32. The parts of a picture are compressed side
// by side and joined into one zlib stream, whose checksum is that of their checksums combined.
struct DeflatedPart {
    png_uint_32 First = 0, Last = 0;
    bool Final = false;
    std::vector<Bytef> Data;
    uLong Adler = adler32(0, nullptr, 0);
};

void DeflateRows(const RowSource& rows, DeflatedPart& part) {
    const std::size_t bytes = rows.Bytes;
    // The rows are made alternately in two buffers, so that the one above is still there.
    std::vector<png_byte> zeros(bytes, 0), made(2 * bytes), line(bytes + 1);
    std::vector<png_byte> indexes(std::size_t(rows.Picture.Width()));
    const auto madeFor = [&](png_uint_32 y) { return made.data() + (y & 1) * bytes; };
    const png_byte* above = part.First > 0 ? rows.Make(part.First - 1, madeFor(part.First - 1), indexes.data())
                                           : zeros.data();
    // After the Up filter a picture of flat areas and thin lines is mostly runs of zeros.
    RunDeflater deflater(part.Data, part.Final);
    line[0] = UpFilter;
    for (png_uint_32 y = part.First; y < part.Last; ++y) {
        const png_byte* const row = rows.Make(y, madeFor(y), indexes.data());
        FilterUp(row, above, line.data() + 1, bytes);
        above = row;
        part.Adler = adler32(part.Adler, line.data(), uInt(line.size()));
        deflater.Add(line.data(), line.size());
    }
    deflater.Finish();
}

// The zlib stream of the picture's scanlines from its deflated parts, joined behind one zlib header.
std::vector<Bytef> JoinParts(const std::vector<DeflatedPart>& deflated, std::size_t rowBytes) {
    // A zlib header for a 32 KiB window and the fastest level, with its check bits.
    std::vector<Bytef> stream = {0x78, 0x01};
    uLong adler = adler32(0, nullptr, 0);
    for (const DeflatedPart& part : deflated) {
        stream.insert(stream.end(), part.Data.begin(), part.Data.end());
        adler = adler32_combine(adler, part.Adler, z_off_t(std::size_t(part.Last - part.First) * (rowBytes + 1)));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(Bytef(adler >> shift));
    return stream;
}

// libpng reports its errors by longjmp, so everything that needs destroying lives in the caller and
// this function holds nothing but plain values. libpng writes the signature and the chunks; the image
// data comes compressed from DeflatePicture. With a palette of over 16 colours the rows are `indexes`;
// with fewer, `indexes` packed; otherwise RGB rows made from the canvas.
bool Encode(png_structp png, png_infop info, const RowSource& rows, const std::vector<Bytef>& stream,
            Bytes& out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, AppendToBytes, NoFlush);
    const auto width = png_uint_32(rows.Picture.Width()), height = png_uint_32(rows.Picture.Height());
    const bool indexed = !rows.Palette.empty();
    png_set_IHDR(png, info, width, height, rows.Bits, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed)
        png_set_PLTE(png, info, rows.Palette.data(), int(rows.Palette.size()));
    png_write_info(png, info);
    constexpr std::size_t LargestChunk = std::size_t{1} << 30;
    for (std::size_t at = 0; at < stream.size(); at += LargestChunk)
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), stream.data() + at,
                        std::min(LargestChunk, stream.size() - at));
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
    return true;
}

} // namespace

Bytes EncodePng(const Canvas& canvas) {
    Bytes out;
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return out; // no PNG picture has no pixels
    const RowParts parts(png_uint_32(canvas.Height()));
    const std::size_t width = std::size_t(canvas.Width());
    std::vector<png_color> palette;
    Indexes indexes(canvas.Pixels().size());
    PartPalettes palettes(parts.Count());
    RowSource rows{canvas, parts, palette, indexes, palettes};
    std::vector<DeflatedPart> deflated(parts.Count());
    for (std::size_t k = 0; k < parts.Count(); ++k) {
        deflated[k].First = parts.Starts[k];
        deflated[k].Last = parts.Starts[k + 1];
        deflated[k].Final = k + 1 == parts.Count();
    }
    // Each part on one thread for both steps: its indexes, made by the first, are still in that
    // processor's caches for the second.
    SideBySide(
        parts.Count(),
        [&](std::size_t k) {
            const std::size_t first = parts.Starts[k] * width, last = parts.Starts[k + 1] * width;
            palettes.Fits[k] = ToPalette(canvas.Pixels().data() + first, last - first, palettes.Own[k],
                                         indexes.data() + first);
        },
        [&] {
            if (!palettes.Join(palette))
                palette.clear();
            rows.Bits = palette.empty() ? 8 : IndexBits(palette.size());
            rows.Bytes = palette.empty() ? 3 * width : (width * std::size_t(rows.Bits) + 7) / 8;
        },
        [&](std::size_t k) { DeflateRows(rows, deflated[k]); });
    const std::vector<Bytef> stream = JoinParts(deflated, rows.Bytes);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && Encode(png, info, rows, stream, out);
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
