// The render commands of orrelis-map: the galaxy map and a sector's view as PNG pictures, drawn by the
// same view code as the editor's windows.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/Png.h"
#include "view/GalaxyMap.h"
#include "view/SectorIcons.h"
#include "view/SectorView.h"

#include <memory>
#include <ostream>
#include <string>

namespace orrelis {

namespace {

const char* const RenderMapUsage = "render-map FILE.obj OUT.png [--select X,Y]";
const char* const RenderSectorUsage =
    "render-sector FILE.obj X Y OUT.png [--plane xy|xz] [--scale 1..15] [--select KIND:NUMBER]";

int Usage(const std::string& command, const std::string& usage, const std::string& message,
          std::ostream& err) {
    err << "orrelis-map " << command << ": " << message << "\nusage: orrelis-map " << usage << "\n";
    return ExitUsage;
}

int SavePicture(const Canvas& canvas, const std::string& path, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!WritePng(canvas, path, &error)) {
        err << "orrelis-map: " << (error.empty() ? "cannot write " + path : error) << "\n";
        return ExitNotSaved;
    }
    out << path << ": " << canvas.Width() << " x " << canvas.Height() << "\n";
    return ExitOk;
}

// Kind of a sector view item by name (gate, sun, planet, asteroid, station, ship) or number (1..6); 0
// for anything else.
std::uint16_t KindOfName(const std::string& name) {
    static const char* const names[] = {"gate", "sun", "planet", "asteroid", "station", "ship"};
    for (std::uint16_t k = 0; k < 6; ++k)
        if (name == names[k])
            return std::uint16_t(k + 1);
    long long number = 0;
    if (ParseInt(name, number) && number >= GateKind && number <= ShipKind)
        return std::uint16_t(number);
    return 0;
}

} // namespace

// The galaxy map as the main window paints it, without the header digits (the window writes them in
// its font). Without --select the start sector's cell is selected, as after opening the file.
int RunRenderMap(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments parsed;
    if (!ParseArguments(args, {"--select"}, {}, 2, "render-map", RenderMapUsage, parsed, err))
        return ExitUsage;
    GridCell selected;
    bool selectGiven = false;
    if (parsed.Options.count("--select")) {
        const std::string value = parsed.Option("--select");
        const std::size_t comma = value.find(',');
        long long x = -1, y = -1;
        if (comma == std::string::npos || !ParseInt(value.substr(0, comma), x) ||
            !ParseInt(value.substr(comma + 1), y) || !InsideGrid(int(x), int(y)) || x > 19 || y > 9)
            return Usage("render-map", RenderMapUsage, "--select wants a cell X,Y with X 0..19 and Y 0..9",
                         err);
        selected = GridCell{std::uint8_t(x), std::uint8_t(y)};
        selectGiven = true;
    }
    DataFile file;
    if (const int status = LoadDataFile(parsed.Positional[0], file, err); status != ExitOk)
        return status;
    if (!selectGiven)
        selected = GridCell{file.Galaxy->Settings.StartSectorX, file.Galaxy->Settings.StartSectorY};
    ReleaseImage(file);
    Canvas canvas(MapImageWidth, MapImageHeight, MapWhite);
    PaintGalaxyMap(canvas, *file.Galaxy, selected);
    return SavePicture(canvas, parsed.Positional[1], out, err);
}

// The sector picture as the sector editor shows it right after it opens (X-Y plane); with --plane xz
// as after one turn of the plane.
int RunRenderSector(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const std::string command = "render-sector";
    Arguments parsed;
    if (!ParseArguments(args, {"--plane", "--scale", "--select"}, {}, 4, command, RenderSectorUsage, parsed,
                        err))
        return ExitUsage;
    long long x = 0, y = 0;
    if (!ParseInt(parsed.Positional[1], x) || !ParseInt(parsed.Positional[2], y) || x < 0 || x > 19 ||
        y < 0 || y > 9)
        return Usage(command, RenderSectorUsage, "X and Y name a cell, X 0..19 and Y 0..9", err);
    const std::string plane = parsed.Option("--plane", "xy");
    if (plane != "xy" && plane != "xz")
        return Usage(command, RenderSectorUsage, "--plane is xy or xz", err);
    long long scaleLevel = DefaultScaleLevel;
    if (parsed.Options.count("--scale") && (!ParseInt(parsed.Option("--scale"), scaleLevel) ||
                                            scaleLevel < MinScaleLevel || scaleLevel > MaxScaleLevel))
        return Usage(command, RenderSectorUsage, "--scale is a level 1..15", err);
    std::uint16_t selectKind = 0;
    long long selectNumber = 0;
    const std::string select = parsed.Option("--select");
    if (parsed.Options.count("--select")) {
        const std::size_t colon = select.find(':');
        selectKind = colon == std::string::npos ? 0 : KindOfName(select.substr(0, colon));
        if (selectKind == 0 || !ParseInt(select.substr(colon + 1), selectNumber) || selectNumber < 1 ||
            selectNumber > 65535)
            return Usage(command, RenderSectorUsage,
                         "--select wants KIND:NUMBER, KIND gate, sun, planet, asteroid, station or ship",
                         err);
    }

    DataFile file;
    if (const int status = LoadDataFile(parsed.Positional[0], file, err); status != ExitOk)
        return status;
    auto sector = std::make_unique<SectorRecord>();
    if (!FindSectorAt(*file.Galaxy, std::int16_t(x), std::int16_t(y), *sector)) {
        err << "orrelis-map " << command << ": no sector at " << x << "," << y << "\n";
        return ExitUsage;
    }
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, file.Galaxy->Settings.GateDistance);
    if (plane == "xz")
        ChangeAxis(*view);
    view->ScaleLevel = std::uint8_t(scaleLevel);
    SetScaleLevel(*view, 0);
    if (selectKind != 0) {
        view->SelectedItem = FindViewItem(*view, selectKind, std::uint16_t(selectNumber));
        if (view->SelectedItem == 0) {
            err << "orrelis-map " << command << ": the sector view shows no " << select << "\n";
            return ExitUsage;
        }
    }
    ReleaseImage(file);
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    RedrawSector(canvas, *view, *sector);
    return SavePicture(canvas, parsed.Positional[3], out, err);
}

} // namespace orrelis
