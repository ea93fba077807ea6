// Loading and saving the data file, each beside a baseline that reads or writes the same bytes, for the
// demo galaxy and for the largest galaxy the model holds (200 sectors, every table full, coordinates
// that need 32-bit operands, so that the code runs megabytes past the galaxy region).

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>

using namespace orrelis;

namespace {

// 500 ships: 300 free (every tenth carrying four ships, two in each list) and 80 docked at stations;
// 250 wares in all three lists of 50 stations.
void FillMaximalSector(SectorRecord& s) {
    constexpr std::int32_t Far = 2100000000;
    auto coordinate = [](std::size_t k, std::int32_t sign) {
        return sign * (Far - static_cast<std::int32_t>(k) * 1000);
    };
    auto ship = [&](std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation, std::size_t k) {
        ShipRecord* r = s.Ships.Append({});
        r->Owner = owner, r->OwnerKind = ownerKind, r->Relation = relation;
        r->X = coordinate(k, 1), r->Y = coordinate(k, -1), r->Z = coordinate(k + 7, 1);
        r->ShipType = static_cast<std::uint8_t>(k % 8), r->Race = static_cast<std::uint8_t>(1 + k % 6);
        r->FirstTypeFlag = r->ShipType == 0;
        r->ShownRace = r->Race;
    };
    for (std::size_t k = 0; k < 300; ++k) {
        const std::size_t first = s.Ships.Count + 1;
        if (k % 10 == 0)
            for (std::uint8_t list : {OnBoardList, OnBoardList, InSpaceList, InSpaceList})
                ship(CarriedByShip, 0, list, k);
        ship(FreeShip, s.Number, InSpaceList, k);
        for (std::size_t m = first; m < s.Ships.Count; ++m)
            s.Ships.at(m).Owner = s.Ships.Count;
    }
    for (std::size_t st = 1; st <= MaxStations; ++st) {
        StationRecord* r = s.Stations.Append({});
        r->X = coordinate(st, -1), r->Y = coordinate(st, 1), r->Z = coordinate(st, -1);
        r->StationType = 201, r->CallKind = 5, r->StationClass = 1, r->Race = 1;
        for (std::uint8_t list : {OnBoardList, InSpaceList})
            for (int m = 0; m < 2 && !s.Ships.Full(); ++m)
                ship(DockedAtStation, static_cast<std::uint16_t>(st), list, st);
        for (std::uint8_t list : {Resources2List, ProductsList, Resources1List})
            for (int m = 0; m < (list == Resources1List ? 1 : 2); ++m) {
                WareRecord* w = s.Wares.Append({});
                w->Owner = static_cast<std::uint16_t>(st), w->WareClass = 16, w->WareIndex = 3,
                w->Relation = list;
            }
    }
    for (std::size_t k = 0; k < MaxAsteroids; ++k) {
        AsteroidRecord* r = s.Asteroids.Append({});
        r->X = coordinate(k, 1), r->Y = coordinate(k, 1), r->Z = coordinate(k, -1), r->Yield = 32500;
    }
    for (std::size_t k = 0; k < MaxPlanets; ++k) {
        PlanetRecord* r = s.Planets.Append({});
        r->X = coordinate(k, -1), r->Y = coordinate(k, -1), r->Z = coordinate(k, -1);
    }
    for (std::size_t k = 0; k < MaxSuns; ++k) {
        SunRecord* r = s.Suns.Append({});
        r->X = coordinate(k, 1), r->Y = coordinate(k, 1), r->Z = coordinate(k, 1), r->ColorRed = 255;
    }
}

struct Galaxy {
    std::unique_ptr<Universe> U = std::make_unique<Universe>();
    Bytes Saved;
};

const Galaxy& Demo() {
    static const Galaxy g = [] {
        Galaxy d;
        MakeDemoUniverse(*d.U);
        d.Saved = BuildSavedImage(NewDataFileImage(), *d.U);
        return d;
    }();
    return g;
}

const Galaxy& Maximal() {
    static const Galaxy g = [] {
        Galaxy m;
        for (int cell = 0; cell < GridCells; ++cell) {
            SectorRecord* s = m.U->Sectors.Append(NewSectorRecord());
            s->X = static_cast<std::uint8_t>(cell % GridColumns),
            s->Y = static_cast<std::uint8_t>(cell / GridColumns);
            FillMaximalSector(*s);
        }
        m.Saved = BuildSavedImage(NewDataFileImage(), *m.U);
        return m;
    }();
    return g;
}

const Galaxy& Pick(const benchmark::State& state) {
    return state.range(0) == 0 ? Demo() : Maximal();
}
void Label(benchmark::State& state, std::size_t bytes) {
    state.SetLabel(state.range(0) == 0 ? "demo" : "maximal");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_LoadGameDataImage(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    auto u = std::make_unique<Universe>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadGameDataImage(g.Saved, *u));
        benchmark::ClobberMemory();
    }
    Label(state, g.Saved.size());
}

// Reads every 16-bit word of the same image once, as big-endian numbers.
void BM_ReadWordsBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i + 1 < g.Saved.size(); i += 2)
            sum += static_cast<std::uint32_t>((g.Saved[i] << 8) | g.Saved[i + 1]);
        benchmark::DoNotOptimize(sum);
    }
    Label(state, g.Saved.size());
}

void BM_BuildSavedImage(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const Bytes fresh = NewDataFileImage();
    for (auto _ : state) {
        Bytes saved = BuildSavedImage(fresh, *g.U);
        benchmark::DoNotOptimize(saved.data());
    }
    Label(state, g.Saved.size());
}

// Makes a buffer of the saved file's size from the same starting image and writes every byte of it.
void BM_WriteBytesBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const Bytes fresh = NewDataFileImage();
    for (auto _ : state) {
        Bytes out = fresh;
        out.resize(g.Saved.size());
        std::memcpy(out.data(), g.Saved.data(), g.Saved.size());
        benchmark::DoNotOptimize(out.data());
    }
    Label(state, g.Saved.size());
}

std::string BenchFile() {
    return (std::filesystem::temp_directory_path() / "orrelis-bench.obj").string();
}

void BM_LoadGameDataFile(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    WriteFileAtomically(path, g.Saved);
    Bytes image;
    auto u = std::make_unique<Universe>();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadGameData(path, image, *u));
    Label(state, g.Saved.size());
}

void BM_ReadFileBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    WriteFileAtomically(path, g.Saved);
    Bytes image;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadWholeFile(path, image));
    Label(state, g.Saved.size());
}

void BM_SaveGameDataFile(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    Bytes image = NewDataFileImage();
    for (auto _ : state) {
        Bytes start = NewDataFileImage();
        benchmark::DoNotOptimize(SaveGameData(path, start, *g.U).Status);
    }
    Label(state, g.Saved.size());
}

void BM_WriteFileBaseline(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    const std::string path = BenchFile();
    for (auto _ : state) {
        Bytes start = NewDataFileImage(); // the saver starts from a fresh image too
        benchmark::DoNotOptimize(start.data());
        benchmark::DoNotOptimize(WriteFileAtomically(path, g.Saved));
    }
    Label(state, g.Saved.size());
}

void BM_MeasureGalaxyCode(benchmark::State& state) {
    const Galaxy& g = Pick(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureGalaxyCode(*g.U).CodeBytes);
    state.SetLabel(state.range(0) == 0 ? "demo" : "maximal");
}

} // namespace

BENCHMARK(BM_LoadGameDataImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordsBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSavedImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGameDataFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureGalaxyCode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
