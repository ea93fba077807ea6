#include "GameDataTestSupport.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <gtest/gtest.h>

using namespace orrelis;
using namespace orrelis::test;

namespace {

void ExpectRoundTrip(const Universe& u, const char* what) {
    ASSERT_TRUE(FindSaveRefusals(u).empty()) << what;
    const Bytes first = BuildSavedImage(NewDataFileImage(), u);
    EXPECT_EQ(MeasureGalaxyCode(u).FileSize, first.size()) << what;
    auto back = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(first, *back), LoadComplete) << what;
    EXPECT_TRUE(*back == u) << what;
    const Bytes second = BuildSavedImage(first, *back);
    EXPECT_TRUE(second == first) << what;
}

} // namespace

TEST(GameDataRoundTrip, RandomUniversesLoadBackAsSaved) {
    auto u = NewUniverse();
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        RandomUniverse random(seed);
        // Mostly small galaxies; every eighth is large enough to overflow the region.
        const bool large = seed % 8 == 0;
        random.Fill(*u, large ? 200 : random.Int(0, 40), large ? 12 : random.Int(0, 3));
        ExpectRoundTrip(*u, ("seed " + std::to_string(seed)).c_str());
        if (large) {
            EXPECT_TRUE(MeasureGalaxyCode(*u).Overflows);
        }
    }
}

TEST(GameDataRoundTrip, SectorWithEveryTableFullLoadsBack) {
    auto u = NewUniverse();
    SectorRecord* s = u->Sectors.Append(NewSectorRecord());
    FillFullSector(*s);
    ExpectRoundTrip(*u, "full sector");
    // And a galaxy of them, megabytes behind the region.
    for (int k = 1; k < 12; ++k) {
        SectorRecord* t = u->Sectors.Append(*s);
        t->X = static_cast<std::uint8_t>(k);
        for (ShipRecord& ship : t->Ships)
            ship.Owner = t->Number;
    }
    ExpectRoundTrip(*u, "full galaxy");
}

TEST(GameDataRoundTrip, TheDemoGalaxyIsWhatTheDemoFileHolds) {
    auto demo = NewUniverse();
    MakeDemoUniverse(*demo);
    ExpectRoundTrip(*demo, "demo");
    auto loaded = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(NewDemoDataFileImage(), *loaded), LoadComplete);
    EXPECT_TRUE(*loaded == *demo);
    EXPECT_GE(demo->Sectors.Count, 25);
    EXPECT_FALSE(MeasureGalaxyCode(*demo).Overflows);
}
