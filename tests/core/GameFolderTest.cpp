#include "core/GameFolder.h"

#include <gtest/gtest.h>

#include <set>

namespace orrelis {
namespace {

struct FolderCase {
    const char* Name;
    std::set<std::string> Files;
    const char* DataFile;
    const char* Chosen;
    const char* Expected;
    GameFolderSource Source;
};

TEST(GameFolder, DataFileFolderWithTextsThenChosenThenProgram) {
    const FolderCase cases[] = {
        {"data file beside the texts", {"/game/44001.txt"}, "/game/galaxy.obj", "/chosen", "/game/",
         GameFolderSource::DataFile},
        {"data file elsewhere, a chosen folder", {"/game/44001.txt"}, "/home/u/galaxy.obj", "/chosen/",
         "/chosen/", GameFolderSource::Chosen},
        {"nothing opened yet, a chosen folder", {}, "", "/chosen", "/chosen/", GameFolderSource::Chosen},
        {"data file elsewhere, nothing chosen", {}, "/home/u/galaxy.obj", "", "/usr/lib/editor/",
         GameFolderSource::Program},
        {"a data file in the program's folder", {"/usr/lib/editor/44001.txt"}, "/usr/lib/editor/demo.obj",
         "/chosen", "/usr/lib/editor/", GameFolderSource::DataFile},
    };
    for (const FolderCase& c : cases) {
        const auto exists = [&](const std::string& path) { return c.Files.count(path) > 0; };
        const GameFolder folder = FindGameFolder(c.DataFile, c.Chosen, "/usr/lib/editor", exists);
        EXPECT_EQ(folder.Path, c.Expected) << c.Name;
        EXPECT_EQ(folder.Source, c.Source) << c.Name;
    }
}

TEST(GameFolder, ReferenceFilesFromTheGameFolderFirstThenTheProgramFolder) {
    const std::set<std::string> files = {"/game/Stations.dat", "/game/Space"};
    const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
    const GameFolder game{"/game/", GameFolderSource::Chosen};
    EXPECT_EQ(ReferencePath(game, "/prog/", StationsFileName, exists), "/game/Stations.dat");
    EXPECT_EQ(ReferencePath(game, "/prog/", TexturesFolderName, exists), "/game/Space");
    EXPECT_EQ(ReferencePath(game, "/prog", TextsFileName, exists), "/prog/44001.txt");
    // The program's folder as the game folder names its own files, there or not (a message says which).
    const GameFolder program{"/prog/", GameFolderSource::Program};
    EXPECT_EQ(ReferencePath(program, "/prog/", TextsFileName, exists), "/prog/44001.txt");
}

} // namespace
} // namespace orrelis
