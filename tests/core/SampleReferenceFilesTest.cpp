// The project's own "44001.txt" and "Stations.dat" in data/: they must read without a diagnostic and
// name everything that a window of the editor shows.

#include "core/FileIo.h"
#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

class SampleReferenceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            LoadTextDescriptions(std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt", texts, diagnostics));
        ASSERT_TRUE(LoadStationCatalogue(std::string(ORRELIS_SOURCE_DIR) + "/data/Stations.dat", catalogue,
                                         diagnostics));
    }
    TextDescriptions texts;
    StationCatalogue catalogue;
    ReadDiagnostics diagnostics;
};

} // namespace

TEST_F(SampleReferenceFiles, ReadWithoutDiagnostics) {
    for (const ReadDiagnostic& d : diagnostics)
        ADD_FAILURE() << d.File << ", line " << d.Line << ": finding " << static_cast<int>(d.Finding);
}

TEST_F(SampleReferenceFiles, TextsNameEverythingTheWindowsShow) {
    for (int slot : {DefaultSectorWordSlot, GateWordSlot, SectorEditorWordSlot, AsteroidWordSlot})
        EXPECT_FALSE(texts.Text(slot).empty()) << "slot " << slot;
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(texts.Text(DirectionWordSlot + k).empty()) << "direction " << k;
    for (int k = 0; k < 13; ++k)
        EXPECT_FALSE(texts.Text(EditorTextSlot + k).empty()) << "planet type " << k;
    for (int race = 1; race <= 9; ++race) {
        EXPECT_FALSE(texts.RaceName(race).empty()) << "race " << race;
        for (const std::string& name : texts.ShipTypeNames(race))
            EXPECT_FALSE(name.empty()) << "ship type of race " << race;
    }
    // A station of any race gets docked ships of the classes TS, M3, M4 and M5 (by default and through
    // the ship picker), named by its race even where the race's own list does not offer them; race 7's
    // TS is its transport.
    for (int race = 1; race <= 9; ++race)
        for (std::uint8_t shipClass : {race == 7 ? ShipPirateTS : ShipTS, ShipM3, ShipM4, ShipM5})
            EXPECT_FALSE(texts.ShipTypeName(race, shipClass).empty())
                << "docked ship of race " << race << ", class " << int(shipClass);
    // The race-7 transport shows its own name and the TS name of its hull race.
    for (int hull = 1; hull <= 6; ++hull)
        EXPECT_FALSE(texts.ShipTypeName(hull, ShipPirateTS).empty()) << "transport on the hull of " << hull;
    for (int n = 0; n < WareNumberCount; ++n)
        if (IsWare(n))
            EXPECT_FALSE(texts.WareName(n).empty()) << "ware " << n;
    for (int race = 1; race <= 8; ++race)
        for (const StationCatalogueEntry& entry : catalogue.Races[race])
            EXPECT_FALSE(texts.StationTypeName(entry.StationType).empty()) << "station " << entry.StationType;
    for (int cell = 0; cell < GridCells; ++cell) {
        EXPECT_FALSE(texts.CellName(cell).empty()) << "cell " << cell;
        EXPECT_FALSE(texts.CellGateText(cell).empty()) << "cell " << cell;
        EXPECT_FALSE(texts.CellDescription(cell).empty()) << "cell " << cell;
    }
    EXPECT_EQ(texts.RaceName(1), "\xC0\xF0\xE3\xEE\xED"); // "Аргон" in Windows-1251
}

TEST_F(SampleReferenceFiles, CatalogueHoldsTheStationTypesOfEveryRace) {
    EXPECT_EQ(catalogue.EntryCount(0), 0u);
    for (int race = 1; race <= 8; ++race) {
        const std::pair<int, int> expected[] = {{201, 1}, {202, 2}, {203, 3}, {204, 4}, {210, 10}};
        for (auto [type, stationClass] : expected) {
            const StationCatalogueEntry* entry = catalogue.Find(race, static_cast<std::uint16_t>(type));
            ASSERT_NE(entry, nullptr) << "race " << race << " type " << type;
            EXPECT_EQ(entry->StationClass, stationClass);
            EXPECT_EQ(entry->CallKind, type <= 202 || type == 210 ? 5 : 6);
        }
        const StationCatalogueEntry* deciding =
            catalogue.Find(race, static_cast<std::uint16_t>(308 + 10 * race));
        EXPECT_EQ(deciding != nullptr, race <= 6) << "race " << race;
        if (deciding) {
            EXPECT_EQ(deciding->StationClass, 8);
            EXPECT_EQ(deciding->CallKind, 6);
        }
        for (const StationCatalogueEntry& entry : catalogue.Races[race]) {
            EXPECT_FALSE(entry.Products.empty() && entry.Resources1.empty()) << entry.StationType;
            EXPECT_GT(entry.ShipsTS + entry.ShipsM3 + entry.ShipsM4 + entry.ShipsM5, 0) << entry.StationType;
        }
    }
}

TEST_F(SampleReferenceFiles, TextFileIsWindows1251WithCrLf) {
    Bytes bytes;
    ASSERT_TRUE(ReadWholeFile(std::string(ORRELIS_SOURCE_DIR) + "/data/44001.txt", bytes));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n')
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "byte " << i;
    // Writing the cell texts back leaves the project's file as it is.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(RewriteSectorTexts(text, texts), text);
}
