#pragma once

// Raw deflate data of bytes that are mostly runs, as the rows of a flat picture are after the PNG "up"
// filter: each byte is either a literal or part of a repeat of the byte before it (a match at distance
// 1), coded with the fixed Huffman codes. It finds the runs eight bytes at a time and builds no code
// tables: several times faster than zlib's run-length strategy at its fastest level, for data about
// twice as large on such pictures (a sector picture of 1 100 x 1 100 pixels in some 50 KB).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orrelis {

class RunDeflater {
public:
    // Appends to `out`; the data is one block, the last of the stream when `final`.
    RunDeflater(std::vector<std::uint8_t>& out, bool final);

    // The next bytes of the data. A run goes on across calls; the first byte of all is a literal, so the
    // data never refers to bytes before its own.
    void Add(const std::uint8_t* bytes, std::size_t count);

    // Ends the block on a byte boundary: the last block ends there, any other is followed by an empty
    // stored block (as a sync flush makes), so that the data of another part may follow it.
    void Finish();

private:
    void Put(std::uint32_t bits, int count);
    void Literal(std::uint8_t byte);
    void Repeat(std::size_t count);
    void Flush(); // the whole bytes of the bits that wait

    std::vector<std::uint8_t>& out_;
    const bool final_;
    std::uint64_t bits_ = 0; // bits not written yet, the first in the lowest
    int count_ = 0;
    bool started_ = false; // a byte before the next one exists
    std::uint8_t last_ = 0;
    std::size_t pending_ = 0; // repeats of last_ not written yet
};

} // namespace orrelis
