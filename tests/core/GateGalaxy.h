#pragma once

// Small galaxies for the route and economy tests, written in a line: "X,Y:GATES ..." with the open
// gate sides of each sector among U, R, D, L; the first sector is the start sector.

#include "core/Universe.h"

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace orrelis::testing {

inline std::unique_ptr<Universe> GateGalaxy(const std::string& line) {
    auto u = std::make_unique<Universe>();
    std::istringstream in(line);
    std::string token;
    bool first = true;
    while (in >> token) {
        SectorRecord s = NewSectorRecord();
        int x = 0, y = 0;
        char comma = 0;
        std::istringstream cell(token);
        cell >> x >> comma >> y;
        s.X = std::uint8_t(x), s.Y = std::uint8_t(y);
        const std::string gates = token.find(':') == std::string::npos ? "" : token.substr(token.find(':') + 1);
        s.GateUp = gates.find('U') != std::string::npos;
        s.GateRight = gates.find('R') != std::string::npos;
        s.GateDown = gates.find('D') != std::string::npos;
        s.GateLeft = gates.find('L') != std::string::npos;
        u->Sectors.Append(s);
        if (first)
            u->Settings.StartSectorX = s.X, u->Settings.StartSectorY = s.Y;
        first = false;
    }
    return u;
}

// "X,Y X,Y ..." for a list of cells.
inline std::string CellsText(const std::vector<GridCell>& cells) {
    std::string text;
    for (const GridCell c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.X) + "," + std::to_string(c.Y);
    return text;
}

// A test name from a case's Name: every character but letters and digits becomes '_'.
inline auto CaseName = [](const auto& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
};

} // namespace orrelis::testing
