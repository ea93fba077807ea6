#include "view/SectorObjectRows.h"
#include "AddRecord.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

WareRecord Ware(std::uint8_t number, std::uint16_t station, int wareNumber, std::uint8_t list) {
    const WarePair pair = WareOfNumber(wareNumber);
    return {number, station, pair.WareClass, pair.WareIndex, list};
}

ShipRecord& AddShip(SectorRecord& sector, std::uint8_t ownerKind, std::uint16_t owner,
                    std::uint8_t relation) {
    ShipRecord& ship = Add(sector.Ships, 10 * (sector.Ships.Count + 1), 0, 0);
    ship.OwnerKind = ownerKind;
    ship.Owner = owner;
    ship.Relation = relation;
    return ship;
}

} // namespace

// The list's rows for a small sector: kinds in their order and by number whatever the drawing order,
// wares right under their station, and every ship, also the ones the view does not draw, with what holds it.
TEST(SectorObjectRows, EveryObjectGroupedByKindWithTheStatusBarsDescription) {
    TextDescriptions texts;
    texts.SetText(SectorEditorWordSlot, "Sun");
    texts.SetText(StationTypeNameSlot + 256, "Dock");
    texts.SetText(RaceNameSlot + 3, "Split");
    texts.SetText(WareNameSlot + 2, "Ore");
    texts.SetText(WareNameSlot + 3, "Silicon");
    const GateCaptionTexts captions{"Up gate", "Down gate", "Left gate", "Right gate"};

    SectorRecord sector = NewSectorRecord();
    sector.Number = 1;
    sector.GateLeft = true;
    Add(sector.Suns, 1, 2, 9); // drawn last (nearest), listed first
    for (int k = 0; k < 2; ++k) {
        StationRecord& station = Add(sector.Stations, -5, 0, k);
        station.StationType = 256;
        station.Race = 3;
    }
    ASSERT_TRUE(sector.Wares.Append(Ware(1, 2, 2, ProductsList)));
    ASSERT_TRUE(sector.Wares.Append(Ware(2, 1, 3, Resources1List)));
    ASSERT_TRUE(sector.Wares.Append(Ware(3, 2, 3, Resources2List)));
    AddShip(sector, FreeShip, 0, InSpaceList);
    AddShip(sector, DockedAtStation, 2, OnBoardList);
    AddShip(sector, CarriedByShip, 1, InSpaceList);
    AddShip(sector, CarriedByShip, 3, OnBoardList);

    SectorViewState state;
    ResetSectorView(state, sector, 700);
    const std::vector<SectorObjectRow> rows = SectorObjectRows(state, sector, texts, captions);

    const std::vector<SectorObjectRow> expected = {
        {GateKind, GateNumberLeft, {}, true, 0, "Left gate; X=-700; Y=0; Z=0"},
        {SunKind, 1, {}, true, 0, "Sun; X=1; Y=2; Z=9"},
        {StationKind, 1, {}, true, 0, "Dock; Split; X=-5; Y=0; Z=0"},
        {WareRowKind, 2, {StationKind, 1}, false, Resources1List, "Silicon"},
        {StationKind, 2, {}, true, 0, "Dock; Split; X=-5; Y=0; Z=1"},
        {WareRowKind, 1, {StationKind, 2}, false, ProductsList, "Ore"},
        {WareRowKind, 3, {StationKind, 2}, false, Resources2List, "Silicon"},
        {ShipKind, 1, {}, true, 0, ObjectKindText(ShipKind, 1, sector, texts, captions) + "; X=10; Y=0; Z=0"},
        {ShipKind, 2, {StationKind, 2}, false, 0, ObjectKindText(ShipKind, 2, sector, texts, captions)},
        {ShipKind,
         3,
         {ShipKind, 1},
         true,
         0,
         ObjectKindText(ShipKind, 3, sector, texts, captions) + "; X=30; Y=0; Z=0"},
        {ShipKind, 4, {ShipKind, 3}, false, 0, ObjectKindText(ShipKind, 4, sector, texts, captions)},
    };
    EXPECT_EQ(rows, expected);

    // A selected row selects its own item, or the one in space that holds it.
    const struct {
        std::size_t Row;
        ItemRef Item;
    } items[] = {{0, {GateKind, GateNumberLeft}}, {3, {StationKind, 1}}, {6, {StationKind, 2}},
                 {8, {StationKind, 2}},           {9, {ShipKind, 3}},    {10, {ShipKind, 3}}};
    for (const auto& c : items)
        EXPECT_EQ(ViewItemOfRow(sector, rows[c.Row]), c.Item) << c.Row;

    // A move changes a description only; a new object changes the objects.
    std::vector<SectorObjectRow> moved = rows;
    moved[1].Description = "Sun; X=5; Y=2; Z=9";
    EXPECT_TRUE(SameObjects(rows, moved));
    moved.pop_back();
    EXPECT_FALSE(SameObjects(rows, moved));
}
