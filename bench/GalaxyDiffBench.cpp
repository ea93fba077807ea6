#include "core/GalaxyDiff.h"
#include "core/NewDataFile.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace orrelis;

namespace {

// A maximal galaxy and a copy with 300 edits spread over 100 sectors: in each, a ship moved in the
// middle of the full ship table, an asteroid removed at the front and a ware's owner changed.
struct EditedPair {
    std::unique_ptr<Universe> A = std::make_unique<Universe>(), B;
    EditedPair() {
        MakeMaximalUniverse(*A);
        B = std::make_unique<Universe>(*A);
        for (std::size_t k = 1; k <= 200; k += 2) {
            SectorRecord& s = B->Sectors.at(k);
            s.Ships.at(250).X += 100;
            s.Asteroids.Remove(1);
            s.Wares.at(100).Owner = 7;
        }
    }
};

void BM_CompareMaximalGalaxies300Changes(benchmark::State& st) {
    const EditedPair pair;
    std::size_t changes = 0;
    for (auto _ : st)
        changes = CompareGalaxies(*pair.A, *pair.B).size();
    st.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_CompareMaximalGalaxies300Changes)->Unit(benchmark::kMillisecond);

// A full table of 500 ships with the first removed, and with every ship moved as well (no equal
// records left to pair at once: the band search does all the work).
void BM_AlignFullShipTableFirstRemoved(benchmark::State& st) {
    auto u = std::make_unique<Universe>();
    MakeMaximalUniverse(*u);
    const SectorRecord& a = u->Sectors.at(1);
    SectorRecord b = a;
    b.Ships.Remove(1);
    if (st.range(0))
        for (ShipRecord& ship : b.Ships)
            ship.X += 100;
    for (auto _ : st)
        benchmark::DoNotOptimize(AlignSectorObjects(a, b));
}
BENCHMARK(BM_AlignFullShipTableFirstRemoved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
