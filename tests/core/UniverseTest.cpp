#include "core/Universe.h"

#include <gtest/gtest.h>

using namespace orrelis;

namespace {

SectorRecord SectorAt(int x, int y) {
    SectorRecord s = NewSectorRecord();
    s.X = static_cast<std::uint8_t>(x);
    s.Y = static_cast<std::uint8_t>(y);
    return s;
}

StationRecord Station(std::uint16_t type, std::uint8_t race) {
    StationRecord st;
    st.StationType = type;
    st.Race = race;
    return st;
}

} // namespace

TEST(FindSectorAt, FindsNothingForNegativeCellsOrAnEmptyUniverse) {
    Universe u;
    SectorRecord r;
    r.Number = 9;
    r.Texture = 4;
    EXPECT_FALSE(FindSectorAt(u, 1, 1, r));
    EXPECT_EQ(r.Number, 0);
    EXPECT_EQ(r.X, 1); // the empty cell, also in an empty universe
    EXPECT_EQ(r.Y, 1);
    EXPECT_EQ(r.Texture, 0); // nothing of the earlier record lingers
    u.Sectors.Append(SectorAt(0, 0));
    r.Number = 9;
    EXPECT_FALSE(FindSectorAt(u, -1, 0, r));
    EXPECT_EQ(r.Number, 0);
    EXPECT_FALSE(FindSectorAt(u, 0, -1, r));
}

TEST(FindSectorAt, EmptyCellComesBackWithItsCoordinates) {
    Universe u;
    u.Sectors.Append(SectorAt(0, 0));
    SectorRecord r;
    EXPECT_FALSE(FindSectorAt(u, 3, 7, r));
    EXPECT_EQ(r.Number, 0);
    EXPECT_EQ(r.X, 3);
    EXPECT_EQ(r.Y, 7);
}

TEST(FindSectorAt, CopiesTheFirstSectorAtTheCell) {
    Universe u;
    u.Sectors.Append(SectorAt(0, 0));
    SectorRecord second = SectorAt(3, 7);
    second.Texture = 5;
    u.Sectors.Append(second);
    SectorRecord r;
    ASSERT_TRUE(FindSectorAt(u, 3, 7, r));
    EXPECT_EQ(r.Number, 2);
    EXPECT_EQ(r.Texture, 5);
}

TEST(SectorRace, FirstDecidingStationInTableOrderWins) {
    SectorRecord s = NewSectorRecord();
    EXPECT_EQ(SectorRace(s), 7);
    s.Stations.Append(Station(201, 2));
    EXPECT_EQ(SectorRace(s), 7);
    s.Stations.Append(Station(328, 4));
    EXPECT_EQ(SectorRace(s), 4);
    s.Stations.Append(Station(318, 1));
    EXPECT_EQ(SectorRace(s), 4);
}

TEST(Table, EnforcesCapacityAndRenumbersOnRemoval) {
    SectorRecord s;
    for (std::size_t i = 0; i < MaxSuns; ++i)
        ASSERT_NE(s.Suns.Append(SunRecord{}), nullptr);
    EXPECT_EQ(s.Suns.Append(SunRecord{}), nullptr);
    EXPECT_EQ(s.Suns.Count, MaxSuns);
    s.Suns.at(3).X = 33;
    s.Suns.Remove(2);
    EXPECT_EQ(s.Suns.Count, MaxSuns - 1);
    EXPECT_EQ(s.Suns.at(2).X, 33);
    EXPECT_EQ(s.Suns.at(2).Number, 2);
}

TEST(GateBits, FollowTheFileBitOrder) {
    SectorRecord s;
    SetGateBits(s, 5);
    EXPECT_TRUE(s.GateUp);
    EXPECT_TRUE(s.GateLeft);
    EXPECT_FALSE(s.GateDown);
    EXPECT_FALSE(s.GateRight);
    EXPECT_EQ(GateBits(s), 5);
    SetGateBits(s, 16);
    EXPECT_EQ(GateBits(s), 0);
}
