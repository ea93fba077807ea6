#pragma once

// orrelis-map run as a process in a folder of its own that the test's fixtures are written into.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace orrelis::testing {

class ToolProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("orrelis-tool-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the tool under a time limit, so that a command that waits for ever fails the test instead
    // of holding up the run; its output lands in out_ and err_.
    int Tool(const std::string& arguments) {
        const std::string command = "timeout 60 " + std::string(ORRELIS_BIN_DIR) + "/orrelis-map " +
                                    arguments + " >" + File("stdout") + " 2>" + File("stderr");
        const int status = std::system(command.c_str());
        out_ = Read(File("stdout"));
        err_ = Read(File("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    std::string out_, err_;
};

} // namespace orrelis::testing
