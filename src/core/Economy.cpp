#include "core/Economy.h"

#include "core/TextDescriptions.h"

#include <algorithm>
#include <array>

namespace orrelis {

namespace {

bool Traded(std::uint8_t relation) {
    return relation == ProductsList || relation == Resources1List || relation == Resources2List;
}

bool SameStation(const StationAt& a, const StationAt& b) {
    return a.Cell == b.Cell && a.Station == b.Station;
}

std::optional<int> WareNumber(std::uint8_t wareClass, std::uint8_t wareIndex) {
    // Number 0 is a ware too, so the reverse lookup's 0 is checked against the catalogue.
    const int number = WareNumberOf(wareClass, wareIndex);
    if (WareOfNumber(number) == WarePair{wareClass, wareIndex})
        return number;
    return std::nullopt;
}

// Adds a station's listing of a ware; a station is named once per list (its entries come one after
// another, as the stations are walked in order).
void AddListing(WareTrade& ware, const StationAt& at) {
    std::vector<StationAt>& list = at.Relation == ProductsList ? ware.Producers : ware.Consumers;
    for (auto k = list.rbegin(); k != list.rend() && SameStation(*k, at); ++k)
        if (k->Relation == at.Relation)
            return;
    list.push_back(at);
}

void AddDeposits(const SectorRecord& sector, std::vector<Deposit>& deposits) {
    std::array<int, 256> counts{};
    for (std::size_t k = 1; k <= sector.Asteroids.Count; ++k)
        ++counts[sector.Asteroids.at(k).Resource];
    for (int r = 0; r < 256; ++r)
        if (counts[r] > 0)
            deposits.push_back(Deposit{GridCell{sector.X, sector.Y}, std::uint8_t(r), counts[r]});
}

void AddFindings(const GateGraph& graph, const WareTrade& ware, std::vector<EconomyFinding>& findings) {
    const bool produced = !ware.Producers.empty();
    HopTable supplied{};
    if (produced) {
        std::vector<GridCell> sources;
        for (const StationAt& p : ware.Producers)
            sources.push_back(p.Cell);
        supplied = HopsFromAny(graph, sources);
    }
    for (std::size_t k = 0; k < ware.Consumers.size(); ++k) {
        const StationAt& c = ware.Consumers[k];
        if (k > 0 && SameStation(ware.Consumers[k - 1], c))
            continue; // the same station's other list
        if (produced && supplied[CellIndex(c.Cell.X, c.Cell.Y)] != NoHops)
            continue;
        findings.push_back(EconomyFinding{produced ? EconomyFindingKind::NoRouteFromProducer
                                                   : EconomyFindingKind::NotProduced,
                                          ware.WareClass, ware.WareIndex, c.Cell, c.Station});
    }
}

} // namespace

Economy AnalyseEconomy(const Universe& universe, const GateGraph& graph) {
    Economy economy;
    // Wares by their (class, index) key as they are met; sorted once at the end.
    std::vector<std::uint16_t> slotOfKey(1 << 16, 0);
    std::vector<std::uint16_t> byStation;
    for (const GridCell cell : graph.Sectors) {
        const SectorRecord& sector = universe.Sectors.at(graph.SectorAt[CellIndex(cell.X, cell.Y)]);
        AddDeposits(sector, economy.Deposits);
        // The sector's wares grouped by station (counting sort), each station's in table order.
        std::array<std::uint16_t, MaxStations + 2> first{};
        for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
            const WareRecord& w = sector.Wares.at(k);
            if (sector.Stations.Contains(w.Owner) && Traded(w.Relation))
                ++first[w.Owner + 1];
        }
        for (std::size_t s = 1; s < first.size(); ++s)
            first[s] = std::uint16_t(first[s] + first[s - 1]);
        byStation.assign(first.back(), 0);
        std::array<std::uint16_t, MaxStations + 2> next = first;
        for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
            const WareRecord& w = sector.Wares.at(k);
            if (sector.Stations.Contains(w.Owner) && Traded(w.Relation))
                byStation[next[w.Owner]++] = std::uint16_t(k);
        }
        for (std::size_t s = 1; s <= sector.Stations.Count; ++s)
            for (std::size_t i = first[s]; i < first[s + 1]; ++i) {
                const WareRecord& w = sector.Wares.at(byStation[i]);
                std::uint16_t& slot = slotOfKey[std::size_t(w.WareClass) << 8 | w.WareIndex];
                if (slot == 0) {
                    economy.Wares.push_back(WareTrade{w.WareClass, w.WareIndex,
                                                      WareNumber(w.WareClass, w.WareIndex), {}, {}});
                    slot = std::uint16_t(economy.Wares.size());
                }
                AddListing(economy.Wares[slot - 1], StationAt{cell, std::uint8_t(s), w.Relation});
            }
    }
    std::sort(economy.Wares.begin(), economy.Wares.end(), [](const WareTrade& a, const WareTrade& b) {
        return std::pair(a.WareClass, a.WareIndex) < std::pair(b.WareClass, b.WareIndex);
    });
    for (const WareTrade& ware : economy.Wares)
        AddFindings(graph, ware, economy.Findings);
    return economy;
}

Economy AnalyseEconomy(const Universe& universe) {
    return AnalyseEconomy(universe, BuildGateGraph(universe));
}

std::vector<AnalysisNote> AnalyseGalaxy(const Universe& universe) {
    const GateGraph graph = BuildGateGraph(universe);
    std::vector<AnalysisNote> notes;
    if (const std::optional<GridCell> start = StartSectorCell(graph, universe.Settings))
        for (const GridCell c : UnreachableFrom(graph, *start))
            notes.push_back(AnalysisNote{c, std::nullopt});
    for (const EconomyFinding& f : AnalyseEconomy(universe, graph).Findings)
        notes.push_back(AnalysisNote{f.Cell, f});
    return notes;
}

const WareTrade* FindWare(const Economy& economy, std::uint8_t wareClass, std::uint8_t wareIndex) {
    const auto found = std::lower_bound(
        economy.Wares.begin(), economy.Wares.end(), std::pair(wareClass, wareIndex),
        [](const WareTrade& w, const std::pair<std::uint8_t, std::uint8_t>& key) {
            return std::pair(w.WareClass, w.WareIndex) < key;
        });
    if (found == economy.Wares.end() || found->WareClass != wareClass || found->WareIndex != wareIndex)
        return nullptr;
    return &*found;
}

} // namespace orrelis
