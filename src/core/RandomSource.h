#pragma once

#include <functional>

namespace orrelis {

// A uniform integer in lo..hi (both included). The editor draws from one when it creates objects and when
// a race-7 transport gets the race of its hull; tests pass a fixed sequence instead, so that what they
// check does not depend on chance.
using RandomSource = std::function<int(int lo, int hi)>;

// A source over std::mt19937 seeded from std::random_device; copies of it draw from the same engine.
RandomSource MakeStandardRandomSource();

// The same with a fixed seed: the same seed gives the same sequence.
RandomSource MakeSeededRandomSource(unsigned seed);

} // namespace orrelis
