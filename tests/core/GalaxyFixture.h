#pragma once

// A small galaxy for the comparison and merge tests, and the changes written as short lines.

#include "core/GalaxyDiff.h"
#include "core/RandomSource.h"
#include "core/RecordFields.h"
#include "core/SectorOperations.h"
#include "core/Universe.h"

#include <memory>
#include <string>
#include <vector>

namespace orrelis::testing {

// Three sectors: (2,1) with a sun and a free ship; (6,3) with three suns, three stations with wares,
// free, carried and docked ships; (4,4) empty. The start sector is (6,3).
inline std::unique_ptr<Universe> SmallGalaxy() {
    auto u = std::make_unique<Universe>();
    SectorRecord* first = u->Sectors.Append(NewSectorRecord());
    first->X = 2, first->Y = 1;
    first->Suns.Append({});
    ShipRecord free;
    free.Owner = 1, free.Race = 1;
    first->Ships.Append(free);

    SectorRecord* s = u->Sectors.Append(NewSectorRecord());
    s->X = 6, s->Y = 3, s->Texture = 1, s->GateLeft = true;
    for (int k = 0; k < 3; ++k) {
        SunRecord sun;
        sun.X = 1000 * k, sun.ColorRed = static_cast<std::uint16_t>(100 + k);
        s->Suns.Append(sun);
        StationRecord station;
        station.X = -(k + 12) * 1000000, station.StationType = static_cast<std::uint16_t>(201 + k);
        station.CallKind = 5, station.Race = 1;
        s->Stations.Append(station);
    }
    auto ship = [&](std::uint8_t kind, std::uint16_t owner, std::uint8_t relation, std::int32_t x) {
        ShipRecord r;
        r.OwnerKind = kind, r.Owner = owner, r.Relation = relation, r.X = x, r.Race = 2, r.ShownRace = 2;
        r.ShipType = static_cast<std::uint8_t>(s->Ships.Count % 8);
        s->Ships.Append(r);
    };
    ship(FreeShip, 2, InSpaceList, 100);      // 1
    ship(FreeShip, 2, InSpaceList, 200);      // 2, carries 3
    ship(CarriedByShip, 2, OnBoardList, 0);   // 3
    ship(DockedAtStation, 1, OnBoardList, 0); // 4
    ship(FreeShip, 2, InSpaceList, 500);      // 5, carries 6
    ship(CarriedByShip, 5, InSpaceList, 600); // 6
    const std::uint16_t wareOwners[] = {1, 1, 2, 3};
    for (int k = 0; k < 4; ++k) {
        WareRecord w;
        w.Owner = wareOwners[k], w.WareClass = static_cast<std::uint8_t>(8 + k),
        w.WareIndex = static_cast<std::uint8_t>(k);
        w.Relation = ProductsList;
        s->Wares.Append(w);
    }

    SectorRecord* last = u->Sectors.Append(NewSectorRecord());
    last->X = 4, last->Y = 4;
    u->Settings.StartSectorX = 6, u->Settings.StartSectorY = 3;
    return u;
}

inline SectorRecord& NewSectorAt(Universe& u, int x, int y) {
    SectorRecord* s = u.Sectors.Append(NewSectorRecord());
    s->X = static_cast<std::uint8_t>(x), s->Y = static_cast<std::uint8_t>(y);
    return *s;
}

inline RandomSource FixedRandom() {
    return [](int lo, int) { return lo; };
}

// "settings F a>b", "X,Y added", "X,Y removed", "sector order", "X,Y F a>b", "X,Y Kinds +nB",
// "X,Y Kinds -nA", "X,Y Kinds nA/nB F a>b", "X,Y Name a>b".
inline std::string Line(const GalaxyChange& c) {
    const std::string cell = std::to_string(c.X) + "," + std::to_string(c.Y) + " ";
    const std::string values = std::string(c.Field) + " " + std::to_string(c.A) + ">" + std::to_string(c.B);
    const std::string kind = std::string(TableName(c.Kind));
    switch (c.What) {
    case ChangeWhat::Setting:
        return "settings " + values;
    case ChangeWhat::SectorAdded:
        return cell + "added";
    case ChangeWhat::SectorRemoved:
        return cell + "removed";
    case ChangeWhat::SectorOrder:
        return "sector order";
    case ChangeWhat::SectorField:
        return cell + values;
    case ChangeWhat::ObjectAdded:
        return cell + kind + " +" + std::to_string(c.NumberB);
    case ChangeWhat::ObjectRemoved:
        return cell + kind + " -" + std::to_string(c.NumberA);
    case ChangeWhat::ObjectField:
        return cell + kind + " " + std::to_string(c.NumberA) + "/" + std::to_string(c.NumberB) + " " + values;
    case ChangeWhat::Text:
        return cell + std::string(c.Field) + " " + c.TextA + ">" + c.TextB;
    }
    return {};
}

inline std::vector<std::string> Lines(const std::vector<GalaxyChange>& changes) {
    std::vector<std::string> lines;
    for (const GalaxyChange& c : changes)
        lines.push_back(Line(c));
    return lines;
}

} // namespace orrelis::testing
