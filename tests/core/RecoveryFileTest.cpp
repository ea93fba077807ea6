#include "core/RecoveryFile.h"

#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace orrelis;
namespace fs = std::filesystem;

namespace {

// The demo galaxy opened from its file, then edited: a sector's texture, a setting and a cell's texts
// changed.
struct EditedDemo {
    Bytes Opened = NewDemoDataFileImage();
    std::unique_ptr<Universe> World = std::make_unique<Universe>();
    TextDescriptions Texts;

    EditedDemo() {
        MakeDemoUniverse(*World);
        World->Sectors.at(1).Texture = static_cast<std::uint8_t>(World->Sectors.at(1).Texture ^ 1);
        World->Settings.GateDistance = 123456;
        Texts.SetCellName(CellIndex(7, 0), "\xD1\xE5\xEA\xF2\xEE\xF0"); // Windows-1251 bytes
        Texts.SetCellDescription(CellIndex(3, 4), std::string(5000, 'd'));
    }
    RecoveryState State() const {
        return *MakeRecoveryState("/home/u/maps/galaxy.obj", 1767225600, Opened, *World, Texts);
    }
};

Bytes Encoded() {
    return EncodeRecoveryFile(EditedDemo().State());
}

struct ScratchFolder {
    fs::path Path;
    explicit ScratchFolder(const char* name) : Path(fs::temp_directory_path() / name) {
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~ScratchFolder() { fs::remove_all(Path); }
    std::string File(const char* name) const { return (Path / name).string(); }
};

std::string Contents(const std::string& path) {
    Bytes b;
    return ReadWholeFile(path, b) ? std::string(b.begin(), b.end()) : std::string("<missing>");
}

} // namespace

TEST(RecoveryFile, RoundTripGivesBackTheEditedGalaxyAndTexts) {
    const EditedDemo demo;
    const RecoveryState state = demo.State();
    EXPECT_EQ(state.BaseChecksum, Crc32(demo.Opened));
    EXPECT_EQ(state.Writer, CurrentProcess());

    RecoveryState read;
    ASSERT_EQ(DecodeRecoveryFile(EncodeRecoveryFile(state), read), RecoveryReadStatus::Read);
    EXPECT_EQ(read.DataFile, state.DataFile);
    EXPECT_EQ(read.WrittenAt, state.WrittenAt);
    EXPECT_EQ(read.BaseChecksum, state.BaseChecksum);
    EXPECT_EQ(read.Writer, state.Writer);
    EXPECT_EQ(read.Image, state.Image);
    EXPECT_EQ(read.Texts, state.Texts);

    // Applied over the galaxy as opened from the file, the edits come back exactly.
    auto world = std::make_unique<Universe>();
    MakeDemoUniverse(*world);
    world->Modified = true;
    TextDescriptions texts;
    texts.SetText(RaceNameSlot + 1, "race");
    ASSERT_TRUE(ApplyRecoveredState(read, *world, texts));
    EXPECT_EQ(world->Sectors, demo.World->Sectors);
    EXPECT_EQ(world->Settings, demo.World->Settings);
    EXPECT_TRUE(world->Modified);
    EXPECT_EQ(texts.CellName(CellIndex(7, 0)), demo.Texts.CellName(CellIndex(7, 0)));
    EXPECT_EQ(texts.CellDescription(CellIndex(3, 4)), std::string(5000, 'd'));
    EXPECT_EQ(texts.Text(RaceNameSlot + 1), "race"); // only the cell texts are recovered
}

TEST(RecoveryFile, DamagedFilesAreToldApart) {
    const Bytes good = Encoded();
    struct Case {
        const char* What;
        Bytes File;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"magic only", Bytes(good.begin(), good.begin() + RecoveryMagic.size())});
    cases.push_back({"cut in the body", Bytes(good.begin(), good.begin() + good.size() / 2)});
    cases.push_back({"cut before the checksum", Bytes(good.begin(), good.end() - 4)});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"one byte more", longer});
    for (const std::size_t at : {RecoveryMagic.size() + 12, good.size() / 3, good.size() - 1}) {
        Bytes flipped = good;
        flipped[at] ^= 0x10;
        cases.push_back({"one bit changed", flipped});
    }
    for (const Case& c : cases) {
        RecoveryState read;
        read.DataFile = "untouched";
        EXPECT_EQ(DecodeRecoveryFile(c.File, read), RecoveryReadStatus::Damaged) << c.What;
        EXPECT_EQ(read.DataFile, "untouched") << c.What;
    }
}

TEST(RecoveryFile, ALengthBeyondTheBodyIsDamagedEvenWithAGoodChecksum) {
    RecoveryState state;
    state.DataFile = "a.obj";
    Bytes file = EncodeRecoveryFile(state);
    // The data file name's length, then the checksum made right again.
    const std::size_t nameLength = RecoveryMagic.size() + 12;
    file[nameLength + 3] = 0x7F;
    const std::uint32_t crc = Crc32(file.data(), file.size() - 4);
    for (int k = 0; k < 4; ++k)
        file[file.size() - 4 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    RecoveryState read;
    EXPECT_EQ(DecodeRecoveryFile(file, read), RecoveryReadStatus::Damaged);
}

TEST(RecoveryFile, ForeignFilesAndOtherVersions) {
    const std::string png = "\x89PNG\r\n\x1A\n and more";
    const std::string text = "ORRELIS map notes\n";
    for (const std::string& s : {png, text}) {
        RecoveryState read;
        EXPECT_EQ(DecodeRecoveryFile(Bytes(s.begin(), s.end()), read), RecoveryReadStatus::Foreign) << s;
    }
    Bytes newer = Encoded();
    newer[RecoveryMagic.size()] = RecoveryVersion + 1;
    RecoveryState read;
    EXPECT_EQ(DecodeRecoveryFile(newer, read), RecoveryReadStatus::OtherVersion);
}

TEST(RecoveryFile, NothingIsKeptOfAnImageTheSaverCannotReproduce) {
    const EditedDemo demo;
    EXPECT_FALSE(MakeRecoveryState("a.obj", 0, Bytes(100, 0), *demo.World, demo.Texts));

    // An image that does not load back changes nothing.
    RecoveryState broken = demo.State();
    broken.Image.resize(Layout::GalaxyStart + 2);
    auto world = std::make_unique<Universe>();
    MakeDemoUniverse(*world);
    const auto before = std::make_unique<Universe>(*world);
    TextDescriptions texts;
    EXPECT_FALSE(ApplyRecoveredState(broken, *world, texts));
    EXPECT_EQ(*world, *before);
    EXPECT_EQ(texts, TextDescriptions{});
}

TEST(RecoveryFile, OneFileADataFileAndTheOfferAtStart) {
    EXPECT_EQ(RecoveryFileName("/a/galaxy.obj"), RecoveryFileName("/a/galaxy.obj"));
    EXPECT_NE(RecoveryFileName("/a/galaxy.obj"), RecoveryFileName("/b/galaxy.obj"));
    EXPECT_TRUE(IsRecoveryFileName(RecoveryFileName("/a/galaxy.obj")));
    EXPECT_FALSE(IsRecoveryFileName(SetAsideFileName(RecoveryFileName("/a/galaxy.obj"), 0)));
    EXPECT_NE(SetAsideFileName("x.recovery", 0), SetAsideFileName("x.recovery", 1));
    EXPECT_FALSE(IsRecoveryFileName(".x.recovery.Ab12Cd")); // a writer's temporary file
    EXPECT_FALSE(IsRecoveryFileName(".recovery"));

    const std::vector<RecoveryCandidate> candidates = {{"1.recovery", "/maps/a.obj", 100},
                                                       {"2.recovery", "/maps/b.obj", 300},
                                                       {"3.recovery", "/maps/c.obj", 200}};
    struct Case {
        std::string Opening;
        std::optional<std::size_t> Offered;
    };
    const Case cases[] = {{"/maps/a.obj", 0}, {"/maps/c.obj", 2}, {"/maps/other.obj", std::nullopt}, {"", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRecoveryOffer(candidates, c.Opening), c.Offered) << c.Opening;
    EXPECT_EQ(ChooseRecoveryOffer({}, ""), std::nullopt);
}

TEST(RecoveryFile, TheWriterIsKnownWhileItRuns) {
    const ProcessIdentity self = CurrentProcess();
    ASSERT_EQ(self.Pid, static_cast<std::int64_t>(::getpid()));
    EXPECT_FALSE(self.BootId.empty());
    EXPECT_TRUE(ProcessRunning(self));
    EXPECT_TRUE(ProcessRunning(IdentityOfProcess(::getppid())));

    ProcessIdentity later = self; // another process that got the same number
    later.StartTicks += 1;
    ProcessIdentity earlierBoot = self;
    earlierBoot.BootId = "00000000-0000-0000-0000-000000000000";
    for (const ProcessIdentity& gone : {later, earlierBoot, ProcessIdentity{}})
        EXPECT_FALSE(ProcessRunning(gone)) << gone.Pid << " " << gone.StartTicks << " " << gone.BootId;
    EXPECT_EQ(IdentityOfProcess(-1).Pid, 0);
}

TEST(RecoveryFile, AKilledWriterNotYetWaitedForNoLongerRuns) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const ProcessIdentity writer = IdentityOfProcess(child);
    EXPECT_TRUE(ProcessRunning(writer));
    ::kill(child, SIGKILL);
    // Until it is waited for, the killed child stays in the process table as a zombie.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ProcessRunning(writer) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FALSE(ProcessRunning(writer));
    ::waitpid(child, nullptr, 0);
}

TEST(SessionBackup, KeepsTheFileFromBeforeTheSession) {
    const ScratchFolder folder("orrelis-backup-test");
    const std::string map = folder.File("galaxy.obj");
    ASSERT_TRUE(WriteFileAtomically(map, std::string("before session 1")));
    ASSERT_TRUE(WriteFileAtomically(map + ".bak", std::string("from an older session")));
    {
        SessionBackup session;
        ASSERT_TRUE(session.Keep(map));
        EXPECT_EQ(Contents(map + ".bak"), "before session 1");
        ASSERT_TRUE(WriteFileAtomically(map, std::string("first save")));
        ASSERT_TRUE(session.Keep(map));
        ASSERT_TRUE(WriteFileAtomically(map, std::string("second save")));
        EXPECT_EQ(Contents(map + ".bak"), "before session 1");
    }
    SessionBackup next;
    ASSERT_TRUE(next.Keep(map));
    EXPECT_EQ(Contents(map + ".bak"), "second save");
}

TEST(SessionBackup, AFileTheSessionCreatedHasNoBackup) {
    const ScratchFolder folder("orrelis-backup-new-test");
    const std::string map = folder.File("new.obj");
    SessionBackup session;
    ASSERT_TRUE(session.Keep(map));
    ASSERT_TRUE(WriteFileAtomically(map, std::string("first save")));
    ASSERT_TRUE(session.Keep(map));
    EXPECT_FALSE(fs::exists(map + ".bak"));
}

TEST(SessionBackup, AFailedBackupIsReportedAndTriedAgain) {
    const ScratchFolder folder("orrelis-backup-fail-test");
    const std::string map = folder.File("galaxy.obj");
    ASSERT_TRUE(WriteFileAtomically(map, std::string("original")));
    fs::create_directory(map + ".bak"); // a folder cannot be replaced by the backup
    SessionBackup session;
    FileError error;
    EXPECT_FALSE(session.Keep(map, error));
    EXPECT_TRUE(error.Failed());
    EXPECT_EQ(error.Path, map + ".bak") << DescribeFileError(error);
    fs::remove(map + ".bak");
    ASSERT_TRUE(session.Keep(map));
    EXPECT_EQ(Contents(map + ".bak"), "original");
}
