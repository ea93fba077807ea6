// The economy of wares: producers, consumers, deposits and the two findings over small galaxies.

#include "GateGalaxy.h"

#include "core/Economy.h"

#include <gtest/gtest.h>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

struct Listing {
    std::uint8_t Relation, WareClass, WareIndex;
};

// Adds a station listing the given wares to the sector at table position `sector`.
void AddStation(Universe& u, std::size_t sector, const std::vector<Listing>& wares) {
    SectorRecord& s = u.Sectors.at(sector);
    StationRecord station;
    station.CallKind = 5;
    const std::uint8_t number = s.Stations.Append(station)->Number;
    for (const Listing& l : wares) {
        WareRecord w;
        w.Owner = number, w.Relation = l.Relation, w.WareClass = l.WareClass, w.WareIndex = l.WareIndex;
        s.Wares.Append(w);
    }
}

std::string StationsText(const std::vector<StationAt>& stations) {
    std::string text;
    for (const StationAt& s : stations)
        text += (text.empty() ? "" : " ") + CellsText({s.Cell}) + "#" + std::to_string(s.Station) +
                (s.Relation == ProductsList ? "" : "/" + std::to_string(s.Relation));
    return text;
}

std::string FindingsText(const std::vector<EconomyFinding>& findings) {
    std::string text;
    for (const EconomyFinding& f : findings)
        text += (text.empty() ? "" : " ") +
                std::string(f.Kind == EconomyFindingKind::NotProduced ? "NotProduced " : "NoRoute ") +
                std::to_string(f.WareClass) + "." + std::to_string(f.WareIndex) + "@" + CellsText({f.Cell}) +
                "#" + std::to_string(f.Station);
    return text;
}

constexpr std::uint8_t P = ProductsList, R1 = Resources1List, R2 = Resources2List;

struct EconomyCase {
    const char* Name;
    const char* Galaxy;
    std::vector<std::pair<std::size_t, std::vector<Listing>>> Stations; // sector, wares of one station
    const char* Producers;   // of ware 8.0
    const char* Consumers;   // of ware 8.0
    const char* Findings;
};

const EconomyCase EconomyCases[] = {
    {"supplied over a gate", "0,0:R 1,0:L", {{1, {{P, 8, 0}}}, {2, {{R1, 8, 0}}}}, "0,0#1", "1,0#1/8", ""},
    {"consumed but produced nowhere", "0,0:R 1,0:L", {{2, {{R2, 8, 0}}}}, "", "1,0#1/1",
     "NotProduced 8.0@1,0#1"},
    {"produced only behind a one-way gate", "0,0:R 1,0", {{2, {{P, 8, 0}}}, {1, {{R1, 8, 0}}}}, "1,0#1",
     "0,0#1/8", "NoRoute 8.0@0,0#1"},
    {"one-way gate towards the consumer", "0,0:R 1,0", {{1, {{P, 8, 0}}}, {2, {{R1, 8, 0}}}}, "0,0#1",
     "1,0#1/8", ""},
    {"island supplies itself", "0,0 5,5", {{2, {{P, 8, 0}}}, {2, {{R1, 8, 0}}}}, "5,5#1", "5,5#2/8", ""},
    {"station listing the ware as product and resource", "0,0", {{1, {{P, 8, 0}, {R1, 8, 0}}}}, "0,0#1",
     "0,0#1/8", ""},
    {"station listing the ware in both resource lists", "0,0", {{1, {{R1, 8, 0}, {R2, 8, 0}}}}, "",
     "0,0#1/8 0,0#1/1", "NotProduced 8.0@0,0#1"},
    {"station listing the ware twice in one list", "0,0", {{1, {{P, 8, 0}, {P, 8, 0}, {R1, 8, 0}, {R1, 8, 0}}}},
     "0,0#1", "0,0#1/8", ""},
    {"nearest of two producers counts", "0,0 1,0:R 2,0", {{1, {{P, 8, 0}}}, {2, {{P, 8, 0}}}, {3, {{R1, 8, 0}}}},
     "0,0#1 1,0#1", "2,0#1/8", ""},
};

class EconomyTable : public ::testing::TestWithParam<EconomyCase> {};

TEST_P(EconomyTable, ProducersConsumersAndFindings) {
    const EconomyCase& c = GetParam();
    auto u = GateGalaxy(c.Galaxy);
    for (const auto& [sector, wares] : c.Stations)
        AddStation(*u, sector, wares);
    const Economy e = AnalyseEconomy(*u);
    const WareTrade* ware = FindWare(e, 8, 0);
    ASSERT_NE(ware, nullptr);
    EXPECT_EQ(StationsText(ware->Producers), c.Producers);
    EXPECT_EQ(StationsText(ware->Consumers), c.Consumers);
    EXPECT_EQ(FindingsText(e.Findings), c.Findings);
}

INSTANTIATE_TEST_SUITE_P(Galaxies, EconomyTable, ::testing::ValuesIn(EconomyCases), CaseName);

TEST(Economy, WaresInClassOrderWithTheirCatalogueNumbers) {
    auto u = GateGalaxy("0,0 1,0");
    AddStation(*u, 2, {{R1, 16, 21}, {P, 8, 40}});
    AddStation(*u, 1, {{P, 9, 1}, {P, 8, 0}});
    // A ware of no station, of an unknown owner or of another list takes no part.
    WareRecord loose;
    loose.Owner = 7, loose.WareClass = 10, loose.Relation = P;
    u->Sectors.at(1).Wares.Append(loose);
    WareRecord odd;
    odd.Owner = 1, odd.WareClass = 11, odd.Relation = 3;
    u->Sectors.at(1).Wares.Append(odd);

    const Economy e = AnalyseEconomy(*u);
    ASSERT_EQ(e.Wares.size(), 4u);
    const std::pair<int, int> keys[] = {{8, 0}, {8, 40}, {9, 1}, {16, 21}};
    const std::optional<int> numbers[] = {61, std::nullopt, 72, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ((std::pair<int, int>(e.Wares[k].WareClass, e.Wares[k].WareIndex)), keys[k]);
        EXPECT_EQ(e.Wares[k].Ware, numbers[k]) << k;
    }
    EXPECT_EQ(FindingsText(e.Findings), "NotProduced 16.21@1,0#1");
    EXPECT_EQ(FindWare(e, 10, 0), nullptr);
}

TEST(Economy, StationsInTableOrderThenStationOrder) {
    auto u = GateGalaxy("3,0:L 2,0:R");
    AddStation(*u, 1, {});
    AddStation(*u, 1, {{P, 8, 0}});
    AddStation(*u, 2, {{R1, 8, 0}});
    // The first station's product comes last in the ware table.
    WareRecord w;
    w.Owner = 1, w.Relation = P, w.WareClass = 8, w.WareIndex = 0;
    u->Sectors.at(1).Wares.Append(w);
    const Economy e = AnalyseEconomy(*u);
    EXPECT_EQ(StationsText(e.Wares.at(0).Producers), "3,0#1 3,0#2");
    EXPECT_EQ(StationsText(e.Wares.at(0).Consumers), "2,0#1/8");
}

TEST(Economy, DepositsCountAsteroidsPerResourceAndSector) {
    auto u = GateGalaxy("4,4 1,1 2,2");
    for (const auto& [sector, resource] : {std::pair{1, 1}, {1, 0}, {1, 1}, {3, 0}}) {
        AsteroidRecord a;
        a.Resource = std::uint8_t(resource);
        u->Sectors.at(std::size_t(sector)).Asteroids.Append(a);
    }
    const std::vector<Deposit> expected = {{{4, 4}, 0, 1}, {{4, 4}, 1, 2}, {{2, 2}, 0, 1}};
    EXPECT_EQ(AnalyseEconomy(*u).Deposits, expected);
}

} // namespace
