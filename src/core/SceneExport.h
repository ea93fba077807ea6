#pragma once

#include "core/FileIo.h"
#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orrelis {

// The galaxy scene file from which the game draws its galaxy map: a box and a title per shown sector and
// a gate marker on each side of a gate between two shown sectors.
constexpr std::string_view SceneFileName = "00749.bod";
// The map's home site, named in the third header line.
constexpr std::string_view MapHomeSite = "https://orrelis-map.example.org";

struct ScenePoint {
    std::int32_t X = 0, Y = 0, Z = 0;
    friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
};

enum SceneSide { SideUp = 0, SideDown = 1, SideLeft = 2, SideRight = 3 };

struct SceneGate {
    bool Written = false;
    std::string Name;
    ScenePoint Position;
};

struct SceneCell {
    bool Shown = false;
    std::string BoxName;
    ScenePoint BoxPosition;
    std::string TitleName;
    ScenePoint TitlePosition;
    std::array<SceneGate, 4> Gates; // by SceneSide: U, D, L, R
};

// Indexed by CellIndex(x, y); names and positions are filled for every cell, shown or not.
using SceneCellTable = std::array<SceneCell, GridCells>;

SceneCellTable BuildSceneLayout(const Universe& universe);

// Left-pads `text` with `fill` to at least `width` characters.
std::string PadLeft(std::string_view text, std::size_t width, char fill);

struct SceneTimestamp {
    int Day = 1, Month = 1, Year = 2000, Hour = 0, Minute = 0, Second = 0;
};
SceneTimestamp LocalTimestamp();

// The whole file, lines ending with CR LF.
std::string SceneFileText(const Universe& universe, const SceneTimestamp& when);

// Writes the file through a temporary file renamed over `path`. False with `error` when it cannot be
// written; an existing file is then unchanged.
bool WriteSceneFile(const std::string& path, const Universe& universe, const SceneTimestamp& when,
                    FileError& error);
bool WriteSceneFile(const std::string& path, const Universe& universe, const SceneTimestamp& when,
                    std::string* error = nullptr);

} // namespace orrelis
