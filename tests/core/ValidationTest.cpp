#include "core/Validation.h"
#include "core/NewDataFile.h"
#include "core/StationCatalogue.h"

#include <gtest/gtest.h>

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
    const char* Text;
    FindingSeverity Severity;
};

class ValidateUniverseCase : public ::testing::TestWithParam<Case> {};

} // namespace

TEST(ValidateUniverse, SoundGalaxyHasNoFindings) {
    const StationCatalogue catalogue = Catalogue();
    const auto findings = ValidateUniverse(*SoundGalaxy(), &catalogue);
    for (const auto& f : findings)
        ADD_FAILURE() << f.Text;
}

TEST_P(ValidateUniverseCase, ReportsTheFault) {
    auto u = SoundGalaxy();
    GetParam().Break(*u);
    const StationCatalogue catalogue = Catalogue();
    const auto findings = ValidateUniverse(*u, &catalogue);
    ASSERT_EQ(findings.size(), 1u);
    const ValidationFinding& f = findings[0];
    EXPECT_NE(f.Text.find(GetParam().Text), std::string::npos) << f.Text;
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
             "ворота вправо открыты только с этой стороны", FindingSeverity::Warning},
        Case{"GateToAnEmptyCell", [](Universe& u) { u.Sectors.at(2).GateDown = true; }, true, 5,
             "ворота вниз ведут в пустую клетку (04-05)", FindingSeverity::Warning},
        Case{"GateOffTheGrid",
             [](Universe& u) {
                 u.Sectors.at(2).X = 19;
                 u.Sectors.at(1).GateRight = false;
                 u.Sectors.at(2).GateLeft = false;
                 u.Sectors.at(2).GateRight = true;
             },
             true, 19, "ворота вправо ведут за край карты", FindingSeverity::Warning},
        Case{"TwoSectorsInACell",
             [](Universe& u) {
                 u.Sectors.at(2).X = 4;
                 u.Sectors.at(1).GateRight = false;
                 u.Sectors.at(2).GateLeft = false;
             },
             true, 4, "в этой клетке уже есть сектор 1", FindingSeverity::Warning},
        Case{"UnsavableWare", [](Universe& u) { u.Sectors.at(1).Wares.at(1).Owner = 2; }, true, 4,
             "товар 1: станция-владелец 2 не существует — сохранение невозможно", FindingSeverity::Refused},
        Case{"StationTypeNotInTheCatalogue",
             [](Universe& u) { u.Sectors.at(1).Stations.at(1).StationType = 299; }, true, 4,
             "тип 299 не найден в каталоге станций расы 1", FindingSeverity::Warning},
        Case{"StationRaceWithoutSection", [](Universe& u) { u.Sectors.at(1).Stations.at(1).Race = 5; }, true,
             4, "у расы 5 нет раздела в каталоге станций", FindingSeverity::Warning},
        Case{"ShipClassTheRaceDoesNotFly", [](Universe& u) { u.Sectors.at(1).Ships.at(1).ShipType = ShipTL; },
             true, 4, "раса 9 не летает на кораблях класса 0", FindingSeverity::Warning},
        Case{"TransportOnAPirateHull",
             [](Universe& u) {
                 ShipRecord& s = u.Sectors.at(1).Ships.at(1);
                 s.ShipType = ShipPirateTS, s.Race = 7;
             },
             true, 4, "транспорт пиратов на корпусе неизвестной расы 7", FindingSeverity::Warning},
        Case{"UnknownWare", [](Universe& u) { u.Sectors.at(1).Wares.at(1).WareIndex = 41 + 1; }, true, 4,
             "не найдены в каталоге товаров", FindingSeverity::Warning},
        Case{"CoordinateOutOfRange", [](Universe& u) { u.Sectors.at(1).Ships.at(1).Z = -2147000001; }, true,
             4, "корабль 1: координата Z = -2147000001 вне пределов", FindingSeverity::Warning},
        Case{"StartSectorMissing", [](Universe& u) { u.Settings.StartSectorY = 4; }, false, 0,
             "стартовый сектор (04-04) не существует", FindingSeverity::Warning},
        Case{"SettingTooLargeForTheFile", [](Universe& u) { u.Settings.ShieldCount = 32; }, false, 0,
             "число щитов = 32 не помещается", FindingSeverity::Warning},
        Case{"NegativeGateDistance", [](Universe& u) { u.Settings.GateDistance = -1; }, false, 0,
             "расстояние до ворот -1", FindingSeverity::Warning}),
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
    EXPECT_NE(findings.back().Text.find("не помещается в свою область"), std::string::npos);
    EXPECT_FALSE(findings.back().HasCell);
}

TEST(FormatFinding, NamesTheSectorByItsCell) {
    auto u = SoundGalaxy();
    EXPECT_EQ(FormatFinding({true, 5, 3, "текст", FindingSeverity::Warning}, *u), "Сектор (03-05): текст");
    EXPECT_EQ(FormatFinding({false, 0, 0, "текст", FindingSeverity::Warning}, *u), "Галактика: текст");
}

TEST(ValidateUniverse, TheDemoGalaxyIsSoundWithTheProjectsCatalogue) {
    StationCatalogue catalogue;
    ReadDiagnostics diagnostics;
    ASSERT_TRUE(
        LoadStationCatalogue(std::string(ORRELIS_SOURCE_DIR) + "/data/Stations.dat", catalogue, diagnostics));
    auto demo = std::make_unique<Universe>();
    MakeDemoUniverse(*demo);
    for (const ValidationFinding& f : ValidateUniverse(*demo, &catalogue))
        ADD_FAILURE() << FormatFinding(f, *demo);
}
