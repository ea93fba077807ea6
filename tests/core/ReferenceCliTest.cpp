// orrelis-map's reference file commands and the --texts option, through the built program.

#include "ToolProcess.h"

#include "core/FileIo.h"
#include "core/SceneExport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orrelis;

namespace {

class ReferenceCommands : public orrelis::testing::ToolProcess {
protected:
    void SetUp() override {
        ToolProcess::SetUp();
        fs::copy_file(std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt", File("44001.txt"));
        fs::copy_file(std::string(ORRELIS_SOURCE_DIR) + "/data/Stations.dat", File("Stations.dat"));
        ASSERT_EQ(Tool("new " + File("demo.obj") + " --demo"), 0);
    }
};

} // namespace

TEST_F(ReferenceCommands, TextsAndCatalogueAsJson) {
    ASSERT_EQ(Tool("texts " + File("44001.txt")), 0) << err_;
    // The layout is one member or element a line, indented by one space per level.
    EXPECT_EQ(out_, nlohmann::ordered_json::parse(out_).dump(1) + "\n");
    const auto texts = nlohmann::json::parse(out_);
    ASSERT_EQ(texts["Races"].size(), 9u);
    EXPECT_EQ(texts["Races"][0]["Name"], "Аргон");
    EXPECT_EQ(texts["ShipTypes"][5]["Types"].size(), 8u);
    EXPECT_TRUE(texts["ShipTypes"][7]["Types"].empty());
    EXPECT_EQ(texts["Wares"].size(), 84u);
    EXPECT_TRUE(err_.empty()) << err_;

    ASSERT_EQ(Tool("catalogue " + File("Stations.dat") + " --texts " + File("44001.txt")), 0) << err_;
    EXPECT_EQ(out_, nlohmann::ordered_json::parse(out_).dump(1) + "\n");
    const auto catalogue = nlohmann::json::parse(out_);
    ASSERT_EQ(catalogue["Races"].size(), 9u);
    const auto& teladi = catalogue["Races"][5];
    EXPECT_EQ(teladi["Name"], "Теладий");
    EXPECT_EQ(teladi["Entries"].size(), 6u);
    EXPECT_EQ(teladi["Entries"][5]["StationType"], 358);
    EXPECT_FALSE(teladi["Entries"][5]["Name"].get<std::string>().empty());
}

TEST_F(ReferenceCommands, DumpCarriesTheCellTextsAndSaveWritesThemBack) {
    ASSERT_EQ(Tool("dump " + File("demo.obj") + " --texts " + File("44001.txt")), 0) << err_;
    auto dump = nlohmann::json::parse(out_);
    auto& first = dump["Sectors"][0];
    for (const char* field : {"Name", "GateText", "Description", "Label", "RaceName"})
        EXPECT_FALSE(first[field].get<std::string>().empty()) << field;
    EXPECT_EQ(first["Label"], first["Name"]);
    first["Name"] = "Новое имя";
    dump["Sectors"][1]["Name"] = "";
    std::ofstream(File("edited.json")) << dump.dump();
    const int row = first["Y"].get<int>() + 1, column = first["X"].get<int>() + 1;

    ASSERT_EQ(Tool("save " + File("demo.obj") + " " + File("out.obj") + " --universe " + File("edited.json") +
                   " --texts " + File("44001.txt")),
              0)
        << err_;
    ASSERT_EQ(Tool("dump " + File("out.obj") + " --texts " + File("44001.txt")), 0) << err_;
    const auto back = nlohmann::json::parse(out_);
    EXPECT_EQ(back["Sectors"][0]["Name"], "Новое имя");
    EXPECT_EQ(back["Sectors"][1]["Name"], "");
    EXPECT_EQ(back["Sectors"][1]["Label"].get<std::string>().rfind("Сектор (", 0), 0u);
    char line[32];
    std::snprintf(line, sizeof line, "\n102%02d%02d  \"", row, column);
    // "Новое имя" in Windows-1251
    EXPECT_NE(Read(File("44001.txt")).find(line + std::string("\xCD\xEE\xE2\xEE\xE5 \xE8\xEC\xFF\"\r\n")),
              std::string::npos);

    // A name the code page cannot hold stops the command before anything is written.
    dump["Sectors"][0]["Name"] = "名前";
    std::ofstream(File("bad.json")) << dump.dump();
    EXPECT_EQ(Tool("save " + File("demo.obj") + " " + File("bad.obj") + " --universe " + File("bad.json") +
                   " --texts " + File("44001.txt")),
              2);
    EXPECT_FALSE(fs::exists(File("bad.obj")));
}

TEST_F(ReferenceCommands, ExportBodWritesTheSceneFile) {
    ASSERT_EQ(
        Tool("export-bod " + File("demo.obj") + " " + File("00749.bod") + " --time \"04-07-2026 09:05:03\""),
        0)
        << err_;
    const std::string scene = Read(File("00749.bod"));
    EXPECT_EQ(scene.rfind("// --- Generated Starwright, 04-07-2026  09:05:03\r\n", 0), 0u);
    EXPECT_NE(scene.find("// Gates\r\n"), std::string::npos);
    EXPECT_EQ(scene.substr(scene.size() - 4), "\r\n\r\n");
    EXPECT_EQ(Tool("export-bod " + File("demo.obj") + " " + File("x.bod") + " --time yesterday"), 2);
    EXPECT_EQ(Tool("export-bod " + File("missing.obj") + " " + File("x.bod")), 2);
    EXPECT_EQ(Tool("export-bod " + File("demo.obj") + " " + File("no/such/folder.bod")), 4);
}

TEST_F(ReferenceCommands, MissingReferenceFilesAreUsageErrors) {
    EXPECT_EQ(Tool("texts " + File("none.txt")), 2);
    EXPECT_NE(err_.find("none.txt"), std::string::npos);
    EXPECT_EQ(Tool("catalogue " + File("none.dat")), 2);
    EXPECT_EQ(Tool("dump " + File("demo.obj") + " --texts " + File("none.txt")), 2);
    EXPECT_EQ(Tool("save " + File("demo.obj") + " " + File("o.obj") + " --texts " + File("none.txt")), 2);
    EXPECT_FALSE(fs::exists(File("o.obj")));
}

TEST_F(ReferenceCommands, SkippedLinesAreWarnings) {
    std::ofstream(File("odd.txt"), std::ios::binary) << "715 \"S\"\r\nbad line\r\n";
    EXPECT_EQ(Tool("texts " + File("odd.txt")), 0);
    EXPECT_NE(err_.find("odd.txt, line 2: the text number is not an integer; the line is skipped"),
              std::string::npos)
        << err_;
}

TEST_F(ReferenceCommands, AnInputThatIsNotARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0600), 0);
    const std::string fifo = File("fifo"), demo = File("demo.obj"), out = File("out.obj");
    const std::string commands[] = {
        "dump " + fifo,
        "dump " + demo + " --texts " + fifo,
        "info " + fifo,
        "check " + fifo,
        "check " + demo + " --texts " + fifo,
        "check " + demo + " --stations " + fifo,
        "save " + fifo + " " + out,
        "save " + demo + " " + out + " --universe " + fifo,
        "save " + demo + " " + out + " --texts " + fifo,
        "compact " + fifo + " " + out,
        "render-map " + fifo + " " + File("map.png"),
        "render-sector " + fifo + " 9 4 " + File("sector.png"),
        "texts " + fifo,
        "catalogue " + fifo,
        "catalogue " + File("Stations.dat") + " --texts " + fifo,
        "export-bod " + fifo + " " + File("out.bod"),
        "save " + demo + " " + out + " --universe /dev/zero",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Tool(command), 2) << err_;
        EXPECT_NE(err_.find("not a regular file"), std::string::npos) << err_;
    }
    for (const char* written : {"out.obj", "map.png", "sector.png", "out.bod"})
        EXPECT_FALSE(fs::exists(File(written))) << written;
}

TEST_F(ReferenceCommands, SaveThatWritesTheDataFileButNotTheTextsSaysSo) {
    // /proc/version reads as a text file of one line, and nothing can be created beside it.
    const std::string out = File("out.obj");
    EXPECT_EQ(Tool("save " + File("demo.obj") + " " + out + " --texts /proc/version"), 5) << err_;
    EXPECT_TRUE(fs::exists(out));
    EXPECT_NE(err_.find(out + " was written, but the cell texts were not written to /proc/version: cannot "
                              "create a file in /proc"),
              std::string::npos)
        << err_;
    EXPECT_NE(err_.find("/proc/version is unchanged"), std::string::npos) << err_;
    // A data file that cannot be written is not written, and the texts are not touched.
    EXPECT_EQ(Tool("save " + File("demo.obj") + " /proc/x.obj --texts " + File("44001.txt")), 4);
    EXPECT_NE(err_.find("/proc/x.obj not written: cannot create a file in /proc"), std::string::npos) << err_;
}

TEST_F(ReferenceCommands, FindListsTheHitsOfAQueryAsLinesAndAsJson) {
    const std::string texts = " --texts " + File("44001.txt");
    // A sector by its cell; then stations by a part of their type name, whatever its case.
    ASSERT_EQ(Tool("find " + File("demo.obj") + " 5,2" + texts), 0) << err_;
    EXPECT_EQ(out_, "sector 5,2 \"Пустошь Света\"\n");
    ASSERT_EQ(Tool("find " + File("demo.obj") + " ЭЛЕКТРО --kind station" + texts), 0) << err_;
    EXPECT_EQ(out_.substr(0, out_.find('\n')), "sector 5,2 \"Пустошь Света\": station 2 \"Электростанция\" (race 1)");

    // Wares by name: each hit names its station and list, as the dump has them, in the galaxy's order.
    ASSERT_EQ(Tool("dump " + File("demo.obj")), 0) << err_;
    const auto dump = nlohmann::json::parse(out_);
    ASSERT_EQ(Tool("find " + File("demo.obj") + " руда --kind ware --json" + texts), 0) << err_;
    const auto found = nlohmann::json::parse(out_);
    EXPECT_EQ(found["More"], 0);
    ASSERT_FALSE(found["Hits"].empty());
    int lastSector = 0;
    for (const auto& hit : found["Hits"]) {
        EXPECT_EQ(hit["Kind"], "ware");
        int sector = 0;
        while (dump["Sectors"][sector]["X"] != hit["X"] || dump["Sectors"][sector]["Y"] != hit["Y"])
            ++sector;
        EXPECT_GE(sector, lastSector);
        lastSector = sector;
        const auto& ware = dump["Sectors"][sector]["Wares"][hit["Number"].get<int>() - 1];
        EXPECT_EQ(hit["Station"], ware["Owner"]);
        EXPECT_EQ(hit["Relation"], ware["Relation"]);
    }

    // Nothing found: exit 1, an empty list; a kind that is none, or no query: usage errors.
    EXPECT_EQ(Tool("find " + File("demo.obj") + " \"no such name\"" + texts), 1);
    EXPECT_EQ(out_, "");
    EXPECT_EQ(Tool("find " + File("demo.obj") + " 19,9 --json"), 1);
    EXPECT_EQ(out_, "{\"Hits\":[],\"More\":0}\n");
    EXPECT_EQ(Tool("find " + File("demo.obj") + " 日本" + texts), 1);
    EXPECT_NE(err_.find("Windows-1251"), std::string::npos) << err_;
    EXPECT_EQ(Tool("find " + File("demo.obj") + " x --kind moon"), 2);
    EXPECT_NE(err_.find("--kind moon"), std::string::npos) << err_;
    EXPECT_EQ(Tool("find " + File("demo.obj")), 2);
}

// A dump of the texts saved back unchanged leaves "44001.txt" byte for byte as it was, with a byte that
// Windows-1251 does not define and control bytes in its texts; check warns of the undefined byte.
TEST_F(ReferenceCommands, AnUnchangedDumpSavesTheTextsBackExactly) {
    // In the order the editor writes the cell texts: gate texts, names, descriptions.
    const std::string texts = std::string("715  \"Sector\"\r\n1010407  \"gate \x01\x7f\"\r\n"
                                          "1020407  \"Ve\x98ga\0\tPrime\"\r\n1030407  \"Sto\x98\"\r\n",
                                          77);
    { std::ofstream(File("44001.txt"), std::ios::binary) << texts; }
    ASSERT_EQ(Tool("dump " + File("demo.obj") + " --texts " + File("44001.txt")), 0) << err_;
    EXPECT_NE(out_.find("\"Ve\xC2\x98ga\\u0000\\tPrime\""), std::string::npos) << out_.substr(0, 400);
    { std::ofstream(File("dump.json"), std::ios::binary) << out_; }
    ASSERT_EQ(Tool("save " + File("demo.obj") + " " + File("out.obj") + " --universe " + File("dump.json") +
                   " --texts " + File("44001.txt")),
              0)
        << err_;
    EXPECT_EQ(Read(File("44001.txt")), texts);

    EXPECT_EQ(Tool("check " + File("demo.obj") + " --texts " + File("44001.txt")) & ~1, 0);
    EXPECT_NE(err_.find("warning: " + File("44001.txt") + ": a text of cell 6,3 holds the byte 0x98"),
              std::string::npos)
        << err_;
}
