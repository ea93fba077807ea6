#include "core/StationCatalogue.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

StationCatalogue Read(std::string_view bytes, ReadDiagnostics* diagnostics = nullptr) {
    ReadDiagnostics own;
    return ReadStationCatalogue(bytes, "Stations.dat", diagnostics ? *diagnostics : own);
}

} // namespace

TEST(StationCatalogue, EntryLineFillsTheFieldsInOrder) {
    ReadDiagnostics diagnostics;
    const StationCatalogue catalogue = Read("[teladi]\r\n318|3|5|1|0|2|0|210,215|211|220\r\n", &diagnostics);
    // Ware 11 has no class in the ware catalogue: it stays in the list and is reported.
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0].Line, 2);
    ASSERT_EQ(catalogue.EntryCount(5), 1u);
    const StationCatalogueEntry& entry = catalogue.Entry(5, 1);
    EXPECT_EQ(entry.StationType, 318);
    EXPECT_EQ(entry.StationClass, 3);
    EXPECT_EQ(entry.CallKind, 5);
    EXPECT_EQ(entry.ShipsTS, 1);
    EXPECT_EQ(entry.ShipsM3, 0);
    EXPECT_EQ(entry.ShipsM4, 2);
    EXPECT_EQ(entry.ShipsM5, 0);
    EXPECT_EQ(entry.Products, (std::vector<int>{10, 15}));
    EXPECT_EQ(entry.Resources1, (std::vector<int>{11}));
    EXPECT_EQ(entry.Resources2, (std::vector<int>{20}));
}

TEST(StationCatalogue, BlanksSectionsAndSmallValues) {
    const StationCatalogue catalogue = Read("/ comment\n"
                                            "201|1|5\n"
                                            "[ARGON]\n"
                                            "3 18 | 8 | 6 | 2,3 | | | | 199,261 , 5 | 0|\n"
                                            "\n"
                                            "[unknown]\n"
                                            "202|2|5\n"
                                            "[goner]\n"
                                            "210|10|5|1|1|1|1|||||junk after field nine\n");
    ASSERT_EQ(catalogue.EntryCount(0), 2u);
    EXPECT_EQ(catalogue.Entry(0, 1).StationType, 201);
    EXPECT_EQ(catalogue.Entry(0, 2).StationType, 202);
    ASSERT_EQ(catalogue.EntryCount(1), 1u);
    const StationCatalogueEntry& argon = catalogue.Entry(1, 1);
    EXPECT_EQ(argon.StationType, 318);
    EXPECT_EQ(argon.CallKind, 6);
    EXPECT_EQ(argon.ShipsTS, 3); // the last value of a field wins
    EXPECT_EQ(argon.Products, (std::vector<int>{61}));
    EXPECT_TRUE(argon.Resources1.empty());
    ASSERT_EQ(catalogue.EntryCount(8), 1u);
    EXPECT_EQ(catalogue.Entry(8, 1).ShipsM5, 1);
    EXPECT_EQ(catalogue.EntryCount(9), 0u);
    EXPECT_EQ(catalogue.EntryCount(-1), 0u);
    EXPECT_NE(catalogue.Find(1, 318), nullptr);
    EXPECT_EQ(catalogue.Find(2, 318), nullptr);
    EXPECT_EQ(catalogue.FindAnyRace(210), &catalogue.Entry(8, 1));
    EXPECT_EQ(catalogue.FindAnyRace(201), &catalogue.Entry(0, 1));
}

TEST(StationCatalogue, SectionNames) {
    const std::pair<const char*, int> cases[] = {
        {"[argon]", 1}, {"[boron]", 2},   {"[split]", 3}, {"[Paranid]", 4}, {"[teladi]", 5},
        {"[xenon]", 6}, {"[PIRATES]", 7}, {"[goner]", 8}, {"[argon", 0},    {"[]", 0},
    };
    for (auto [header, race] : cases)
        EXPECT_EQ(CatalogueSectionRace(header), race) << header;
}

TEST(StationCatalogue, BadLinesAreReportedAndSkipped) {
    ReadDiagnostics diagnostics;
    const StationCatalogue catalogue = Read("[argon]\n"
                                            "201|1|5\n"
                                            "202|x|5\n"
                                            "203|-3|6\n"
                                            "204|1|4\n"
                                            "205,206|1|6\n"
                                            "207|99999999999|5\n"
                                            "208|1|6|||||211,212\n",
                                            &diagnostics);
    ASSERT_EQ(catalogue.EntryCount(1), 3u);
    EXPECT_EQ(catalogue.Entry(1, 1).StationType, 201);
    EXPECT_EQ(catalogue.Entry(1, 2).StationType, 206); // 205 never got a CallKind
    EXPECT_EQ(catalogue.Entry(1, 3).StationType, 208);
    // Wares 11 and 12 have no class: kept as read, reported once.
    EXPECT_EQ(catalogue.Entry(1, 3).Products, (std::vector<int>{11, 12}));
    std::vector<int> lines;
    for (const ReadDiagnostic& d : diagnostics) {
        EXPECT_EQ(d.File, "Stations.dat");
        lines.push_back(d.Line);
    }
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(diagnostics[0].Finding, ReadFinding::CatalogueNotANumber);
    EXPECT_EQ(diagnostics[2], (ReadDiagnostic{"Stations.dat", 5, ReadFinding::StationCallKind, {204, 4}}));
    EXPECT_EQ(diagnostics[5], (ReadDiagnostic{"Stations.dat", 8, ReadFinding::WaresWithoutClass, {11, 12}}));
}

TEST(StationCatalogue, CapacitiesAreCutOffAndReportedOnce) {
    std::string file = "[boron]\n";
    for (int k = 0; k < 205; ++k)
        file += "201|1|5\n";
    file += "[split]\n202|1|5|||||";
    for (int k = 0; k < 120; ++k)
        file += "261,";
    file += "261\n";
    ReadDiagnostics diagnostics;
    const StationCatalogue catalogue = Read(file, &diagnostics);
    EXPECT_EQ(catalogue.EntryCount(2), MaxCatalogueEntries);
    ASSERT_EQ(catalogue.EntryCount(3), 1u);
    EXPECT_EQ(catalogue.Entry(3, 1).Products.size(), MaxDefaultWares);
    ASSERT_EQ(diagnostics.size(), 2u);
    EXPECT_EQ(
        diagnostics[0],
        (ReadDiagnostic{"Stations.dat", 202, ReadFinding::TooManyStations, {int(MaxCatalogueEntries)}}));
    EXPECT_EQ(diagnostics[1],
              (ReadDiagnostic{"Stations.dat", 208, ReadFinding::TooManyWares, {int(MaxDefaultWares)}}));
}

TEST(StationCatalogue, ApplyingAnEntry) {
    const StationCatalogue catalogue = Read("[xenon]\n368|8|6|1|2|3|4|261\n");
    StationRecord station;
    station.Race = 6;
    station.X = 500;
    ApplyCatalogueEntry(station, catalogue.Entry(6, 1));
    EXPECT_EQ(station.StationType, 368);
    EXPECT_EQ(station.StationClass, 8);
    EXPECT_EQ(station.CallKind, 6);
    EXPECT_EQ(station.Race, 6);
    EXPECT_EQ(station.X, 500);
}

TEST(StationCatalogue, MissingFileLeavesAnEmptyCatalogue) {
    StationCatalogue catalogue = Read("[argon]\n201|1|5\n");
    ReadDiagnostics diagnostics;
    std::string error;
    EXPECT_FALSE(LoadStationCatalogue("/nonexistent-folder/Stations.dat", catalogue, diagnostics, &error));
    EXPECT_EQ(catalogue, StationCatalogue{});
    EXPECT_NE(error.find("Stations.dat"), std::string::npos);
}

TEST(StationCatalogue, LineEndsAndTheLimitOfListedLines) {
    // CR alone ends a line as CR LF and LF do; a line with several findings counts once.
    std::string file = "[argon]\r201|1|5\r202|1|5\n203|1|6\r\n";
    for (int k = 0; k < 30; ++k)
        file += "204|1|4|||||211\r"; // wrong CallKind and a ware without a class: two findings
    ReadDiagnostics diagnostics;
    const StationCatalogue catalogue = Read(file, &diagnostics);
    ASSERT_EQ(catalogue.EntryCount(1), 3u);
    EXPECT_EQ(catalogue.Entry(1, 3).StationType, 203);
    ASSERT_EQ(diagnostics.size(), 22u);
    EXPECT_EQ(diagnostics[0].Line, 5);
    EXPECT_EQ(diagnostics[1].Line, 5);
    EXPECT_EQ(diagnostics[20].Line, 24);
    EXPECT_EQ(diagnostics[21], (ReadDiagnostic{"Stations.dat", 0, ReadFinding::MoreLines, {10}}));
}
