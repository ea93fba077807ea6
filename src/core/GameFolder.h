#pragma once

#include <functional>
#include <string>

namespace orrelis {

// Where the game's reference files live and where the editor writes "44001.txt" and "00749.bod": the
// game folder. The game keeps its texts beside its data file, so a data file opened from a folder that
// holds "44001.txt" brings its own game folder; else the folder that the user named (on the command line
// or once in the editor's settings); else the program's own folder, which a copy of the programs beside
// the game (and a build tree) already is.

constexpr const char* TextsFileName = "44001.txt";
constexpr const char* StationsFileName = "Stations.dat";
constexpr const char* TexturesFolderName = "Space";

enum class GameFolderSource { DataFile, Chosen, Program };

struct GameFolder {
    std::string Path; // ends with '/'
    GameFolderSource Source = GameFolderSource::Program;
};

// Whether a file or folder exists at a path; the window passes the file system, tests a table.
using PathExists = std::function<bool(const std::string& path)>;

// The game folder for a data file at `dataFile` (empty before one is opened), the folder that the user
// chose (empty for none) and the program's folder.
GameFolder FindGameFolder(const std::string& dataFile, const std::string& chosenFolder,
                          const std::string& programFolder, const PathExists& exists);

// A reference file (or the textures' folder) `name`: in the game folder when it is there, else in the
// program's folder, whose copy came with the editor.
std::string ReferencePath(const GameFolder& gameFolder, const std::string& programFolder,
                          const std::string& name, const PathExists& exists);

// `folder` with one '/' at its end (empty stays empty).
std::string FolderWithSeparator(const std::string& folder);

} // namespace orrelis
