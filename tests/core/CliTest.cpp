// orrelis-map as modders run it: whole data files through the built program.

#include "core/FileIo.h"
#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"
#include "core/Universe.h"

#include "ToolFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orrelis;

TEST_F(OrrelisMap, NewFilesHaveTheSupportedLayout) {
    ASSERT_EQ(Tool("new " + File("empty.obj")).Exit, 0);
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    EXPECT_EQ(fs::file_size(File("empty.obj")), Layout::BaseSize);
    const ToolRun empty = Tool("dump " + File("empty.obj"));
    ASSERT_EQ(empty.Exit, 0) << empty.Err;
    const auto json = nlohmann::json::parse(empty.Out);
    EXPECT_EQ(json["status"], 5);
    EXPECT_TRUE(json["Sectors"].empty());
    EXPECT_EQ(json["Settings"]["StartSectorY"], NoStartSectorRow);

    const ToolRun demo = Tool("dump " + File("demo.obj"));
    ASSERT_EQ(demo.Exit, 0) << demo.Err;
    const auto galaxy = nlohmann::ordered_json::parse(demo.Out);
    EXPECT_GE(galaxy["Sectors"].size(), 25u);
    const auto& first = galaxy["Sectors"][0];
    EXPECT_EQ(first.begin().key(), "Number");
    for (const char* table : {"Suns", "Planets", "Asteroids", "Stations", "Ships", "Wares"})
        EXPECT_TRUE(first[table].is_array()) << table;
    EXPECT_EQ(galaxy["Settings"]["GateDistance"], 30000000);
}

TEST_F(OrrelisMap, DumpAndSaveRoundTripThroughJson) {
    ASSERT_EQ(Tool("new " + File("empty.obj")).Exit, 0);
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    const ToolRun dump = Tool("dump " + File("demo.obj"));
    Write("demo.json", dump.Out);
    const ToolRun save =
        Tool("save " + File("empty.obj") + " " + File("copy.obj") + " --universe " + File("demo.json"));
    ASSERT_EQ(save.Exit, 0) << save.Err;
    EXPECT_EQ(Read(File("copy.obj")), Read(File("demo.obj")));
    ASSERT_EQ(Tool("save " + File("copy.obj") + " " + File("again.obj")).Exit, 0);
    EXPECT_EQ(Read(File("again.obj")), Read(File("demo.obj")));
}

TEST_F(OrrelisMap, CompactZeroesShipsAboard) {
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    ASSERT_EQ(Tool("compact " + File("demo.obj") + " " + File("small.obj")).Exit, 0);
    auto codeBytes = [&](const std::string& file) {
        const std::string info = Tool("info " + File(file)).Out;
        const std::size_t at = info.find("galaxy code:");
        return at == std::string::npos ? 0 : std::stoul(info.substr(at + 12));
    };
    EXPECT_GT(codeBytes("small.obj"), 0u);
    EXPECT_LT(codeBytes("small.obj"), codeBytes("demo.obj"));
    const auto json = nlohmann::json::parse(Tool("dump " + File("small.obj")).Out);
    int docked = 0;
    for (const auto& sector : json["Sectors"])
        for (const auto& ship : sector["Ships"])
            if (ship["OwnerKind"] == 2) {
                ++docked;
                EXPECT_EQ(ship["X"], 0);
                EXPECT_EQ(ship["Z"], 0);
            }
    EXPECT_GT(docked, 0);
}

TEST_F(OrrelisMap, ReportsBadFilesWithTheirNamesAndExitCodes) {
    const ToolRun missing = Tool("dump " + File("nowhere.obj"));
    EXPECT_EQ(missing.Exit, 2);
    EXPECT_NE(missing.Err.find("nowhere.obj"), std::string::npos);

    // A galaxy that does not load: dump still prints what was read, with the status.
    Bytes image;
    ASSERT_EQ(Tool("new " + File("empty.obj")).Exit, 0);
    ASSERT_TRUE(ReadWholeFile(File("empty.obj"), image));
    image[Layout::GalaxyStart + 1] = 41;
    ASSERT_TRUE(WriteFileAtomically(File("broken.obj"), image));
    const ToolRun broken = Tool("dump " + File("broken.obj"));
    EXPECT_EQ(broken.Exit, 3);
    EXPECT_EQ(nlohmann::json::parse(broken.Out)["status"], 2);
    EXPECT_EQ(Tool("save " + File("broken.obj") + " " + File("out.obj")).Exit, 3);
    EXPECT_FALSE(fs::exists(File("out.obj")));

    // Every command that reads a data file answers alike: 2 naming a file that is missing or is a
    // folder, 3 for a galaxy that does not load, and nothing written in either case.
    for (const char* command : {"dump", "info", "check", "compact", "save"}) {
        const bool writes = std::string(command) == "compact" || std::string(command) == "save";
        const std::string out = writes ? " " + File("out.obj") : "";
        for (const std::string& unreadable : {File("nowhere.obj"), dir_.string()}) {
            const ToolRun r = Tool(command + (" " + unreadable) + out);
            EXPECT_EQ(r.Exit, 2) << command << " " << unreadable;
            EXPECT_NE(r.Err.find(unreadable), std::string::npos) << command << ": " << r.Err;
        }
        const ToolRun r = Tool(command + (" " + File("broken.obj")) + out);
        EXPECT_EQ(r.Exit, 3) << command;
        EXPECT_NE(r.Err.find("broken.obj"), std::string::npos) << command << ": " << r.Err;
        EXPECT_NE(r.Err.find("the word 41 at byte 210 422 is not an instruction of the galaxy code"),
                  std::string::npos)
            << command << ": " << r.Err;
        EXPECT_FALSE(fs::exists(File("out.obj"))) << command;
    }

    // A data file larger than the layout can describe (a sparse 64 GiB file) is refused unread.
    { std::ofstream(File("huge.obj")) << "x"; }
    fs::resize_file(File("huge.obj"), 64ull << 30);
    for (const char* command : {"info", "dump"}) {
        const ToolRun r = Tool(command + (" " + File("huge.obj")));
        EXPECT_EQ(r.Exit, 2) << command;
        EXPECT_NE(r.Err.find("huge.obj is larger than any file of its kind can be"), std::string::npos)
            << r.Err;
    }

    EXPECT_EQ(Tool("dump").Exit, 2);
    EXPECT_EQ(Tool("dump " + File("empty.obj") + " --bogus").Exit, 2);
    EXPECT_EQ(Tool("frobnicate").Exit, 2);
    const ToolRun help = Tool("--help");
    EXPECT_EQ(help.Exit, 0);
    for (const char* command : {"new", "dump", "save", "compact", "info"})
        EXPECT_NE(help.Out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

TEST_F(OrrelisMap, RefusesUniversesThatBreakTheModel) {
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    const auto demo = nlohmann::json::parse(Tool("dump " + File("demo.obj")).Out);
    struct Case {
        const char* Place;
        void (*Break)(nlohmann::json&);
        int Exit;
    };
    const Case cases[] = {
        {"Sectors[1].Suns: 21 entries",
         [](nlohmann::json& j) {
             auto& suns = j["Sectors"][0]["Suns"];
             while (suns.size() < 21) {
                 suns.push_back(suns[0]);
                 suns.back()["Number"] = suns.size();
             }
         },
         2},
        {"Sectors[2].X: 256", [](nlohmann::json& j) { j["Sectors"][1]["X"] = 256; }, 2},
        {"Sectors[1].Ships[2].Number", [](nlohmann::json& j) { j["Sectors"][0]["Ships"][1]["Number"] = 7; },
         2},
        {"Settings.GateDistance: missing", [](nlohmann::json& j) { j["Settings"].erase("GateDistance"); }, 2},
        {"Sectors[1].GateUp: 2", [](nlohmann::json& j) { j["Sectors"][0]["GateUp"] = 2; }, 2},
        {"Sectors[1].Stations[1].X: not an integer",
         [](nlohmann::json& j) { j["Sectors"][0]["Stations"][0]["X"] = 1.5; }, 2},
        {"sector (02-05), ware 1: the owning station 0 does not exist",
         [](nlohmann::json& j) { j["Sectors"][0]["Wares"][0]["Owner"] = 0; }, 4},
        {"setting StartSectorX = 38 does not fit the data file (0..31)",
         [](nlohmann::json& j) { j["Settings"]["StartSectorX"] = 38; }, 4},
        {"setting ShieldCount = 40 does not fit the data file (0..31)",
         [](nlohmann::json& j) { j["Settings"]["ShieldCount"] = 40; }, 4},
        {"sector (02-05): music track 777 of sector 1 in the same cell differs",
         [](nlohmann::json& j) {
             j["Sectors"][0]["MusicTrack"] = 777;
             j["Sectors"][1]["X"] = j["Sectors"][0]["X"];
             j["Sectors"][1]["Y"] = j["Sectors"][0]["Y"];
             j["Sectors"][1]["MusicTrack"] = 26;
         },
         4},
    };
    for (const Case& c : cases) {
        nlohmann::json broken = demo;
        c.Break(broken);
        Write("broken.json", broken.dump());
        const ToolRun r =
            Tool("save " + File("demo.obj") + " " + File("out.obj") + " --universe " + File("broken.json"));
        EXPECT_EQ(r.Exit, c.Exit) << c.Place;
        EXPECT_NE(r.Err.find(c.Place), std::string::npos) << c.Place << " in " << r.Err;
        EXPECT_FALSE(fs::exists(File("out.obj"))) << c.Place;
    }
}

TEST_F(OrrelisMap, InfoAndCheckReportTheGalaxy) {
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    const ToolRun info = Tool("info " + File("demo.obj"));
    ASSERT_EQ(info.Exit, 0) << info.Err;
    for (const char* line : {"sectors:", "ships:", "galaxy code:", "galaxy region:    394562 bytes",
                             "overflow:         0 bytes"})
        EXPECT_NE(info.Out.find(line), std::string::npos) << line;
    // The share of the region, as the editor's status bar shows it.
    auto demoUniverse = std::make_unique<Universe>();
    MakeDemoUniverse(*demoUniverse);
    EXPECT_NE(info.Out.find("region filled:    " +
                            std::to_string(RegionPercent(MeasureGalaxyCode(*demoUniverse))) + " %\n"),
              std::string::npos)
        << info.Out;

    const std::string data = std::string(ORRELIS_SOURCE_DIR) + "/data/";
    const ToolRun sound = Tool("check " + File("demo.obj") + " --texts " + data + "44001.txt --stations " +
                               data + "Stations.dat");
    EXPECT_EQ(sound.Exit, 0) << sound.Out << sound.Err;
    EXPECT_TRUE(sound.Out.empty());

    auto demo = nlohmann::json::parse(Tool("dump " + File("demo.obj")).Out);
    demo["Sectors"][0]["GateRight"] = 0; // the neighbour keeps its side open
    Write("gate.json", demo.dump());
    ASSERT_EQ(
        Tool("save " + File("demo.obj") + " " + File("gate.obj") + " --universe " + File("gate.json")).Exit,
        0);
    const ToolRun broken = Tool("check " + File("gate.obj"));
    EXPECT_EQ(broken.Exit, 1);
    EXPECT_NE(broken.Out.find("sector (02-06): the gate left is open on this side only"), std::string::npos)
        << broken.Out;

    // A file can hold a setting that no save may write back (the word 42 reads as 33): the check names
    // it as refused, and the saver refuses it.
    Bytes image;
    ASSERT_TRUE(ReadWholeFile(File("demo.obj"), image));
    image[Layout::WeaponTypeAt + 1] = 42;
    ASSERT_TRUE(WriteFileAtomically(File("weapon.obj"), image));
    const ToolRun weapon = Tool("check " + File("weapon.obj"));
    EXPECT_EQ(weapon.Exit, 1);
    EXPECT_EQ(weapon.Out,
              "galaxy: setting WeaponType = 33 does not fit the data file (0..31): cannot be saved\n");
    const ToolRun refused = Tool("save " + File("weapon.obj") + " " + File("out.obj"));
    EXPECT_EQ(refused.Exit, 4);
    EXPECT_NE(refused.Err.find("setting WeaponType = 33 does not fit the data file (0..31)"),
              std::string::npos)
        << refused.Err;
    EXPECT_FALSE(fs::exists(File("out.obj")));
}

TEST_F(OrrelisMap, UniverseInputsAreCheckedBeforeAnythingIsWritten) {
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    const std::string dump = Tool("dump " + File("demo.obj")).Out;
    auto save = [&](const std::string& json) {
        return Tool("save " + File("demo.obj") + " " + File("out.obj") + " --universe " + File(json));
    };

    // A member given twice is refused with its place, not taken as the last one.
    std::string twice = dump;
    twice.replace(twice.find("\"GateUp\":"), 9, "\"GateUp\":1,\"GateUp\":");
    Write("twice.json", twice);
    const ToolRun duplicate = save("twice.json");
    EXPECT_EQ(duplicate.Exit, 2);
    EXPECT_NE(duplicate.Err.find("twice.json: Sectors[1].GateUp: given twice"), std::string::npos)
        << duplicate.Err;
    EXPECT_FALSE(fs::exists(File("out.obj")));

    // A file over the limit is refused from its size alone (this one is sparse).
    Write("huge.json", "{}");
    fs::resize_file(File("huge.json"), (std::uintmax_t(256) << 20) + 1);
    const ToolRun huge = save("huge.json");
    EXPECT_EQ(huge.Exit, 2);
    EXPECT_NE(huge.Err.find("more than the limit of 256 MiB"), std::string::npos) << huge.Err;
    EXPECT_FALSE(fs::exists(File("out.obj")));
    EXPECT_NE(Tool("--help").Out.find("256 MiB"), std::string::npos);

    // ShowOnMap 0 is not kept by the data file: saved all the same, with a warning naming the sectors.
    auto hidden = nlohmann::json::parse(dump);
    hidden["Sectors"][0]["ShowOnMap"] = 0;
    hidden["Sectors"][2]["ShowOnMap"] = 0;
    Write("hidden.json", hidden.dump());
    const ToolRun warned = save("hidden.json");
    ASSERT_EQ(warned.Exit, 0) << warned.Err;
    EXPECT_NE(warned.Err.find("warning"), std::string::npos) << warned.Err;
    EXPECT_NE(warned.Err.find("Sectors[1] (X "), std::string::npos) << warned.Err;
    EXPECT_NE(warned.Err.find("Sectors[3] (X "), std::string::npos) << warned.Err;
    EXPECT_EQ(warned.Err.find("Sectors[2] "), std::string::npos) << warned.Err;
    EXPECT_EQ(nlohmann::json::parse(Tool("dump " + File("out.obj")).Out)["Sectors"][0]["ShowOnMap"], 1);
    EXPECT_TRUE(save("twice.json").Err.find("warning") == std::string::npos);
}

// A result that could not be written to standard output is a failure: exit 4 with a message, for every
// command that prints one.
TEST_F(OrrelisMap, WriteErrorsOnStandardOutputFail) {
    ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo").Exit, 0);
    Write("44001.txt", "1020704  \"Vega\"\r\n");
    Write("Stations.dat", "");
    const std::string demo = File("demo.obj");
    for (const std::string& arguments :
         {"dump " + demo, "info " + demo, "texts " + File("44001.txt"),
          "catalogue " + File("Stations.dat"), std::string("--help"), std::string("--version"),
          "render-map " + demo + " " + File("map.png")}) {
        const std::string err = File("stderr");
        const int status = std::system((std::string(ORRELIS_BIN_DIR) + "/orrelis-map " + arguments +
                                        " >/dev/full 2>" + err)
                                           .c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 4) << arguments;
        EXPECT_NE(Read(err).find("orrelis-map: the standard output could not be written"), std::string::npos)
            << arguments << ": " << Read(err);
    }
}
