#include "core/RandomSource.h"

#include <memory>
#include <random>

namespace orrelis {

RandomSource MakeSeededRandomSource(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int lo, int hi) {
        if (hi < lo)
            return lo;
        return std::uniform_int_distribution<int>(lo, hi)(*engine);
    };
}

RandomSource MakeStandardRandomSource() {
    return MakeSeededRandomSource(std::random_device{}());
}

} // namespace orrelis
