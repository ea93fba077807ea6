#include "core/Validation.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"
#include "core/StationCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace orrelis;

namespace {

// Two sectors joined by a gate, the left one the start sector, with a station, a ship and a ware that
// are all in order.
std::unique_ptr<Universe> SoundGalaxy() {
    auto u = std::make_unique<Universe>();
    for (int x : {4, 5}) {
        SectorRecord* s = u->Sectors.Append(NewSectorRecord());
        s->X = static_cast<std::uint8_t>(x), s->Y = 3;
    }
    u->Sectors.at(1).GateRight = true;
    u->Sectors.at(2).GateLeft = true;
    u->Settings.StartSectorX = 4, u->Settings.StartSectorY = 3;
    SectorRecord& s = u->Sectors.at(1);
    StationRecord* st = s.Stations.Append({});
    st->StationType = 201, st->CallKind = 5, st->StationClass = 1, st->Race = 1;
    ShipRecord* ship = s.Ships.Append({});
    ship->Owner = 1, ship->ShipType = ShipM3, ship->Race = 9, ship->ShownRace = 9;
    WareRecord* w = s.Wares.Append({});
    w->Owner = 1, w->WareClass = 16, w->WareIndex = 21, w->Relation = ProductsList; // ware number 0
    return u;
}

StationCatalogue Catalogue() {
    StationCatalogue c;
    StationCatalogueEntry e;
    e.StationType = 201, e.StationClass = 1, e.CallKind = 5;
    c.Races[1].push_back(e);
    c.Races[2].push_back(e);
    return c;
}

struct Case {
    const char* Name;
    void (*Break)(Universe&);
    bool HasCell;
    int X;
    FindingKind Kind;
    FindingSeverity Severity;
    std::int64_t Value = 0;
};

class ValidateUniverseCase : public ::testing::TestWithParam<Case> {};

} // namespace

TEST(ValidateUniverse, SoundGalaxyHasNoFindings) {
    const StationCatalogue catalogue = Catalogue();
    const auto findings = ValidateUniverse(*SoundGalaxy(), &catalogue);
    for (const auto& f : findings)
        ADD_FAILURE() << static_cast<int>(f.Kind);
}

TEST_P(ValidateUniverseCase, ReportsTheFault) {
    auto u = SoundGalaxy();
    GetParam().Break(*u);
    const StationCatalogue catalogue = Catalogue();
    const auto findings = ValidateUniverse(*u, &catalogue);
    ASSERT_EQ(findings.size(), 1u);
    const ValidationFinding& f = findings[0];
    EXPECT_EQ(f.Kind, GetParam().Kind);
    EXPECT_EQ(f.Value, GetParam().Value);
    EXPECT_EQ(f.HasCell, GetParam().HasCell);
    if (f.HasCell) {
        EXPECT_EQ(f.X, GetParam().X);
        EXPECT_EQ(f.Y, 3);
    }
    EXPECT_EQ(f.Severity, GetParam().Severity);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, ValidateUniverseCase,
    ::testing::Values(
        Case{"OneSidedGate", [](Universe& u) { u.Sectors.at(2).GateLeft = false; }, true, 4,
             FindingKind::GateOneWay, FindingSeverity::Warning},
        Case{"GateToAnEmptyCell", [](Universe& u) { u.Sectors.at(2).GateDown = true; }, true, 5,
             FindingKind::GateToEmptyCell, FindingSeverity::Warning, 5},
        Case{"GateOffTheGrid",
             [](Universe& u) {
                 u.Sectors.at(2).X = 19;
                 u.Sectors.at(1).GateRight = false;
                 u.Sectors.at(2).GateLeft = false;
                 u.Sectors.at(2).GateRight = true;
             },
             true, 19, FindingKind::GateOffGrid, FindingSeverity::Warning},
        Case{"TwoSectorsInACell",
             [](Universe& u) {
                 u.Sectors.at(2).X = 4;
                 u.Sectors.at(1).GateRight = false;
                 u.Sectors.at(2).GateLeft = false;
             },
             true, 4, FindingKind::SharedCell, FindingSeverity::Warning, 1},
        Case{"UnsavableWare", [](Universe& u) { u.Sectors.at(1).Wares.at(1).Owner = 2; }, true, 4,
             FindingKind::Refusal, FindingSeverity::Refused},
        Case{"StationTypeNotInTheCatalogue",
             [](Universe& u) { u.Sectors.at(1).Stations.at(1).StationType = 299; }, true, 4,
             FindingKind::StationTypeUnknown, FindingSeverity::Warning, 299},
        Case{"StationRaceWithoutSection", [](Universe& u) { u.Sectors.at(1).Stations.at(1).Race = 5; }, true,
             4, FindingKind::StationRaceNoSection, FindingSeverity::Warning, 5},
        Case{"ShipClassTheRaceDoesNotFly", [](Universe& u) { u.Sectors.at(1).Ships.at(1).ShipType = ShipTL; },
             true, 4, FindingKind::RaceShipClass, FindingSeverity::Warning, 9},
        Case{"TransportOnAPirateHull",
             [](Universe& u) {
                 ShipRecord& s = u.Sectors.at(1).Ships.at(1);
                 s.ShipType = ShipPirateTS, s.Race = 7;
             },
             true, 4, FindingKind::PirateTransportHull, FindingSeverity::Warning, 7},
        Case{"UnknownWare", [](Universe& u) { u.Sectors.at(1).Wares.at(1).WareIndex = 41 + 1; }, true, 4,
             FindingKind::UnknownWare, FindingSeverity::Warning, 16},
        Case{"CoordinateOutOfRange", [](Universe& u) { u.Sectors.at(1).Ships.at(1).Z = -2147000001; }, true,
             4, FindingKind::CoordinateOutside, FindingSeverity::Warning, -2147000001},
        Case{"StartSectorMissing", [](Universe& u) { u.Settings.StartSectorY = 4; }, false, 0,
             FindingKind::StartSectorMissing, FindingSeverity::Warning, 4},
        Case{"SettingTooLargeForTheFile", [](Universe& u) { u.Settings.ShieldCount = 32; }, false, 0,
             FindingKind::Refusal, FindingSeverity::Refused},
        Case{"NegativeGateDistance", [](Universe& u) { u.Settings.GateDistance = -1; }, false, 0,
             FindingKind::GateDistanceOutside, FindingSeverity::Warning, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ValidateUniverse, NoStartSectorIsFineAndAnOverflowIsReported) {
    auto u = SoundGalaxy();
    u->Settings.StartSectorY = NoStartSectorRow;
    EXPECT_TRUE(ValidateUniverse(*u).empty());
    // Without a catalogue the station checks are skipped.
    u->Sectors.at(1).Stations.at(1).StationType = 299;
    EXPECT_TRUE(ValidateUniverse(*u).empty());
    // 70 sectors of 200 asteroids at 32-bit coordinates: about 460 KB of code.
    SectorRecord s = NewSectorRecord();
    for (std::size_t k = 0; k < MaxAsteroids; ++k) {
        AsteroidRecord* a = s.Asteroids.Append({});
        a->X = a->Y = a->Z = 100000;
    }
    for (int n = 0; n < 70; ++n) {
        s.X = static_cast<std::uint8_t>(n % 20), s.Y = static_cast<std::uint8_t>(4 + n / 20);
        u->Sectors.Append(s);
    }
    const auto findings = ValidateUniverse(*u);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings.back().Kind, FindingKind::GalaxyOverflows);
    EXPECT_FALSE(findings.back().HasCell);
}

// The check marks as refused exactly what the saver refuses, and the saver refuses exactly that.
struct AgreementCase {
    const char* Name;
    void (*Change)(Universe&);
    bool Refused;
};

class CheckAndSaverAgree : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(CheckAndSaverAgree, OnWhatIsRefused) {
    auto u = SoundGalaxy();
    GetParam().Change(*u);
    const StationCatalogue catalogue = Catalogue();
    const std::vector<SaveFinding> refusals = FindSaveRefusals(*u);
    std::vector<SaveFinding> marked;
    for (const ValidationFinding& f : ValidateUniverse(*u, &catalogue))
        if (f.Severity == FindingSeverity::Refused)
            marked.push_back(f.Refusal);
    EXPECT_EQ(marked, refusals);
    EXPECT_EQ(!refusals.empty(), GetParam().Refused);

    const std::string path =
        (std::filesystem::temp_directory_path() / ("orrelis-agree-" + std::string(GetParam().Name) + ".obj"))
            .string();
    std::filesystem::remove(path);
    Bytes image = NewDataFileImage();
    const Bytes before = image;
    const SaveResult r = SaveGameData(path, image, *u);
    EXPECT_EQ(r.Status, GetParam().Refused ? SaveRefusedObjects : SaveDone);
    EXPECT_EQ(r.Refusals, refusals);
    EXPECT_EQ(std::filesystem::exists(path), !GetParam().Refused);
    if (GetParam().Refused)
        EXPECT_EQ(image, before);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckAndSaverAgree,
    ::testing::Values(
        AgreementCase{"Sound", [](Universe&) {}, false},
        AgreementCase{"StartSectorX38", [](Universe& u) { u.Settings.StartSectorX = 38; }, true},
        AgreementCase{"StartSectorYAbove31", [](Universe& u) { u.Settings.StartSectorY = 32; }, true},
        AgreementCase{"StartShipRace40", [](Universe& u) { u.Settings.StartShipRace = 40; }, true},
        AgreementCase{"StartShipType255", [](Universe& u) { u.Settings.StartShipType = 255; }, true},
        AgreementCase{"ShieldType32", [](Universe& u) { u.Settings.ShieldType = 32; }, true},
        AgreementCase{"ShieldCount40", [](Universe& u) { u.Settings.ShieldCount = 40; }, true},
        AgreementCase{"WeaponType99", [](Universe& u) { u.Settings.WeaponType = 99; }, true},
        AgreementCase{
            "SettingsAt31",
            [](Universe& u) { u.Settings.ShieldCount = u.Settings.ShieldType = u.Settings.WeaponType = 31; },
            false},
        AgreementCase{"NegativeGateDistanceOnlyWarns", [](Universe& u) { u.Settings.GateDistance = -1; },
                      false},
        AgreementCase{"TwoSectorsInACellWithOneTrack",
                      [](Universe& u) {
                          u.Sectors.at(2).X = 4;
                          u.Sectors.at(2).MusicTrack = u.Sectors.at(1).MusicTrack;
                      },
                      false},
        AgreementCase{"TwoSectorsInACellWithTwoTracks",
                      [](Universe& u) {
                          u.Sectors.at(2).X = 4;
                          u.Sectors.at(1).MusicTrack = 777, u.Sectors.at(2).MusicTrack = 26;
                      },
                      true},
        AgreementCase{"UnsavableWare", [](Universe& u) { u.Sectors.at(1).Wares.at(1).Owner = 2; }, true},
        AgreementCase{"CoordinateOutsideOnlyWarns",
                      [](Universe& u) { u.Sectors.at(1).Ships.at(1).Z = -2147000001; }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FindSaveRefusals, NamesTheSettingItsValueAndTheCellOfAMusicConflict) {
    auto u = SoundGalaxy();
    u->Settings.ShieldCount = 40;
    u->Sectors.at(2).X = 4;
    u->Sectors.at(1).MusicTrack = 777, u->Sectors.at(2).MusicTrack = 26;
    const auto findings = FindSaveRefusals(*u);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].Problem, SaveProblem::MusicTrackConflict);
    EXPECT_EQ(findings[0].SectorNumber, 2);
    EXPECT_EQ(findings[0].SectorX, 4);
    EXPECT_EQ(findings[0].SectorY, 3);
    EXPECT_EQ(findings[0].Value, 1);   // the sector that holds the cell first
    EXPECT_EQ(findings[0].Other, 777); // and its track
    EXPECT_EQ(findings[1].Problem, SaveProblem::SettingOutOfRange);
    EXPECT_EQ(findings[1].Setting, SmallSetting::ShieldCount);
    EXPECT_EQ(findings[1].Value, 40);
}

TEST(ValidateUniverse, TheDemoGalaxyIsSoundWithTheProjectsCatalogue) {
    StationCatalogue catalogue;
    ReadDiagnostics diagnostics;
    ASSERT_TRUE(
        LoadStationCatalogue(std::string(ORRELIS_SOURCE_DIR) + "/data/Stations.dat", catalogue, diagnostics));
    auto demo = std::make_unique<Universe>();
    MakeDemoUniverse(*demo);
    for (const ValidationFinding& f : ValidateUniverse(*demo, &catalogue))
        ADD_FAILURE() << static_cast<int>(f.Kind) << " at " << int{f.X} << "," << int{f.Y};
}
