#include "core/SceneExport.h"

#include "core/FileIo.h"

#include <ctime>

namespace orrelis {

namespace {

// The game's galaxy map spans x −36400..155200 in 25 steps, y −51300..53200 in 15 steps (the division
// truncates), and sits at the middle of z −11100..24400.
constexpr std::int32_t SceneLeft = -36400;
constexpr std::int32_t SceneTop = 53200;
constexpr std::int32_t SceneStepX = (155200 + 36400) / 25;
constexpr std::int32_t SceneStepY = (53200 + 51300) / 15;
constexpr std::int32_t SceneZ = (-11100 + 24400) / 2;

constexpr const char* BoxTail = "0.000000; 0.000000; 0.000000; 0.000000; -1; -1; } // 0";
constexpr const char* TitleTail = "0.020000; 0.000000; 0.000000; 1.000000; -1; -1; } // 0";
constexpr const char* GateTails[4] = {
    "0.250000; 0.000000; 0.000000; -1.000000; -1; -1; } // 0 U",
    "0.250000; 0.000000; 0.000000; -1.000000; -1; -1; } // 0 D",
    "0.000000; 0.000000; 0.000000;  0.000000; -1; -1; } // 0 L",
    "0.500000; 1.000000; 0.000000;  0.000000; -1; -1; } // 0 R",
};

std::string Padded(long long n, std::size_t width, char fill) {
    return PadLeft(std::to_string(n), width, fill);
}

bool ShownAt(const Universe& universe, int x, int y) {
    const SectorRecord* sector = InsideGrid(x, y) ? SectorAt(universe, x, y) : nullptr;
    return sector && sector->ShowOnMap;
}

void AppendEntry(std::string& out, int& n, const std::string& name, const ScenePoint& p, const char* tail) {
    out += "P " + Padded(n++, 4, ' ') + "; B " + name + "; { 2; " + Padded(p.X, 6, ' ') + "; " +
           Padded(p.Y, 5, ' ') + "; " + Padded(p.Z, 4, ' ') + "; " + tail + "\r\n";
}

std::string TwoDigitTimeField(int value) {
    return Padded(value, 2, '0');
}

} // namespace

std::string PadLeft(std::string_view text, std::size_t width, char fill) {
    std::string out;
    if (text.size() < width)
        out.assign(width - text.size(), fill);
    out += text;
    return out;
}

SceneCellTable BuildSceneLayout(const Universe& universe) {
    SceneCellTable table;
    for (int y = 0; y < GridRows; ++y) {
        for (int x = 0; x < GridColumns; ++x) {
            SceneCell& cell = table[CellIndex(x, y)];
            const int c = x + 1;
            const int r = y + 1;
            const std::string cc = Padded(c, 2, '0');
            const std::string rr = Padded(r, 2, '0');
            const std::string box = Padded(c, 2, ' ') + rr;
            const std::int32_t px = SceneLeft + SceneStepX * x;
            const std::int32_t py = SceneTop - SceneStepY * y;
            const std::int32_t pz = SceneZ;

            const SectorRecord* found = SectorAt(universe, x, y);
            cell.Shown = found && found->ShowOnMap;
            cell.BoxName = box;
            cell.BoxPosition = {px, py, pz};
            cell.TitleName = "1" + cc + rr;
            cell.TitlePosition = {px + 2600, py + 3400, pz - 100};

            struct Side {
                bool flag;
                int dx, dy;
                ScenePoint position;
            };
            const Side sides[4] = {
                {found && found->GateUp, 0, -1, {px, py + 2800, pz - 300}},
                {found && found->GateDown, 0, 1, {px, py - 2800, pz - 300}},
                {found && found->GateLeft, -1, 0, {px - 3000, py, pz - 300}},
                {found && found->GateRight, 1, 0, {px + 3000, py, pz - 300}},
            };
            for (int s = 0; s < 4; ++s) {
                SceneGate& gate = cell.Gates[s];
                gate.Name = box + Padded(c + sides[s].dx, 2, '0') + Padded(r + sides[s].dy, 2, '0');
                gate.Position = sides[s].position;
                gate.Written =
                    cell.Shown && sides[s].flag && ShownAt(universe, x + sides[s].dx, y + sides[s].dy);
            }
        }
    }
    // The game's own corner of the map: these cells and their joins are always drawn.
    SceneCell& top = table[CellIndex(17, 0)];
    SceneCell& below = table[CellIndex(17, 1)];
    SceneCell& right = table[CellIndex(18, 1)];
    top.Shown = true;
    below.Shown = true;
    top.Gates[SideDown].Written = true;
    below.Gates[SideUp].Written = true;
    if (right.Shown) {
        below.Gates[SideRight].Written = true;
        right.Gates[SideLeft].Written = true;
    }
    return table;
}

SceneTimestamp LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string SceneFileText(const Universe& universe, const SceneTimestamp& when) {
    const SceneCellTable table = BuildSceneLayout(universe);
    std::string out;
    out.reserve(64 * 1024);
    out += "// --- Generated Starwright, " + TwoDigitTimeField(when.Day) + "-" +
           TwoDigitTimeField(when.Month) + "-" + Padded(when.Year, 4, '0') + "  " +
           TwoDigitTimeField(when.Hour) + ":" + TwoDigitTimeField(when.Minute) + ":" +
           TwoDigitTimeField(when.Second) + "\r\n";
    out += "// --- Map for Orrelis 2.1, 2.1a ---\r\n";
    out += "// --- " + std::string(MapHomeSite) + "\r\n";
    out += "VER: 2;\r\n";
    out += "P 0; B -1; { 8; 0; 0; -19800; 0; 0; 0; 0.000000; -1; -1; }\r\n";
    int n = 2;
    out += "// Box\r\n";
    for (const SceneCell& cell : table)
        if (cell.Shown)
            AppendEntry(out, n, cell.BoxName, cell.BoxPosition, BoxTail);
    out += "// Titles\r\n";
    for (const SceneCell& cell : table)
        if (cell.Shown)
            AppendEntry(out, n, cell.TitleName, cell.TitlePosition, TitleTail);
    out += "// Gates\r\n";
    for (const SceneCell& cell : table)
        if (cell.Shown)
            for (int s = 0; s < 4; ++s)
                if (cell.Gates[s].Written)
                    AppendEntry(out, n, cell.Gates[s].Name, cell.Gates[s].Position, GateTails[s]);
    out += "\r\n";
    return out;
}

bool WriteSceneFile(const std::string& path, const Universe& universe, const SceneTimestamp& when,
                    FileError& error) {
    return WriteFileAtomically(path, SceneFileText(universe, when), error);
}

bool WriteSceneFile(const std::string& path, const Universe& universe, const SceneTimestamp& when,
                    std::string* error) {
    return WriteFileAtomically(path, SceneFileText(universe, when), error);
}

} // namespace orrelis
