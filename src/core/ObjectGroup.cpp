#include "core/ObjectGroup.h"

#include <algorithm>
#include <array>
#include <memory>

namespace orrelis {

namespace {

// Calls `visit(kind, record)` for every object of the sector that the sector view draws: every sun,
// planet, asteroid and station, and the ships in space.
template <class Sector, class Visit> void ForEachDrawn(Sector& sector, Visit visit) {
    for (auto& sun : sector.Suns)
        visit(SectorObjectKind::Sun, sun);
    for (auto& planet : sector.Planets)
        visit(SectorObjectKind::Planet, planet);
    for (auto& asteroid : sector.Asteroids)
        visit(SectorObjectKind::Asteroid, asteroid);
    for (auto& station : sector.Stations)
        visit(SectorObjectKind::Station, station);
    for (auto& ship : sector.Ships)
        if (ship.Relation == InSpaceList)
            visit(SectorObjectKind::Ship, ship);
}

struct Box {
    bool Any = false;
    std::array<std::int32_t, 3> Low{}, High{};
    void Add(const std::array<std::int32_t, 3>& p) {
        for (std::size_t a = 0; a < 3; ++a) {
            Low[a] = Any ? std::min(Low[a], p[a]) : p[a];
            High[a] = Any ? std::max(High[a], p[a]) : p[a];
        }
        Any = true;
    }
};

Box DrawnBox(const SectorRecord& sector) {
    Box box;
    ForEachDrawn(sector, [&](SectorObjectKind, const auto& record) {
        box.Add({record.X, record.Y, record.Z});
    });
    return box;
}

template <class Records> void Tag(Records& records, std::vector<WorldPosition>& positions) {
    positions.clear();
    for (auto& record : records) {
        positions.push_back({record.X, record.Y, record.Z});
        record.X = record.Number;
    }
}

template <class Records> void Untag(Records& records, const std::vector<WorldPosition>& positions) {
    for (auto& record : records) {
        const WorldPosition& p = positions[std::size_t(record.X) - 1];
        record.X = p.X;
        record.Y = p.Y;
        record.Z = p.Z;
    }
}

template <class Records> std::size_t FindTagged(const Records& records, std::uint16_t tag) {
    for (const auto& record : records)
        if (record.X == tag)
            return record.Number;
    return 0;
}

template <class Records> std::vector<bool> Marks(const Records& records) {
    return std::vector<bool>(std::size_t(records.Count) + 1, false);
}

template <class Records> bool Overflows(const Records& into, const Records& added) {
    return std::size_t(into.Count) + added.Count > Records::capacity;
}

} // namespace

std::int64_t BoundedShift(std::int32_t low, std::int32_t high, std::int64_t wanted) {
    const std::int64_t down = -std::int64_t(CoordinateLimit) - low;
    const std::int64_t up = std::int64_t(CoordinateLimit) - high;
    return std::clamp(wanted, std::min<std::int64_t>(down, 0), std::max<std::int64_t>(up, 0));
}

std::size_t DeleteSectorObjects(SectorRecord& sector, const std::vector<ObjectRef>& objects) {
    std::size_t deleted = 0;
    // Suns, planets and asteroids have no dependants: the highest numbers go first, so that the lower
    // ones keep theirs until their turn.
    std::vector<ObjectRef> plain;
    for (const ObjectRef& ref : objects)
        if (ref.Kind != SectorObjectKind::Station && ref.Kind != SectorObjectKind::Ship)
            plain.push_back(ref);
    std::sort(plain.begin(), plain.end(), [](const ObjectRef& a, const ObjectRef& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Number > b.Number;
    });
    plain.erase(std::unique(plain.begin(), plain.end()), plain.end());
    for (const ObjectRef& ref : plain)
        deleted += DeleteSectorObject(sector, ref.Kind, ref.Number);

    // A station or ship delete renumbers ships anywhere in the table. While the group goes, every station
    // and ship carries its number at the start in X, so each named one is found again wherever the
    // deletes before it moved it (the deletes never look at positions).
    std::vector<WorldPosition> stationsAt, shipsAt;
    Tag(sector.Stations, stationsAt);
    Tag(sector.Ships, shipsAt);
    for (const ObjectRef& ref : objects) {
        std::size_t now = 0;
        if (ref.Kind == SectorObjectKind::Station)
            now = FindTagged(sector.Stations, ref.Number);
        else if (ref.Kind == SectorObjectKind::Ship)
            now = FindTagged(sector.Ships, ref.Number);
        if (now != 0)
            deleted += DeleteSectorObject(sector, ref.Kind, now);
    }
    Untag(sector.Stations, stationsAt);
    Untag(sector.Ships, shipsAt);
    return deleted;
}

bool ObjectClipboard::Empty() const {
    return Objects.Suns.Empty() && Objects.Planets.Empty() && Objects.Asteroids.Empty() &&
           Objects.Stations.Empty() && Objects.Ships.Empty();
}

void CopyObjects(const SectorRecord& sector, const std::vector<ObjectRef>& objects,
                 ObjectClipboard& clipboard) {
    auto sun = Marks(sector.Suns), planet = Marks(sector.Planets), asteroid = Marks(sector.Asteroids);
    auto station = Marks(sector.Stations), ship = Marks(sector.Ships);
    // By kind, in the order of SectorObjectKind from Sun on.
    const std::array<std::vector<bool>*, 5> byKind{&sun, &planet, &asteroid, &station, &ship};
    for (const ObjectRef& ref : objects) {
        const auto kind = std::size_t(ref.Kind) - std::size_t(SectorObjectKind::Sun);
        if (kind < byKind.size() && ref.Number >= 1 && ref.Number < byKind[kind]->size())
            (*byKind[kind])[ref.Number] = true;
    }

    SectorRecord& copy = clipboard.Objects;
    copy = SectorRecord{};
    for (const SunRecord& record : sector.Suns)
        if (sun[record.Number])
            copy.Suns.Append(record);
    for (const PlanetRecord& record : sector.Planets)
        if (planet[record.Number])
            copy.Planets.Append(record);
    for (const AsteroidRecord& record : sector.Asteroids)
        if (asteroid[record.Number])
            copy.Asteroids.Append(record);

    std::vector<std::uint16_t> stationInCopy(station.size(), 0);
    for (const StationRecord& record : sector.Stations)
        if (station[record.Number])
            stationInCopy[record.Number] = copy.Stations.Append(record)->Number;

    const std::size_t ships = sector.Ships.Count;
    auto owner = [&](const ShipRecord& s) { return s.Owner >= 1 && s.Owner <= ships ? s.Owner : 0; };
    for (const ShipRecord& s : sector.Ships)
        if (s.OwnerKind == DockedAtStation && s.Owner < stationInCopy.size() && stationInCopy[s.Owner] != 0)
            ship[s.Number] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const ShipRecord& s : sector.Ships)
            if (!ship[s.Number] && s.OwnerKind == CarriedByShip && owner(s) != 0 && ship[owner(s)])
                ship[s.Number] = grew = true;
    }
    std::vector<std::uint16_t> shipInCopy(ships + 1, 0);
    for (const ShipRecord& s : sector.Ships)
        if (ship[s.Number])
            shipInCopy[s.Number] = copy.Ships.Append(s)->Number;
    for (ShipRecord& s : copy.Ships) {
        std::uint16_t newOwner = 0;
        if (s.OwnerKind == DockedAtStation && s.Owner < stationInCopy.size())
            newOwner = stationInCopy[s.Owner];
        else if (s.OwnerKind == CarriedByShip)
            newOwner = shipInCopy[owner(s)];
        if (newOwner == 0)
            s.OwnerKind = FreeShip; // the owner of a free ship is its sector, set when it is pasted
        s.Owner = newOwner;
    }

    for (const WareRecord& ware : sector.Wares)
        if (ware.Owner < stationInCopy.size() && stationInCopy[ware.Owner] != 0) {
            WareRecord copied = ware;
            copied.Owner = stationInCopy[ware.Owner];
            copy.Wares.Append(copied);
        }
}

WorldPosition ClipboardCentre(const ObjectClipboard& clipboard) {
    const Box box = DrawnBox(clipboard.Objects);
    if (!box.Any)
        return {};
    auto middle = [&](std::size_t a) { return std::int32_t((std::int64_t(box.Low[a]) + box.High[a]) / 2); };
    return {middle(0), middle(1), middle(2)};
}

PasteResult PasteObjects(SectorRecord& sector, const ObjectClipboard& clipboard, WorldShift shift) {
    PasteResult result;
    const SectorRecord& copy = clipboard.Objects;
    if (Overflows(sector.Suns, copy.Suns))
        result.FullTable = ObjectTable::Suns;
    else if (Overflows(sector.Planets, copy.Planets))
        result.FullTable = ObjectTable::Planets;
    else if (Overflows(sector.Asteroids, copy.Asteroids))
        result.FullTable = ObjectTable::Asteroids;
    else if (Overflows(sector.Stations, copy.Stations))
        result.FullTable = ObjectTable::Stations;
    else if (Overflows(sector.Ships, copy.Ships))
        result.FullTable = ObjectTable::Ships;
    else if (Overflows(sector.Wares, copy.Wares))
        result.FullTable = ObjectTable::Wares;
    if (result.FullTable != ObjectTable::None)
        return result;

    const Box box = DrawnBox(copy);
    const std::array<std::int64_t, 3> wanted{shift.X, shift.Y, shift.Z};
    // A shift may span twice the range (from one bound to the other); the positions it gives stay in it.
    std::array<std::int64_t, 3> by{};
    for (std::size_t a = 0; a < 3; ++a)
        by[a] = box.Any ? BoundedShift(box.Low[a], box.High[a], wanted[a]) : 0;

    const std::uint16_t stationBase = sector.Stations.Count;
    const std::uint16_t shipBase = sector.Ships.Count;
    auto owned = std::make_unique<SectorRecord>(copy);
    SectorRecord& added = *owned;
    ForEachDrawn(added, [&](SectorObjectKind, auto& record) {
        record.X = std::int32_t(record.X + by[0]);
        record.Y = std::int32_t(record.Y + by[1]);
        record.Z = std::int32_t(record.Z + by[2]);
    });
    for (ShipRecord& ship : added.Ships) {
        if (ship.OwnerKind == DockedAtStation)
            ship.Owner = std::uint16_t(ship.Owner + stationBase);
        else if (ship.OwnerKind == CarriedByShip)
            ship.Owner = std::uint16_t(ship.Owner + shipBase);
        else
            ship.Owner = sector.Number;
    }
    for (WareRecord& ware : added.Wares)
        ware.Owner = std::uint16_t(ware.Owner + stationBase);

    auto place = [&](auto& into, const auto& records, SectorObjectKind kind) {
        for (const auto& record : records) {
            const auto* placed = into.Append(record);
            bool drawn = true;
            if constexpr (requires { placed->Relation; })
                drawn = placed->Relation == InSpaceList;
            if (drawn)
                result.Placed.push_back({kind, std::uint16_t(placed->Number)});
        }
    };
    place(sector.Suns, added.Suns, SectorObjectKind::Sun);
    place(sector.Planets, added.Planets, SectorObjectKind::Planet);
    place(sector.Asteroids, added.Asteroids, SectorObjectKind::Asteroid);
    place(sector.Stations, added.Stations, SectorObjectKind::Station);
    place(sector.Ships, added.Ships, SectorObjectKind::Ship);
    for (const WareRecord& ware : added.Wares)
        sector.Wares.Append(ware);
    return result;
}

} // namespace orrelis
