#include "core/Compaction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

TEST(CompactData, ZeroesShipsAboardAndKeepsTheOthers) {
    auto u = std::make_unique<Universe>();
    SectorRecord* s = u->Sectors.Append(NewSectorRecord());
    struct Case {
        std::uint8_t OwnerKind, Relation;
        bool Zeroed;
    };
    const Case cases[] = {{DockedAtStation, OnBoardList, true},
                          {DockedAtStation, InSpaceList, true},
                          {CarriedByShip, OnBoardList, true},
                          {CarriedByShip, InSpaceList, false},
                          {FreeShip, InSpaceList, false}};
    for (const Case& c : cases) {
        ShipRecord* ship = s->Ships.Append({});
        ship->OwnerKind = c.OwnerKind;
        ship->Relation = c.Relation;
        ship->X = 1000, ship->Y = -2000, ship->Z = 300000;
    }
    s->Suns.Append({})->X = 5;
    EXPECT_EQ(ShipsToCompact(*u), 3u);
    EXPECT_TRUE(CompactData(*u));
    EXPECT_EQ(ShipsToCompact(*u), 0u);
    EXPECT_TRUE(u->Modified);
    for (std::size_t k = 1; k <= s->Ships.Count; ++k) {
        const ShipRecord& ship = s->Ships.at(k);
        const bool zeroed = ship.X == 0 && ship.Y == 0 && ship.Z == 0;
        const bool kept = ship.X == 1000 && ship.Y == -2000 && ship.Z == 300000;
        EXPECT_TRUE(cases[k - 1].Zeroed ? zeroed : kept) << k;
    }
    EXPECT_EQ(s->Suns.at(1).X, 5);
}

TEST(CompactData, EmptyUniverseIsLeftAloneAndAnyOtherMarkedModified) {
    auto u = std::make_unique<Universe>();
    EXPECT_FALSE(CompactData(*u));
    EXPECT_FALSE(u->Modified);
    u->Sectors.Append(NewSectorRecord());
    EXPECT_TRUE(CompactData(*u));
    EXPECT_TRUE(u->Modified);
}
