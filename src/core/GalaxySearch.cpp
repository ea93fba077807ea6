#include "core/GalaxySearch.h"

#include "core/Cp1251.h"
#include "core/ShipAndWareLists.h"

#include <array>
#include <bitset>
#include <string>

namespace orrelis {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Every name an object is found by is a text slot or a class code, so the query is compared with each
// slot once per search; an object is then matched by a few look-ups, which keeps a search of the largest
// galaxy far below the time between two keystrokes.
class Matcher {
public:
    Matcher(const TextDescriptions& texts, std::string_view query)
        : texts_(texts), query_(FoldCp1251Case(TrimBlanks(query))) {
        for (int slot = 0; slot < TextSlotCount; ++slot)
            slots_[slot] = Contains(texts.Text(slot));
        for (int type = 0; type < 256; ++type)
            classCodes_[type] = Contains(ShipClassCode(static_cast<std::uint8_t>(type)));
        for (char c : query_)
            if (c != ' ' && c != '\t')
                cellQuery_ += c;
    }

    bool Contains(std::string_view text) const {
        if (query_.size() > text.size())
            return false;
        return FoldCp1251Case(text).find(query_) != std::string::npos;
    }
    // Slots beyond the table hold the empty text.
    bool Slot(int slot) const { return slot >= 0 && slot < TextSlotCount ? slots_[slot] : query_.empty(); }

    bool Sector(const SectorRecord& s) const {
        return cellQuery_ == std::to_string(s.X) + "," + std::to_string(s.Y) ||
               Contains(SectorLabel(texts_, s));
    }
    bool Station(const StationRecord& s) const {
        return Slot(StationTypeNameSlot + s.StationType) || Slot(RaceNameSlot + s.Race);
    }
    bool Ship(const ShipRecord& s) const {
        return Slot(ShipTypeNameSlotOf(s)) || classCodes_[s.ShipType] || Slot(RaceNameSlot + s.ShownRace);
    }
    bool Planet(const PlanetRecord& p) const { return Slot(PlanetViewSlot(p)); }
    bool Sun() const { return Slot(SunWordSlot); }
    bool Asteroid(const AsteroidRecord& a) const {
        return Slot(AsteroidWordSlot) || Slot(AsteroidResourceSlot(a));
    }
    bool Ware(const WareRecord& w) const { return Slot(WareNameSlotOf(w)); }

private:
    const TextDescriptions& texts_;
    std::string query_;
    std::string cellQuery_;
    std::array<bool, TextSlotCount> slots_{};
    std::array<bool, 256> classCodes_{};
};

class HitList {
public:
    HitList(std::optional<SearchKind> kind, std::size_t limit) : kind_(kind), limit_(limit) {}

    bool Wanted(SearchKind kind) const { return !kind_ || *kind_ == kind; }
    void Add(const SearchHit& hit) {
        if (result_.Hits.size() < limit_)
            result_.Hits.push_back(hit);
        else
            ++result_.More;
    }
    SearchResult Take() { return std::move(result_); }

private:
    std::optional<SearchKind> kind_;
    std::size_t limit_;
    SearchResult result_;
};

template <class Record, class Match>
void AddObjects(HitList& hits, SearchKind kind, std::uint8_t sector, const Record& table, Match match) {
    if (!hits.Wanted(kind))
        return;
    for (std::size_t k = 1; k <= table.Count; ++k)
        if (match(table.at(k)))
            hits.Add({kind, sector, static_cast<std::uint16_t>(k)});
}

void SearchSector(const Matcher& m, HitList& hits, const SectorRecord& s, std::uint8_t number) {
    if (hits.Wanted(SearchKind::Sector) && m.Sector(s))
        hits.Add({SearchKind::Sector, number, number});
    if (hits.Wanted(SearchKind::Station)) {
        std::bitset<MaxStations + 1> listsMatchingWare;
        for (const WareRecord& w : s.Wares)
            if (w.Owner <= MaxStations && m.Ware(w))
                listsMatchingWare.set(w.Owner);
        AddObjects(hits, SearchKind::Station, number, s.Stations, [&](const StationRecord& station) {
            return m.Station(station) || (station.Number <= MaxStations && listsMatchingWare[station.Number]);
        });
    }
    AddObjects(hits, SearchKind::Ship, number, s.Ships, [&](const ShipRecord& ship) { return m.Ship(ship); });
    AddObjects(hits, SearchKind::Planet, number, s.Planets, [&](const PlanetRecord& p) { return m.Planet(p); });
    AddObjects(hits, SearchKind::Sun, number, s.Suns, [&](const SunRecord&) { return m.Sun(); });
    AddObjects(hits, SearchKind::Asteroid, number, s.Asteroids,
               [&](const AsteroidRecord& a) { return m.Asteroid(a); });
    if (hits.Wanted(SearchKind::Ware))
        for (std::size_t k = 1; k <= s.Wares.Count; ++k) {
            const WareRecord& w = s.Wares.at(k);
            if (m.Ware(w))
                hits.Add({SearchKind::Ware, number, static_cast<std::uint16_t>(k), w.Owner, w.Relation});
        }
}

} // namespace

SearchResult SearchGalaxy(const Universe& universe, const TextDescriptions& texts, std::string_view query,
                          std::optional<SearchKind> kind, std::size_t limit) {
    const Matcher matcher(texts, query);
    HitList hits(kind, limit);
    for (std::size_t k = 1; k <= universe.Sectors.Count; ++k)
        SearchSector(matcher, hits, universe.Sectors.at(k), static_cast<std::uint8_t>(k));
    return hits.Take();
}

std::string SearchHitName(const Universe& universe, const TextDescriptions& texts, const SearchHit& hit) {
    if (!universe.Sectors.Contains(hit.Sector))
        return {};
    const SectorRecord& s = universe.Sectors.at(hit.Sector);
    switch (hit.Kind) {
    case SearchKind::Sector:
        return SectorLabel(texts, s);
    case SearchKind::Station:
        return s.Stations.Contains(hit.Number) ? texts.StationTypeName(s.Stations.at(hit.Number).StationType)
                                               : std::string();
    case SearchKind::Ship:
        return s.Ships.Contains(hit.Number) ? ShipTypeNameOf(texts, s.Ships.at(hit.Number)) : std::string();
    case SearchKind::Planet:
        return s.Planets.Contains(hit.Number) ? PlanetViewName(texts, s.Planets.at(hit.Number)) : std::string();
    case SearchKind::Sun:
        return SunWord(texts);
    case SearchKind::Asteroid:
        return texts.Text(AsteroidWordSlot);
    case SearchKind::Ware:
        return s.Wares.Contains(hit.Number) ? WareNameOf(texts, s.Wares.at(hit.Number)) : std::string();
    }
    return {};
}

} // namespace orrelis
