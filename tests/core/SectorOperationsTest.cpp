#include "core/SectorOperations.h"

#include <gtest/gtest.h>

#include <memory>

namespace orrelis {
namespace {

// A universe with sectors at the given cells, in this table order.
std::unique_ptr<Universe> Galaxy(std::initializer_list<std::pair<int, int>> cells) {
    auto universe = std::make_unique<Universe>();
    for (auto [x, y] : cells)
        EXPECT_NE(NewSector(*universe, x, y), nullptr);
    return universe;
}

SectorRecord& At(Universe& universe, int x, int y) {
    return universe.Sectors.at(SectorNumberAt(universe, x, y));
}

TEST(SectorOperations, NewSectorTakesTheDefaultsOfItsCell) {
    auto universe = Galaxy({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}});
    const SectorRecord* created = NewSector(*universe, 4, 3);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Number, 11);
    EXPECT_EQ(created->MusicTrack, 26);
    EXPECT_TRUE(created->ShowOnMap);
    EXPECT_FALSE(created->GateUp || created->GateDown || created->GateLeft || created->GateRight);
    EXPECT_EQ(SectorRace(*created), FallbackRace);
    EXPECT_EQ(universe->Sectors.Count, 11);
}

TEST(SectorOperations, NewSectorIsRefusedOnAnOccupiedCellOrAFullTable) {
    auto universe = Galaxy({{4, 3}});
    EXPECT_EQ(NewSector(*universe, 4, 3), nullptr);
    EXPECT_EQ(NewSector(*universe, 20, 0), nullptr);
    // 200 entries can only be reached with sectors outside the grid (as a data file may hold them).
    universe->Sectors.Count = MaxSectors;
    for (std::size_t k = 2; k <= MaxSectors; ++k) {
        universe->Sectors.at(k) = NewSectorRecord();
        universe->Sectors.at(k).Number = static_cast<std::uint8_t>(k);
        universe->Sectors.at(k).Y = 12;
    }
    const auto before = std::make_unique<Universe>(*universe); // too large for the stack
    EXPECT_EQ(NewSector(*universe, 0, 0), nullptr);
    EXPECT_EQ(*universe, *before);
}

TEST(SectorOperations, RemoveClosesTheGapAndTheNeighboursGates) {
    auto universe = Galaxy({{0, 0}, {1, 0}, {5, 5}, {6, 5}, {5, 4}, {5, 6}, {4, 5}, {9, 9}, {8, 9}, {7, 9}});
    At(*universe, 6, 5).GateLeft = true;
    At(*universe, 5, 4).GateDown = true;
    At(*universe, 5, 6).GateUp = true;
    At(*universe, 4, 5).GateRight = true;
    At(*universe, 4, 5).GateUp = true; // not toward the removed cell
    SectorClipboard clipboard;
    const RemoveResult result = RemoveSector(*universe, clipboard, 5, 5, true);
    EXPECT_TRUE(result.Removed);
    ASSERT_EQ(universe->Sectors.Count, 9);
    for (std::size_t k = 1; k <= 9; ++k)
        EXPECT_EQ(universe->Sectors.at(k).Number, k);
    EXPECT_EQ(universe->Sectors.at(3).X, 6); // former entry 4
    EXPECT_EQ(universe->Sectors.at(9).X, 7); // former entry 10
    EXPECT_FALSE(At(*universe, 6, 5).GateLeft);
    EXPECT_FALSE(At(*universe, 5, 4).GateDown);
    EXPECT_FALSE(At(*universe, 5, 6).GateUp);
    EXPECT_FALSE(At(*universe, 4, 5).GateRight);
    EXPECT_TRUE(At(*universe, 4, 5).GateUp);
    EXPECT_FALSE(RemoveSector(*universe, clipboard, 5, 5, true).Removed);
}

struct StartCase {
    const char* name;
    int removeX, removeY; // the start sector
    int startX, startY;   // afterwards
};

class RemoveStartSector : public ::testing::TestWithParam<StartCase> {};

TEST_P(RemoveStartSector, MovesTheStart) {
    const StartCase& c = GetParam();
    auto universe = Galaxy({{1, 1}, {2, 2}, {3, 3}});
    universe->Settings.StartSectorX = static_cast<std::uint8_t>(c.removeX);
    universe->Settings.StartSectorY = static_cast<std::uint8_t>(c.removeY);
    SectorClipboard clipboard;
    RemoveSector(*universe, clipboard, c.removeX, c.removeY, true);
    EXPECT_EQ(universe->Settings.StartSectorX, c.startX);
    EXPECT_EQ(universe->Settings.StartSectorY, c.startY);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveStartSector,
                         ::testing::Values(StartCase{"FirstEntryGoesToTheSecond", 1, 1, 2, 2},
                                           StartCase{"OtherEntryGoesToTheFirst", 3, 3, 1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST(SectorOperations, RemovingTheOnlySectorAsStartLeavesNoStart) {
    auto universe = Galaxy({{4, 4}});
    universe->Settings.StartSectorX = 4;
    universe->Settings.StartSectorY = 4;
    SectorClipboard clipboard;
    RemoveSector(*universe, clipboard, 4, 4, true);
    EXPECT_EQ(universe->Sectors.Count, 0);
    EXPECT_EQ(universe->Settings.StartSectorY, NoStartSectorRow);
}

TEST(SectorOperations, RemoveKeepsTheClipboardOnItsSectorOrEmptiesIt) {
    auto universe = Galaxy({{1, 1}, {2, 2}, {3, 3}});
    SectorClipboard clipboard;
    CopySector(*universe, clipboard, 3, 3, false);
    RemoveSector(*universe, clipboard, 1, 1, true);
    EXPECT_EQ(clipboard.Sector.Number, 2); // still names the sector at (3, 3)
    EXPECT_EQ(universe->Sectors.at(clipboard.Sector.Number).X, 3);
    const RemoveResult result = RemoveSector(*universe, clipboard, 3, 3, true);
    EXPECT_TRUE(result.ClipboardEmptied);
    EXPECT_TRUE(clipboard.Empty());
}

TEST(SectorOperations, CutAndPasteMovesTheLatestContentWithTheStart) {
    auto universe = Galaxy({{2, 2}, {3, 2}, {5, 5}});
    At(*universe, 2, 2).GateRight = true;
    At(*universe, 3, 2).GateLeft = true;
    universe->Settings.StartSectorX = 2;
    universe->Settings.StartSectorY = 2;
    SectorClipboard clipboard;
    CopySector(*universe, clipboard, 2, 2, true);
    At(*universe, 2, 2).Texture = 9; // edited after the Cut
    ASSERT_EQ(PasteSector(*universe, clipboard, 8, 8), PasteOutcome::Pasted);
    EXPECT_EQ(universe->Sectors.Count, 3);
    EXPECT_EQ(SectorNumberAt(*universe, 2, 2), 0u);
    const SectorRecord& moved = universe->Sectors.at(3);
    EXPECT_EQ(moved.X, 8);
    EXPECT_EQ(moved.Y, 8);
    EXPECT_EQ(moved.Texture, 9);
    EXPECT_FALSE(moved.GateRight);
    EXPECT_FALSE(At(*universe, 3, 2).GateLeft);
    EXPECT_EQ(universe->Settings.StartSectorX, 8);
    EXPECT_EQ(universe->Settings.StartSectorY, 8);
    EXPECT_TRUE(clipboard.Empty());
    EXPECT_FALSE(clipboard.CutPending);
}

TEST(SectorOperations, CutAndPasteOnTheSameCellMovesItToTheEndWithoutGates) {
    auto universe = Galaxy({{2, 2}, {3, 2}});
    At(*universe, 2, 2).GateRight = true;
    At(*universe, 3, 2).GateLeft = true;
    SectorClipboard clipboard;
    CopySector(*universe, clipboard, 2, 2, true);
    ASSERT_EQ(PasteSector(*universe, clipboard, 2, 2), PasteOutcome::Pasted);
    EXPECT_EQ(SectorNumberAt(*universe, 2, 2), 2u);
    EXPECT_FALSE(At(*universe, 2, 2).GateRight);
    EXPECT_FALSE(At(*universe, 3, 2).GateLeft);
}

TEST(SectorOperations, CopyPastesTheSameContentTwiceAndKeepsTheSource) {
    auto universe = Galaxy({{1, 1}});
    At(*universe, 1, 1).Texture = 4;
    SectorClipboard clipboard;
    CopySector(*universe, clipboard, 1, 1, false);
    ASSERT_EQ(PasteSector(*universe, clipboard, 6, 1), PasteOutcome::Pasted);
    ASSERT_EQ(PasteSector(*universe, clipboard, 7, 1), PasteOutcome::Pasted);
    EXPECT_EQ(universe->Sectors.Count, 3);
    EXPECT_EQ(At(*universe, 6, 1).Texture, 4);
    EXPECT_EQ(At(*universe, 7, 1).Texture, 4);
    EXPECT_EQ(At(*universe, 1, 1).Texture, 4);
    EXPECT_FALSE(clipboard.Empty());
}

TEST(SectorOperations, PasteOnAnOccupiedCellKeepsItsEntryAndGates) {
    auto universe = Galaxy({{1, 1}, {5, 5}, {6, 5}});
    At(*universe, 1, 1).Texture = 7;
    At(*universe, 1, 1).GateUp = true;
    At(*universe, 5, 5).GateRight = true;
    At(*universe, 6, 5).GateLeft = true;
    SectorClipboard clipboard;
    CopySector(*universe, clipboard, 1, 1, false);
    ASSERT_EQ(PasteSector(*universe, clipboard, 5, 5), PasteOutcome::Pasted);
    const SectorRecord& target = universe->Sectors.at(2);
    EXPECT_EQ(target.X, 5);
    EXPECT_EQ(target.Texture, 7);
    EXPECT_TRUE(target.GateRight);
    EXPECT_FALSE(target.GateUp);
    EXPECT_TRUE(At(*universe, 6, 5).GateLeft);
}

TEST(SectorOperations, RefusedPastesChangeNothing) {
    auto universe = Galaxy({{1, 1}});
    SectorClipboard clipboard;
    const auto before = std::make_unique<Universe>(*universe); // too large for the stack
    EXPECT_EQ(PasteSector(*universe, clipboard, 2, 2), PasteOutcome::ClipboardEmpty);
    CopySector(*universe, clipboard, 1, 1, true);
    EXPECT_EQ(PasteSector(*universe, clipboard, 17, 0), PasteOutcome::ReservedCell);
    EXPECT_EQ(PasteSector(*universe, clipboard, 17, 1), PasteOutcome::ReservedCell);
    EXPECT_EQ(*universe, *before);
    EXPECT_TRUE(clipboard.CutPending);

    CopySector(*universe, clipboard, 1, 1, false);
    universe->Sectors.Count = MaxSectors; // outside-grid entries fill the rest of the table
    for (std::size_t k = 2; k <= MaxSectors; ++k) {
        universe->Sectors.at(k).Number = static_cast<std::uint8_t>(k);
        universe->Sectors.at(k).Y = 15;
    }
    const auto full = std::make_unique<Universe>(*universe);
    EXPECT_EQ(PasteSector(*universe, clipboard, 3, 3), PasteOutcome::TableFull);
    EXPECT_EQ(*universe, *full);
    EXPECT_EQ(PasteSector(*universe, clipboard, 1, 1), PasteOutcome::Pasted); // replacing needs no entry
}

TEST(SectorOperations, EnsureStartSectorTakesTheFirstSector) {
    auto universe = Galaxy({{3, 4}, {5, 6}});
    universe->Settings.StartSectorX = 5;
    universe->Settings.StartSectorY = NoStartSectorRow;
    EnsureStartSector(*universe);
    EXPECT_EQ(universe->Settings.StartSectorX, 3);
    EXPECT_EQ(universe->Settings.StartSectorY, 4);
}

struct StatesCase {
    const char* name;
    int x, y;
    bool holds, clipboard;
    SectorCommandStates expected;
};

class CommandStates : public ::testing::TestWithParam<StatesCase> {};

TEST_P(CommandStates, FollowTheSelectedCell) {
    const StatesCase& c = GetParam();
    EXPECT_EQ(CommandStatesForCell(c.x, c.y, c.holds, c.clipboard), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CommandStates,
    ::testing::Values(
        StatesCase{"EmptyCell", 3, 3, false, false, {true, false, false, false, std::nullopt}},
        StatesCase{"EmptyCellWithClipboard", 3, 3, false, true, {true, false, false, false, true}},
        StatesCase{"Sector", 3, 3, true, false, {false, true, true, true, std::nullopt}},
        StatesCase{"Reserved170", 17, 0, true, true, {false, false, false, false, false}},
        StatesCase{"Reserved171", 17, 1, false, true, {false, false, false, false, false}},
        StatesCase{"Reserved181WithSector", 18, 1, true, false, {false, false, true, false, std::nullopt}},
        StatesCase{"Reserved181Empty", 18, 1, false, true, {false, false, false, false, true}}),
    [](const auto& info) { return info.param.name; });

TEST(SectorOperations, GateCaptionsNameTheNeighboursAndKeepOthers) {
    auto universe = Galaxy({{5, 5}, {5, 4}, {6, 5}});
    const GateCaptionWords words{{"Вверх", "Вниз", "Влево", "Вправо"}, "ворота"};
    GateCaptionTexts captions{"old up", "old down", "old left", "old right"};
    BuildGateCaptions(
        *universe, 5, 5, words,
        [](int cell) { return cell == CellIndex(5, 4) ? std::string("Север") : std::string("Восток"); },
        captions);
    EXPECT_EQ(captions[0], "Вверх ворота - Север");
    EXPECT_EQ(captions[1], "old down");
    EXPECT_EQ(captions[2], "old left");
    EXPECT_EQ(captions[3], "Вправо ворота - Восток");
}

TEST(SectorOperations, GateCaptionOfASectorBeyondTheGridHasNoCellText) {
    auto universe = Galaxy({{19, 3}});
    SectorRecord beyond = NewSectorRecord();
    beyond.X = 20; // the loader takes sectors beyond the grid as the data file has them
    beyond.Y = 3;
    universe->Sectors.Append(beyond);
    const GateCaptionWords words{{"Вверх", "Вниз", "Влево", "Вправо"}, "ворота"};
    GateCaptionTexts captions;
    // Cell index 20 * 3 + 20 is the index of cell (0, 4).
    BuildGateCaptions(
        *universe, 19, 3, words, [](int cell) { return "cell " + std::to_string(cell); }, captions);
    EXPECT_EQ(captions[3], "Вправо ворота - ");
}

} // namespace
} // namespace orrelis
