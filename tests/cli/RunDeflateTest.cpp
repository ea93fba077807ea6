#include "cli/RunDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

using namespace orrelis;

namespace {

using ByteVector = std::vector<std::uint8_t>;

// The raw deflate data inflated by zlib; empty, with a failure, when zlib refuses it or it does not end
// with its last block.
ByteVector Inflate(const ByteVector& data) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        return {};
    ByteVector out(1 << 20);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int status = inflate(&z, Z_FINISH);
    EXPECT_EQ(status, Z_STREAM_END) << (z.msg ? z.msg : "");
    EXPECT_EQ(z.avail_in, 0u);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Parts, each of pieces handed to Add one by one, deflated behind one another with the last one final.
ByteVector Deflate(const std::vector<std::vector<ByteVector>>& parts) {
    ByteVector data;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        RunDeflater deflater(data, k + 1 == parts.size());
        for (const ByteVector& piece : parts[k])
            deflater.Add(piece.data(), piece.size());
        deflater.Finish();
    }
    return data;
}

ByteVector Joined(const std::vector<std::vector<ByteVector>>& parts) {
    ByteVector all;
    for (const auto& part : parts)
        for (const ByteVector& piece : part)
            all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

} // namespace

// Every literal, runs of every length about the bounds of the length codes (and past the longest
// repeat), a run that goes on across calls and an empty call, in parts joined behind one another.
TEST(RunDeflate, TheDataInflatesToTheBytes) {
    ByteVector literals;
    for (int b = 0; b < 256; ++b)
        literals.push_back(std::uint8_t(b));
    for (int b = 255; b >= 0; --b)
        literals.push_back(std::uint8_t(b));
    ByteVector runs;
    for (const int length : {1, 2, 3, 4, 10, 11, 12, 13, 18, 19, 114, 115, 130, 131, 226, 227, 228, 256, 257, 258,
                             259, 260, 261, 262, 515, 516, 517, 1000}) {
        const auto byte = std::uint8_t(length % 251);
        runs.insert(runs.end(), std::size_t(length) + 1, byte);
    }
    const std::vector<std::vector<ByteVector>> parts = {
        {literals, runs},
        {ByteVector(5, 0), ByteVector(300, 0), {}, ByteVector(1, 0), ByteVector{7}},
        {runs, literals}};
    EXPECT_EQ(Inflate(Deflate(parts)), Joined(parts));
    EXPECT_EQ(Inflate(Deflate({{}})), ByteVector());
}

// Random runs over random pieces in random parts.
TEST(RunDeflate, RandomRunsInflateToTheBytes) {
    std::mt19937 rng(51);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::vector<ByteVector>> parts(1 + rng() % 4);
        for (auto& part : parts)
            for (std::size_t pieces = rng() % 6; pieces > 0; --pieces) {
                ByteVector piece;
                for (std::size_t runs = rng() % 40; runs > 0; --runs)
                    piece.insert(piece.end(), rng() % 4 == 0 ? rng() % 600 : rng() % 4, std::uint8_t(rng() % 3));
                part.push_back(piece);
            }
        EXPECT_EQ(Inflate(Deflate(parts)), Joined(parts)) << round;
    }
}
