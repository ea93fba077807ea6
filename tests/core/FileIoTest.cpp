#include "core/FileIo.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace orrelis;
namespace fs = std::filesystem;

TEST(FileIo, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    const fs::path dir = fs::temp_directory_path() / "orrelis-fileio-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string target = (dir / "a.bin").string();
    ASSERT_TRUE(WriteFileAtomically(target, std::string("first")));
    ASSERT_TRUE(WriteFileAtomically(target, Bytes{1, 2, 3}));
    Bytes back;
    ASSERT_TRUE(ReadWholeFile(target, back));
    EXPECT_EQ(back, (Bytes{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
    fs::remove_all(dir);
}

TEST(FileIo, FailureNamesTheFileAndKeepsNothing) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/x.obj", std::string("x"), &error));
    EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos);
    Bytes b;
    EXPECT_FALSE(ReadWholeFile("/nonexistent-folder/x.obj", b, &error));
    EXPECT_NE(error.find("x.obj"), std::string::npos);
    EXPECT_FALSE(ReadWholeFile(fs::temp_directory_path().string(), b, &error));
    EXPECT_NE(error.find("folder"), std::string::npos);
}
