// orrelis-map route, graph, economy and check --analysis on small galaxies, through the built program.

#include "GateGalaxy.h"
#include "ToolProcess.h"

#include "core/FileIo.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <nlohmann/json.hpp>

using namespace orrelis;
using namespace orrelis::testing;

namespace {

class RouteCommands : public ToolProcess {
protected:
    // Writes the galaxy as a data file and returns its path.
    std::string DataFile(const Universe& u, const std::string& name = "galaxy.obj") {
        EXPECT_TRUE(WriteFileAtomically(File(name), BuildSavedImage(NewDataFileImage(), u)));
        return File(name);
    }
};

void AddWare(Universe& u, std::size_t sector, std::uint8_t relation, std::uint8_t wareClass,
             std::uint8_t wareIndex) {
    SectorRecord& s = u.Sectors.at(sector);
    if (s.Stations.Empty()) {
        StationRecord station;
        station.CallKind = 5, station.StationType = 201, station.Race = 1;
        s.Stations.Append(station);
    }
    WareRecord w;
    w.Owner = 1, w.Relation = relation, w.WareClass = wareClass, w.WareIndex = wareIndex;
    s.Wares.Append(w);
}

} // namespace

TEST_F(RouteCommands, RouteListsTheCellsOrSaysWhyNot) {
    // Start (0,0) to (2,0) both ways; (3,0) is entered from (2,0) by a one-way gate; (9,9) is an island.
    const std::string file = DataFile(*GateGalaxy("0,0:R 1,0:LR 2,0:LR 3,0 9,9"));
    const struct {
        std::string From, To;
        int Exit;
        std::string Out, Err;
    } cases[] = {
        {"0,0", "3,0", 0, "0,0\n1,0\n2,0\n3,0\n", ""},
        {"1,0", "1,0", 0, "1,0\n", ""},
        {"3,0", "0,0", 1, "", "no route leads from 3,0 to 0,0"},
        {"0,0", "9,9", 1, "", "no route"},
        {"0,0", "5,5", 2, "", "no sector stands at 5,5"},
        {"0,0", "20,0", 2, "", "X,Y"},
        {"0,0", "1", 2, "", "X,Y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tool("route " + file + " " + c.From + " " + c.To), c.Exit) << c.From << " " << c.To;
        EXPECT_EQ(out_, c.Out);
        EXPECT_NE(err_.find(c.Err), std::string::npos) << err_;
    }
    EXPECT_EQ(Tool("route " + File("missing.obj") + " 0,0 1,0"), 2);
}

TEST_F(RouteCommands, GraphFromTheStartOrAnotherCell) {
    // A ring of four with a tail of three from (1,0): each gate of the tail cuts off what lies behind.
    auto u = GateGalaxy("0,0:RD 1,0:LDR 0,1:UR 1,1:UL 2,0:LR 3,0:LR 4,0:L 7,7");
    const std::string file = DataFile(*u);
    ASSERT_EQ(Tool("graph " + file), 0) << err_;
    EXPECT_EQ(out_, nlohmann::ordered_json::parse(out_).dump(1) + "\n");
    const auto graph = nlohmann::ordered_json::parse(out_);
    EXPECT_EQ(graph["From"], nlohmann::json::parse(R"({"X":0,"Y":0})"));
    ASSERT_EQ(graph["Sectors"].size(), 8u);
    EXPECT_EQ(graph["Sectors"][6], nlohmann::ordered_json::parse(R"({"X":4,"Y":0,"Hops":4})"));
    EXPECT_TRUE(graph["Sectors"][7]["Hops"].is_null());
    EXPECT_EQ(graph["Unreachable"], nlohmann::ordered_json::parse(R"([{"X":7,"Y":7}])"));
    EXPECT_EQ(graph["Bridges"], nlohmann::ordered_json::parse(R"([{"X":1,"Y":0,"Side":"Right","Cuts":3},
        {"X":2,"Y":0,"Side":"Right","Cuts":2},{"X":3,"Y":0,"Side":"Right","Cuts":1}])"));

    ASSERT_EQ(Tool("graph " + file + " --from 0,1"), 0) << err_;
    const auto down = nlohmann::json::parse(out_);
    EXPECT_EQ(down["From"]["Y"], 1);
    EXPECT_EQ(down["Bridges"][0]["Cuts"], 3);

    EXPECT_EQ(Tool("graph " + file + " --from 5,5"), 2);
    EXPECT_NE(err_.find("no sector stands at 5,5"), std::string::npos) << err_;
    u->Settings.StartSectorY = NoStartSectorRow;
    EXPECT_EQ(Tool("graph " + DataFile(*u, "nostart.obj")), 2);
    EXPECT_NE(err_.find("the start cell"), std::string::npos) << err_;
}

TEST_F(RouteCommands, EconomyNamesProducersConsumersAndFindings) {
    // Ware 8.0 is produced at (1,0) behind a one-way gate from (0,0), which consumes it; 9.0 is
    // consumed at (1,0) in both resource lists (which the file holds in the order 1, 8) and produced
    // nowhere; (0,0) has two ore asteroids.
    auto u = GateGalaxy("0,0:R 1,0");
    AddWare(*u, 2, ProductsList, 8, 0);
    AddWare(*u, 2, Resources1List, 9, 0);
    AddWare(*u, 2, Resources2List, 9, 0);
    AddWare(*u, 2, Resources2List, 9, 0);
    AddWare(*u, 1, Resources1List, 8, 0);
    for (int k = 0; k < 2; ++k)
        u->Sectors.at(1).Asteroids.Append(AsteroidRecord{});
    const std::string file = DataFile(*u);
    const auto expected = nlohmann::ordered_json::parse(R"({
      "Wares": [
        {"WareClass": 8, "WareIndex": 0, "Ware": 61, "Producers": [{"X": 1, "Y": 0, "Station": 1}],
         "Consumers": [{"X": 0, "Y": 0, "Station": 1, "Relation": 8}]},
        {"WareClass": 9, "WareIndex": 0, "Ware": 71, "Producers": [],
         "Consumers": [{"X": 1, "Y": 0, "Station": 1, "Relation": 1}, {"X": 1, "Y": 0, "Station": 1, "Relation": 8}]}],
      "Deposits": [{"X": 0, "Y": 0, "Resource": 0, "Asteroids": 2}],
      "Findings": [
        {"Kind": "NoRouteFromProducer", "WareClass": 8, "WareIndex": 0, "X": 0, "Y": 0, "Station": 1},
        {"Kind": "NotProduced", "WareClass": 9, "WareIndex": 0, "X": 1, "Y": 0, "Station": 1}]})");
    ASSERT_EQ(Tool("economy " + file), 0) << err_;
    EXPECT_EQ(nlohmann::ordered_json::parse(out_), expected);

    ASSERT_EQ(Tool("economy " + file + " --texts " + std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt"), 0)
        << err_;
    const auto named = nlohmann::json::parse(out_);
    EXPECT_FALSE(named["Wares"][0]["Name"].get<std::string>().empty());
    EXPECT_EQ(Tool("economy " + file + " --texts " + File("missing.txt")), 2);
}

TEST_F(RouteCommands, CheckAddsTheAnalysisOnlyWhenAsked) {
    auto u = GateGalaxy("0,0:R 1,0:L 5,5");
    AddWare(*u, 1, Resources1List, 8, 0);
    const std::string file = DataFile(*u);
    ASSERT_EQ(Tool("check " + file), 0) << out_ << err_;
    EXPECT_EQ(out_, "");
    // Notes never count for the exit status.
    ASSERT_EQ(Tool("check " + file + " --analysis"), 0) << err_;
    EXPECT_EQ(out_, "sector (05-05): note: no route leads here from the start sector\n"
                    "sector (00-00): note: station 1 consumes ware 61 (8.0), which no station of the "
                    "galaxy produces\n");

    // With findings, they come first and keep the exit status.
    u->Sectors.at(1).GateDown = true;
    ASSERT_EQ(Tool("check " + DataFile(*u, "gate.obj") + " --analysis"), 1);
    EXPECT_EQ(out_.find("sector (00-00): the gate down leads to the empty cell"), 0u) << out_;
    EXPECT_NE(out_.find("note: no route leads here"), std::string::npos) << out_;
}
