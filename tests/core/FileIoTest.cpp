#include "core/FileIo.h"

#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace orrelis;
namespace fs = std::filesystem;

namespace {

class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orrelis-fileio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }
    std::string Read(const std::string& name) const {
        Bytes bytes;
        EXPECT_TRUE(ReadWholeFile(File(name), bytes)) << name;
        return std::string(bytes.begin(), bytes.end());
    }
    void Write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(WriteFileAtomically(File(name), bytes)) << name;
    }
    // The names in the folder (and in `sub`, when given), sorted.
    std::vector<std::string> Names(const std::string& sub = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(sub.empty() ? dir_ : dir_ / sub))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    fs::path dir_;
};

using Strings = std::vector<std::string>;

TEST_F(FileIo, ReplacesTheTargetWithBothKindsOfTemporaryFile) {
    for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        FileError error;
        ASSERT_TRUE(WriteFileAtomically(File("a.bin"), std::string("first"), error, kind));
        ASSERT_TRUE(WriteFileAtomically(File("a.bin"), Bytes{1, 2, 3}, error, kind));
        EXPECT_EQ(Read("a.bin"), std::string("\1\2\3"));
        EXPECT_EQ(Names(), Strings{"a.bin"});
        EXPECT_FALSE(error.Failed());
    }
}

// Each case: links made before the save (name -> target, made in this order), the name saved to, and
// the file that must hold the new bytes afterwards; every link must still be a link.
TEST_F(FileIo, FollowsSymbolicLinksToTheFileTheyName) {
    struct Case {
        const char* What;
        std::vector<std::pair<std::string, std::string>> Links;
        std::string Saved;
        std::string Written;
    };
    const Case cases[] = {
        {"a link in the same folder", {{"link.obj", "real.obj"}}, "link.obj", "real.obj"},
        {"a chain of links", {{"one.obj", "two.obj"}, {"two.obj", "real.obj"}}, "one.obj", "real.obj"},
        {"a link into another folder", {{"link.obj", "sub/real.obj"}}, "link.obj", "sub/real.obj"},
        {"a dangling link", {{"link.obj", "sub/new.obj"}}, "link.obj", "sub/new.obj"},
        {"a link by absolute path", {{"link.obj", "@/sub/real.obj"}}, "link.obj", "sub/real.obj"},
        {"a link in a linked folder",
         {{"ln", "sub"}, {"sub/link.obj", "real.obj"}},
         "ln/link.obj",
         "sub/real.obj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "sub");
        Write("real.obj", "old");
        Write("sub/real.obj", "old");
        for (const auto& [name, target] : c.Links)
            fs::create_symlink(target[0] == '@' ? dir_.string() + target.substr(1) : target, dir_ / name);
        ASSERT_TRUE(WriteFileAtomically(File(c.Saved), std::string("new")));
        EXPECT_EQ(Read(c.Written), "new");
        for (const auto& [name, target] : c.Links)
            EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
        // Nothing is left in either folder but what was there and the file written.
        for (const std::string& folder : {std::string(), std::string("sub")})
            for (const std::string& name : Names(folder))
                EXPECT_EQ(name.find(".orrelis-"), std::string::npos) << name;
    }
}

TEST_F(FileIo, ALinkLoopIsReportedAndNothingIsWritten) {
    fs::create_symlink("b", dir_ / "a");
    fs::create_symlink("a", dir_ / "b");
    FileError error;
    EXPECT_FALSE(WriteFileAtomically(File("a"), std::string("x"), error));
    EXPECT_EQ(error.Step, FileStep::FollowLink);
    EXPECT_EQ(error.Errno, ELOOP);
    EXPECT_EQ(Names(), (Strings{"a", "b"}));
}

TEST_F(FileIo, KeepsModeOwnerAndGroupOfTheReplacedFileAndUsesTheUmaskForANewOne) {
    Write("kept.obj", "old");
    ASSERT_EQ(::chmod(File("kept.obj").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(File("kept.obj").c_str(), 12345, 23456), 0);
    }
    for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        FileError error;
        ASSERT_TRUE(WriteFileAtomically(File("kept.obj"), std::string("new"), error, kind));
        EXPECT_EQ(ModeOf(File("kept.obj")), 0640u);
        if (root) {
            struct stat st {};
            ASSERT_EQ(::stat(File("kept.obj").c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 12345u);
            EXPECT_EQ(st.st_gid, 23456u);
        }
    }
    for (const mode_t mask : {022, 077, 002}) {
        const mode_t before = ::umask(mask);
        for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
            fs::remove(dir_ / "new.obj");
            FileError error;
            EXPECT_TRUE(WriteFileAtomically(File("new.obj"), std::string("x"), error, kind));
            EXPECT_EQ(ModeOf(File("new.obj")), 0666u & ~mask) << std::oct << mask;
        }
        ::umask(before);
    }
}

TEST_F(FileIo, AUserWhoMayNotGiveTheFileAwayStillReplacesIt) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a user who may switch to another user";
    // A file of root's in a folder everyone may write: another user replaces it, and becomes its owner.
    ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
    Write("shared.obj", "old");
    ASSERT_EQ(::chmod(File("shared.obj").c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        FileError error;
        ::_exit(WriteFileAtomically(File("shared.obj"), std::string("new"), error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read("shared.obj"), "new");
    EXPECT_EQ(ModeOf(File("shared.obj")), 0666u);
}

TEST_F(FileIo, ANameAsLongAsTheFileSystemAllowsSaves) {
    const long nameMax = ::pathconf(dir_.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 16);
    std::string cyrillic;
    while (cyrillic.size() + 2 <= static_cast<std::size_t>(nameMax))
        cyrillic += "ж";
    const std::string names[] = {std::string(nameMax, 'a'), std::string(nameMax - 1, 'b') + "c", cyrillic,
                                 std::string(200, 'd')};
    for (const std::string& name : names) {
        for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
            FileError error;
            EXPECT_TRUE(WriteFileAtomically(File(name), std::string("x"), error, kind))
                << name.size() << " " << DescribeFileError(error);
            EXPECT_TRUE(WriteFileAtomically(File(name), std::string("y"), error, kind)) << name.size();
        }
        EXPECT_EQ(Read(name), "y");
    }
    EXPECT_EQ(Names().size(), std::size(names));
}

TEST_F(FileIo, OnlyTheWritersOwnLeftoversAreRemoved) {
    // Files that look alike but are not the writer's names, or not regular files.
    const Strings others = {".a.obj.orrelis-12345", ".a.obj.orrelis-1234567", ".a.obj.XXXXXX",
                            ".a.obj.orrelis-AB.CDE", "a.obj.orrelis-ABCDEF", "..orrelis-ABCDEF",
                            ".orrelis-ABCDEF"};
    for (const std::string& name : others)
        Write(name, "keep");
    fs::create_directory(dir_ / ".a.obj.orrelis-folder");
    fs::create_symlink("a.obj.orrelis-ABCDEF", dir_ / ".c.obj.orrelis-LINKED");
    Write("a.obj", "old");
    // Left behind by writes that were killed after they had named their file: of the same target and of
    // another one in the folder.
    Write(".a.obj.orrelis-Zq09xY", "half");
    Write(".b.obj.orrelis-ABCDEF", "half");
    FileError error;
    ASSERT_TRUE(WriteFileAtomically(File("a.obj"), std::string("new"), error, TemporaryFile::Named));
    Strings expected = others;
    expected.push_back(".a.obj.orrelis-folder");
    expected.push_back(".c.obj.orrelis-LINKED");
    expected.push_back("a.obj");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Read("a.obj"), "new");
}

// What a write does at its rename, for the tests that stop it there.
enum class AtRename { Go, Die, Wait };
AtRename atRename = AtRename::Go;
int renameReached = -1; // a pipe: the write has reached its rename
int renameGoOn = -1;    // a pipe: it may go on

} // namespace

// The writer's rename, replaced in this test program so that a write can be killed, or held, between
// naming its new file and renaming it over the target.
extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName) noexcept {
    if (atRename == AtRename::Die)
        ::kill(::getpid(), SIGKILL);
    if (atRename == AtRename::Wait) {
        char byte = 1;
        if (::write(renameReached, &byte, 1) != 1 || ::read(renameGoOn, &byte, 1) != 1)
            ::_exit(3);
    }
    return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldName, newFolder, newName, 0));
}

namespace {

bool IsWritersName(const std::string& name, const std::string& target) {
    const std::string prefix = "." + target + ".orrelis-";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

// A write killed between naming its file and the rename leaves the target as it was and its named file;
// the next write into that folder, of any file, or the editor's cleanup at start removes that file.
TEST_F(FileIo, AWriteKilledBeforeItsRenameLeavesAFileThatTheNextWriteIntoTheFolderRemoves) {
    struct Case {
        const char* What;
        std::function<void()> Next;
        Strings After;
    };
    const Case cases[] = {
        {"a save of the same file", [&] { Write("a.obj", "next"); }, {"a.obj"}},
        {"a save of another file", [&] { Write("b.obj", "other"); }, {"a.obj", "b.obj"}},
        {"the cleanup at start", [&] { RemoveWriteLeftovers(dir_.string()); }, {"a.obj"}},
    };
    for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (kind == TemporaryFile::Named ? ", named" : ", unnamed"));
            fs::remove_all(dir_);
            fs::create_directory(dir_);
            Write("a.obj", "old");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                atRename = AtRename::Die;
                FileError error;
                WriteFileAtomically(File("a.obj"), std::string("new"), error, kind);
                ::_exit(1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            EXPECT_EQ(Read("a.obj"), "old");
            const Strings left = Names();
            ASSERT_EQ(left.size(), 2u);
            EXPECT_TRUE(IsWritersName(left[0], "a.obj")) << left[0];
            c.Next();
            EXPECT_EQ(Names(), c.After);
        }
    }
}

// A new file takes its name at once where the file system has unnamed files: a kill leaves nothing.
TEST_F(FileIo, ANewFileNeedsNoRename) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        atRename = AtRename::Die;
        FileError error;
        ::_exit(WriteFileAtomically(File("new.obj"), std::string("new"), error) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Names(), Strings{"new.obj"});
    EXPECT_EQ(Read("new.obj"), "new");
}

// The named file of a write that still runs is never taken for a leftover: another write into the
// folder and the cleanup at start leave it, and the write then ends as it should.
TEST_F(FileIo, ARunningWritesFileIsLeftAlone) {
    for (TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
        SCOPED_TRACE(kind == TemporaryFile::Named ? "named" : "unnamed");
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        Write("a.obj", "old");
        int reached[2], goOn[2];
        ASSERT_EQ(::pipe(reached), 0);
        ASSERT_EQ(::pipe(goOn), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            atRename = AtRename::Wait;
            renameReached = reached[1];
            renameGoOn = goOn[0];
            FileError error;
            ::_exit(WriteFileAtomically(File("a.obj"), std::string("new"), error, kind) ? 0 : 1);
        }
        char byte = 0;
        ASSERT_EQ(::read(reached[0], &byte, 1), 1);
        const Strings during = Names();
        ASSERT_EQ(during.size(), 2u);
        EXPECT_TRUE(IsWritersName(during[0], "a.obj")) << during[0];
        RemoveWriteLeftovers(dir_.string());
        Write("b.obj", "other");
        EXPECT_EQ(Names(), (Strings{during[0], "a.obj", "b.obj"}));
        ASSERT_EQ(::write(goOn[1], &byte, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(Read("a.obj"), "new");
        EXPECT_EQ(Names(), (Strings{"a.obj", "b.obj"}));
        for (int fd : {reached[0], reached[1], goOn[0], goOn[1]})
            ::close(fd);
    }
}

TEST_F(FileIo, AFailedWriteLeavesTheTargetAndNoNewFile) {
    Write("a.obj", "old");
    // A file size limit makes the write fail part way, as a full disk does.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    FileError unnamed, named;
    const bool unnamedDone = WriteFileAtomically(File("a.obj"), std::string(5000, 'x'), unnamed);
    const bool namedDone =
        WriteFileAtomically(File("a.obj"), std::string(5000, 'x'), named, TemporaryFile::Named);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    for (const auto& [done, error] : {std::pair{unnamedDone, unnamed}, std::pair{namedDone, named}}) {
        EXPECT_FALSE(done);
        EXPECT_EQ(error, (FileError{FileStep::Write, File("a.obj"), EFBIG}));
    }
    EXPECT_EQ(Read("a.obj"), "old");
    EXPECT_EQ(Names(), Strings{"a.obj"});
}

TEST_F(FileIo, FailuresSayWhatFailedWhere) {
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    struct Case {
        const char* What;
        bool Write;
        std::string Path;
        FileError Expected;
        std::string Text; // DescribeFileError
    };
    const std::string missing = File("missing/x.obj");
    const Case cases[] = {
        {"save into a missing folder",
         true,
         missing,
         {FileStep::CreateTemporary, File("missing"), ENOENT},
         "cannot create a file in " + File("missing") + ": No such file or directory"},
        {"save into /proc", true, "/proc/x.obj", {FileStep::CreateTemporary, "/proc", 0}, ""},
        {"save over a FIFO",
         true,
         File("fifo"),
         {FileStep::NotRegular, File("fifo"), 0},
         File("fifo") + " is not a regular file (a FIFO, a device or a socket)"},
        {"save over a folder",
         true,
         File("folder"),
         {FileStep::IsFolder, File("folder"), 0},
         File("folder") + " is a folder, not a file"},
        {"read a missing file",
         false,
         missing,
         {FileStep::Open, missing, ENOENT},
         "cannot open " + missing + ": No such file or directory"},
        {"read a FIFO", false, File("fifo"), {FileStep::NotRegular, File("fifo"), 0}, ""},
        {"read a device", false, "/dev/zero", {FileStep::NotRegular, "/dev/zero", 0}, ""},
        {"read a folder", false, File("folder"), {FileStep::IsFolder, File("folder"), 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        FileError error;
        const Bytes before{'o', 'l', 'd'};
        Bytes bytes = before;
        EXPECT_FALSE(c.Write ? WriteFileAtomically(c.Path, std::string("x"), error)
                             : ReadWholeFile(c.Path, bytes, error));
        EXPECT_EQ(bytes, before); // a refused read leaves the buffer as it was
        EXPECT_EQ(error.Step, c.Expected.Step);
        EXPECT_EQ(error.Path, c.Expected.Path);
        if (c.Expected.Errno != 0) {
            EXPECT_EQ(error.Errno, c.Expected.Errno);
        }
        if (!c.Text.empty()) {
            EXPECT_EQ(DescribeFileError(error), c.Text);
        }
        std::string text;
        EXPECT_FALSE(c.Write ? WriteFileAtomically(c.Path, std::string("x"), &text)
                             : ReadWholeFile(c.Path, bytes, &text));
        EXPECT_EQ(text, DescribeFileError(error));
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    EXPECT_EQ(Names(), (Strings{"fifo", "folder"}));
}

// A buffer read into again holds exactly the new file, whether it held a longer or a shorter one.
TEST_F(FileIo, ReadsIntoAUsedBufferExactlyTheFile) {
    const std::map<std::string, std::string> files = {
        {"long", std::string(100000, 'L')}, {"short", "short"}, {"empty", ""}};
    for (const auto& [name, content] : files)
        Write(name, content);
    Bytes bytes;
    for (const char* name : {"long", "short", "long", "empty", "short"}) {
        ASSERT_TRUE(ReadWholeFile(File(name), bytes)) << name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), files.at(name)) << name;
    }
}

// A freed large block serves the next one that it holds and that needs at least half of it, never
// one bigger than itself.
TEST(LargeBlocks, TheLastOneFreedIsReusedOnlyWhenItFits) {
    constexpr std::size_t M = std::size_t{1} << 20;
    struct Case {
        std::size_t Freed, Asked;
        bool Reused;
    } cases[] = {{8 * M, 5 * M, true}, {8 * M, 8 * M, true}, {5 * M, 8 * M, false},
                 {8 * M, 3 * M, false}};
    for (const Case& c : cases) {
        void* freed = AllocateBlock(c.Freed);
        FreeBlock(freed, c.Freed);
        auto* block = static_cast<unsigned char*>(AllocateBlock(c.Asked));
        EXPECT_EQ(block == freed, c.Reused) << c.Freed << " " << c.Asked;
        std::fill(block, block + c.Asked, 0xa5); // the whole block is there (the sanitizer checks)
        FreeBlock(block, c.Asked);
    }
}

// The reader in steps: parts read on two threads make the whole file, and a file that grew or lost
// bytes after it was opened ends as it was read, with Finish saying that its length changed.
TEST_F(FileIo, AFileReadInPartsIsTheFileAsItWasRead) {
    std::string content(300000, 'x');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    struct Case {
        const char* What;
        std::function<void(const std::string&)> Change; // after Open
        std::string Expected;
    };
    const Case cases[] = {
        {"unchanged", [](const std::string&) {}, content},
        {"grown",
         [](const std::string& path) { std::ofstream(path, std::ios::app | std::ios::binary) << "tail"; },
         content + "tail"},
        {"shortened", [](const std::string& path) { fs::resize_file(path, 1000); }, content.substr(0, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write("f", content);
        FileReader file;
        FileError error;
        Bytes bytes;
        ASSERT_TRUE(file.Open(File("f"), bytes, error));
        EXPECT_EQ(bytes.size(), content.size());
        c.Change(File("f"));
        const std::size_t half = file.Size() / 2;
        std::size_t arrived = 0;
        bool rest = false;
        FileError restError;
        std::thread other(
            [&] { rest = file.ReadPart(half, file.Size(), restError, [&](std::size_t n) { arrived = n; }); });
        EXPECT_TRUE(file.ReadPart(0, half, error, [](std::size_t) {}));
        other.join();
        EXPECT_TRUE(rest);
        EXPECT_TRUE(file.ReadGrowth(error));
        EXPECT_EQ(file.Finish(), c.Expected.size() != content.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.Expected);
        if (c.Expected.size() == content.size()) {
            EXPECT_EQ(arrived, content.size()); // the other part said when it was all there
        }
    }
}

// Saves of the largest galaxy, each killed at a random moment: the target always holds the old or the
// new bytes, whole, and what a killed save left behind is gone after the next one.
TEST_F(FileIo, SavesKilledAtAnyMomentLeaveTheOldOrTheNewFile) {
    Bytes first, second;
    {
        auto universe = std::make_unique<Universe>();
        MakeMaximalUniverse(*universe);
        first = BuildSavedImage(NewDataFileImage(), *universe);
        universe->Settings.ShieldCount = 7;
        second = BuildSavedImage(NewDataFileImage(), *universe);
    }
    ASSERT_NE(first, second);
    const std::string target = File("galaxy.obj");

    std::mt19937 random(11);
    // A hundred kills of the normal way; fewer where the file system has no unnamed files, whose one
    // difference is the removal of a named leftover, which nearly every kill there leaves.
    for (const auto& [kind, kills] :
         {std::pair{TemporaryFile::Unnamed, 100}, std::pair{TemporaryFile::Named, 30}}) {
        FileError error;
        ASSERT_TRUE(WriteFileAtomically(target, first, error, kind));
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(WriteFileAtomically(target, second, error, kind));
        const auto oneSave = std::chrono::steady_clock::now() - start;
        int leftovers = 0;
        for (int kill = 0; kill < kills; ++kill) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (int k = 0;; ++k)
                    WriteFileAtomically(target, k % 2 ? first : second, error, kind);
            }
            // The moment of the kill, anywhere within the child's first save (which also clears what the
            // last kill left).
            std::uniform_int_distribution<long long> moment(0, oneSave.count());
            std::this_thread::sleep_for(std::chrono::steady_clock::duration(moment(random)));
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, nullptr, 0), child);
            Bytes now;
            ASSERT_TRUE(ReadWholeFile(target, now));
            ASSERT_TRUE(now == first || now == second) << "kill " << kill << ": " << now.size() << " bytes";
            // At most the one save that was killed has left its file.
            const Strings names = Names();
            ASSERT_LE(names.size(), 2u);
            leftovers += names.size() == 2;
        }
        ASSERT_TRUE(WriteFileAtomically(target, first, error, kind));
        EXPECT_EQ(Names(), Strings{"galaxy.obj"});
        std::printf("%s: %d of %d kills left a file until the next save\n",
                    kind == TemporaryFile::Unnamed ? "unnamed" : "named", leftovers, kills);
    }
}

} // namespace

// A file larger than any of its kind is refused before a byte is read, and so is one that grows past the
// limit while it is read: neither may take the memory of its size.
TEST_F(FileIo, ReadsStopAtTheSizeLimit) {
    Write("small", "0123456789");
    Bytes bytes;
    FileError error;
    EXPECT_TRUE(ReadWholeFile(File("small"), bytes, error, 10));
    EXPECT_FALSE(ReadWholeFile(File("small"), bytes, error, 9));
    EXPECT_EQ(error.Step, FileStep::TooLarge);
    EXPECT_NE(DescribeFileError(error).find("larger than any file of its kind"), std::string::npos);

    FileReader reader;
    ASSERT_TRUE(reader.Open(File("small"), bytes, error, 16));
    std::ofstream(File("small"), std::ios::app | std::ios::binary) << std::string(100000, 'x');
    ASSERT_TRUE(reader.ReadPart(0, reader.Size(), error, [](std::size_t) {}));
    EXPECT_FALSE(reader.ReadGrowth(error));
    EXPECT_EQ(error.Step, FileStep::TooLarge);
    reader.Finish();
    EXPECT_TRUE(bytes.empty());
}
