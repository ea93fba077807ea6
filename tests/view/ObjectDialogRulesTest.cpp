#include "view/ObjectDialogRules.h"

#include "core/StationCatalogue.h"
#include "core/TextDescriptions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orrelis {
namespace {

TEST(SnapCoordinate, TruncatesTowardZeroAndClamps) {
    struct Case {
        std::int64_t typed;
        std::int32_t stored;
    };
    const Case cases[] = {
        {123456, 123400},
        {1234, 1200},
        {-1299, -1200},
        {-50, 0},
        {-150, -100},
        {0, 0},
        {99, 0},
        {2147000000, 2147000000},
        {2147000099, 2147000000},
        {9999999999, 2147000000},
        {-2147483648LL, -2147000000},
        {-99999999999LL, -2147000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapCoordinate(c.typed), c.stored) << c.typed;
}

TEST(ShipRaceList, LeavesRaceEightOut) {
    EXPECT_EQ(ShipRaceOfItem(0), 1);
    EXPECT_EQ(ShipRaceOfItem(6), 7);
    EXPECT_EQ(ShipRaceOfItem(7), 9);
    EXPECT_EQ(ShipRaceOfItem(-1), 0);
    EXPECT_EQ(ShipRaceOfItem(8), 0);
    EXPECT_EQ(ShipRaceItem(1), 0);
    EXPECT_EQ(ShipRaceItem(7), 6);
    EXPECT_EQ(ShipRaceItem(9), 7);
    EXPECT_EQ(ShipRaceItem(8), 7); // no ship flies race 8: it shows as race 9
    EXPECT_EQ(ShipRaceItem(0), -1);
    EXPECT_EQ(ShipRaceItem(10), -1);
}

TEST(ShipRaceChange, SelectsTheClassOrCorrectsIt) {
    struct Case {
        int oldRace, newRace, shipType;
        ShipTypeChoice expected;
    };
    const Case cases[] = {
        // Races 1..5 lack the M0: the list is TL, TS, M1, M2, M3, M4, M5.
        {1, 2, ShipTS, {1, ShipTS}},
        {1, 2, ShipM2, {3, ShipM2}},
        {1, 1, ShipM5, {6, ShipM5}},
        {1, 6, ShipM2, {4, ShipM2}},
        {6, 1, ShipM2, {3, ShipM2}},
        {6, 2, ShipM0, {2, ShipM1}}, // the xenon M0 becomes an M1
        {6, 6, ShipM0, {2, ShipM0}},
        // Race 7 flies M3, M4, M5; smaller classes become an M3.
        {1, 7, ShipM2, {0, ShipM3}},
        {1, 7, ShipM4, {1, ShipM4}},
        {6, 7, ShipTL, {0, ShipM3}},
        {7, 7, ShipM5, {2, ShipM5}},
        {7, 1, ShipM3, {4, ShipM3}},
        {9, 6, ShipM3, {5, ShipM3}},
        // Race 9 flies only the M3.
        {1, 9, ShipTL, {0, ShipM3}},
        {6, 9, ShipM5, {0, ShipM3}},
        {7, 9, ShipM3, {0, ShipM3}},
        {7, 9, ShipM4, {0, ShipM3}},
        {7, 9, ShipM5, {0, ShipM3}},
        {9, 7, ShipM3, {0, ShipM3}},
        // A race the list does not offer (8 read from a file, or none) selects nothing and keeps the class.
        {8, 9, ShipM3, {-1, ShipM3}},
        {0, 1, ShipTS, {-1, ShipTS}},
        // A class that the new list has no place for selects nothing.
        {1, 1, ShipPirateTS, {-1, ShipPirateTS}},
        {7, 1, ShipTL, {-1, ShipTL}},
    };
    for (const Case& c : cases) {
        const ShipTypeChoice choice = ChooseShipTypeAfterRaceChange(static_cast<std::uint8_t>(c.oldRace),
                                                                    static_cast<std::uint8_t>(c.newRace),
                                                                    static_cast<std::uint8_t>(c.shipType));
        EXPECT_EQ(choice.Item, c.expected.Item)
            << c.oldRace << " -> " << c.newRace << " class " << c.shipType;
        EXPECT_EQ(choice.ShipType, c.expected.ShipType)
            << c.oldRace << " -> " << c.newRace << " class " << c.shipType;
    }
}

StationCatalogue CatalogueWithTypes(int race, std::vector<std::uint16_t> types) {
    StationCatalogue catalogue;
    for (std::uint16_t type : types) {
        StationCatalogueEntry entry;
        entry.StationType = type;
        entry.CallKind = 5;
        catalogue.Races[static_cast<std::size_t>(race)].push_back(entry);
    }
    return catalogue;
}

TEST(StationTypeList, SelectsTheLaterMatchOrTheFirstEntryOfANewStation) {
    const StationCatalogue catalogue = CatalogueWithTypes(1, {201, 202, 203, 204, 205, 206, 203});
    EXPECT_EQ(StationTypeItemCount(catalogue, 1), 7u);
    EXPECT_EQ(StationTypeItemToSelect(catalogue, 1, 203, false), 6);
    EXPECT_EQ(StationTypeItemToSelect(catalogue, 1, 202, true), 1);
    EXPECT_EQ(StationTypeItemToSelect(catalogue, 1, 399, true), 0);
    EXPECT_EQ(StationTypeItemToSelect(catalogue, 1, 399, false), -1);
    EXPECT_EQ(StationTypeItemToSelect(catalogue, 2, 201, true), -1);
}

TEST(StationTypeList, OffersNothingOutsideTheSections) {
    // Entries before the first section header land in race 0, which no dialog offers.
    const StationCatalogue catalogue = CatalogueWithTypes(0, {201});
    for (int race : {0, 9, 12, -1}) {
        EXPECT_EQ(StationTypeItemCount(catalogue, race), 0u) << race;
        EXPECT_EQ(StationTypeItemToSelect(catalogue, race, 201, true), -1) << race;
    }
}

ShipRecord MakeShip(std::uint8_t race, std::uint8_t type, std::uint8_t ownerKind = FreeShip,
                    std::uint8_t relation = InSpaceList) {
    ShipRecord ship;
    ship.Race = race;
    ship.ShipType = type;
    ship.OwnerKind = ownerKind;
    ship.Relation = relation;
    return ship;
}

TEST(OwnerCandidates, FreeCapitalShipsOfTheRaceOnly) {
    SectorRecord sector = NewSectorRecord();
    sector.Ships.Append(MakeShip(1, ShipTS));                               // 1: edited
    sector.Ships.Append(MakeShip(1, ShipTL));                               // 2
    sector.Ships.Append(MakeShip(2, ShipM1));                               // 3: other race
    sector.Ships.Append(MakeShip(1, ShipM3));                               // 4: small
    sector.Ships.Append(MakeShip(1, ShipM2, DockedAtStation, OnBoardList)); // 5: docked
    sector.Ships.Append(MakeShip(1, ShipM0, CarriedByShip, OnBoardList));   // 6: carried
    sector.Ships.Append(MakeShip(1, ShipM1));                               // 7
    const std::vector<std::uint16_t> expected = {2, 7};
    EXPECT_EQ(OwnerCandidates(sector, sector.Ships.at(1)), expected);
    // A capital ship is never its own candidate.
    const std::vector<std::uint16_t> forTheTL = {7};
    EXPECT_EQ(OwnerCandidates(sector, sector.Ships.at(2)), forTheTL);

    ShipRecord escort = sector.Ships.at(1);
    EXPECT_EQ(OwnerItem(escort, expected), 0);
    escort.OwnerKind = CarriedByShip;
    escort.Owner = 7;
    EXPECT_EQ(OwnerItem(escort, expected), 2);
    escort.Owner = 3;
    EXPECT_EQ(OwnerItem(escort, expected), -1);
    escort.OwnerKind = DockedAtStation;
    escort.Owner = 2;
    EXPECT_EQ(OwnerItem(escort, expected), -1);

    TextDescriptions texts;
    texts.SetText(ShipTypeNameSlot + 10 * 1 + ShipM1, "Frigate");
    EXPECT_EQ(OwnerItemText(texts, sector.Ships.at(7)), "Frigate - (ID 7)");
}

TEST(WarePicker, ListsEveryWareOfTheCatalogueAscending) {
    const std::vector<std::uint8_t> wares = PickableWares();
    ASSERT_FALSE(wares.empty());
    EXPECT_TRUE(std::is_sorted(wares.begin(), wares.end()));
    EXPECT_EQ(wares.front(), 0); // ware 0 is a ware of class 16
    for (std::uint8_t ware : wares)
        EXPECT_NE(WareOfNumber(ware).WareClass, 0) << int{ware};
    for (int notAWare : {11, 12})
        EXPECT_EQ(std::count(wares.begin(), wares.end(), notAWare), 0) << notAWare;
    EXPECT_EQ(std::count(wares.begin(), wares.end(), 199), 1);
}

} // namespace
} // namespace orrelis
