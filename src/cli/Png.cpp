#include "cli/Png.h"

#include "cli/RunDeflate.h"
#include "core/SideBySide.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace orrelis {

namespace {

using Byte = std::uint8_t;
// The colours of a palette, as packed pixels (Rgb::Packed).
using Colours = std::vector<std::uint32_t>;

// The checksum of a zlib stream: Adler-32 of the data it holds.
class Adler32 {
public:
    void Add(const Byte* bytes, std::size_t count) {
        // The most bytes whose sums cannot pass 32 bits before they are reduced.
        constexpr std::size_t Most = 5552;
        std::uint32_t a = a_, b = b_; // in registers: a store through `bytes` could change the members
        while (count > 0) {
            const std::size_t n = std::min(count, Most);
            for (std::size_t i = 0; i < n; ++i) {
                a += bytes[i];
                b += a;
            }
            a %= Base, b %= Base;
            bytes += n, count -= n;
        }
        a_ = a, b_ = b;
    }
    // The checksum of this data followed by `count` bytes whose checksum is `next`.
    void Append(const Adler32& next, std::uint64_t count) {
        const std::uint32_t rest = std::uint32_t(count % Base);
        const std::uint32_t a = (a_ + next.a_ + Base - 1) % Base;
        const std::uint32_t b = std::uint32_t((std::uint64_t(rest) * a_ + b_ + next.b_ + Base - rest) % Base);
        a_ = a, b_ = b;
    }
    std::uint32_t Value() const { return (b_ << 16) | a_; }

private:
    static constexpr std::uint32_t Base = 65521;
    std::uint32_t a_ = 1, b_ = 0;
};

// The checksum of a PNG chunk: CRC-32 of its type and data.
std::uint32_t Crc32(const Byte* bytes, std::size_t count) {
    static constexpr std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Colours and their indexes in a palette of at most 256, as the palette has them: open addressing, never
// more than a quarter full. Pictures of at most 256 colours (the map and the sector pictures) are
// written as indexes: a third of the bytes of RGB rows to pack, and less again where the indexes pack
// into fewer bits (see IndexBits).
class ColourIndexes {
public:
    // Enters `colour` as the palette's next colour unless it is there; false when it is not and the
    // palette is full.
    bool Enter(std::uint32_t colour, Colours& palette) {
        std::size_t slot = SlotOf(colour);
        if (used_[slot])
            return true;
        if (palette.size() == 256)
            return false;
        used_[slot] = true;
        keys_[slot] = colour;
        values_[slot] = Byte(palette.size());
        palette.push_back(colour);
        return true;
    }
    // The index of a colour entered before.
    Byte Of(std::uint32_t colour) const { return values_[SlotOf(colour)]; }

private:
    static constexpr std::size_t Slots = 1024;
    std::size_t SlotOf(std::uint32_t colour) const {
        std::size_t slot = ((colour * 2654435761u) >> 22) & (Slots - 1);
        while (used_[slot] && keys_[slot] != colour)
            slot = (slot + 1) & (Slots - 1);
        return slot;
    }
    std::array<std::uint32_t, Slots> keys_{};
    std::array<Byte, Slots> values_{};
    std::array<bool, Slots> used_{};
};

// Whether the eight pixels at `pixels` are all `colour`. Most pixels repeat the one before them, so the
// walks below match eight at a time against it, and only a change of colour looks into the table.
bool EightAre(const std::uint32_t* pixels, std::uint32_t colour) {
    std::uint32_t differ = 0;
    for (std::size_t j = 0; j < 8; ++j)
        differ |= pixels[j] ^ colour;
    return differ == 0;
}

// The palette of `count` pixels, the colours in the order they first appear; false when there are more
// than 256.
bool FindColours(const std::uint32_t* pixels, std::size_t count, Colours& palette) {
    ColourIndexes table;
    std::uint32_t previous = count ? ~pixels[0] : 0;
    for (std::size_t k = 0; k < count;) {
        if (k + 8 <= count && EightAre(pixels + k, previous)) {
            k += 8;
            continue;
        }
        const std::uint32_t p = pixels[k++];
        if (p != previous && !table.Enter(p, palette))
            return false;
        previous = p;
    }
    return true;
}

// The indexes of `count` pixels whose colours are all in `table`.
void IndexPixels(const std::uint32_t* pixels, std::size_t count, const ColourIndexes& table, Byte* index) {
    std::uint32_t previous = count ? ~pixels[0] : 0;
    std::uint64_t previousEight = 0; // the index of `previous` in each byte
    for (std::size_t k = 0; k < count;) {
        if (k + 8 <= count && EightAre(pixels + k, previous)) {
            std::memcpy(index + k, &previousEight, 8);
            k += 8;
            continue;
        }
        const std::uint32_t p = pixels[k];
        if (p != previous) {
            previous = p;
            previousEight = table.Of(p) * 0x0101010101010101u;
        }
        index[k++] = Byte(previousEight);
    }
}

// The fewest bits per pixel that hold an index into a palette of `colours` entries: 1, 2, 4 or 8.
int IndexBits(std::size_t colours) {
    return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// A row of `width` indexes packed at Bits (1, 2 or 4) per pixel, leftmost pixel in the high bits, the
// last byte padded with zeros.
template <int Bits> void PackRow(const Byte* indexes, std::uint32_t width, Byte* row) {
    constexpr std::uint32_t PerByte = 8 / Bits;
    const std::uint32_t whole = width / PerByte;
    for (std::uint32_t b = 0; b < whole; ++b, indexes += PerByte) {
        unsigned packed = 0;
        for (std::uint32_t j = 0; j < PerByte; ++j)
            packed = (packed << Bits) | indexes[j];
        row[b] = Byte(packed);
    }
    if (const std::uint32_t rest = width - whole * PerByte; rest != 0) {
        unsigned packed = 0;
        for (std::uint32_t j = 0; j < rest; ++j)
            packed = (packed << Bits) | indexes[j];
        row[whole] = Byte(packed << (Bits * (PerByte - rest)));
    }
}

// The rows of a picture in parts to be worked on side by side: as many as there are processors (up to
// four) and rows enough to share. Part k is rows [Starts[k], Starts[k + 1]).
struct RowParts {
    std::vector<std::uint32_t> Starts;
    explicit RowParts(std::uint32_t height) {
        constexpr std::uint32_t RowsPerPartAtLeast = 64;
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        const std::uint32_t parts =
            std::clamp<std::uint32_t>(height / RowsPerPartAtLeast, 1, std::min(4u, processors));
        for (std::uint32_t k = 0; k <= parts; ++k)
            Starts.push_back(std::uint32_t(std::uint64_t(height) * k / parts));
    }
    std::size_t Count() const { return Starts.size() - 1; }
};

// The colours of each part, found side by side, joined in the parts' order into the picture's palette,
// so that the colours stand in the order they first appear, as in one pass.
struct PartColours {
    std::vector<Colours> Own;
    std::vector<char> Fits;

    explicit PartColours(std::size_t parts) : Own(parts), Fits(parts, 0) {}

    // The whole palette and its table; false when the parts do not all fit one of 256 colours.
    bool Join(Colours& palette, ColourIndexes& table) const {
        for (std::size_t k = 0; k < Own.size(); ++k) {
            if (!Fits[k])
                return false;
            for (const std::uint32_t colour : Own[k])
                if (!table.Enter(colour, palette))
                    return false;
        }
        return true;
    }
};

// One PNG scanline of raw row bytes as it is compressed: a filter byte and the row filtered "up" (each
// byte less the one above it), which turns the picture's flat areas into runs of zeros.
constexpr Byte UpFilter = 2;

void FilterUp(const Byte* row, const Byte* above, Byte* out, std::size_t bytes) {
    using Block = Byte __attribute__((vector_size(16)));
    std::size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) {
        Block a, b;
        std::memcpy(&a, row + i, sizeof a);
        std::memcpy(&b, above + i, sizeof b);
        a -= b;
        std::memcpy(out + i, &a, sizeof a);
    }
    for (; i < bytes; ++i)
        out[i] = Byte(row[i] - above[i]);
}

// The rows of a picture, each `Bytes` long, made one at a time.
struct RowSource {
    const Canvas& Picture;
    const Colours& Palette;
    const ColourIndexes& Table; // of the palette
    int Bits = 8; // per pixel (palette) or per channel (RGB)
    std::size_t Bytes = 0;

    // Row y into `row` (with `indexes`, room for a row of the picture's indexes, where they are packed).
    void Make(std::uint32_t y, Byte* row, Byte* indexes) const {
        const auto width = std::uint32_t(Picture.Width());
        const std::uint32_t* pixels = Picture.Pixels().data() + std::size_t(y) * width;
        if (!Palette.empty()) {
            IndexPixels(pixels, width, Table, Bits == 8 ? row : indexes);
            if (Bits != 8)
                Bits == 1 ? PackRow<1>(indexes, width, row)
                : Bits == 2 ? PackRow<2>(indexes, width, row)
                            : PackRow<4>(indexes, width, row);
            return;
        }
        for (std::uint32_t x = 0; x < width; ++x) {
            row[3 * x] = Byte(pixels[x] >> 16);
            row[3 * x + 1] = Byte(pixels[x] >> 8);
            row[3 * x + 2] = Byte(pixels[x]);
        }
    }
};

// The scanlines of rows [First, Last) as raw deflate data that ends on a byte boundary, for the last
// part with the final block; with the scanlines' Adler-32. The parts of a picture are compressed side
// by side and joined into one zlib stream, whose checksum is that of their checksums combined.
struct DeflatedPart {
    std::uint32_t First = 0, Last = 0;
    bool Final = false;
    std::vector<Byte> Data;
    Adler32 Sum;
};

void DeflateRows(const RowSource& rows, DeflatedPart& part) {
    const std::size_t bytes = rows.Bytes;
    // The rows are made alternately in two buffers, so that the one above is still there.
    std::vector<Byte> zeros(bytes, 0), made(2 * bytes), line(bytes + 1);
    std::vector<Byte> indexes(std::size_t(rows.Picture.Width()));
    const auto madeFor = [&](std::uint32_t y) { return made.data() + (y & 1) * bytes; };
    const Byte* above = zeros.data();
    if (part.First > 0) {
        rows.Make(part.First - 1, madeFor(part.First - 1), indexes.data());
        above = madeFor(part.First - 1);
    }
    // After the Up filter a picture of flat areas and thin lines is mostly runs of zeros.
    RunDeflater deflater(part.Data, part.Final);
    line[0] = UpFilter;
    for (std::uint32_t y = part.First; y < part.Last; ++y) {
        Byte* const row = madeFor(y);
        rows.Make(y, row, indexes.data());
        FilterUp(row, above, line.data() + 1, bytes);
        above = row;
        part.Sum.Add(line.data(), line.size());
        deflater.Add(line.data(), line.size());
    }
    deflater.Finish();
}

// The zlib stream of the picture's scanlines from its deflated parts, joined behind one zlib header.
std::vector<Byte> JoinParts(const std::vector<DeflatedPart>& deflated, std::size_t rowBytes) {
    // A zlib header for a 32 KiB window and the fastest level, with its check bits.
    std::vector<Byte> stream = {0x78, 0x01};
    Adler32 sum;
    for (const DeflatedPart& part : deflated) {
        stream.insert(stream.end(), part.Data.begin(), part.Data.end());
        sum.Append(part.Sum, std::uint64_t(part.Last - part.First) * (rowBytes + 1));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(Byte(sum.Value() >> shift));
    return stream;
}

void Put32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(Byte(value >> shift));
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(Bytes& out, const char (&type)[5], const Byte* data, std::size_t size) {
    Put32(out, std::uint32_t(size));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    Put32(out, Crc32(out.data() + from, out.size() - from));
}

// The PNG file: the signature, the header, the palette of an indexed picture, the compressed scanlines
// (in chunks of at most a gigabyte) and the end. With a palette of over 16 colours the rows are
// indexes; with fewer, indexes packed; otherwise RGB rows made from the canvas.
Bytes Encode(const RowSource& rows, const std::vector<Byte>& stream) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(stream.size() + 3 * rows.Palette.size() + 64);
    const bool indexed = !rows.Palette.empty();
    Bytes header;
    Put32(header, std::uint32_t(rows.Picture.Width()));
    Put32(header, std::uint32_t(rows.Picture.Height()));
    // The bit depth, the colour type (3 indexed, 2 RGB), deflate, the adaptive filters, no interlace.
    header.insert(header.end(), {Byte(rows.Bits), Byte(indexed ? 3 : 2), 0, 0, 0});
    PutChunk(out, "IHDR", header.data(), header.size());
    if (indexed) {
        std::vector<Byte> palette;
        for (const std::uint32_t colour : rows.Palette)
            palette.insert(palette.end(), {Byte(colour >> 16), Byte(colour >> 8), Byte(colour)});
        PutChunk(out, "PLTE", palette.data(), palette.size());
    }
    constexpr std::size_t LargestChunk = std::size_t{1} << 30;
    for (std::size_t at = 0; at < stream.size(); at += LargestChunk)
        PutChunk(out, "IDAT", stream.data() + at, std::min(LargestChunk, stream.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace

Bytes EncodePng(const Canvas& canvas) {
    Bytes out;
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        return out; // no PNG picture has no pixels
    const RowParts parts(std::uint32_t(canvas.Height()));
    const std::size_t width = std::size_t(canvas.Width());
    Colours palette;
    ColourIndexes table;
    PartColours colours(parts.Count());
    RowSource rows{canvas, palette, table};
    std::vector<DeflatedPart> deflated(parts.Count());
    for (std::size_t k = 0; k < parts.Count(); ++k) {
        deflated[k].First = parts.Starts[k];
        deflated[k].Last = parts.Starts[k + 1];
        deflated[k].Final = k + 1 == parts.Count();
    }
    // Each part on one thread for both steps: its pixels, read by the first, may still be in that
    // processor's caches for the second.
    SideBySide(
        parts.Count(),
        [&](std::size_t k) {
            const std::size_t first = parts.Starts[k] * width, last = parts.Starts[k + 1] * width;
            colours.Fits[k] = FindColours(canvas.Pixels().data() + first, last - first, colours.Own[k]);
        },
        [&] {
            if (!colours.Join(palette, table))
                palette.clear();
            rows.Bits = palette.empty() ? 8 : IndexBits(palette.size());
            rows.Bytes = palette.empty() ? 3 * width : (width * std::size_t(rows.Bits) + 7) / 8;
        },
        [&](std::size_t k) { DeflateRows(rows, deflated[k]); });
    return Encode(rows, JoinParts(deflated, rows.Bytes));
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
