#pragma once

// orrelis-map run as a program on files of a scratch folder of the test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ToolRun {
    int Exit = -1;
    std::string Out, Err;
};

class OrrelisMap : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("orrelis-cli-" + std::to_string(::getpid()) + "-" +
                                                         test->test_suite_name() + "-" + test->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string File(const std::string& name) const { return (dir_ / name).string(); }

    ToolRun Tool(const std::string& arguments) const {
        const std::string out = File("stdout"), err = File("stderr");
        const std::string command =
            std::string(ORRELIS_BIN_DIR) + "/orrelis-map " + arguments + " >" + out + " 2>" + err;
        const int status = std::system(command.c_str());
        ToolRun r;
        r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = Read(out);
        r.Err = Read(err);
        return r;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(File(name), std::ios::binary) << text;
    }

    std::filesystem::path dir_;
};
