#include "core/TextDescriptions.h"
#include "core/FileIo.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace orrelis;
namespace fs = std::filesystem;

namespace {

TextDescriptions Read(std::string_view bytes, ReadDiagnostics* diagnostics = nullptr) {
    ReadDiagnostics own;
    return ReadTextDescriptions(bytes, "44001.txt", diagnostics ? *diagnostics : own);
}

SectorRecord SectorAt(int x, int y) {
    SectorRecord sector;
    sector.Number = 1;
    sector.X = static_cast<std::uint8_t>(x);
    sector.Y = static_cast<std::uint8_t>(y);
    return sector;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("orrelis-texts-" + std::to_string(::getpid()));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

struct SlotCase {
    long long id;
    std::vector<int> slots;
};

TEST(TextDescriptions, IdsGoToTheirSlots) {
    const SlotCase cases[] = {
        {715, {0}},
        {839, {1}},
        {884, {2}},
        {885, {3}},
        {824, {4}},
        {100, {10}},
        {129, {39}},
        {701, {35}},
        {704, {38}},
        {750, {39}},
        {759, {48}},
        {809, {48}},
        {770, {49}},
        {799, {78}},
        {2003, {62}},
        {3993, {261}},
        {2000, {252}},
        {637, {347}},
        {2011, {353}},
        {3011, {453}},
        {3061, {458}},
        {3161, {468, 262}},
        {3171, {469, 263}},
        {3111, {463, 265}},
        {3151, {467, 269}},
        {3001, {452}},
        {3601, {452 + 60, 252 + 60 + 2}},
        {3501, {452 + 50}},
        {3811, {533, 327}},
        {3831, {535, 329}},
        {3771, {529, 331}},
        {3691, {521}},
        {1010101, {552}},
        {1021020, {752 + 199}},
        {1020305, {752 + 44}},
        {1031001, {952 + 180}},
        {1020001, {}},
        {1021101, {}},
        {1020121, {}},
        {1029999, {}},
        {2002, {}},
        {0, {}},
        {-5, {}},
        {4003, {}},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(TextSlotsOfId(c.id), c.slots) << "id " << c.id;
}

TEST(TextDescriptions, LinesAreSplitIntoIdAndQuotedText) {
    ReadDiagnostics diagnostics;
    const TextDescriptions texts = Read("// comment\r\n"
                                        "\r\n"
                                        "715 \"Sector\"\r\n"
                                        "839  \"say \"gate\" here\"\r\n"
                                        "884 \"open only\r\n"
                                        "885 no quotes\r\n"
                                        "1020305  \"Name\"\r\n"
                                        "   \r\n"
                                        "/ 824 \"skipped\"\n"
                                        "2011 \"last line without end\"",
                                        &diagnostics);
    EXPECT_TRUE(diagnostics.empty());
    EXPECT_EQ(texts.Text(0), "Sector");
    EXPECT_EQ(texts.Text(1), "say \"gate\" here");
    EXPECT_EQ(texts.Text(2), "open only");
    EXPECT_EQ(texts.Text(3), " no quotes");
    EXPECT_EQ(texts.Text(4), "");
    EXPECT_EQ(texts.CellName(CellIndex(4, 2)), "Name");
    EXPECT_EQ(texts.StationTypeName(201), "last line without end");
}

TEST(TextDescriptions, LaterLinesWinAndSlot520IsCopiedTo512) {
    EXPECT_EQ(Read("759 \"a\"\n809 \"b\"\n").RaceName(9), "b");
    EXPECT_EQ(Read("809 \"b\"\n759 \"a\"\n").RaceName(9), "a");
    const TextDescriptions texts = Read("3681 \"Deciding\"\n3601 \"Other\"\n");
    EXPECT_EQ(texts.Text(520), "Deciding");
    EXPECT_EQ(texts.Text(512), "Deciding");
}

TEST(TextDescriptions, BadIdsAreReportedWithTheirLineAndSkipped) {
    ReadDiagnostics diagnostics;
    const TextDescriptions texts =
        Read("715 \"ok\"\nabc \"x\"\n7l5 \"y\"\nnoblank\n99999999999999999999 \"z\"\n"
             "839 \"still read\"\n",
             &diagnostics);
    ASSERT_EQ(diagnostics.size(), 4u);
    EXPECT_EQ(diagnostics[0].File, "44001.txt");
    EXPECT_EQ(diagnostics[0].Line, 2);
    EXPECT_EQ(diagnostics[3].Line, 5);
    EXPECT_EQ(texts.Text(0), "ok");
    EXPECT_EQ(texts.Text(1), "still read");
    EXPECT_EQ(diagnostics[1], (ReadDiagnostic{"44001.txt", 3, ReadFinding::TextIdNotANumber, {}}));
}

TEST(TextDescriptions, BytesOutsideTheCodePageAreKept) {
    const TextDescriptions texts = Read("715 \"\xC0\x98\xFF\"\r\n");
    EXPECT_EQ(texts.Text(0), "\xC0\x98\xFF");
}

TEST(TextDescriptions, DerivedListsFollowTheSlots) {
    std::string file;
    for (int race = 1; race <= 9; ++race)
        file += std::to_string(750 + race) + " \"R" + std::to_string(race) + "\"\n";
    file += "2600 \"xenon TL\"\n2620 \"xenon M0\"\n2770 \"pirate M5\"\n637 \"race 9 M3\"\n";
    const TextDescriptions texts = Read(file);
    const std::vector<std::string> races = {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9"};
    EXPECT_EQ(texts.RaceList(), races);
    EXPECT_EQ(ShipTypeCodes(1), (std::vector<std::uint8_t>{0, 1, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ShipTypeCodes(6), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ShipTypeCodes(7), (std::vector<std::uint8_t>{5, 6, 7}));
    EXPECT_TRUE(ShipTypeCodes(8).empty());
    EXPECT_EQ(ShipTypeCodes(9), (std::vector<std::uint8_t>{5}));
    EXPECT_TRUE(ShipTypeCodes(0).empty());
    EXPECT_EQ(texts.ShipTypeNames(6)[0], "xenon TL");
    EXPECT_EQ(texts.ShipTypeNames(6)[2], "xenon M0");
    EXPECT_EQ(texts.ShipTypeNames(7)[2], "pirate M5");
    EXPECT_EQ(texts.ShipTypeNames(9), (std::vector<std::string>{"race 9 M3"}));
}

TEST(TextDescriptions, LookupsOutsideTheTableAreEmpty) {
    TextDescriptions texts = Read("715 \"x\"\n");
    EXPECT_EQ(texts.Text(-1), "");
    EXPECT_EQ(texts.Text(TextSlotCount), "");
    EXPECT_EQ(texts.RaceName(250), "");
    // The slot after race 9's is a planet type's name, not a race's.
    EXPECT_EQ(Read("770 \"planet\"\n").RaceName(10), "");
    EXPECT_EQ(texts.StationTypeName(65535), "");
    EXPECT_EQ(texts.ShipTypeName(255, 255), "");
    EXPECT_EQ(texts.CellName(200), "");
    texts.SetCellName(200, "lost");
    texts.SetCellName(-1, "lost");
    EXPECT_EQ(texts, Read("715 \"x\"\n"));
}

TEST(TextDescriptions, WareCatalogueBothWays) {
    EXPECT_EQ(WareOfNumber(61), (WarePair{8, 0}));
    EXPECT_EQ(WareOfNumber(93), (WarePair{10, 6}));
    EXPECT_EQ(WareOfNumber(1), (WarePair{11, 0}));
    EXPECT_EQ(WareOfNumber(0), (WarePair{16, 21}));
    EXPECT_EQ(WareOfNumber(194), (WarePair{16, 39}));
    EXPECT_EQ(WareOfNumber(196), (WarePair{16, 41}));
    EXPECT_EQ(WareOfNumber(11), (WarePair{}));
    EXPECT_EQ(WareOfNumber(200), (WarePair{}));
    EXPECT_EQ(WareOfNumber(-1), (WarePair{}));
    EXPECT_EQ(WareNumberOf(16, 36), 0);
    EXPECT_EQ(WareNumberOf(12, 0), 0);
    EXPECT_EQ(WareNumberOf(7, 0), 0);
    EXPECT_EQ(WareNumberOf(16, 42), 0);
    int wares = 0;
    for (int n = 0; n < WareNumberCount; ++n) {
        const WarePair pair = WareOfNumber(n);
        if (pair.WareClass == 0)
            continue;
        ++wares;
        EXPECT_EQ(WareNumberOf(pair.WareClass, pair.WareIndex), n);
    }
    EXPECT_EQ(wares, 9 + 4 + 7 + 1 + 11 + 11 + 2 + 39);
}

TEST(TextDescriptions, SectorLabelsAndRaceNames) {
    TextDescriptions texts = Read("715 \"Sector\"\n1020102 \"Named\"\n755 \"Teladi\"\n757 \"Pirates\"\n");
    EXPECT_EQ(SectorLabel(texts, SectorAt(1, 0)), "Named");
    EXPECT_EQ(SectorLabel(texts, SectorAt(5, 8)), "Sector (08-05)");
    EXPECT_EQ(SectorLabel(texts, SectorAt(3, 7)), "Sector (07-03)");
    EXPECT_EQ(SectorLabel(texts, SectorAt(25, 12)), "Sector (12-25)");
    SectorRecord empty = SectorAt(1, 0);
    empty.Number = 0;
    EXPECT_EQ(SectorLabel(texts, empty), "");
    // A report names a sector by name and cell alike.
    EXPECT_EQ(SectorLabelWithCell(texts, SectorAt(1, 0)), "Named (00-01)");
    EXPECT_EQ(SectorLabelWithCell(texts, SectorAt(5, 8)), "Sector (08-05)");
    EXPECT_EQ(SectorLabelWithCell(texts, empty), "");

    SectorRecord sector = SectorAt(0, 0);
    EXPECT_EQ(SectorRaceName(texts, sector), "Pirates");
    StationRecord station;
    station.StationType = 358;
    station.Race = 5;
    sector.Stations.Append(station);
    EXPECT_EQ(SectorRaceName(texts, sector), "Teladi");

    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(19), "19");
    EXPECT_EQ(TwoDigits(256 + 3), "03");
    EXPECT_EQ(TwoDigits(200), "200");
}

TEST(TextDescriptions, RewriteReplacesOnlyCellTextLinesInsideTheGrid) {
    const std::string file = "/ header\r\n"
                             "715 \"Sector\"\r\n"
                             "1020101 \"Old name\"\r\n"
                             "1010101 \"Old gate\"\r\n"
                             "1020021  \"outside the grid\"\r\n"
                             "\xC0\x98 odd bytes\r\n"
                             "1031020 \"Old description\"\n"
                             "839 \"Gate\"";
    TextDescriptions texts = Read(file);
    texts.SetCellName(0, "");
    texts.SetCellName(CellIndex(4, 2), "New");
    texts.SetCellGateText(CellIndex(19, 9), "Gate text");
    EXPECT_EQ(RewriteSectorTexts(file, texts), "/ header\r\n"
                                               "715 \"Sector\"\r\n"
                                               "1010101  \"Old gate\"\r\n"
                                               "1011020  \"Gate text\"\r\n"
                                               "1020305  \"New\"\r\n"
                                               "1031020  \"Old description\"\r\n"
                                               "1020021  \"outside the grid\"\r\n"
                                               "\xC0\x98 odd bytes\r\n"
                                               "839 \"Gate\"");
}

TEST(TextDescriptions, RewriteWithoutCellLinesInsertsAtTheTop) {
    TextDescriptions texts;
    texts.SetCellDescription(1, "D");
    EXPECT_EQ(RewriteSectorTexts("715 \"S\"\r\n", texts), "1030102  \"D\"\r\n715 \"S\"\r\n");
    EXPECT_EQ(RewriteSectorTexts("", TextDescriptions{}), "");
}

TEST(TextDescriptions, LineBreaksInACellTextCannotAddLines) {
    TextDescriptions texts;
    texts.SetCellDescription(0, "one\n715 \"not a word\"");
    const std::string rewritten = RewriteSectorTexts("715 \"S\"\r\n", texts);
    EXPECT_EQ(rewritten, "1030101  \"one 715 \"not a word\"\"\r\n715 \"S\"\r\n");
    EXPECT_EQ(Read(rewritten).Text(DefaultSectorWordSlot), "S");
}

TEST(TextDescriptions, SaveWritesBackAndReadsTheSameCellTexts) {
    TempDir dir;
    const std::string path = (dir.path / "44001.txt").string();
    ASSERT_TRUE(WriteFileAtomically(path, std::string("715 \"S\"\r\n1020101 \"A\"\r\n")));
    ReadDiagnostics diagnostics;
    TextDescriptions texts;
    ASSERT_TRUE(LoadTextDescriptions(path, texts, diagnostics));
    texts.SetCellName(1, "B");
    std::string error;
    ASSERT_TRUE(SaveSectorTexts(path, texts, &error)) << error;
    TextDescriptions back;
    ASSERT_TRUE(LoadTextDescriptions(path, back, diagnostics));
    EXPECT_EQ(back, texts);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator{}), 1);
}

TEST(TextDescriptions, MissingFiles) {
    TempDir dir;
    const std::string path = (dir.path / "44001.txt").string();
    ReadDiagnostics diagnostics;
    TextDescriptions texts;
    std::string error;
    EXPECT_FALSE(LoadTextDescriptions(path, texts, diagnostics, &error));
    EXPECT_NE(error.find("44001.txt"), std::string::npos);
    EXPECT_TRUE(SaveSectorTexts(path, texts, &error));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(SaveSectorTexts((dir.path / "none" / "44001.txt").string(), texts, &error) &&
                 fs::exists(dir.path / "none"));
}

TEST(TextDescriptions, CellTextsHoldNoControlCharacter) {
    struct Case {
        std::string typed;
        std::string line;
    };
    const Case cases[] = {
        {"Sector \xC0\xE1", "Sector \xC0\xE1"}, // letters of the code page stay as they are
        {"a\tb", "a b"},
        {"\tindented", " indented"},
        {"one\r\ntwo", "one two"},
        {"one\ntwo\rthree", "one two three"},
        {"bell\a and\x1B escape\x7F", "bell and escape"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellTextLine(c.typed), c.line) << c.typed;
        EXPECT_TRUE(IsCellTextLine(c.line)) << c.typed;
        EXPECT_EQ(IsCellTextLine(c.typed), c.typed == c.line) << c.typed;
    }
}

// The same file with each kind of line end reads the same texts and reports the same lines.
TEST(TextDescriptions, CrLfLfAndCrAloneEachEndALine) {
    const std::vector<std::string> lines = {"715 \"Sector\"", "bad", "", "1020101 \"Name\"", "839 \"Gate\""};
    ReadDiagnostics expectedDiagnostics;
    const TextDescriptions expected =
        Read("715 \"Sector\"\r\nbad\r\n\r\n1020101 \"Name\"\r\n839 \"Gate\"\r\n", &expectedDiagnostics);
    ASSERT_EQ(expected.Text(DefaultSectorWordSlot), "Sector");
    ASSERT_EQ(expected.CellName(0), "Name");
    ASSERT_EQ(expected.Text(GateWordSlot), "Gate");
    ASSERT_EQ(expectedDiagnostics.size(), 1u);
    ASSERT_EQ(expectedDiagnostics[0].Line, 2);
    for (const std::vector<std::string> ends : {std::vector<std::string>{"\n", "\n", "\n", "\n", ""},
                                                {"\r", "\r", "\r", "\r", "\r"},
                                                {"\r", "\n", "\r\n", "\r", "\n"}}) {
        std::string file;
        for (std::size_t k = 0; k < lines.size(); ++k)
            file += lines[k] + ends[k];
        SCOPED_TRACE(::testing::PrintToString(file));
        ReadDiagnostics diagnostics;
        EXPECT_EQ(Read(file, &diagnostics), expected);
        EXPECT_EQ(diagnostics, expectedDiagnostics);
    }
}

// A rewrite keeps every line it does not replace as it was, line end included, and ends the lines it
// writes as the file's first line ends.
TEST(TextDescriptions, RewriteKeepsTheFilesOwnLineEnds) {
    TextDescriptions texts;
    texts.SetCellName(0, "New");
    struct Case {
        const char* What;
        std::string File;
        std::string Rewritten;
    };
    const Case cases[] = {
        {"CR alone", "715 \"S\"\r1020101 \"Old\"\r839 \"G\"\r", "715 \"S\"\r1020101  \"New\"\r839 \"G\"\r"},
        {"LF", "/ x\n1020101 \"Old\"\n839 \"G\"", "/ x\n1020101  \"New\"\n839 \"G\""},
        {"mixed: the first line end is taken, the others kept", "715 \"S\"\n839 \"G\"\r\n1020101 \"Old\"\r",
         "715 \"S\"\n839 \"G\"\r\n1020101  \"New\"\n"},
        {"no line end yet", "715 \"S\"", "1020101  \"New\"\r\n715 \"S\""},
        {"empty", "", "1020101  \"New\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(RewriteSectorTexts(c.File, texts), c.Rewritten);
        EXPECT_EQ(Read(c.Rewritten).CellName(0), "New");
    }
}

TEST(TextDescriptions, AFileOfManyBadLinesListsTheFirstTwentyAndCountsTheRest) {
    std::string file = "715 \"S\"\n";
    for (int k = 0; k < 200000; ++k)
        file += "x\n";
    ReadDiagnostics diagnostics;
    EXPECT_EQ(Read(file, &diagnostics).Text(DefaultSectorWordSlot), "S");
    ASSERT_EQ(diagnostics.size(), 21u);
    EXPECT_EQ(diagnostics[0].Line, 2);
    EXPECT_EQ(diagnostics[19].Line, 21);
    EXPECT_EQ(diagnostics[20], (ReadDiagnostic{"44001.txt", 0, ReadFinding::MoreLines, {200000 - 20}}));
    // Twenty bad lines are all listed, with no count after them.
    diagnostics.clear();
    std::string twenty;
    for (int k = 0; k < 20; ++k)
        twenty += "x\r";
    Read(twenty, &diagnostics);
    ASSERT_EQ(diagnostics.size(), 20u);
    EXPECT_EQ(diagnostics.back().Line, 20);
}

// A cell text given twice: the first line stands, the second is reported and kept where it is; no line
// of the file is ever lost to the rewrite.
TEST(TextDescriptions, ASecondLineOfACellTextIsReportedAndKept) {
    const std::string file = "1020306  \"First\"\r\n715 \"S\"\r\n1020306  \"Second\"\r\n";
    ReadDiagnostics diagnostics;
    TextDescriptions texts = ReadTextDescriptions(file, "44001.txt", diagnostics);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].Line, 3);
    EXPECT_EQ(diagnostics[0].Finding, ReadFinding::DuplicateCellText);
    EXPECT_EQ(diagnostics[0].Values, (std::vector<int>{1020306, 1}));
    const int cell = CellIndex(5, 2);
    EXPECT_EQ(texts.CellName(cell), "First");
    EXPECT_EQ(RewriteSectorTexts(file, texts), file);

    const struct {
        std::string Name, File;
    } cases[] = {
        {"New", "1020306  \"New\"\r\n715 \"S\"\r\n1020306  \"Second\"\r\n"},
        // An empty text keeps its line, so that the second one is not read in its place.
        {"", "1020306  \"\"\r\n715 \"S\"\r\n1020306  \"Second\"\r\n"},
    };
    for (const auto& c : cases) {
        texts.SetCellName(cell, c.Name);
        const std::string rewritten = RewriteSectorTexts(file, texts);
        EXPECT_EQ(rewritten, c.File) << c.Name;
        EXPECT_EQ(Read(rewritten).CellName(cell), c.Name);
        EXPECT_EQ(RewriteSectorTexts(rewritten, Read(rewritten)), rewritten) << c.Name;
    }

    // A file given twice over keeps all its lines.
    std::string doubled;
    for (int k = 0; k < 2; ++k)
        doubled += "1010101  \"Gate\"\r\n1020101  \"Name\"\r\n1030101  \"Text\"\r\n715 \"S\"\r\n";
    EXPECT_EQ(RewriteSectorTexts(doubled, Read(doubled)), doubled);
}

// Saving an unchanged galaxy leaves a file that the editor wrote as it was, whatever bytes its texts
// hold; a damaged file is gathered once, and a second rewrite changes nothing.
TEST(TextDescriptions, RewritingAnUnchangedFileIsAFixedPoint) {
    const std::string written[] = {
        std::string("1020101  \"nul\0inside\"\r\n715  \"S\"\r\n", 32),
        "1020101  \"tab\there\"\r\n1030101  \"bell\a \x1f \x7f \x98\"\r\n",
        "1010101  \"\"quoted\" \"twice\"\"\n",
    };
    for (const std::string& file : written)
        EXPECT_EQ(RewriteSectorTexts(file, Read(file)), file) << file;
    const std::string damaged[] = {
        "1020101 no quotes\r\n715 \"S\"",
        "1020101  \"open\r1030101\"\"\n\n1010101",
        "715 \"S\"\r\n1020101 \"a\"\n1020101  \"b\"\r\n1020102",
    };
    for (const std::string& file : damaged) {
        const std::string once = RewriteSectorTexts(file, Read(file));
        EXPECT_TRUE(Read(once) == Read(file)) << file;
        EXPECT_EQ(RewriteSectorTexts(once, Read(once)), once) << file;
    }
}

// Found by the fuzzer: in a file whose lines end with CR alone, an empty LF line after the block must
// not merge with the block's last line end.
TEST(TextDescriptions, ABlockEndingInCrKeepsAnEmptyLineAfterIt) {
    const std::string file = "715 \"S\"\r1020305  \"Name\"\r\n\nlast\r\n";
    const std::string once = RewriteSectorTexts(file, Read(file));
    EXPECT_EQ(once, "715 \"S\"\r1020305  \"Name\"\r\n\nlast\r\n");
    EXPECT_EQ(RewriteSectorTexts(once, Read(once)), once);
}
