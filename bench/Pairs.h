#pragma once

#include <benchmark/benchmark.h>

namespace orrelis::bench {

// Registers one half of a work/limit pair (bench/summary.py divides their medians). Both halves are
// repeated, and `make bench` interleaves the repetitions of all benchmarks at random: on a shared
// machine whose speed drifts from second to second, the two halves are then measured across the same
// spells and their medians compare, where one long run of each could fall into different ones.
inline void Pair(benchmark::internal::Benchmark* half) {
    half->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->MinTime(0.2);
}

} // namespace orrelis::bench
