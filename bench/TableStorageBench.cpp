// Fixed-capacity tables (the model's, entries held inline) against the same tables backed by growable
// storage, for the choice between them: what a command, a dialog or a clipboard pays for a copy of one
// sector (an empty one, a demo one, a full one), and what the loader pays for appending records.

#include "core/NewDataFile.h"
#include "core/Universe.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace orrelis;

namespace {

// The same capacities, the same numbering, growable storage.
template <class Record, std::size_t Capacity> struct GrowableTable {
    std::vector<Record> Items;
    bool Full() const { return Items.size() >= Capacity; }
    Record& AppendUnchecked() {
        Record& record = Items.emplace_back();
        record.Number = static_cast<decltype(record.Number)>(Items.size());
        return record;
    }
};

struct GrowableSector {
    std::uint8_t Number = 0, X = 0, Y = 0, Texture = 0;
    std::uint16_t MusicTrack = 0;
    bool Flags[5] = {};
    GrowableTable<SunRecord, MaxSuns> Suns;
    GrowableTable<PlanetRecord, MaxPlanets> Planets;
    GrowableTable<AsteroidRecord, MaxAsteroids> Asteroids;
    GrowableTable<StationRecord, MaxStations> Stations;
    GrowableTable<ShipRecord, MaxShips> Ships;
    GrowableTable<WareRecord, MaxWares> Wares;
};

template <class From, class To> void CopyTable(const From& from, To& to) {
    to.Items.assign(from.begin(), from.end());
}

std::unique_ptr<GrowableSector> Growable(const SectorRecord& s) {
    auto g = std::make_unique<GrowableSector>();
    CopyTable(s.Suns, g->Suns);
    CopyTable(s.Planets, g->Planets);
    CopyTable(s.Asteroids, g->Asteroids);
    CopyTable(s.Stations, g->Stations);
    CopyTable(s.Ships, g->Ships);
    CopyTable(s.Wares, g->Wares);
    return g;
}

// Arg: 0 an empty sector, 1 the demo's fullest sector, 2 a full sector.
std::unique_ptr<SectorRecord> SampleSector(std::int64_t which) {
    auto world = std::make_unique<Universe>();
    if (which == 0)
        return std::make_unique<SectorRecord>(NewSectorRecord());
    if (which == 1)
        MakeDemoUniverse(*world);
    else
        MakeMaximalUniverse(*world);
    const SectorRecord* fullest = &world->Sectors.at(1);
    for (const SectorRecord& s : world->Sectors)
        if (s.Ships.Count + s.Wares.Count > fullest->Ships.Count + fullest->Wares.Count)
            fullest = &s;
    return std::make_unique<SectorRecord>(*fullest);
}

void BM_CopySectorFixed(benchmark::State& st) {
    const auto sector = SampleSector(st.range(0));
    auto copy = std::make_unique<SectorRecord>();
    for (auto _ : st) {
        *copy = *sector;
        benchmark::DoNotOptimize(copy->Ships.Count);
    }
}
BENCHMARK(BM_CopySectorFixed)->Arg(0)->Arg(1)->Arg(2);

void BM_CopySectorGrowable(benchmark::State& st) {
    const auto sector = Growable(*SampleSector(st.range(0)));
    for (auto _ : st) {
        // A copy made anew, as a dialog's or a command's scratch copy is.
        auto copy = std::make_unique<GrowableSector>(*sector);
        benchmark::DoNotOptimize(copy->Ships.Items.data());
    }
}
BENCHMARK(BM_CopySectorGrowable)->Arg(0)->Arg(1)->Arg(2);

// The loader's pattern: records appended one by one into the sectors of a galaxy, 200 full sectors.
void BM_AppendGalaxyFixed(benchmark::State& st) {
    for (auto _ : st) {
        auto world = std::make_unique<Universe>();
        for (std::size_t k = 0; k < MaxSectors; ++k) {
            SectorRecord& s = world->Sectors.AppendUnchecked();
            for (std::size_t i = 0; i < MaxShips; ++i)
                s.Ships.AppendUnchecked().X = static_cast<std::int32_t>(i);
            for (std::size_t i = 0; i < MaxWares; ++i)
                s.Wares.AppendUnchecked().WareIndex = static_cast<std::uint8_t>(i);
        }
        benchmark::DoNotOptimize(world->Sectors.Count);
    }
}
BENCHMARK(BM_AppendGalaxyFixed)->Unit(benchmark::kMillisecond);

void BM_AppendGalaxyGrowable(benchmark::State& st) {
    for (auto _ : st) {
        std::vector<GrowableSector> sectors;
        for (std::size_t k = 0; k < MaxSectors; ++k) {
            GrowableSector& s = sectors.emplace_back();
            for (std::size_t i = 0; i < MaxShips; ++i)
                s.Ships.AppendUnchecked().X = static_cast<std::int32_t>(i);
            for (std::size_t i = 0; i < MaxWares; ++i)
                s.Wares.AppendUnchecked().WareIndex = static_cast<std::uint8_t>(i);
        }
        benchmark::DoNotOptimize(sectors.data());
    }
}
BENCHMARK(BM_AppendGalaxyGrowable)->Unit(benchmark::kMillisecond);

} // namespace
