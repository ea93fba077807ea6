// The loader against the former loader (ReferenceLoader.cpp) on valid images and on many damaged
// ones: the same status, the same report and the same galaxy, whatever the bytes.

#include "GameDataTestSupport.h"
#include "ReferenceLoader.h"

#include "core/FileIo.h"
#include "core/GameDataLoader.h"
#include "core/GameDataSaver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

using namespace orrelis;
using namespace orrelis::test;

namespace {

// Loads `image` with both loaders and compares everything they give back.
void ExpectSameAsReference(const Bytes& image, Universe& ours, Universe& theirs, const std::string& what) {
    LoadReport ourReport, theirReport;
    const int ourStatus = LoadGameDataImage(image, ours, &ourReport);
    const int theirStatus = reference::LoadGameDataImage(image, theirs, &theirReport);
    ASSERT_EQ(ourStatus, theirStatus) << what;
    ASSERT_TRUE(ourReport == theirReport)
        << what << ": problem " << static_cast<int>(ourReport.Problem) << " at " << ourReport.Offset
        << ", the reference's " << static_cast<int>(theirReport.Problem) << " at " << theirReport.Offset;
    ASSERT_TRUE(ours == theirs) << what;
}

// Damages a copy of `image` where the loader looks: instruction words in the galaxy code, call numbers
// and argument counts, jumps, the settings and the end of the file.
class Damage {
public:
    Damage(const Bytes& image, std::size_t codeEnd, std::uint32_t seed)
        : image_(image), codeEnd_(codeEnd), rng_(seed) {}

    Bytes Next(std::string& what) {
        Bytes b = image_;
        what.clear();
        for (int n = Int(1, 3); n > 0; --n) {
            const std::size_t at =
                Layout::GalaxyStart + 2 * static_cast<std::size_t>(Int(
                                              0, static_cast<int>((codeEnd_ - Layout::GalaxyStart) / 2 - 1)));
            switch (Int(0, 7)) {
            case 0: // any instruction word, or none
                WriteWord16(b, at, Int(0, 64));
                what += " word@" + std::to_string(at);
                break;
            case 1: // a call where something else stood
                WriteWord16(b, at, Opcode::Call);
                what += " call@" + std::to_string(at);
                break;
            case 2: // a small constant: another call number, argument count or member
                WriteWord16(b, at, Opcode::SmallFirst + Int(0, 31));
                what += " small@" + std::to_string(at);
                break;
            case 3: { // a jump, inside the image or not
                const std::int32_t target =
                    Int(0, 3) == 0 ? Int(-4, 8) : Int(0, static_cast<int>(b.size() / 2 + 8));
                WriteWord16(b, at, Opcode::Jump);
                WriteWord32(b, at + 2, target);
                what += " jump@" + std::to_string(at) + "->" + std::to_string(target);
                break;
            }
            case 4: // the file cut short
                b.resize(std::min(b.size(), at + static_cast<std::size_t>(Int(0, 7))));
                what += " cut@" + std::to_string(b.size());
                break;
            case 5: // a setting the loader reads, the music switch among them
                WriteWord16(b, Int(0, 1) ? Layout::MusicSwitch : Layout::StartSectorXAt, Int(0, 64));
                what += " setting";
                break;
            case 6: { // the argument count of the next call: lists of another length
                std::size_t call = at;
                while (call + 2 < b.size() && ReadWord16(b, call) != Opcode::Call && call < at + 80)
                    call += 2;
                if (call >= Layout::GalaxyStart + 2)
                    WriteWord16(b, call - 2, Opcode::SmallFirst + Int(0, 13));
                what += " count@" + std::to_string(call - 2);
                break;
            }
            default: // a long operand of any value
                WriteWord16(b, at, Int(0, 1) ? Opcode::Push16 : Opcode::Push32);
                what += " long@" + std::to_string(at);
                break;
            }
        }
        return b;
    }

private:
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    const Bytes& image_;
    const std::size_t codeEnd_;
    std::mt19937 rng_;
};

// Where an image's galaxy code ends: the end of the region or, for a galaxy that overflows it, the
// end of the image.
std::size_t CodeEnd(const Bytes& image, const Universe& u) {
    return MeasureGalaxyCode(u).Overflows ? image.size() : Layout::GalaxyContinue;
}

void ExpectDamagedImagesLoadAsTheReference(const Universe& galaxy, int count, std::uint32_t seed,
                                           const std::string& name) {
    const Bytes image = BuildSavedImage(NewDataFileImage(), galaxy);
    auto ours = NewUniverse();
    auto theirs = NewUniverse();
    ExpectSameAsReference(image, *ours, *theirs, name);
    ASSERT_EQ(LoadGameDataImage(image, *ours), LoadComplete) << name;
    Damage damage(image, CodeEnd(image, galaxy), seed);
    std::string what;
    for (int i = 0; i < count; ++i) {
        const Bytes damaged = damage.Next(what);
        ExpectSameAsReference(damaged, *ours, *theirs, name + ":" + what);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

// The counts keep each test to seconds under the sanitizers, where a damaged walk that loops until the
// walk's length is reached takes tens of milliseconds.
TEST(GameDataLoaderReference, DamagedDemoGalaxyLoadsAsBefore) {
    auto demo = NewUniverse();
    MakeDemoUniverse(*demo);
    ExpectDamagedImagesLoadAsTheReference(*demo, 300, 1, "demo");
}

TEST(GameDataLoaderReference, DamagedRandomGalaxiesLoadAsBefore) {
    auto u = NewUniverse();
    for (std::uint32_t seed = 1; seed <= 24 && !HasFatalFailure(); ++seed) {
        RandomUniverse random(seed);
        const bool large = seed % 8 == 0; // past the region, behind a jump
        random.Fill(*u, large ? 200 : random.Int(1, 30), large ? 6 : random.Int(0, 3));
        ExpectDamagedImagesLoadAsTheReference(*u, large ? 3 : 10, seed, "seed " + std::to_string(seed));
    }
}

TEST(GameDataLoaderReference, DamagedMaximalGalaxyLoadsAsBefore) {
    auto maximal = NewUniverse();
    MakeMaximalUniverse(*maximal);
    ExpectDamagedImagesLoadAsTheReference(*maximal, 12, 7, "maximal");
}

// Code that reaches the walk's limits and the checks that damage seldom reaches: the operand stack
// filled by a long run of pushes, endless loops of jumps, more sectors or objects than the tables
// hold, a list constructor followed by a call or a jump, list members of 0 and beyond their table,
// pushes that run into the end of the image, and a music table cut short.
TEST(GameDataLoaderReference, LimitsOfTheWalkAreReachedAsBefore) {
    auto ours = NewUniverse();
    auto theirs = NewUniverse();
    const auto expect = [&](const Bytes& image, const std::string& what) {
        ExpectSameAsReference(image, *ours, *theirs, what);
    };
    for (const int pushes : {1999, 2000, 2001, 2500}) {
        Code code;
        for (int i = 0; i < pushes; ++i)
            code.Push(i % 3 == 0 ? 7 : i % 3 == 1 ? -300 : 100000);
        code.Calls({1, 2}).End(0);
        expect(ImageWithGalaxy(code), std::to_string(pushes) + " pushes");
    }
    Code still;
    still.JumpTo(Layout::GalaxyStart);
    expect(ImageWithGalaxy(still), "jump to itself");
    Code loop;
    loop.Calls({5, 2, 1}).JumpTo(Layout::GalaxyStart); // a texture, again and again
    expect(ImageWithGalaxy(loop), "loop of calls");

    Code sectors;
    for (int k = 0; k <= MaxSectors; ++k)
        sectors.Sector(k % GridColumns, k / GridColumns);
    expect(ImageWithGalaxy(sectors.End(MaxSectors + 1)), "too many sectors");
    Code asteroids;
    for (std::size_t k = 0; k <= MaxAsteroids; ++k)
        asteroids.Calls({1, 2, 3, 4, 5, 6, 17, 7});
    expect(ImageWithGalaxy(asteroids.Sector(1, 1).End(1)), "too many asteroids");
    Code listThenCall;
    listThenCall.Calls({0, 1, 2, 3, 4, 5, 7, 7}).Calls({1}).Call();
    expect(ImageWithGalaxy(listThenCall), "list code is a call");
    Code listThenJump;
    listThenJump.Calls({0, 1, 2, 3, 4, 5, 7, 7}).Calls({1}).JumpTo(Layout::GalaxyStart);
    expect(ImageWithGalaxy(listThenJump), "list code is a jump");
    // A list of -1 members counts 65535 and takes the entries of the lists before it as members.
    for (const std::int32_t code : {0, 1, 600}) {
        Code lists;
        lists.Calls({0, 1, 2, 3, 4, 5, 7, 7}).Calls({0}).Push(code).Calls({-1}).Small(4);
        lists.Calls({0, 1, 2, 3, 4, 5, 7, 9}).Sector(1, 1).End(1);
        expect(ImageWithGalaxy(lists), "list members from list code " + std::to_string(code));
    }

    Code tail;
    tail.Sector(3, 4);
    for (int i = 0; i < 40; ++i)
        tail.Push(i % 2 ? 5 : 1 << 20);
    const Bytes image = ImageWithGalaxy(tail);
    const std::size_t end = Layout::GalaxyStart + 2 * tail.Words.size();
    for (std::size_t cut = end - 40; cut <= end; ++cut)
        expect(Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut)),
               "cut at " + std::to_string(cut));

    Bytes music = NewDemoDataFileImage();
    WriteWord16(music, Layout::MusicSwitch, Opcode::SmallFirst + 1);
    for (const std::size_t before : {0, 1, 3, 100}) {
        WriteWord32(music, Layout::MusicTableAddressAt,
                    static_cast<std::int32_t>((music.size() - Layout::CodeStart) / 2 - before));
        expect(music, "music table " + std::to_string(before) + " words before the end");
    }
}

// The path form reads the file on two threads while it walks: whatever the bytes, it gives the same
// status, report and galaxy as the image form on the bytes it read. The maximal galaxy's walk jumps
// ahead of the reading thread and goes on while the rest comes in.
TEST(GameDataLoaderReference, FilesLoadAsTheirImages) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("orrelis-reference-" + std::to_string(::getpid()) + ".obj"))
                                 .string();
    auto fromFile = NewUniverse();
    auto fromImage = NewUniverse();
    const auto expectSame = [&](const Bytes& bytes, const std::string& what) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes)) << what;
        Bytes image = {1, 2, 3};
        LoadReport fileReport, imageReport;
        const int fileStatus = LoadGameData(path, image, *fromFile, nullptr, &fileReport);
        const int imageStatus = LoadGameDataImage(bytes, *fromImage, &imageReport);
        ASSERT_TRUE(image == bytes) << what;
        ASSERT_EQ(fileStatus, imageStatus) << what;
        ASSERT_TRUE(fileReport == imageReport) << what;
        ASSERT_TRUE(*fromFile == *fromImage) << what;
    };
    auto galaxy = NewUniverse();
    for (const bool maximal : {false, true}) {
        maximal ? MakeMaximalUniverse(*galaxy) : MakeDemoUniverse(*galaxy);
        const Bytes image = BuildSavedImage(NewDataFileImage(), *galaxy);
        expectSame(image, maximal ? "maximal" : "demo");
        Damage damage(image, CodeEnd(image, *galaxy), 11);
        std::string what;
        for (int i = 0; i < (maximal ? 8 : 40) && !HasFatalFailure(); ++i)
            expectSame(damage.Next(what), what);
    }
    const Bytes empty = NewDataFileImage();
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{100}, Layout::SettingsEnd - 1, Layout::SettingsEnd})
        expectSame(Bytes(empty.begin(), empty.begin() + static_cast<std::ptrdiff_t>(length)),
                   "cut at " + std::to_string(length));
    std::filesystem::remove(path);
}
