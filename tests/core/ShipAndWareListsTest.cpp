#include "core/ShipAndWareLists.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

// Draws from a fixed list in turn and records the ranges it was asked for.
struct ScriptedRandom {
    std::vector<int> values;
    std::vector<std::pair<int, int>> ranges;
    std::size_t next = 0;
};

RandomSource Scripted(ScriptedRandom& script) {
    return [&script](int lo, int hi) {
        script.ranges.push_back({lo, hi});
        return script.values[script.next++ % script.values.size()];
    };
}

RandomSource Never() {
    return [](int, int) -> int {
        ADD_FAILURE() << "no random draw expected";
        return 1;
    };
}

SectorRecord SectorWithStations(int stations) {
    SectorRecord sector;
    sector.Number = 4;
    for (int k = 0; k < stations; ++k) {
        StationRecord station;
        station.Race = 1;
        sector.Stations.Append(station);
    }
    return sector;
}

ShipRecord Ship(std::uint8_t ownerKind, std::uint16_t owner, std::uint8_t relation,
                std::uint8_t type = ShipM3) {
    ShipRecord ship;
    ship.OwnerKind = ownerKind;
    ship.Owner = owner;
    ship.Relation = relation;
    ship.ShipType = type;
    ship.Race = 2;
    ship.ShownRace = 2;
    return ship;
}

std::vector<int> Wares(const SectorRecord& sector, const StationRecord& station, std::uint8_t relation) {
    std::vector<int> out;
    for (const StationWare& w : BuildStationWareView(sector, station))
        if (w.Relation == relation)
            out.push_back(w.WareNumber);
    return out;
}

void ExpectNumberedByPosition(const SectorRecord& sector) {
    for (std::size_t k = 1; k <= sector.Ships.Count; ++k)
        EXPECT_EQ(sector.Ships.at(k).Number, k);
    for (std::size_t k = 1; k <= sector.Wares.Count; ++k)
        EXPECT_EQ(sector.Wares.at(k).Number, k);
}

} // namespace

TEST(StationWares, AddListAndRemove) {
    SectorRecord sector = SectorWithStations(2);
    const StationRecord& first = sector.Stations.at(1);
    const StationRecord& second = sector.Stations.at(2);
    EXPECT_TRUE(AddStationWare(sector, first, 10, ProductsList));
    EXPECT_TRUE(AddStationWare(sector, second, 61, Resources1List));
    EXPECT_TRUE(AddStationWare(sector, first, 2, Resources2List));
    EXPECT_FALSE(AddStationWare(sector, first, 11, ProductsList)); // no class: never enters the sector
    EXPECT_FALSE(AddStationWare(sector, first, 250, ProductsList));
    EXPECT_EQ(sector.Wares.at(2).WareClass, 8);
    EXPECT_EQ(sector.Wares.at(2).WareIndex, 0);
    EXPECT_EQ(sector.Wares.at(2).Owner, 2);
    EXPECT_EQ(BuildStationWareView(sector, first),
              (StationWareView{{10, ProductsList}, {2, Resources2List}}));

    RemoveStationWares(sector, first);
    ASSERT_EQ(sector.Wares.Count, 1);
    EXPECT_EQ(sector.Wares.at(1).Owner, 2);
    ExpectNumberedByPosition(sector);

    // A pair that no ware number has is no ware, not ware 0 (index 21 of class 16).
    WareRecord odd;
    odd.Owner = 1;
    odd.WareClass = 12;
    sector.Wares.Append(odd);
    odd.WareClass = 16;
    odd.WareIndex = 21;
    sector.Wares.Append(odd);
    EXPECT_EQ(BuildStationWareView(sector, first), (StationWareView{{-1, Resources2List}, {0, Resources2List}}));
}

TEST(StationWares, DefaultWaresStopAtTheTableCapacity) {
    SectorRecord sector = SectorWithStations(2);
    for (int k = 0; k < 249; ++k)
        AddStationWare(sector, sector.Stations.at(2), 61, ProductsList);
    StationCatalogueEntry entry;
    entry.Products = {10, 15, 20};
    entry.Resources1 = {2, 3};
    ApplyDefaultWares(sector, sector.Stations.at(1), entry);
    EXPECT_EQ(sector.Wares.Count, 250);
    EXPECT_EQ(BuildStationWareView(sector, sector.Stations.at(1)), (StationWareView{{10, ProductsList}}));
}

TEST(StationWares, DefaultWaresReplaceAndKeepDuplicates) {
    SectorRecord sector = SectorWithStations(1);
    const StationRecord& station = sector.Stations.at(1);
    AddStationWare(sector, station, 4, ProductsList);
    StationCatalogueEntry entry;
    entry.Products = {10, 10};
    entry.Resources1 = {11, 2};
    entry.Resources2 = {3};
    ApplyDefaultWares(sector, station, entry);
    EXPECT_EQ(
        BuildStationWareView(sector, station),
        (StationWareView{{10, ProductsList}, {10, ProductsList}, {2, Resources1List}, {3, Resources2List}}));
}

TEST(StationWares, PickingReplacesOneListAndDropsPickedWaresFromTheOthers) {
    SectorRecord sector = SectorWithStations(2);
    const StationRecord& station = sector.Stations.at(1);
    AddStationWare(sector, sector.Stations.at(2), 5, ProductsList);
    for (int w : {10, 16})
        AddStationWare(sector, station, w, ProductsList);
    for (int w : {10, 13})
        AddStationWare(sector, station, w, Resources1List);

    ReplaceStationWares(sector, station, ProductsList, {16, 20});
    EXPECT_EQ(Wares(sector, station, ProductsList), (std::vector<int>{16, 20}));
    EXPECT_EQ(Wares(sector, station, Resources1List), (std::vector<int>{10, 13}));

    ReplaceStationWares(sector, station, Resources1List, {16});
    EXPECT_EQ(Wares(sector, station, Resources1List), (std::vector<int>{16}));
    EXPECT_EQ(Wares(sector, station, ProductsList), (std::vector<int>{20}));
    EXPECT_EQ(BuildStationWareView(sector, sector.Stations.at(2)), (StationWareView{{5, ProductsList}}));
    ExpectNumberedByPosition(sector);

    // A pair that no ware number has stays as it is when another list is picked, and when its own list is:
    // the picker does not show it, so it cannot have been dropped there, nor become ware 0.
    WareRecord odd;
    odd.Owner = station.Number;
    odd.WareClass = 16;
    odd.WareIndex = 37;
    odd.Relation = Resources2List;
    sector.Wares.Append(odd);
    ReplaceStationWares(sector, station, ProductsList, {0, 20});
    EXPECT_EQ(Wares(sector, station, ProductsList), (std::vector<int>{0, 20}));
    EXPECT_EQ(Wares(sector, station, Resources1List), (std::vector<int>{16}));
    const WareRecord& kept = sector.Wares.at(sector.Wares.Count);
    EXPECT_EQ(kept.Relation, Resources2List);
    EXPECT_EQ((WarePair{kept.WareClass, kept.WareIndex}), (WarePair{16, 37}));
    ReplaceStationWares(sector, station, Resources2List, {30});
    EXPECT_EQ(Wares(sector, station, Resources2List), (std::vector<int>{30, -1}));
    const WareRecord& still = sector.Wares.at(sector.Wares.Count);
    EXPECT_EQ((WarePair{still.WareClass, still.WareIndex}), (WarePair{16, 37}));
    ExpectNumberedByPosition(sector);
}

TEST(StationWares, LabelNamesTheWareAndItsNumber) {
    TextDescriptions texts;
    texts.SetText(WareNameSlot + 61, "\xCB\xE0\xE7\xE5\xF0");
    EXPECT_EQ(WareLabel(texts, 61), "\xCB\xE0\xE7\xE5\xF0 (61)");
    EXPECT_EQ(WareLabel(texts, 11), " (11)");
}

TEST(Ships, RemovingDockedShipsRenumbersAndMendsCarriedOwners) {
    SectorRecord sector = SectorWithStations(1);
    sector.Ships.Append(Ship(FreeShip, 4, InSpaceList));
    sector.Ships.Append(Ship(DockedAtStation, 1, OnBoardList));
    sector.Ships.Append(Ship(FreeShip, 4, InSpaceList, ShipM1));
    sector.Ships.Append(Ship(DockedAtStation, 1, OnBoardList));
    sector.Ships.Append(Ship(CarriedByShip, 3, OnBoardList));
    sector.Ships.at(5).X = 555;

    RemoveDockedShips(sector, sector.Stations.at(1));
    ASSERT_EQ(sector.Ships.Count, 3);
    ExpectNumberedByPosition(sector);
    EXPECT_EQ(sector.Ships.at(3).X, 555);
    EXPECT_EQ(sector.Ships.at(3).Owner, 2);
    EXPECT_EQ(sector.Ships.at(1).Owner, 4); // sector owners are not touched
}

TEST(Ships, CompactShipsMapsRemovedOwnersToZero) {
    SectorRecord sector;
    sector.Ships.Append(Ship(FreeShip, 0, InSpaceList, ShipTL));
    sector.Ships.Append(Ship(CarriedByShip, 1, InSpaceList));
    sector.Ships.Append(Ship(CarriedByShip, 0, InSpaceList));
    const auto numbers = CompactShips(sector, [](const ShipRecord& s) { return s.ShipType == ShipTL; }, {});
    EXPECT_EQ(numbers, (std::vector<std::uint16_t>{0, 1, 2}));
    ASSERT_EQ(sector.Ships.Count, 2);
    EXPECT_EQ(sector.Ships.at(1).Owner, 0);
    EXPECT_EQ(sector.Ships.at(2).Owner, 0);
}

TEST(Ships, ReleasingCarriedShipsFreesEscortsAndRenumbersTheEditedShip) {
    SectorRecord sector;
    sector.Number = 7;
    sector.Ships.Append(Ship(CarriedByShip, 3, OnBoardList));
    sector.Ships.Append(Ship(FreeShip, 7, InSpaceList));
    sector.Ships.Append(Ship(FreeShip, 7, InSpaceList, ShipM2));
    sector.Ships.Append(Ship(CarriedByShip, 3, OnBoardList));
    sector.Ships.Append(Ship(FreeShip, 7, InSpaceList));
    sector.Ships.Append(Ship(CarriedByShip, 3, InSpaceList));
    sector.Ships.Append(Ship(CarriedByShip, 6, OnBoardList));

    ShipRecord edited = sector.Ships.at(3);
    edited.X = 1234; // the dialog's unsaved edit goes into the table first
    ReleaseCarriedShips(sector, edited, true);
    EXPECT_EQ(edited.Number, 2);
    EXPECT_EQ(edited.X, 1234);
    ASSERT_EQ(sector.Ships.Count, 5);
    EXPECT_EQ(sector.Ships.at(2), edited);
    const ShipRecord& escort = sector.Ships.at(4);
    EXPECT_EQ(escort.OwnerKind, FreeShip);
    EXPECT_EQ(escort.Owner, 7);
    EXPECT_EQ(sector.Ships.at(5).Owner, 4); // carried by the former escort, now number 4
    ExpectNumberedByPosition(sector);
}

TEST(Ships, ReleasingWithoutFreeingKeepsEscorts) {
    SectorRecord sector;
    sector.Ships.Append(Ship(FreeShip, 0, InSpaceList, ShipTL));
    sector.Ships.Append(Ship(CarriedByShip, 1, OnBoardList));
    sector.Ships.Append(Ship(CarriedByShip, 1, InSpaceList));
    ShipRecord owner = sector.Ships.at(1);
    ReplaceCarriedShips(sector, owner, 3, {1, 0, 2, 0}, Never());
    ASSERT_EQ(sector.Ships.Count, 5);
    EXPECT_EQ(sector.Ships.at(2).Relation, InSpaceList);
    EXPECT_EQ(sector.Ships.at(2).Owner, 1);
    EXPECT_EQ(CountShipsByClass(sector, OnBoardOf(owner)), (ShipClassCounts{1, 0, 2, 0}));
    EXPECT_EQ(CountShipsByClass(sector, EscortsOf(owner)), (ShipClassCounts{0, 1, 0, 0}));
    EXPECT_EQ(sector.Ships.at(3).OwnerKind, CarriedByShip);
    EXPECT_EQ(sector.Ships.at(3).Relation, OnBoardList);
}

TEST(Ships, AddedShipsAndTheRace7Transport) {
    SectorRecord sector = SectorWithStations(3);
    ScriptedRandom script{{4}};
    const StationRecord& station = sector.Stations.at(3);
    EXPECT_TRUE(AddDockedShip(sector, station, 2, ShipM4, Scripted(script)));
    EXPECT_TRUE(AddDockedShip(sector, station, 7, ShipTS, Scripted(script)));
    EXPECT_TRUE(AddDockedShip(sector, station, 7, ShipM5, Scripted(script)));
    ASSERT_EQ(sector.Ships.Count, 3);
    const ShipRecord& plain = sector.Ships.at(1);
    EXPECT_EQ(plain.Owner, 3);
    EXPECT_EQ(plain.OwnerKind, DockedAtStation);
    EXPECT_EQ(plain.Relation, OnBoardList);
    EXPECT_EQ(plain.ShipType, ShipM4);
    EXPECT_EQ(plain.Race, 2);
    EXPECT_EQ(plain.ShownRace, 2);
    const ShipRecord& transport = sector.Ships.at(2);
    EXPECT_EQ(transport.ShipType, ShipPirateTS);
    EXPECT_EQ(transport.Race, 4);
    EXPECT_EQ(transport.ShownRace, 7);
    EXPECT_EQ(sector.Ships.at(3).ShipType, ShipM5);
    EXPECT_EQ(script.ranges, (std::vector<std::pair<int, int>>{{1, 6}}));
    EXPECT_EQ(CountShipsByClass(sector, DockedAt(station)), (ShipClassCounts{1, 0, 1, 1}));

    TextDescriptions texts;
    texts.SetText(ShipTypeNameSlot + 79, "Transport");
    texts.SetText(ShipTypeNameSlot + 41, "Hull TS");
    texts.SetText(ShipTypeNameSlot + 26, "M4 of 2");
    const ShipGrid grid = BuildShipGrid(sector, DockedAt(station), ShipNaming::Station, texts);
    ASSERT_EQ(grid.Rows.size(), 3u);
    EXPECT_EQ(grid.Rows[0], (ShipGridRow{"1", "M4", "M4 of 2"}));
    EXPECT_EQ(grid.Rows[1], (ShipGridRow{"2", "TS", "Transport (Hull TS)"}));
    EXPECT_EQ(grid.Counts.All(), 3);
    EXPECT_EQ(grid.Panels[1], "1");
    EXPECT_EQ(grid.Panels[9], "3");
    // The ship dialog names by the hull race.
    const ShipGrid shipGrid = BuildShipGrid(sector, DockedAt(station), ShipNaming::Ship, texts, true);
    EXPECT_EQ(shipGrid.Rows[1].Name, texts.ShipTypeName(4, 9));
    EXPECT_EQ(shipGrid.PanelWidths[10], 50);
}

TEST(Ships, AddsFailAtTheTableCapacity) {
    SectorRecord sector = SectorWithStations(1);
    for (std::size_t k = 0; k < MaxShips - 2; ++k)
        sector.Ships.Append(Ship(FreeShip, 0, InSpaceList));
    const StationRecord& station = sector.Stations.at(1);
    StationCatalogueEntry entry;
    entry.ShipsTS = 2;
    entry.ShipsM3 = 3;
    ApplyDefaultShips(sector, station, entry, Never());
    EXPECT_EQ(sector.Ships.Count, MaxShips);
    EXPECT_EQ(CountShipsByClass(sector, DockedAt(station)), (ShipClassCounts{2, 0, 0, 0}));
    EXPECT_FALSE(AddCarriedShip(sector, sector.Ships.at(1), 1, ShipM5, Never()));
}

TEST(Ships, DefaultShipsUseTheStationRaceAndReplaceTheDockedOnes) {
    SectorRecord sector = SectorWithStations(1);
    StationRecord& station = sector.Stations.at(1);
    station.Race = 5;
    AddDockedShip(sector, station, 1, ShipM3, Never());
    StationCatalogueEntry entry;
    entry.ShipsTS = 1;
    entry.ShipsM4 = 1;
    entry.ShipsM5 = 2;
    ApplyDefaultShips(sector, station, entry, Never());
    ASSERT_EQ(sector.Ships.Count, 4);
    const std::uint8_t types[] = {ShipTS, ShipM4, ShipM5, ShipM5};
    for (std::size_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(sector.Ships.at(k).ShipType, types[k - 1]);
        EXPECT_EQ(sector.Ships.at(k).Race, 5);
    }
}

TEST(Ships, EmptyGridHasOneEmptyRowAndZeroCounts) {
    const SectorRecord sector = SectorWithStations(1);
    const ShipGrid grid = BuildShipGrid(sector, DockedAt(sector.Stations.at(1)), ShipNaming::Station, {});
    ASSERT_EQ(grid.Rows.size(), 1u);
    EXPECT_EQ(grid.Rows[0], ShipGridRow{});
    const std::array<std::string, ShipGridPanelCount> panels = {"TS", "0", "M3",  "0", "M4", "0",
                                                                "M5", "0", "All", "0", ""};
    EXPECT_EQ(grid.Panels, panels);
    EXPECT_EQ(grid.PanelWidths[0], 16);
    EXPECT_EQ(grid.PanelWidths[10], 20);
}

TEST(Ships, ClassCodesAndCapitalShips) {
    const std::pair<int, const char*> codes[] = {{0, "TL"}, {1, "TS"}, {2, "M0"}, {3, "M1"},
                                                 {4, "M2"}, {5, "M3"}, {6, "M4"}, {7, "M5"},
                                                 {8, ""},   {9, "TS"}, {10, ""},  {255, ""}};
    for (auto [type, code] : codes)
        EXPECT_EQ(ShipClassCode(static_cast<std::uint8_t>(type)), code) << type;
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(CapitalShip(static_cast<std::uint8_t>(type)),
                  type == 0 || type == 2 || type == 3 || type == 4)
            << type;
}

TEST(RandomSources, SeededSourcesRepeatAndStayInRange) {
    RandomSource a = MakeSeededRandomSource(42);
    RandomSource b = MakeSeededRandomSource(42);
    RandomSource standard = MakeStandardRandomSource();
    std::array<int, 7> seen{};
    for (int k = 0; k < 600; ++k) {
        const int value = a(1, 6);
        EXPECT_EQ(value, b(1, 6));
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 6);
        ++seen[value];
        const int other = standard(-3, 3);
        ASSERT_GE(other, -3);
        ASSERT_LE(other, 3);
    }
    for (int race = 1; race <= 6; ++race)
        EXPECT_GT(seen[race], 0) << race;
    EXPECT_EQ(a(5, 5), 5);
    EXPECT_EQ(a(5, 2), 5);
}

// The station's ship picker replaces only what it shows: docked ships of other classes stay, and so do
// the ships of the sector and of other stations.
TEST(Ships, PickedDockedShipsReplaceOnlyTheClassesThePickerShows) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> docked;
        ShipClassCounts picked;
        std::vector<std::uint8_t> after; // docked classes, in table order
    };
    const Case cases[] = {
        {"a TL stays beside new M3s", {ShipTL, ShipM3}, {0, 2, 0, 0}, {ShipTL, ShipM3, ShipM3}},
        {"all counted classes go", {ShipTS, ShipPirateTS, ShipM3, ShipM4, ShipM5}, {0, 0, 0, 0}, {}},
        {"M1 and M2 stay, none picked", {ShipM1, ShipM5, ShipM2}, {0, 0, 0, 0}, {ShipM1, ShipM2}},
        {"nothing docked", {}, {1, 0, 0, 1}, {ShipTS, ShipM5}},
    };
    for (const Case& c : cases) {
        SectorRecord sector = SectorWithStations(2);
        sector.Ships.Append(Ship(FreeShip, 4, InSpaceList, ShipM4));
        for (std::uint8_t type : c.docked)
            sector.Ships.Append(Ship(DockedAtStation, 1, OnBoardList, type));
        sector.Ships.Append(Ship(DockedAtStation, 2, OnBoardList, ShipTS));
        ReplacePickedDockedShips(sector, sector.Stations.at(1), 1, c.picked, Never());
        std::vector<std::uint8_t> docked;
        for (const ShipRecord& ship : sector.Ships)
            if (ship.OwnerKind == DockedAtStation && ship.Owner == 1)
                docked.push_back(ship.ShipType);
        EXPECT_EQ(docked, c.after) << c.name;
        EXPECT_EQ(CountShipsByClass(sector, DockedAt(sector.Stations.at(2))), (ShipClassCounts{1, 0, 0, 0}))
            << c.name;
        EXPECT_EQ(sector.Ships.at(1).ShipType, ShipM4) << c.name;
        ExpectNumberedByPosition(sector);
    }
}

// The ship dialog's picker, like the station's, replaces only the classes it shows: a TL or an M1 on
// board stays, and so do the escorts and the ships of other owners.
TEST(Ships, PickedCarriedShipsReplaceOnlyTheClassesThePickerShows) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> onBoard;
        ShipClassCounts picked;
        std::vector<std::uint8_t> after; // classes on board, in table order
    };
    const Case cases[] = {
        {"a TL stays beside new M3s", {ShipTL, ShipM3}, {0, 2, 0, 0}, {ShipTL, ShipM3, ShipM3}},
        {"all counted classes go", {ShipTS, ShipPirateTS, ShipM3, ShipM4, ShipM5}, {0, 0, 0, 0}, {}},
        {"M1 and M2 stay, none picked", {ShipM1, ShipM5, ShipM2}, {0, 0, 0, 0}, {ShipM1, ShipM2}},
        {"nothing on board", {}, {1, 0, 0, 1}, {ShipTS, ShipM5}},
    };
    for (const Case& c : cases) {
        SectorRecord sector;
        sector.Ships.Append(Ship(FreeShip, 0, InSpaceList, ShipM1));
        sector.Ships.Append(Ship(FreeShip, 0, InSpaceList, ShipM2));
        for (std::uint8_t type : c.onBoard)
            sector.Ships.Append(Ship(CarriedByShip, 2, OnBoardList, type));
        sector.Ships.Append(Ship(CarriedByShip, 2, InSpaceList, ShipM5)); // an escort
        sector.Ships.Append(Ship(CarriedByShip, 1, OnBoardList, ShipM3)); // on board another ship
        ShipRecord owner = sector.Ships.at(2);
        ReplaceCarriedShips(sector, owner, 1, c.picked, Never());
        std::vector<std::uint8_t> onBoard;
        for (const ShipRecord& ship : sector.Ships)
            if (OnBoardOf(owner)(ship))
                onBoard.push_back(ship.ShipType);
        EXPECT_EQ(onBoard, c.after) << c.name;
        EXPECT_EQ(CountShipsByClass(sector, EscortsOf(owner)), (ShipClassCounts{0, 0, 0, 1})) << c.name;
        EXPECT_EQ(CountShipsByClass(sector, OnBoardOf(sector.Ships.at(1))), (ShipClassCounts{0, 1, 0, 0}))
            << c.name;
        ExpectNumberedByPosition(sector);
    }
}
