#include "core/Economy.h"

#include "core/TextDescriptions.h"

#include <algorithm>
#include <array>
#include <map>

namespace orrelis {

namespace {

bool Traded(std::uint8_t relation) {
    return relation == ProductsList || relation == Resources1List || relation == Resources2List;
}

bool SameStation(const StationAt& a, const StationAt& b) {
    return a.Cell == b.Cell && a.Station == b.Station;
}

std::optional<int> WareNumber(const WareRecord& ware) {
    const int number = WareNumberOfRecord(ware);
    return number < 0 ? std::nullopt : std::optional<int>(number);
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
    int last = -1;
    for (std::size_t k = 1; k <= sector.Asteroids.Count; ++k) {
        const std::uint8_t r = sector.Asteroids.at(k).Resource;
        ++counts[r];
        last = std::max(last, int(r));
    }
    for (int r = 0; r <= last; ++r)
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
    // Wares by their (class, index) key as they are met; sorted once at the end. The catalogue's classes
    // and indexes have a small table on the stack, any other key (from a file) a map.
    std::array<std::uint16_t, (LastWareClass - FirstWareClass + 1) * WareIndexCount> catalogueSlots{};
    std::map<int, std::uint16_t> otherSlots;
    const auto slotOf = [&](std::uint8_t wareClass, std::uint8_t wareIndex) -> std::uint16_t& {
        if (wareClass >= FirstWareClass && wareClass <= LastWareClass && wareIndex < WareIndexCount)
            return catalogueSlots[std::size_t((wareClass - FirstWareClass) * WareIndexCount + wareIndex)];
        return otherSlots[wareClass << 8 | wareIndex];
    };
    std::vector<std::uint16_t> byStation;
    for (const GridCell cell : graph.Sectors) {
        const SectorRecord& sector = universe.Sectors.at(graph.SectorAt[CellIndex(cell.X, cell.Y)]);
        AddDeposits(sector, economy.Deposits);
        // The sector's traded wares by station, each station's in table order: the table order itself
        // when the wares already come station by station (as a loaded file has them), else sorted.
        byStation.clear();
        bool ordered = true;
        for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
            const WareRecord& w = sector.Wares.at(k);
            if (!sector.Stations.Contains(w.Owner) || !Traded(w.Relation))
                continue;
            ordered = ordered && (byStation.empty() || sector.Wares.at(byStation.back()).Owner <= w.Owner);
            byStation.push_back(std::uint16_t(k));
        }
        if (!ordered)
            std::stable_sort(byStation.begin(), byStation.end(), [&](std::uint16_t a, std::uint16_t b) {
                return sector.Wares.at(a).Owner < sector.Wares.at(b).Owner;
            });
        for (const std::uint16_t k : byStation) {
            const WareRecord& w = sector.Wares.at(k);
            std::uint16_t& slot = slotOf(w.WareClass, w.WareIndex);
            if (slot == 0) {
                economy.Wares.push_back(
                    WareTrade{w.WareClass, w.WareIndex, WareNumber(w), {}, {}});
                slot = std::uint16_t(economy.Wares.size());
            }
            AddListing(economy.Wares[slot - 1], StationAt{cell, std::uint8_t(w.Owner), w.Relation});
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
