#include "GameDataTestSupport.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>

using namespace orrelis;
using namespace orrelis::test;

namespace {

Bytes Slice(const Bytes& b, std::size_t at, std::size_t n) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
                 b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

Bytes JumpBytes(std::size_t target) {
    const auto w = static_cast<std::uint32_t>((target - 8) / 2);
    return {0,
            49,
            static_cast<std::uint8_t>(w >> 24),
            static_cast<std::uint8_t>(w >> 16),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w)};
}

SectorRecord* AddSector(Universe& u, int x, int y) {
    SectorRecord* s = u.Sectors.Append(NewSectorRecord());
    s->X = static_cast<std::uint8_t>(x);
    s->Y = static_cast<std::uint8_t>(y);
    return s;
}

std::size_t MusicTableLength(const Bytes& saved) {
    const std::size_t table =
        static_cast<std::size_t>(*ReadWord32(saved, Layout::MusicTableAddressAt)) * 2 + 8;
    return *TailOffset(saved) - table - 6;
}

class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() / ("orrelis-saver-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace

TEST(SaveGameData, EmptySectorIsWrittenAsTextureAndClosingCall) {
    auto u = NewUniverse();
    AddSector(*u, 2, 3)->Texture = 3;
    const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
    const Bytes expected = {0, 12, 0, 11, 0, 11, 0, 47, 0, 9,  0, 12,
                            0, 11, 0, 10, 0, 14, 0, 47, 0, 10, 0, 47};
    EXPECT_EQ(Slice(saved, Layout::GalaxyStart, expected.size()), expected);
    EXPECT_EQ(Slice(saved, Layout::GalaxyStart + expected.size(), 6), JumpBytes(Layout::GalaxyContinue));
}

TEST(SaveGameData, ConstantsTakeTheShortestForm) {
    struct Case {
        std::int32_t X;
        Bytes Encoded;
    };
    for (const Case& c : {Case{5, {0, 14}}, Case{31, {0, 40}}, Case{32, {0, 1, 0, 32}},
                          Case{-1, {0, 1, 255, 255}}, Case{-32768, {0, 1, 128, 0}},
                          Case{32768, {0, 2, 0, 0, 128, 0}}, Case{100000, {0, 2, 0, 1, 134, 160}}}) {
        auto u = NewUniverse();
        AddSector(*u, 0, 0)->Suns.Append({})->X = c.X; // colours, Y and Z are 0: two bytes each
        const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
        EXPECT_EQ(Slice(saved, Layout::GalaxyStart + 10, c.Encoded.size()), c.Encoded) << c.X;
    }
}

TEST(SaveGameData, GalaxyConstructorIsShortUpTo31Sectors) {
    for (auto [count, expected] : {std::pair{31, Bytes{0, 40, 0, 47}}, {32, Bytes{0, 1, 0, 32, 0, 47}}}) {
        auto u = NewUniverse();
        for (int k = 0; k < count; ++k)
            AddSector(*u, k % 20, k / 20);
        const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
        const std::size_t sectorCode = 8 + 12; // texture call and closing call of an empty sector
        EXPECT_EQ(Slice(saved, Layout::GalaxyStart + count * sectorCode, expected.size()), expected) << count;
    }
}

TEST(SaveGameData, AGalaxyThatFitsAddsOnlyTheMusicTable) {
    for (int sectors : {0, 3}) {
        auto u = NewUniverse();
        for (int k = 0; k < sectors; ++k)
            AddSector(*u, k, k);
        const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
        EXPECT_EQ(MusicTableLength(saved), 450u);
        EXPECT_EQ(saved.size(), Layout::BaseSize + 450 + 6);
        EXPECT_EQ(Slice(saved, Layout::MusicSwitch, 6), JumpBytes(Layout::OverflowStart));
        EXPECT_EQ(Slice(saved, Layout::OverflowStart + 450, 6), JumpBytes(Layout::MusicReturn));
        EXPECT_EQ(*ReadWord32(saved, Layout::CodeLengthAt),
                  static_cast<std::int32_t>(Layout::ShippedCodeLength + 228));
        // The tail moved behind the music table unchanged.
        const Bytes fresh = NewDataFileImage();
        EXPECT_EQ(Slice(saved, Layout::OverflowStart + 456, Layout::TailSize),
                  Slice(fresh, Layout::OverflowStart, Layout::TailSize));
        const Bytes fixed = {0, 85, 0, 3, 0, 5, 0, 4, 0, 5, 0, 6, 0, 6, 0, 3, 0, 8, 0, 8, 0, 53};
        EXPECT_EQ(Slice(saved, Layout::FixedSequence, fixed.size()), fixed);
    }
}

TEST(SaveGameData, SettingsArePatchedAndReadBack) {
    auto u = NewUniverse();
    GameSettings& s = u->Settings;
    s = {7, 20, true, true, 3, 0, 2, 9, 8, -123456};
    Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
    EXPECT_EQ(saved[Layout::StartSectorXAt + 1], 16);
    EXPECT_EQ(saved[Layout::StartSectorYAt + 1], 29);
    EXPECT_EQ(saved[Layout::DebugModeAt + 1], 10);
    EXPECT_EQ(Slice(saved, Layout::ParanidNamesSwitch, 2), (Bytes{73, 37}));
    EXPECT_EQ(saved[Layout::StartShipIsTLAt], 10);
    EXPECT_EQ(saved[Layout::StartShipTypeDerivedAt], 240);
    EXPECT_EQ(*ReadWord32(saved, Layout::MinusGateDistanceAt1), 123456);
    EXPECT_EQ(*ReadWord32(saved, Layout::GateDistanceAt2), -123456);
    EXPECT_EQ(*ReadWord32(saved, Layout::MinusGateDistanceAt2), 123456);
    auto back = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(saved, *back), LoadComplete);
    EXPECT_EQ(back->Settings, s);

    for (auto [type, derived] : {std::pair{1, 239}, {5, 231}, {31, 1}}) {
        s.StartShipType = static_cast<std::uint8_t>(type);
        s.ParanidNamesJoined = false;
        s.GateDistance = INT32_MIN; // its negative wraps to itself
        saved = BuildSavedImage(NewDataFileImage(), *u);
        EXPECT_EQ(saved[Layout::StartShipIsTLAt], 9);
        EXPECT_EQ(saved[Layout::StartShipTypeDerivedAt], derived) << type;
        EXPECT_EQ(Slice(saved, Layout::ParanidNamesSwitch, 2), (Bytes{8, 225}));
        EXPECT_EQ(*ReadWord32(saved, Layout::MinusGateDistanceAt1), INT32_MIN);
    }
}

// Sectors of a known code length: asteroids whose constants take 2, 4 or 6 bytes.
namespace {

std::size_t SectorLength(const SectorRecord& sector) {
    auto u = NewUniverse();
    u->Sectors.Append(sector);
    return MeasureGalaxyCode(*u).CodeBytes - 4; // less the constructor of one sector
}

// A sector at (x, y) whose code is exactly `length` bytes (even, at least 830): free ships of 18 bytes
// with small constants, each coordinate widened by 2 or 4 bytes until the length is reached. With more
// than 26 ships the closing call's count takes 4 bytes, so the rest of the sector takes 22.
SectorRecord SectorOfLength(int x, int y, std::size_t length) {
    SectorRecord s = NewSectorRecord();
    s.X = static_cast<std::uint8_t>(x), s.Y = static_cast<std::uint8_t>(y);
    const std::size_t ships = (length - 22 + 29) / 30;
    std::size_t extra = length - 22 - 18 * ships;
    for (std::size_t k = 0; k < ships; ++k) {
        ShipRecord* ship = s.Ships.Append({});
        for (std::int32_t* c : {&ship->X, &ship->Y, &ship->Z}) {
            const std::size_t widen = std::min<std::size_t>(extra, 4);
            *c = widen == 4 ? 100000 : widen == 2 ? 1000 : 0;
            extra -= widen;
        }
    }
    return s;
}

// A galaxy of 40 sectors whose last one ends `gap` bytes before the end of the region less the
// constructor (gap 0: it fits exactly).
std::unique_ptr<Universe> GalaxyEndingBeforeTheRegionEnd(std::size_t gap) {
    auto u = NewUniverse();
    std::size_t position = Layout::GalaxyStart;
    constexpr std::size_t Count = 40, Constructor = 6;
    for (std::size_t k = 1; k < Count; ++k) {
        u->Sectors.Append(SectorOfLength(static_cast<int>(k % 20), static_cast<int>(k / 20), 9800));
        position += 9800;
    }
    u->Sectors.Append(SectorOfLength(0, 5, Layout::GalaxyContinue - position - Constructor - gap));
    EXPECT_EQ(SectorLength(u->Sectors.at(1)), 9800u);
    EXPECT_EQ(SectorLength(u->Sectors.at(Count)), Layout::GalaxyContinue - position - Constructor - gap);
    for (SectorRecord& s : u->Sectors)
        for (ShipRecord& ship : s.Ships)
            ship.Owner = s.Number;
    return u;
}

} // namespace

TEST(SaveGameData, LastSectorFitsExactlyWithoutAJump) {
    auto u = GalaxyEndingBeforeTheRegionEnd(0);
    const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
    EXPECT_EQ(Slice(saved, Layout::GalaxyContinue - 6, 6), (Bytes{0, 1, 0, 40, 0, 47}));
    EXPECT_EQ(saved.size(), Layout::BaseSize + 450 + 6);
    const GalaxyCodeSize size = MeasureGalaxyCode(*u);
    EXPECT_FALSE(size.Overflows);
    EXPECT_EQ(size.RegionUsed, Layout::GalaxyRegionSize);
    EXPECT_EQ(size.FileSize, saved.size());
    auto back = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(saved, *back), LoadComplete);
    EXPECT_EQ(*back, *u);
}

TEST(SaveGameData, LastSectorNeedsRoomForTheJumpUnlessItFitsExactly) {
    // 6 bytes short: the jump fits behind the constructor. 2 or 4 bytes short: it does not.
    auto fits = GalaxyEndingBeforeTheRegionEnd(6);
    const Bytes saved = BuildSavedImage(NewDataFileImage(), *fits);
    EXPECT_EQ(Slice(saved, Layout::GalaxyContinue - 6, 6), JumpBytes(Layout::GalaxyContinue));
    EXPECT_FALSE(MeasureGalaxyCode(*fits).Overflows);
    for (std::size_t gap : {2, 4}) {
        auto u = GalaxyEndingBeforeTheRegionEnd(gap);
        const Bytes over = BuildSavedImage(NewDataFileImage(), *u);
        const GalaxyCodeSize size = MeasureGalaxyCode(*u);
        EXPECT_TRUE(size.Overflows) << gap;
        EXPECT_EQ(size.FileSize, over.size());
        auto back = NewUniverse();
        ASSERT_EQ(LoadGameDataImage(over, *back), LoadComplete);
        EXPECT_EQ(*back, *u);
    }
}

TEST(SaveGameData, OverflowContinuesBehindTheShippedCodeAndZeroesTheRegion) {
    auto u = NewUniverse();
    std::size_t position = Layout::GalaxyStart;
    for (int k = 0; k < 45; ++k) {
        u->Sectors.Append(SectorOfLength(k % 20, k / 20, 9800));
        for (ShipRecord& ship : u->Sectors.last().Ships)
            ship.Owner = u->Sectors.last().Number;
        position += 9800;
    }
    // 40 sectors fit; the 41st would leave no room for the jump out of the region.
    const std::size_t jumpAt = Layout::GalaxyStart + 40 * 9800;
    const Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
    EXPECT_EQ(Slice(saved, jumpAt, 6), JumpBytes(Layout::OverflowStart));
    const Bytes rest = Slice(saved, jumpAt + 6, Layout::GalaxyContinue - jumpAt - 6);
    EXPECT_EQ(std::count(rest.begin(), rest.end(), 0), static_cast<std::ptrdiff_t>(rest.size()));
    const std::size_t overflow = 5 * 9800 + 6 + 6;
    EXPECT_EQ(Slice(saved, Layout::OverflowStart + overflow - 6, 6), JumpBytes(Layout::GalaxyContinue));
    EXPECT_EQ(saved.size(), Layout::BaseSize + overflow + MusicTableLength(saved) + 6);
    const GalaxyCodeSize size = MeasureGalaxyCode(*u);
    EXPECT_TRUE(size.Overflows);
    EXPECT_EQ(size.OverflowBytes, overflow);
    EXPECT_EQ(size.FileSize, saved.size());
    auto back = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(saved, *back), LoadComplete);
    EXPECT_EQ(*back, *u);
}

TEST(SaveGameData, MusicTableTakesTheFirstSectorOfACell) {
    auto u = NewUniverse();
    AddSector(*u, 4, 4)->MusicTrack = 300;
    AddSector(*u, 4, 4)->MusicTrack = 301;
    AddSector(*u, 25, 4)->MusicTrack = 302; // outside the grid: no place in the table
    auto back = NewUniverse();
    ASSERT_EQ(LoadGameDataImage(BuildSavedImage(NewDataFileImage(), *u), *back), LoadComplete);
    EXPECT_EQ(back->Sectors.at(1).MusicTrack, 300);
    EXPECT_EQ(back->Sectors.at(2).MusicTrack, (4 + 4) % 11 + 19);
    EXPECT_EQ(back->Sectors.at(3).MusicTrack, (25 + 4) % 11 + 19);
}

TEST(SaveGameData, WritesTheFileAndTakesItAsTheNewImage) {
    TempDir dir;
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    Bytes image = NewDataFileImage();
    const std::string path = dir.File("galaxy.obj");
    ASSERT_TRUE(SaveGameData(path, image, *u).Saved());
    Bytes written;
    ASSERT_TRUE(ReadWholeFile(path, written));
    EXPECT_EQ(written, image);
    // Saving again from the saved image writes the same bytes.
    ASSERT_TRUE(SaveGameData(path, image, *u).Saved());
    Bytes again;
    ASSERT_TRUE(ReadWholeFile(path, again));
    EXPECT_EQ(again, written);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.File("")), {}), 1); // no temporary left
}

TEST(SaveGameData, FailuresChangeNothing) {
    TempDir dir;
    auto u = NewUniverse();
    AddSector(*u, 1, 1);
    const Bytes fresh = NewDataFileImage();
    Bytes image = fresh;

    SaveResult r = SaveGameData("", image, *u);
    EXPECT_EQ(r.Status, SaveNoFileName);

    r = SaveGameData(dir.File("missing/dir/x.obj"), image, *u);
    EXPECT_EQ(r.Status, SaveWriteFailed);
    EXPECT_EQ(r.WriteError, (FileError{FileStep::CreateTemporary, dir.File("missing/dir"), ENOENT}));
    EXPECT_EQ(image, fresh);

    struct Layouts {
        const char* Name;
        std::int32_t CodeLength;
        std::ptrdiff_t SizeChange;
        LayoutProblem Problem;
    };
    for (const Layouts& l :
         {Layouts{"tail before the shipped end", Layout::ShippedCodeLength - 1, 0,
                  LayoutProblem::TailOutside},
          Layouts{"tail beyond the file", 2000000, 0, LayoutProblem::TailOutside},
          Layouts{"longer tail", Layout::ShippedCodeLength, 10, LayoutProblem::TailLength},
          Layouts{"shorter tail", Layout::ShippedCodeLength, -10, LayoutProblem::TailLength},
          Layouts{"negative code length", -5, 0, LayoutProblem::NoHeader}}) {
        Bytes other = fresh;
        WriteWord32(other, Layout::CodeLengthAt, l.CodeLength);
        other.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(other.size()) + l.SizeChange));
        const Bytes before = other;
        r = SaveGameData(dir.File("x.obj"), other, *u);
        EXPECT_EQ(r.Status, SaveUnsupportedLayout) << l.Name;
        EXPECT_EQ(r.Layout.Problem, l.Problem) << l.Name;
        EXPECT_EQ(other, before);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.obj")));
}

struct UnsavableCase {
    const char* Name;
    void (*Break)(SectorRecord&);
    ObjectKind Kind;
    std::size_t Number;
};

class UnsavableObject : public ::testing::TestWithParam<UnsavableCase> {};

// A sector with a station (ware, docked ship), a carrier with a ship on board and a free ship.
SectorRecord SavableSector() {
    SectorRecord s = NewSectorRecord();
    s.Number = 1, s.X = 3, s.Y = 7;
    ShipRecord ship;
    ship.OwnerKind = CarriedByShip, ship.Owner = 2, ship.Relation = OnBoardList;
    s.Ships.Append(ship); // 1, on board of 2
    ship.OwnerKind = FreeShip, ship.Owner = 1, ship.Relation = InSpaceList;
    s.Ships.Append(ship); // 2, the carrier
    s.Ships.Append(ship); // 3, free
    ship.OwnerKind = DockedAtStation, ship.Owner = 1, ship.Relation = OnBoardList;
    s.Ships.Append(ship); // 4, docked at station 1
    StationRecord st;
    st.CallKind = 5;
    s.Stations.Append(st);
    WareRecord w;
    w.Owner = 1, w.WareClass = 16, w.Relation = ProductsList;
    s.Wares.Append(w);
    return s;
}

TEST_P(UnsavableObject, IsRefusedByNameAndNothingIsWritten) {
    TempDir dir;
    auto u = NewUniverse();
    u->Sectors.Append(SavableSector());
    ASSERT_TRUE(FindSaveRefusals(*u).empty());
    GetParam().Break(u->Sectors.at(1));
    const auto findings = FindSaveRefusals(*u);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Kind, GetParam().Kind);
    EXPECT_EQ(findings[0].ObjectNumber, GetParam().Number);
    EXPECT_EQ(findings[0].SectorX, 3);
    EXPECT_EQ(findings[0].SectorY, 7);

    Bytes image = NewDataFileImage();
    const Bytes before = image;
    const SaveResult r = SaveGameData(dir.File("x.obj"), image, *u);
    EXPECT_EQ(r.Status, SaveRefusedObjects);
    EXPECT_EQ(r.Refusals, findings);
    EXPECT_EQ(image, before);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.obj")));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, UnsavableObject,
    ::testing::Values(
        UnsavableCase{"FreeShipNotInSpace", [](SectorRecord& s) { s.Ships.at(3).Relation = OnBoardList; },
                      ObjectKind::Ship, 3},
        UnsavableCase{"CarriedShipWithAWareListCode", [](SectorRecord& s) { s.Ships.at(1).Relation = 7; },
                      ObjectKind::Ship, 1},
        UnsavableCase{"CarrierMissing", [](SectorRecord& s) { s.Ships.at(1).Owner = 9; }, ObjectKind::Ship,
                      1},
        UnsavableCase{"CarriedByADockedShip", [](SectorRecord& s) { s.Ships.at(1).Owner = 4; },
                      ObjectKind::Ship, 1},
        UnsavableCase{"DockedAtAMissingStation", [](SectorRecord& s) { s.Ships.at(4).Owner = 2; },
                      ObjectKind::Ship, 4},
        UnsavableCase{"DockedWithAWareListCode", [](SectorRecord& s) { s.Ships.at(4).Relation = 1; },
                      ObjectKind::Ship, 4},
        UnsavableCase{"UnknownOwnerKind", [](SectorRecord& s) { s.Ships.at(3).OwnerKind = 3; },
                      ObjectKind::Ship, 3},
        UnsavableCase{"WareNotAttached", [](SectorRecord& s) { s.Wares.at(1).Owner = 0; }, ObjectKind::Ware,
                      1},
        UnsavableCase{"WareWithAShipListCode", [](SectorRecord& s) { s.Wares.at(1).Relation = 2; },
                      ObjectKind::Ware, 1},
        UnsavableCase{"WareClassOutside8To16", [](SectorRecord& s) { s.Wares.at(1).WareClass = 17; },
                      ObjectKind::Ware, 1},
        UnsavableCase{"StationCallKind4", [](SectorRecord& s) { s.Stations.at(1).CallKind = 4; },
                      ObjectKind::Station, 1},
        UnsavableCase{"MisnumberedAsteroid",
                      [](SectorRecord& s) {
                          s.Asteroids.Append({});
                          s.Asteroids.at(1).Number = 2;
                      },
                      ObjectKind::Asteroid, 1}),
    [](const auto& info) { return std::string(info.param.Name); });
