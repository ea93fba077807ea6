#pragma once

// Fixtures for the data file tests: galaxy code written word by word into a new image, and random
// universes in the order in which the loader numbers what it reads, so that a save loads back equal.

#include "core/GameDataImage.h"
#include "core/GameDataLayout.h"
#include "core/NewDataFile.h"
#include "core/Universe.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace orrelis::test {

// Galaxy code as instruction words.
struct Code {
    std::vector<std::uint16_t> Words;

    Code& Small(int v) { return Word(Opcode::SmallFirst + v); }
    Code& Push16(std::int16_t v) { return Word(Opcode::Push16).Word(static_cast<std::uint16_t>(v)); }
    Code& Push32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return Word(Opcode::Push32)
            .Word(static_cast<std::uint16_t>(u >> 16))
            .Word(static_cast<std::uint16_t>(u));
    }
    // A value in whichever form the saver would choose.
    Code& Push(std::int32_t v) {
        if (v >= 0 && v <= 31)
            return Small(v);
        if (v >= -32768 && v <= 32767)
            return Push16(static_cast<std::int16_t>(v));
        return Push32(v);
    }
    Code& Call() { return Word(Opcode::Call); }
    Code& JumpTo(std::size_t offset) {
        const auto w = static_cast<std::uint32_t>((offset - Layout::CodeStart) / 2);
        return Word(Opcode::Jump)
            .Word(static_cast<std::uint16_t>(w >> 16))
            .Word(static_cast<std::uint16_t>(w));
    }
    Code& Word(std::uint32_t w) {
        Words.push_back(static_cast<std::uint16_t>(w));
        return *this;
    }
    // Values then a call: Calls({operands..., call number, argument count}).
    Code& Calls(std::initializer_list<std::int32_t> values) {
        for (std::int32_t v : values)
            Push(v);
        return Call();
    }
    // Closes a sector at (x, y) with the gate bits given.
    Code& Sector(int x, int y, int gates = 0) { return Calls({gates, y, x, 1, 5}); }
    Code& End(int sectors) { return Calls({sectors}); }
};

inline void WriteCode(Bytes& image, std::size_t at, const Code& code) {
    for (std::size_t i = 0; i < code.Words.size(); ++i)
        WriteWord16(image, at + 2 * i, code.Words[i]);
}

// A new data file whose galaxy region starts with `code`.
inline Bytes ImageWithGalaxy(const Code& code) {
    Bytes image = NewDataFileImage();
    WriteCode(image, Layout::GalaxyStart, code);
    return image;
}

inline std::unique_ptr<Universe> NewUniverse() {
    return std::make_unique<Universe>();
}

// Random universes that the saver can write and whose tables stand in the order in which the loader
// numbers what it reads: for each free ship its ships on board, then those in space near it, then the
// ship; after all free ships, for each station its docked ships of both lists; the wares of each station
// by list (1, 7, 8). Free ships are owned by their sector's number, which is what the loader gives them.
class RandomUniverse {
public:
    explicit RandomUniverse(std::uint32_t seed) : rng_(seed) {}

    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }

    std::int32_t Coordinate() {
        switch (Int(0, 3)) {
        case 0:
            return Int(0, 31);
        case 1:
            return Int(-32768, 32767);
        case 2:
            return Int(-2147000000, 2147000000);
        default:
            return 0;
        }
    }

    // Sizes scale the tables: 1 for small sectors, up to the capacities with `full`.
    void Fill(Universe& u, int sectorCount, int objectScale) {
        u.Sectors.Clear();
        std::vector<int> cells(GridCells);
        for (int i = 0; i < GridCells; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), rng_);
        for (int k = 0; k < sectorCount; ++k) {
            SectorRecord* s = u.Sectors.Append(NewSectorRecord());
            s->X = static_cast<std::uint8_t>(cells[k] % GridColumns);
            s->Y = static_cast<std::uint8_t>(cells[k] / GridColumns);
            FillSector(*s, objectScale);
        }
        GameSettings& g = u.Settings;
        g.StartSectorX = static_cast<std::uint8_t>(Int(0, 19));
        g.StartSectorY = static_cast<std::uint8_t>(Int(0, 20));
        g.DebugMode = Chance(50);
        g.ParanidNamesJoined = Chance(50);
        g.StartShipRace = static_cast<std::uint8_t>(Int(0, 31));
        g.StartShipType = static_cast<std::uint8_t>(Int(0, 31));
        g.ShieldType = static_cast<std::uint8_t>(Int(0, 31));
        g.ShieldCount = static_cast<std::uint8_t>(Int(0, 9));
        g.WeaponType = static_cast<std::uint8_t>(Int(0, 31));
        g.GateDistance = Int(INT32_MIN, INT32_MAX);
    }

    void FillSector(SectorRecord& s, int scale) {
        s.Texture = static_cast<std::uint8_t>(Int(0, 255));
        s.MusicTrack = static_cast<std::uint16_t>(Int(0, 3) == 0 ? Int(0, 65535) : Int(0, 1000));
        SetGateBits(s, Int(0, 15));
        for (int n = Int(0, std::min<int>(MaxSuns, 2 * scale)); n > 0; --n) {
            SunRecord* r = s.Suns.Append({});
            r->X = Coordinate(), r->Y = Coordinate(), r->Z = Coordinate();
            r->ColorRed = U16(), r->ColorGreen = U16(), r->ColorBlue = U16();
        }
        for (int n = Int(0, std::min<int>(MaxPlanets, 2 * scale)); n > 0; --n) {
            PlanetRecord* r = s.Planets.Append({});
            r->X = Coordinate(), r->Y = Coordinate(), r->Z = Coordinate();
            r->View1 = U8(), r->View2 = U8();
        }
        for (int n = Int(0, std::min<int>(MaxAsteroids, 5 * scale)); n > 0; --n) {
            AsteroidRecord* r = s.Asteroids.Append({});
            r->X = Coordinate(), r->Y = Coordinate(), r->Z = Coordinate();
            r->Resource = U8(), r->Yield = U16(), r->View = U8();
        }
        const int stations = Int(0, std::min<int>(MaxStations, 3 * scale));
        // Free ships (with their carried ships) come first in the ship table.
        for (int n = Int(0, std::min<int>(MaxShips / 4, 4 * scale)); n > 0 && !s.Ships.Full(); --n) {
            const std::size_t first = s.Ships.Count + 1;
            if (Chance(30)) {
                for (std::uint8_t list : {OnBoardList, InSpaceList})
                    for (int m = Int(0, 3); m > 0 && s.Ships.Count + 1u < MaxShips; --m)
                        AppendShip(s, CarriedByShip, 0, list);
            }
            AppendShip(s, FreeShip, s.Number, InSpaceList);
            for (std::size_t k = first; k < s.Ships.Count; ++k)
                s.Ships.at(k).Owner = s.Ships.Count;
        }
        for (int n = 1; n <= stations; ++n) {
            StationRecord* st = s.Stations.Append({});
            st->X = Coordinate(), st->Y = Coordinate(), st->Z = Coordinate();
            st->StationType = U16();
            st->CallKind = static_cast<std::uint8_t>(Int(5, 6));
            st->StationClass = U8();
            st->Race = U8();
            for (std::uint8_t list : {OnBoardList, InSpaceList})
                for (int m = Int(0, 2); m > 0 && !s.Ships.Full(); --m)
                    AppendShip(s, DockedAtStation, st->Number, list);
            for (std::uint8_t list : {Resources2List, ProductsList, Resources1List})
                for (int m = Int(0, 2); m > 0 && !s.Wares.Full(); --m) {
                    WareRecord* w = s.Wares.Append({});
                    w->Owner = st->Number;
                    w->WareClass = static_cast<std::uint8_t>(Int(8, 16));
                    w->WareIndex = U8();
                    w->Relation = list;
                }
        }
    }

    void AppendShip(SectorRecord& s, std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation) {
        ShipRecord* r = s.Ships.Append({});
        r->Owner = owner;
        r->OwnerKind = ownerKind;
        r->Relation = relation;
        r->X = Coordinate(), r->Y = Coordinate(), r->Z = Coordinate();
        r->ShipType = static_cast<std::uint8_t>(Int(0, 9));
        r->FirstTypeFlag = r->ShipType == 0 ? 1 : 0;
        r->Race = static_cast<std::uint8_t>(Int(1, 9));
        r->ShownRace = ShownRaceOf(r->ShipType, r->Race);
    }

private:
    std::uint8_t U8() { return static_cast<std::uint8_t>(Int(0, 255)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Int(0, 3) == 0 ? Int(0, 65535) : Int(0, 255)); }

    std::mt19937 rng_;
};

// A sector with every table full: 500 free ships without lists, 50 stations sharing 250 wares in all
// three lists, 200 asteroids, 20 planets and 20 suns, all at 32-bit coordinates.
inline void FillFullSector(SectorRecord& s) {
    constexpr std::int32_t Far = 2000000000;
    for (std::size_t k = 0; k < MaxShips; ++k) {
        ShipRecord* r = s.Ships.Append({});
        r->Owner = s.Number;
        r->X = Far, r->Y = -Far, r->Z = Far - static_cast<std::int32_t>(k);
        r->ShipType = 5, r->Race = 1, r->ShownRace = 1;
    }
    for (std::size_t st = 1; st <= MaxStations; ++st) {
        StationRecord* r = s.Stations.Append({});
        r->X = -Far, r->Y = Far, r->Z = Far;
        r->StationType = 201, r->CallKind = 5, r->StationClass = 1, r->Race = 1;
        for (std::uint8_t list : {Resources2List, ProductsList, Resources1List})
            for (int m = 0; m < (list == Resources1List ? 1 : 2); ++m) {
                WareRecord* w = s.Wares.Append({});
                w->Owner = static_cast<std::uint16_t>(st), w->WareClass = 16, w->WareIndex = 3,
                w->Relation = list;
            }
    }
    for (std::size_t k = 0; k < MaxAsteroids; ++k) {
        AsteroidRecord* r = s.Asteroids.Append({});
        r->X = Far, r->Y = Far, r->Z = -Far, r->Yield = 32500;
    }
    for (std::size_t k = 0; k < MaxPlanets; ++k) {
        PlanetRecord* r = s.Planets.Append({});
        r->X = -Far, r->Y = -Far, r->Z = -Far;
    }
    for (std::size_t k = 0; k < MaxSuns; ++k) {
        SunRecord* r = s.Suns.Append({});
        r->X = Far, r->Y = Far, r->Z = Far, r->ColorRed = 255;
    }
}

} // namespace orrelis::test
