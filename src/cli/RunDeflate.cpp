#include "cli/RunDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace orrelis {

namespace {

// A code as deflate stores it: Huffman codes go in from their highest bit, the stream from the lowest.
struct Code {
    std::uint32_t Bits = 0;
    int Count = 0;
};

constexpr std::uint32_t Reversed(std::uint32_t code, int count) {
    std::uint32_t reversed = 0;
    for (int i = 0; i < count; ++i)
        reversed |= ((code >> i) & 1u) << (count - 1 - i);
    return reversed;
}

// The fixed code of a literal or length symbol (0 to 287).
constexpr Code FixedCode(int symbol) {
    if (symbol < 144)
        return {Reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {Reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {Reversed(symbol - 256, 7), 7};
    return {Reversed(0xC0 + symbol - 280, 8), 8};
}

constexpr std::array<Code, 256> Literals = [] {
    std::array<Code, 256> codes{};
    for (int b = 0; b < 256; ++b)
        codes[b] = FixedCode(b);
    return codes;
}();

constexpr int ShortestRepeat = 3, LongestRepeat = 258;

// A repeat of 3 to 258 bytes at distance 1, whole: the length's symbol, its extra bits and the
// distance's code (0, in 5 bits, with no extra bits).
constexpr std::array<Code, LongestRepeat + 1> Repeats = [] {
    constexpr int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, LongestRepeat + 1> codes{};
    for (int length = ShortestRepeat; length <= LongestRepeat; ++length) {
        int i = 28;
        while (base[i] > length)
            --i;
        const Code symbol = FixedCode(257 + i);
        codes[length] = {symbol.Bits | (std::uint32_t(length - base[i]) << symbol.Count), symbol.Count + extra[i] + 5};
    }
    return codes;
}();

// How many of the `count` bytes at `bytes` are `byte`, from the first.
std::size_t RunOf(const std::uint8_t* bytes, std::size_t count, std::uint8_t byte) {
    const std::uint64_t pattern = 0x0101010101010101ull * byte;
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + k, sizeof word);
        if (const std::uint64_t differ = word ^ pattern; differ != 0)
            return k + std::size_t(std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                              : std::countl_zero(differ)) /
                           8;
    }
    while (k < count && bytes[k] == byte)
        ++k;
    return k;
}

} // namespace

RunDeflater::RunDeflater(std::vector<std::uint8_t>& out, bool final) : out_(out), final_(final) {
    Put(final ? 1 : 0, 1); // the last block or not
    Put(1, 2);             // fixed Huffman codes
}

void RunDeflater::Put(std::uint32_t bits, int count) {
    bits_ |= std::uint64_t(bits) << count_;
    count_ += count;
    if (count_ >= 32) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(std::uint8_t(bits_ >> (8 * i)));
        bits_ >>= 32;
        count_ -= 32;
    }
}

void RunDeflater::Literal(std::uint8_t byte) { Put(Literals[byte].Bits, Literals[byte].Count); }

void RunDeflater::Repeat(std::size_t count) {
    while (count >= std::size_t(ShortestRepeat)) {
        const std::size_t length = std::min<std::size_t>(count, LongestRepeat);
        Put(Repeats[length].Bits, Repeats[length].Count);
        count -= length;
    }
    for (; count > 0; --count)
        Literal(last_);
}

void RunDeflater::Add(const std::uint8_t* bytes, std::size_t count) {
    std::size_t i = 0;
    if (!started_ && count > 0) {
        Literal(bytes[0]);
        last_ = bytes[0];
        started_ = true;
        i = 1;
    }
    std::size_t run = pending_; // repeats of last_ not written yet
    while (i < count) {
        const std::size_t same = RunOf(bytes + i, count - i, last_);
        run += same;
        i += same;
        if (i == count)
            break;
        Repeat(run);
        run = 0;
        last_ = bytes[i++];
        Literal(last_);
    }
    pending_ = run;
}

void RunDeflater::Flush() {
    for (; count_ > 0; count_ -= 8, bits_ >>= 8)
        out_.push_back(std::uint8_t(bits_));
    count_ = 0;
    bits_ = 0;
}

void RunDeflater::Finish() {
    Repeat(pending_);
    pending_ = 0;
    Put(0, 7); // the end of the block
    if (!final_) {
        Put(0, 3); // an empty stored block, not the last, from the next byte on
        Flush();
        const std::uint8_t empty[] = {0x00, 0x00, 0xFF, 0xFF};
        out_.insert(out_.end(), std::begin(empty), std::end(empty));
    }
    Flush();
}

} // namespace orrelis
