#include "core/RecoveryFile.h"

#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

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

    RecoveryState read;
    ASSERT_EQ(DecodeRecoveryFile(EncodeRecoveryFile(state), read), RecoveryReadStatus::Read);
    EXPECT_EQ(read.DataFile, state.DataFile);
    EXPECT_EQ(read.WrittenAt, state.WrittenAt);
    EXPECT_EQ(read.BaseChecksum, state.BaseChecksum);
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
    EXPECT_EQ(DecodeRecoveryFile(newer, read), RecoveryReadStatus::NewerVersion);
    Bytes older = Encoded();
    older[RecoveryMagic.size()] = 0;
    EXPECT_EQ(DecodeRecoveryFile(older, read), RecoveryReadStatus::OlderVersion);
}

// The offer at start reads a few kilobytes of each file; a file larger than any the editor writes is
// refused without being read.
TEST(RecoveryFile, TheHeaderIsReadAloneAndHugeFilesAreRefusedUnread) {
    const ScratchFolder folder("orrelis-recovery-header-test");
    const Bytes good = Encoded();
    const std::string file = folder.File("a.recovery");
    ASSERT_TRUE(WriteFileAtomically(file, good));
    RecoveryHeader header;
    ASSERT_EQ(ReadRecoveryHeader(file, header), RecoveryReadStatus::Read);
    EXPECT_EQ(header.DataFile, "/home/u/maps/galaxy.obj");
    EXPECT_EQ(header.WrittenAt, 1767225600);
    RecoveryState state;
    ASSERT_EQ(ReadRecoveryFile(file, state), RecoveryReadStatus::Read);
    EXPECT_EQ(state.Image, EditedDemo().State().Image);

    struct Case {
        const char* What;
        std::uint64_t Size; // the file is the good one cut or grown (sparse) to this size
        RecoveryReadStatus Header, Whole;
    };
    const Case cases[] = {
        {"cut", good.size() - 1, RecoveryReadStatus::Damaged, RecoveryReadStatus::Damaged},
        {"magic only", RecoveryMagic.size(), RecoveryReadStatus::Damaged, RecoveryReadStatus::Damaged},
        {"grown", good.size() + 1, RecoveryReadStatus::Damaged, RecoveryReadStatus::Damaged},
        {"20 GiB", 20ull << 30, RecoveryReadStatus::TooLarge, RecoveryReadStatus::TooLarge},
        {"1 TiB", 1ull << 40, RecoveryReadStatus::TooLarge, RecoveryReadStatus::TooLarge},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(file, good));
        fs::resize_file(file, c.Size);
        EXPECT_EQ(ReadRecoveryHeader(file, header), c.Header) << c.What;
        EXPECT_EQ(ReadRecoveryFile(file, state), c.Whole) << c.What;
    }
    EXPECT_EQ(ReadRecoveryHeader(folder.File("missing.recovery"), header), RecoveryReadStatus::Unreadable);
    ASSERT_TRUE(WriteFileAtomically(file, std::string("notes")));
    EXPECT_EQ(ReadRecoveryHeader(file, header), RecoveryReadStatus::Foreign);
}

// The lock says whether the editor of a recovery file still runs, and which data file it has open.
TEST(RecoveryFile, ALockIsHeldByOneEditorAndNamesItsDataFile) {
    const ScratchFolder folder("orrelis-recovery-lock-test");
    const std::string recovery = folder.File("0123456789abcdef.recovery");
    const std::string lockFile = LockFileOf(recovery);
    EXPECT_EQ(lockFile, folder.File("0123456789abcdef.lock"));
    {
        RecoveryLock running;
        ASSERT_TRUE(running.TryLock(lockFile));
        running.SetDataFile("/maps/a.obj");
        RecoveryLock other;
        EXPECT_FALSE(other.TryLock(lockFile));
        EXPECT_EQ(DataFileOfRunningEditor(lockFile), std::optional<std::string>("/maps/a.obj"));
        running.SetDataFile("/b.obj");
        EXPECT_EQ(DataFileOfRunningEditor(lockFile), std::optional<std::string>("/b.obj"));
    }
    // Its editor ended: the lock is free, the file says nothing any more.
    EXPECT_EQ(DataFileOfRunningEditor(lockFile), std::nullopt);
    RecoveryLock next;
    ASSERT_TRUE(next.TryLock(lockFile));
    next.Remove();
    EXPECT_FALSE(fs::exists(lockFile));
    EXPECT_EQ(DataFileOfRunningEditor(folder.File("none.lock")), std::nullopt);

    // A killed process lets go of its lock at once.
    RecoveryLock held;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // One try: the parent's looks at the lock below never hold it.
        RecoveryLock own;
        ::_exit(own.TryLock(lockFile) ? (::pause(), 0) : 1);
    }
    while (!DataFileOfRunningEditor(lockFile))
        ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the child could not take its lock";
    EXPECT_FALSE(held.TryLock(lockFile));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(held.TryLock(lockFile));
    EXPECT_NE(NewRecoveryId(), NewRecoveryId());
    EXPECT_EQ(NewRecoveryId().size(), 16u);
}

// An editor that asks whether another one holds a lock never makes that lock fail for a third that takes
// it at the same moment: the editor starting beside one that opens a file still finds the files whose
// editor ended.
TEST(RecoveryFile, AskingWhetherALockIsHeldNeverMakesItFail) {
    const ScratchFolder folder("orrelis-recovery-ask-test");
    const std::string lockFile = folder.File("0123456789abcdef.lock");
    { RecoveryLock made; ASSERT_TRUE(made.TryLock(lockFile)); }
    std::atomic<bool> stop{false};
    std::thread asking([&] {
        while (!stop)
            DataFileOfRunningEditor(lockFile);
    });
    int failed = 0;
    for (int k = 0; k < 20000; ++k) {
        RecoveryLock lock;
        failed += !lock.TryLock(lockFile);
    }
    stop = true;
    asking.join();
    EXPECT_EQ(failed, 0);
}

// An editor that lets go of its lock removes the lock file; one that opened that file just before must
// not end up holding a lock on a file without a name while a third takes the name anew: never two holders.
TEST(RecoveryFile, ALockLetGoOfIsNeverHeldTwice) {
    const ScratchFolder folder("orrelis-recovery-relock-test");
    const std::string lockFile = folder.File("0123456789abcdef.lock");
    std::atomic<int> twice{0};
    auto takeAndLetGo = [&] {
        for (int k = 0; k < 20000; ++k) {
            RecoveryLock lock;
            if (!lock.TryLock(lockFile))
                continue;
            // While it is held, nobody else gets it.
            RecoveryLock other;
            twice += other.TryLock(lockFile);
            lock.Remove();
        }
    };
    std::vector<std::thread> editors;
    for (int k = 0; k < 4; ++k)
        editors.emplace_back(takeAndLetGo);
    for (std::thread& editor : editors)
        editor.join();
    EXPECT_EQ(twice.load(), 0);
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

TEST(RecoveryFile, NamesAndTheOffersAtStart) {
    EXPECT_TRUE(IsRecoveryFileName("0123456789abcdef.recovery"));
    EXPECT_FALSE(IsRecoveryFileName(SetAsideFileName("0123456789abcdef.recovery", 0)));
    EXPECT_FALSE(IsRecoveryFileName("0123456789abcdef.lock"));
    EXPECT_NE(SetAsideFileName("x.recovery", 0), SetAsideFileName("x.recovery", 1));
    EXPECT_FALSE(IsRecoveryFileName(".x.recovery.Ab12Cd")); // a writer's temporary file
    EXPECT_FALSE(IsRecoveryFileName(".recovery"));

    const std::vector<RecoveryCandidate> candidates = {{"1.recovery", "/maps/a.obj", 100},
                                                       {"2.recovery", "/maps/b.obj", 300},
                                                       {"3.recovery", "/maps/c.obj", 200},
                                                       {"4.recovery", "/maps/a.obj", 400},
                                                       {"5.recovery", "/maps/b.obj", 50}};
    struct Case {
        std::string Opening;
        std::vector<std::size_t> Offered;
    };
    const Case cases[] = {{"/maps/a.obj", {3, 0}}, {"/maps/c.obj", {2}}, {"/maps/other.obj", {}}, {"", {3, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRecoveryOffers(candidates, c.Opening), c.Offered) << c.Opening;
    EXPECT_TRUE(ChooseRecoveryOffers({}, "").empty());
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

TEST(SessionBackup, ABackupOfALinkedFileLiesBesideTheFileTheSaveWrites) {
    const ScratchFolder folder("orrelis-backup-link-test");
    fs::create_directory(folder.File("game"));
    const std::string real = folder.File("game/galaxy.obj");
    const std::string link = folder.File("galaxy.obj");
    ASSERT_TRUE(WriteFileAtomically(real, std::string("original")));
    fs::create_symlink("game/galaxy.obj", link);
    SessionBackup session;
    ASSERT_TRUE(session.Keep(link));
    EXPECT_EQ(Contents(real + ".bak"), "original");
    EXPECT_FALSE(fs::exists(link + ".bak"));
}
