#include "view/Png.h"

#include <algorithm>
#include <array>

namespace orrelis {

namespace {

constexpr std::size_t MaxStoredBlock = 65535;

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBig32(Bytes& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void PutChunk(Bytes& out, const char type[4], const Bytes& data) {
    PutBig32(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

} // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
    constexpr std::uint32_t Base = 65521;
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (size > 0) {
        // 5552 bytes is the most that can be summed before b could overflow 32 bits.
        const std::size_t n = std::min<std::size_t>(size, 5552);
        for (std::size_t i = 0; i < n; ++i) {
            a += data[i];
            b += a;
        }
        a %= Base;
        b %= Base;
        data += n;
        size -= n;
    }
    return (b << 16) | a;
}

Bytes EncodePng(const Canvas& canvas) {
    const std::size_t width = std::size_t(canvas.Width()), height = std::size_t(canvas.Height());
    Bytes raw;
    raw.reserve(height * (1 + 3 * width));
    const auto& pixels = canvas.Pixels();
    for (std::size_t y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            raw.push_back(std::uint8_t(p >> 16));
            raw.push_back(std::uint8_t(p >> 8));
            raw.push_back(std::uint8_t(p));
        }
    }

    Bytes zlib;
    zlib.reserve(raw.size() + raw.size() / MaxStoredBlock * 5 + 16);
    zlib.push_back(0x78); // deflate, 32 KiB window
    zlib.push_back(0x01); // no preset dictionary, check bits
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(MaxStoredBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(std::uint8_t(n));
        zlib.push_back(std::uint8_t(n >> 8));
        zlib.push_back(std::uint8_t(~n));
        zlib.push_back(std::uint8_t(~n >> 8));
        zlib.insert(zlib.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    PutBig32(zlib, Adler32(raw.data(), raw.size()));

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, std::uint32_t(width));
    PutBig32(header, std::uint32_t(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0}); // 8-bit, truecolour, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const Canvas& canvas, const std::string& path, std::string* error) {
    return WriteFileAtomically(path, EncodePng(canvas), error);
}

} // namespace orrelis
