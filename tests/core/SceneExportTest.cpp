#include "core/SceneExport.h"
#include "core/FileIo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

using namespace orrelis;
namespace fs = std::filesystem;

namespace {

const SceneTimestamp When{4, 7, 2026, 9, 5, 3};

// A universe is megabytes: tests keep theirs on the heap.
std::unique_ptr<Universe> NewUniverse() {
    return std::make_unique<Universe>();
}

SectorRecord& AddSector(Universe& universe, int x, int y) {
    SectorRecord sector;
    sector.X = static_cast<std::uint8_t>(x);
    sector.Y = static_cast<std::uint8_t>(y);
    return *universe.Sectors.Append(sector);
}

void Join(Universe& universe, std::size_t left, std::size_t right) {
    universe.Sectors.at(left).GateRight = true;
    universe.Sectors.at(right).GateLeft = true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = text.find("\r\n", begin);
        EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

std::vector<std::string> Entries(const std::string& text) {
    std::vector<std::string> entries;
    for (const std::string& line : Lines(text))
        if (line.rfind("P ", 0) == 0 && line.rfind("P 0;", 0) != 0)
            entries.push_back(line);
    return entries;
}

} // namespace

TEST(SceneExport, EmptyUniverseWritesTheFixedCells) {
    const std::vector<std::string> expected = {
        "// --- Generated Starwright, 04-07-2026  09:05:03",
        "// --- Map for Orrelis 2.1, 2.1a ---",
        "// --- https://orrelis-map.example.org",
        "VER: 2;",
        "P 0; B -1; { 8; 0; 0; -19800; 0; 0; 0; 0.000000; -1; -1; }",
        "// Box",
        "P    2; B 1801; { 2;  93888; 53200; 6650; 0.000000; 0.000000; 0.000000; 0.000000; -1; -1; } // 0",
        "P    3; B 1802; { 2;  93888; 46234; 6650; 0.000000; 0.000000; 0.000000; 0.000000; -1; -1; } // 0",
        "// Titles",
        "P    4; B 11801; { 2;  96488; 56600; 6550; 0.020000; 0.000000; 0.000000; 1.000000; -1; -1; } // 0",
        "P    5; B 11802; { 2;  96488; 49634; 6550; 0.020000; 0.000000; 0.000000; 1.000000; -1; -1; } // 0",
        "// Gates",
        "P    6; B 18011802; { 2;  93888; 50400; 6350; 0.250000; 0.000000; 0.000000; -1.000000; -1; -1; } // "
        "0 D",
        "P    7; B 18021801; { 2;  93888; 49034; 6350; 0.250000; 0.000000; 0.000000; -1.000000; -1; -1; } // "
        "0 U",
        "",
    };
    EXPECT_EQ(Lines(SceneFileText(*NewUniverse(), When)), expected);
}

TEST(SceneExport, BoxAndTitleOfTheFirstCell) {
    const auto galaxy = NewUniverse();
    Universe& universe = *galaxy;
    AddSector(universe, 0, 0);
    const std::vector<std::string> entries = Entries(SceneFileText(universe, When));
    ASSERT_GE(entries.size(), 4u);
    EXPECT_EQ(
        entries[0],
        "P    2; B  101; { 2; -36400; 53200; 6650; 0.000000; 0.000000; 0.000000; 0.000000; -1; -1; } // 0");
    EXPECT_EQ(
        entries[3],
        "P    5; B 10101; { 2; -33800; 56600; 6550; 0.020000; 0.000000; 0.000000; 1.000000; -1; -1; } // 0");
}

TEST(SceneExport, CoordinatesArePaddedToTheirWidths) {
    const auto galaxy = NewUniverse();
    AddSector(*galaxy, 4, 7);
    const std::vector<std::string> entries = Entries(SceneFileText(*galaxy, When));
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(
        entries[2],
        "P    4; B  508; { 2;  -5744;  4438; 6650; 0.000000; 0.000000; 0.000000; 0.000000; -1; -1; } // 0");
}

TEST(SceneExport, NamesAndPositions) {
    const SceneCellTable table = BuildSceneLayout(*NewUniverse());
    EXPECT_EQ(table[CellIndex(8, 2)].BoxName, " 903");
    EXPECT_EQ(table[CellIndex(9, 2)].BoxName, "1003");
    EXPECT_EQ(table[CellIndex(11, 2)].BoxName, "1203");
    EXPECT_EQ(table[CellIndex(0, 0)].TitleName, "10101");
    EXPECT_EQ(table[CellIndex(19, 9)].BoxPosition, (ScenePoint{109216, -9494, 6650}));
    EXPECT_EQ(table[CellIndex(4, 7)].BoxPosition, (ScenePoint{-5744, 4438, 6650}));
    const SceneCell& cell = table[CellIndex(4, 7)];
    EXPECT_EQ(cell.Gates[SideUp].Name, " 5080507");
    EXPECT_EQ(cell.Gates[SideDown].Name, " 5080509");
    EXPECT_EQ(cell.Gates[SideLeft].Name, " 5080408");
    EXPECT_EQ(cell.Gates[SideRight].Name, " 5080608");
    EXPECT_EQ(cell.Gates[SideLeft].Position, (ScenePoint{-8744, 4438, 6350}));
    EXPECT_EQ(cell.Gates[SideRight].Position, (ScenePoint{-2744, 4438, 6350}));
    EXPECT_EQ(cell.Gates[SideUp].Position, (ScenePoint{-5744, 7238, 6350}));
    EXPECT_EQ(table[CellIndex(0, 0)].Gates[SideUp].Name, " 1010100");
    EXPECT_EQ(PadLeft("-5744", 6, ' '), " -5744");
    EXPECT_EQ(PadLeft("1234567", 4, ' '), "1234567");
}

TEST(SceneExport, GatesBetweenShownSectorsOnly) {
    const auto galaxy = NewUniverse();
    Universe& universe = *galaxy;
    AddSector(universe, 3, 4);
    AddSector(universe, 4, 4);
    AddSector(universe, 5, 4).ShowOnMap = false;
    AddSector(universe, 3, 5);
    Join(universe, 1, 2);
    Join(universe, 2, 3);
    universe.Sectors.at(1).GateDown = true; // one-sided: still written, the flag is on this side
    const std::string text = SceneFileText(universe, When);
    std::vector<std::string> gates;
    bool inGates = false;
    for (const std::string& line : Lines(text)) {
        if (line == "// Gates")
            inGates = true;
        else if (inGates && !line.empty())
            gates.push_back(
                line.substr(line.find("B ") + 2, line.find(';', line.find("B ")) - line.find("B ") - 2) +
                line.substr(line.size() - 1));
    }
    const std::vector<std::string> expected = {"18011802D", "18021801U", " 4050406D", " 4050505R",
                                               " 5050405L"};
    EXPECT_EQ(gates, expected);
    EXPECT_EQ(text.find(" 605;"), std::string::npos);

    const SceneCellTable table = BuildSceneLayout(universe);
    EXPECT_FALSE(table[CellIndex(5, 4)].Shown);
    EXPECT_FALSE(table[CellIndex(4, 4)].Gates[SideRight].Written);

    // The next export after the gate was closed writes no marker for it.
    universe.Sectors.at(1).GateRight = false;
    universe.Sectors.at(2).GateLeft = false;
    EXPECT_EQ(SceneFileText(universe, When).find(" 0 R"), std::string::npos);
}

TEST(SceneExport, FixedCornerJoinsItsRightNeighbourWhenShown) {
    const auto galaxy = NewUniverse();
    Universe& universe = *galaxy;
    const SceneCellTable without = BuildSceneLayout(universe);
    EXPECT_FALSE(without[CellIndex(17, 1)].Gates[SideRight].Written);
    AddSector(universe, 18, 1);
    const SceneCellTable with = BuildSceneLayout(universe);
    EXPECT_TRUE(with[CellIndex(17, 1)].Gates[SideRight].Written);
    EXPECT_TRUE(with[CellIndex(18, 1)].Gates[SideLeft].Written);
    EXPECT_FALSE(with[CellIndex(18, 1)].Gates[SideUp].Written);
}

TEST(SceneExport, FullGridNumbersEveryEntry) {
    const auto galaxy = NewUniverse();
    Universe& universe = *galaxy;
    for (int y = 0; y < GridRows; ++y)
        for (int x = 0; x < GridColumns; ++x) {
            SectorRecord& s = AddSector(universe, x, y);
            s.GateRight = x + 1 < GridColumns;
            s.GateLeft = x > 0;
            s.GateDown = y + 1 < GridRows;
            s.GateUp = y > 0;
        }
    const std::vector<std::string> entries = Entries(SceneFileText(universe, When));
    const int gates = 2 * (19 * 10 + 20 * 9);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(200 + 200 + gates));
    EXPECT_EQ(entries.back().substr(0, 7), "P " + std::to_string(entries.size() + 1) + ";");
}

TEST(SceneExport, WriteReplacesTheFileOrReportsFailure) {
    const fs::path dir = fs::temp_directory_path() / ("orrelis-scene-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "00749.bod").string();
    ASSERT_TRUE(WriteFileAtomically(path, std::string("old")));
    std::string error;
    ASSERT_TRUE(WriteSceneFile(path, *NewUniverse(), When, &error)) << error;
    Bytes bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), SceneFileText(*NewUniverse(), When));
    EXPECT_FALSE(WriteSceneFile((dir / "missing" / "00749.bod").string(), *NewUniverse(), When, &error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}
