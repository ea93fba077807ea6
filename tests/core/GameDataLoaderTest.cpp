#include "GameDataTestSupport.h"

#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace orrelis;
using namespace orrelis::test;

namespace {

struct Loaded {
    int Status = 0;
    std::unique_ptr<Universe> U = NewUniverse();
};

Loaded Load(const Bytes& image) {
    Loaded r;
    r.Status = LoadGameDataImage(image, *r.U);
    return r;
}

Loaded LoadGalaxy(const Code& code) {
    return Load(ImageWithGalaxy(code));
}

} // namespace

TEST(LoadGameData, NewFileIsAnEmptyGalaxyWithoutStartSector) {
    const Loaded r = Load(NewDataFileImage());
    EXPECT_EQ(r.Status, LoadComplete);
    EXPECT_EQ(r.U->Sectors.Count, 0);
    GameSettings expected;
    expected.StartSectorY = NoStartSectorRow;
    EXPECT_EQ(r.U->Settings, expected);
}

TEST(LoadGameData, OneEmptySectorWithTheFormulaMusicTrack) {
    const Loaded r = LoadGalaxy(Code().Push(0).Push(3).Push(2).Push(1).Push(4).Call().Push(1).Call());
    ASSERT_EQ(r.Status, LoadComplete);
    ASSERT_EQ(r.U->Sectors.Count, 1);
    const SectorRecord& s = r.U->Sectors.at(1);
    EXPECT_EQ(s.Number, 1);
    EXPECT_EQ(s.X, 2);
    EXPECT_EQ(s.Y, 3);
    EXPECT_EQ(s.MusicTrack, 24);
    EXPECT_EQ(GateBits(s), 0);
}

TEST(LoadGameData, GateBitsOutsideTheFourBitsSetNoGate) {
    const Loaded five = LoadGalaxy(Code().Sector(1, 1, 5).End(1));
    ASSERT_EQ(five.Status, LoadComplete);
    const SectorRecord& s = five.U->Sectors.at(1);
    EXPECT_TRUE(s.GateUp && s.GateLeft);
    EXPECT_FALSE(s.GateDown || s.GateRight);
    const Loaded sixteen = LoadGalaxy(Code().Sector(1, 1, 16).End(1));
    ASSERT_EQ(sixteen.Status, LoadComplete);
    EXPECT_EQ(GateBits(sixteen.U->Sectors.at(1)), 0);
}

TEST(LoadGameData, ObjectsTakeTheirOperandsInFileOrder) {
    Code c;
    c.Calls({30, 20, 10, -7, 100000, 5, 3, 7}); // sun: blue, green, red, Y, Z, X
    c.Calls({2, 4, 11, 12, 13, 4, 6});          // planet: View1, View2, Y, Z, X
    c.Calls({32000, 3, 1, 21, 22, 23, 17, 7});  // asteroid: Yield, Resource, View, Y, Z, X
    c.Calls({328, 4, 8, 31, 32, 33, 6, 7});     // station: type, race, class, Y, Z, X
    c.Calls({0, 6, 9, 41, 42, 43, 7, 7});       // ship: flag, race, type, Y, Z, X
    c.Calls({12, 2, 2}).Sector(7, 8).End(1);    // texture
    const Loaded r = LoadGalaxy(c);
    ASSERT_EQ(r.Status, LoadComplete);
    const SectorRecord& s = r.U->Sectors.at(1);
    const SunRecord& sun = s.Suns.at(1);
    EXPECT_EQ(sun.X, 5);
    EXPECT_EQ(sun.Z, 100000);
    EXPECT_EQ(sun.Y, -7);
    EXPECT_EQ(sun.ColorRed, 10);
    EXPECT_EQ(sun.ColorGreen, 20);
    EXPECT_EQ(sun.ColorBlue, 30);
    const PlanetRecord& planet = s.Planets.at(1);
    EXPECT_EQ(planet.X, 13);
    EXPECT_EQ(planet.Y, 11);
    EXPECT_EQ(planet.View1, 2);
    EXPECT_EQ(planet.View2, 4);
    const AsteroidRecord& a = s.Asteroids.at(1);
    EXPECT_EQ(a.X, 23);
    EXPECT_EQ(a.View, 1);
    EXPECT_EQ(a.Resource, 3);
    EXPECT_EQ(a.Yield, 32000);
    const StationRecord& st = s.Stations.at(1);
    EXPECT_EQ(st.StationType, 328);
    EXPECT_EQ(st.Race, 4);
    EXPECT_EQ(st.StationClass, 8);
    EXPECT_EQ(st.CallKind, 6);
    EXPECT_EQ(st.X, 33);
    const ShipRecord& ship = s.Ships.at(1);
    EXPECT_EQ(ship.ShipType, 9);
    EXPECT_EQ(ship.Race, 6);
    EXPECT_EQ(ship.ShownRace, 7);
    EXPECT_EQ(ship.Owner, 1);
    EXPECT_EQ(ship.OwnerKind, FreeShip);
    EXPECT_EQ(ship.Relation, InSpaceList);
    EXPECT_EQ(s.Texture, 12);
    EXPECT_EQ(SectorRace(s), 4);
}

TEST(LoadGameData, ListsAttachTheirMembersToTheOwner) {
    Code c;
    c.Calls({0, 1, 5, 0, 0, 0, 7, 7}).Calls({1}).Push(2);     // a ship on board
    c.Calls({3, 16, 2}).Calls({4, 16, 2}).Calls({2}).Push(7); // two products
    c.Calls({201, 1, 1, 0, 0, 0, 5, 11});                     // a station with both lists
    c.Calls({0, 1, 5, 0, 0, 0, 7, 7}).Calls({1}).Push(9);     // a ship near its carrier
    c.Calls({1, 1, 0, 0, 0, 0, 7, 9});                        // the carrier (a TL)
    c.Calls({0, 2, 2}).Sector(0, 0).End(1);
    const Loaded r = LoadGalaxy(c);
    ASSERT_EQ(r.Status, LoadComplete);
    const SectorRecord& s = r.U->Sectors.at(1);
    ASSERT_EQ(s.Ships.Count, 3);
    EXPECT_EQ(s.Ships.at(1).OwnerKind, DockedAtStation);
    EXPECT_EQ(s.Ships.at(1).Owner, 1);
    EXPECT_EQ(s.Ships.at(1).Relation, OnBoardList);
    EXPECT_EQ(s.Ships.at(2).OwnerKind, CarriedByShip);
    EXPECT_EQ(s.Ships.at(2).Owner, 3);
    EXPECT_EQ(s.Ships.at(2).Relation, InSpaceList);
    EXPECT_EQ(s.Ships.at(3).OwnerKind, FreeShip);
    ASSERT_EQ(s.Wares.Count, 2);
    for (const WareRecord& w : s.Wares) {
        EXPECT_EQ(w.Owner, 1);
        EXPECT_EQ(w.Relation, ProductsList);
        EXPECT_EQ(w.WareClass, 16);
    }
    EXPECT_EQ(s.Wares.at(2).WareIndex, 4);
}

TEST(LoadGameData, TheWholeListCodeDecidesTheMemberKind) {
    // 263 is 7 in its low byte, but only 1, 7 and 8 themselves are ware lists.
    Code c;
    c.Calls({0, 1, 5, 0, 0, 0, 7, 7}).Calls({1}).Push(263);
    c.Calls({201, 1, 1, 0, 0, 0, 5, 9}).Calls({0, 2, 2}).Sector(0, 0).End(1);
    const Loaded r = LoadGalaxy(c);
    ASSERT_EQ(r.Status, LoadComplete);
    const ShipRecord& ship = r.U->Sectors.at(1).Ships.at(1);
    EXPECT_EQ(ship.OwnerKind, DockedAtStation);
    EXPECT_EQ(ship.Relation, 7);
}

TEST(LoadGameData, MusicTableOverridesTheFormula) {
    auto u = NewUniverse();
    for (auto [x, y, track] : {std::tuple{0, 0, 700}, {19, 9, 5}, {3, 4, 40000}}) {
        SectorRecord* s = u->Sectors.Append(NewSectorRecord());
        s->X = static_cast<std::uint8_t>(x), s->Y = static_cast<std::uint8_t>(y);
        s->MusicTrack = static_cast<std::uint16_t>(track);
    }
    const Loaded r = Load(BuildSavedImage(NewDataFileImage(), *u));
    ASSERT_EQ(r.Status, LoadComplete);
    EXPECT_EQ(r.U->Sectors.at(1).MusicTrack, 700);
    EXPECT_EQ(r.U->Sectors.at(2).MusicTrack, 5);
    EXPECT_EQ(r.U->Sectors.at(3).MusicTrack, 40000);
}

struct FailureCase {
    const char* Name;
    Code Galaxy;
    int Status;
    LoadProblem Problem;
    std::ptrdiff_t Offset = -1; // from the galaxy start, where the case names it
    std::int64_t Value = 0;
};

class LoadFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(LoadFailure, StopsWithAStatusAndSaysWhyAndWhere) {
    auto u = NewUniverse();
    LoadReport report;
    EXPECT_EQ(LoadGameDataImage(ImageWithGalaxy(GetParam().Galaxy), *u, &report), GetParam().Status);
    EXPECT_EQ(report.Status, GetParam().Status);
    EXPECT_EQ(report.Problem, GetParam().Problem);
    if (GetParam().Offset >= 0) {
        EXPECT_EQ(report.Offset, Layout::GalaxyStart + static_cast<std::size_t>(GetParam().Offset));
        EXPECT_EQ(report.Value, GetParam().Value);
    }
}

Code ManySuns(int n) {
    Code c;
    for (int i = 0; i < n; ++i)
        c.Calls({1, 1, 1, 0, 0, 0, 3, 7});
    return c.Sector(0, 0).End(1);
}

Code ManySectors(int n) {
    Code c;
    for (int i = 0; i < n; ++i)
        c.Sector(i % 20, i / 20 % 10);
    return c.End(n);
}

Code ManyPushes(int n) {
    Code c;
    for (int i = 0; i < n; ++i)
        c.Small(1);
    return c;
}

// A list whose member count claims more members than moved (the constructor's count is taken to 16
// bits), so the station pops the header entry before it as a member.
Code ListWithForgedMember(int forgedMember, int listCode) {
    Code c;
    c.Calls({0, 2, 2});                   // a call with a number, so that the next one is a list
    c.Calls({0}).Push(forgedMember);      // empty list: entries (0, header) and (forged, header)
    c.Push(-65535).Call().Push(listCode); // constructor moving nothing, count 1
    return c.Calls({201, 1, 1, 0, 0, 0, 5, 9}).Sector(0, 0).End(1);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LoadFailure,
    ::testing::Values(
        FailureCase{"CallNumber18", Code().Calls({0, 0, 18, 2}).Sector(0, 0).End(1), LoadBadCall,
                    LoadProblem::BadCallNumber},
        FailureCase{"CallNumber0", Code().Calls({0, 0, 0, 2}), LoadBadCall, LoadProblem::BadCallNumber, 8, 0},
        FailureCase{"NegativeCallNumber", Code().Calls({0, -3, 2}), LoadBadCall, LoadProblem::BadCallNumber,
                    8, -3},
        FailureCase{"UnknownWord41", Code().Word(41), LoadBadInstruction, LoadProblem::UnknownInstruction, 0,
                    41},
        FailureCase{"ListFollowedByCall", Code().Calls({1, 16, 2}).Calls({1}).Call(), LoadStoppedAtCall,
                    LoadProblem::ListCodeIsCall},
        FailureCase{"ListFollowedByJump", Code().Calls({1, 16, 2}).Calls({1}).JumpTo(Layout::GalaxyStart),
                    LoadStoppedAtJump, LoadProblem::ListCodeIsJump},
        FailureCase{"ListFollowedByUnknownWord", Code().Calls({1, 16, 2}).Calls({1}).Word(41),
                    LoadBadInstruction, LoadProblem::UnknownInstruction},
        FailureCase{"EndlessJumpLoop", Code().JumpTo(Layout::GalaxyStart), LoadBadInstruction,
                    LoadProblem::EndlessWalk},
        FailureCase{"JumpBeyondTheFile", Code().JumpTo(Layout::BaseSize + 100), LoadBadInstruction,
                    LoadProblem::JumpOutside},
        FailureCase{"NegativeJump", Code().Word(Opcode::Jump).Word(0x8000).Word(0), LoadBadInstruction,
                    LoadProblem::JumpOutside},
        FailureCase{"CallOnAnEmptyStack", Code().Call(), LoadBadInstruction, LoadProblem::StackEmpty, 0, 0},
        FailureCase{"CallMissingOperands", Code().Calls({3, 7}), LoadBadInstruction, LoadProblem::StackEmpty},
        FailureCase{"SectorMissingOperands", Code().Calls({1, 1, 5}), LoadBadInstruction,
                    LoadProblem::StackEmpty},
        FailureCase{"ListOfMoreMembersThanWait", Code().Calls({1, 16, 2}).Calls({2}).Push(7),
                    LoadBadInstruction, LoadProblem::StackEmpty},
        FailureCase{"StationTakingMissingLists", Code().Calls({201, 1, 1, 0, 0, 0, 5, 9}), LoadBadInstruction,
                    LoadProblem::StackEmpty},
        FailureCase{"ShipWithTooSmallACount", Code().Calls({0, 1, 5, 0, 0, 0, 7, 5}), LoadBadInstruction,
                    LoadProblem::StackEmpty},
        FailureCase{"TwentyOneSuns", ManySuns(21), LoadBadInstruction, LoadProblem::TableFull, 20 * 18 + 16,
                    20},
        FailureCase{"TwoHundredAndOneSectors", ManySectors(201), LoadBadInstruction,
                    LoadProblem::TooManySectors},
        FailureCase{"OperandStackOverflow", ManyPushes(2001), LoadBadInstruction, LoadProblem::StackFull,
                    2000 * 2, 2000},
        FailureCase{"WareMemberZero", ListWithForgedMember(0, ProductsList), LoadBadInstruction,
                    LoadProblem::ListMemberZero},
        FailureCase{"WareMemberBeyondTheTable", ListWithForgedMember(251, ProductsList), LoadBadInstruction,
                    LoadProblem::ListMemberBeyond},
        FailureCase{"ShipMemberBeyondTheTable", ListWithForgedMember(501, OnBoardList), LoadBadInstruction,
                    LoadProblem::ListMemberBeyond}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LoadGameData, LimitsThemselvesStillLoad) {
    EXPECT_EQ(LoadGalaxy(ManySuns(20)).Status, LoadComplete);
    const Loaded r = LoadGalaxy(ManySectors(200));
    EXPECT_EQ(r.Status, LoadComplete);
    EXPECT_EQ(r.U->Sectors.Count, 200);
    // A member number between the count and the capacity names an unused entry.
    EXPECT_EQ(LoadGalaxy(ListWithForgedMember(250, ProductsList)).Status, LoadComplete);
    EXPECT_EQ(LoadGalaxy(ListWithForgedMember(500, OnBoardList)).Status, LoadComplete);
}

TEST(LoadGameData, ReadsPastTheEndFail) {
    const Bytes full = NewDataFileImage();
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, Layout::GalaxyStart, Layout::SettingsEnd - 1}) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        auto u = NewUniverse();
        LoadReport report;
        EXPECT_EQ(LoadGameDataImage(cut, *u, &report), LoadBadInstruction) << size;
        EXPECT_EQ(report.Problem, LoadProblem::EndsInSettings) << size;
        EXPECT_EQ(report.Value, static_cast<std::int64_t>(size));
    }
    // A galaxy that runs on past the shipped end of the code into a file cut there.
    {
        auto u = NewUniverse();
        MakeDemoUniverse(*u);
        SectorRecord big = NewSectorRecord();
        for (std::size_t k = 0; k < MaxAsteroids; ++k) {
            AsteroidRecord* a = big.Asteroids.Append({});
            a->X = a->Y = a->Z = 100000;
        }
        for (int n = 0; n < 70; ++n) {
            big.X = static_cast<std::uint8_t>(n % 20), big.Y = static_cast<std::uint8_t>(n / 20);
            u->Sectors.Append(big);
        }
        Bytes saved = BuildSavedImage(NewDataFileImage(), *u);
        saved.resize(Layout::OverflowStart + 3);
        LoadReport report;
        EXPECT_EQ(LoadGameDataImage(saved, *u, &report), LoadBadInstruction);
        EXPECT_EQ(report.Problem, LoadProblem::EndsInCode);
        EXPECT_EQ(report.Value, static_cast<std::int64_t>(Layout::OverflowStart + 3));
        EXPECT_GE(report.Offset, Layout::OverflowStart);
    }
    // Instructions cut off by the end of the file: an opcode half there, and operands missing.
    for (std::uint16_t opcode : {Opcode::Push16, Opcode::Push32, Opcode::Jump}) {
        Bytes image = full;
        const std::size_t at = image.size() - 2;
        WriteCode(image, Layout::GalaxyStart, Code().JumpTo(at));
        WriteWord16(image, at, opcode);
        EXPECT_EQ(Load(image).Status, LoadBadInstruction) << opcode;
    }
}

TEST(LoadGameData, MusicTableBeyondTheFileFailsAndAShortOneStops) {
    auto u = NewUniverse();
    u->Sectors.Append(NewSectorRecord())->MusicTrack = 200;
    Bytes image = BuildSavedImage(NewDataFileImage(), *u);
    Bytes shortTable = image;
    const std::size_t table =
        static_cast<std::size_t>(*ReadWord32(image, Layout::MusicTableAddressAt)) * 2 + 8;
    WriteWord16(shortTable, table, 41); // the table stops at its first value: the formula stays
    const Loaded stopped = Load(shortTable);
    EXPECT_EQ(stopped.Status, LoadComplete);
    EXPECT_EQ(stopped.U->Sectors.at(1).MusicTrack, 19);
    WriteWord32(image, Layout::MusicTableAddressAt, 0x7fffffff);
    EXPECT_EQ(Load(image).Status, LoadBadInstruction);
}

TEST(LoadGameData, RandomBytesNeverCrash) {
    std::mt19937 rng(7);
    Bytes image = NewDataFileImage();
    for (int round = 0; round < 300; ++round) {
        const std::size_t length = 2 + rng() % 400;
        for (std::size_t i = 0; i < length; ++i) {
            // Mostly words of the subset, so that walks get somewhere.
            const std::uint32_t r = rng();
            const std::uint16_t word = r % 4 == 0 ? static_cast<std::uint16_t>(r >> 8)
                                                  : static_cast<std::uint16_t>(Opcode::SmallFirst + r % 40);
            WriteWord16(image, Layout::GalaxyStart + 2 * i, word);
        }
        const int status = Load(image).Status;
        EXPECT_GE(status, LoadStoppedAtCall);
        EXPECT_LE(status, LoadComplete);
    }
}

TEST(LoadGameData, ThePathFormKeepsEverythingWhenTheFileIsMissing) {
    Bytes image = {1, 2, 3};
    auto u = NewUniverse();
    u->Sectors.Append(NewSectorRecord());
    std::string error;
    EXPECT_EQ(LoadGameData("/nonexistent/dir/x.obj", image, *u, &error), LoadUnreadable);
    EXPECT_EQ(image, (Bytes{1, 2, 3}));
    EXPECT_EQ(u->Sectors.Count, 1);
    EXPECT_NE(error.find("/nonexistent/dir/x.obj"), std::string::npos);
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(LoadGameData(folder, image, *u, &error), LoadUnreadable);
    EXPECT_NE(error.find(folder), std::string::npos);
    EXPECT_EQ(image, (Bytes{1, 2, 3}));

    const std::string path = (std::filesystem::temp_directory_path() / "orrelis-loader-test.obj").string();
    ASSERT_TRUE(WriteFileAtomically(path, NewDemoDataFileImage()));
    EXPECT_EQ(LoadGameData(path, image, *u), LoadComplete);
    EXPECT_EQ(image.size(), std::filesystem::file_size(path));
    EXPECT_GT(u->Sectors.Count, 20);
    std::remove(path.c_str());
}

// A load that needs one sector stops once it has closed the first sector at that cell: what it walked
// is checked as a full load checks it, what lies behind is not read.
TEST(LoadGameData, UpToASectorStopsThereWithTheChecksOfAFullLoad) {
    const std::string path = (std::filesystem::temp_directory_path() / "orrelis-loader-upto.obj").string();
    struct Case {
        const char* Name;
        Code Galaxy;
        GridCell Cell;
        int Status;
        std::size_t Sectors; // loaded up to the sector asked for
    };
    // Sectors at 1,1 and 2,2, then a word outside the galaxy code's subset.
    const auto damagedAfter = [] { return Code().Sector(1, 1).Sector(2, 2).Word(0x7777).End(2); };
    const Case cases[] = {
        {"the first sector", damagedAfter(), {1, 1}, LoadComplete, 1},
        {"the second sector", damagedAfter(), {2, 2}, LoadComplete, 2},
        {"an empty cell loads whole", damagedAfter(), {3, 3}, LoadBadInstruction, 2},
        {"damage before the sector",
         Code().Sector(1, 1).Word(0x7777).Sector(2, 2).End(2),
         {2, 2},
         LoadBadInstruction,
         1},
        {"the first of two sectors at one cell",
         Code().Sector(1, 1, 1).Sector(1, 1, 2).End(2),
         {1, 1},
         LoadComplete,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes image = ImageWithGalaxy(c.Galaxy);
        WriteWord32(image, Layout::GateDistanceAt, 1234567);
        ASSERT_TRUE(WriteFileAtomically(path, image));
        Bytes read;
        auto u = NewUniverse();
        LoadReport report;
        EXPECT_EQ(LoadGameDataUpToSector(path, c.Cell, read, *u, nullptr, &report), c.Status);
        EXPECT_EQ(u->Sectors.Count, c.Sectors);
        EXPECT_EQ(u->Settings.GateDistance, 1234567);
        if (c.Status == LoadComplete) {
            const SectorRecord* s = SectorAt(*u, c.Cell.X, c.Cell.Y);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Number, c.Sectors);
        } else {
            // A failure is the full load's, said the same way.
            LoadReport full;
            auto whole = NewUniverse();
            EXPECT_EQ(LoadGameData(path, read, *whole, nullptr, &full), c.Status);
            EXPECT_EQ(report, full);
        }
    }
    std::remove(path.c_str());
}

// On the largest galaxy the model holds, a load up to its first sector gives that sector and the settings
// as the full load gives them. (How far the reader got ahead of the walk depends on the machine.)
TEST(LoadGameData, UpToTheFirstSectorOfAMaximalGalaxyGivesWhatTheFullLoadGives) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "orrelis-loader-upto-max.obj").string();
    auto maximal = NewUniverse();
    MakeMaximalUniverse(*maximal);
    maximal->Settings.GateDistance = 7654321;
    ASSERT_TRUE(WriteFileAtomically(path, BuildSavedImage(NewDataFileImage(), *maximal)));
    Bytes image;
    auto u = NewUniverse(), whole = NewUniverse();
    ASSERT_EQ(LoadGameDataUpToSector(path, {0, 0}, image, *u), LoadComplete);
    EXPECT_GE(image.size(), Layout::SettingsEnd);
    EXPECT_LE(image.size(), std::filesystem::file_size(path));
    ASSERT_EQ(LoadGameData(path, image, *whole), LoadComplete);
    ASSERT_EQ(u->Sectors.Count, 1);
    EXPECT_EQ(u->Sectors.at(1), whole->Sectors.at(1));
    EXPECT_EQ(u->Settings, whole->Settings);
    std::remove(path.c_str());
}

// A load of one sector alone gives what a load up to it gives (the sector, its number, the settings, the
// status and the report), though every sector before it is read into the same record: none leaves
// anything behind in it. Where the galaxy has no sector at the cell, the record is marked empty and
// the status and report are those of the load of the whole file.
TEST(LoadGameData, OneSectorAloneIsWhatALoadUpToItGives) {
    const std::string path = (std::filesystem::temp_directory_path() / "orrelis-loader-one.obj").string();
    Code tooMany;
    for (std::size_t k = 0; k <= MaxSectors; ++k)
        tooMany.Sector(1, 1);
    tooMany.End(int(MaxSectors) + 1);
    auto maximal = NewUniverse();
    MakeMaximalUniverse(*maximal);
    maximal->Settings.GateDistance = 7654321;
    struct Case {
        const char* Name;
        Bytes Image;
        GridCell Cell;
        bool Found;
    };
    const Case cases[] = {
        {"half-way through a maximal galaxy", BuildSavedImage(NewDataFileImage(), *maximal), {10, 5}, true},
        {"the far corner of a maximal galaxy", BuildSavedImage(NewDataFileImage(), *maximal), {19, 9}, true},
        {"the first of two sectors at one cell", ImageWithGalaxy(Code().Sector(1, 1, 1).Sector(1, 1, 2).End(2)),
         {1, 1}, true},
        {"an empty cell", ImageWithGalaxy(Code().Sector(1, 1).Sector(2, 2).End(2)), {3, 3}, false},
        {"damage before the sector", ImageWithGalaxy(Code().Sector(1, 1).Word(0x7777).Sector(2, 2).End(2)),
         {2, 2}, false},
        {"more sectors than the galaxy holds", ImageWithGalaxy(tooMany), {3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(WriteFileAtomically(path, c.Image));
        Bytes image;
        auto upTo = NewUniverse();
        LoadReport expected;
        const int status = LoadGameDataUpToSector(path, c.Cell, image, *upTo, nullptr, &expected);
        GameSettings settings;
        auto sector = std::make_unique<SectorRecord>();
        LoadReport report;
        EXPECT_EQ(LoadSectorOfGameData(path, c.Cell, image, settings, *sector, nullptr, &report), status);
        EXPECT_EQ(report, expected);
        EXPECT_EQ(settings, upTo->Settings);
        const SectorRecord* inGalaxy = SectorAt(*upTo, c.Cell.X, c.Cell.Y);
        ASSERT_EQ(inGalaxy != nullptr && status == LoadComplete, c.Found);
        if (c.Found)
            EXPECT_EQ(*sector, *inGalaxy);
        else
            EXPECT_EQ(sector->Number, 0);
    }
    std::remove(path.c_str());
}
