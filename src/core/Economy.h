#pragma once

// The economy of wares as the galaxy's stations list them: who produces and who consumes each ware,
// the asteroid deposits of each sector, and the consumers that nothing can supply. Over the sectors on
// the map (GateGraph), as the routes are.

#include "core/GateGraph.h"
#include "core/Universe.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orrelis {

// A station of a sector; for a consumer, the list that holds the ware (8 or 1).
struct StationAt {
    GridCell Cell;
    std::uint8_t Station = 0;
    std::uint8_t Relation = ProductsList;
    friend bool operator==(const StationAt&, const StationAt&) = default;
};

// One ware that some station produces or consumes: products are the wares of list 7, resources those
// of lists 8 and 1 (the three lists of the station dialog). Stations in the galaxy's table order, then
// station order; a station that lists the ware twice in one list is named once.
struct WareTrade {
    std::uint8_t WareClass = 0;
    std::uint8_t WareIndex = 0;
    std::optional<int> Ware; // its number in the ware catalogue, where it has one
    std::vector<StationAt> Producers;
    std::vector<StationAt> Consumers;
};

// The asteroids of one resource in one sector.
struct Deposit {
    GridCell Cell;
    std::uint8_t Resource = 0;
    int Asteroids = 0;
    friend bool operator==(const Deposit&, const Deposit&) = default;
};

enum class EconomyFindingKind : std::uint8_t {
    NotProduced,         // the station consumes a ware that no station of the galaxy produces
    NoRouteFromProducer, // no producer's sector has a route to the consumer's (its own sector counts)
};

struct EconomyFinding {
    EconomyFindingKind Kind = EconomyFindingKind::NotProduced;
    std::uint8_t WareClass = 0;
    std::uint8_t WareIndex = 0;
    GridCell Cell;
    std::uint8_t Station = 0;
    friend bool operator==(const EconomyFinding&, const EconomyFinding&) = default;
};

struct Economy {
    std::vector<WareTrade> Wares;      // in (WareClass, WareIndex) order
    std::vector<Deposit> Deposits;     // by sector in table order, then by resource
    std::vector<EconomyFinding> Findings; // by ware, then consumer; one per consuming station
};

Economy AnalyseEconomy(const Universe& universe, const GateGraph& graph);
Economy AnalyseEconomy(const Universe& universe);

// The ware of the economy with this class and index; null when no station trades it.
const WareTrade* FindWare(const Economy& economy, std::uint8_t wareClass, std::uint8_t wareIndex);

// A note of the map check's analysis: a sector that the start sector does not reach (no Ware), or a
// finding of the economy. Notes, never errors.
struct AnalysisNote {
    GridCell Cell;
    std::optional<EconomyFinding> Ware;
    friend bool operator==(const AnalysisNote&, const AnalysisNote&) = default;
};

// The unreachable sectors (table order), then the economy's findings.
std::vector<AnalysisNote> AnalyseGalaxy(const Universe& universe);

} // namespace orrelis
