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
    if (ParseInt(name, {GateKind, ShipKind}, number))
        return std::uint16_t(number);
    return 0;
}

} // namespace

// The galaxy map as the main window paints it, without the header digits (the window writes them in
// its font). Without --select the start sector's cell is selected, as after opening the file.
int RunRenderMap(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments parsed;
    if (!ParseArguments(args,
                        {"render-map", RenderMapUsage, {{"--select", ValueKind::Cell}}, {},
                         {{"FILE.obj"}, {"OUT.png"}}},
                        parsed, err))
        return ExitUsage;
    DataFile file;
    if (const int status = LoadDataFile(parsed.Positional[0], file, err); status != ExitOk)
        return status;
    const GridCell selected = parsed.Cell(
        "--select", GridCell{file.Galaxy->Settings.StartSectorX, file.Galaxy->Settings.StartSectorY});
    ReleaseImage(file.Image);
    Canvas canvas(MapImageWidth, MapImageHeight, MapWhite);
    PaintGalaxyMap(canvas, *file.Galaxy, selected);
    return SavePicture(canvas, parsed.Positional[1], out, err);
}

// The sector picture as the sector editor shows it right after it opens (X-Y plane); with --plane xz
// as after one turn of the plane.
int RunRenderSector(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const std::string command = "render-sector";
    Arguments parsed;
    const CommandLine line{command,
                           RenderSectorUsage,
                           {{"--plane"}, {"--scale", ValueKind::Number, {MinScaleLevel, MaxScaleLevel}}, {"--select"}},
                           {},
                           {{"FILE.obj"},
                            {"X", ValueKind::Number, {0, GridColumns - 1}},
                            {"Y", ValueKind::Number, {0, GridRows - 1}},
                            {"OUT.png"}}};
    if (!ParseArguments(args, line, parsed, err))
        return ExitUsage;
    const long long x = parsed.Number("X"), y = parsed.Number("Y");
    const std::string plane = parsed.Option("--plane", "xy");
    if (plane != "xy" && plane != "xz")
        return Usage(command, RenderSectorUsage, "--plane is xy or xz", err);
    const long long scaleLevel = parsed.Number("--scale", DefaultScaleLevel);
    std::uint16_t selectKind = 0;
    long long selectNumber = 0;
    const std::string select = parsed.Option("--select");
    if (parsed.Options.count("--select")) {
        const std::size_t colon = select.find(':');
        selectKind = colon == std::string::npos ? 0 : KindOfName(select.substr(0, colon));
        if (selectKind == 0 || !ParseInt(select.substr(colon + 1), {1, 65535}, selectNumber))
            return Usage(command, RenderSectorUsage,
                         "--select wants KIND:NUMBER, KIND gate, sun, planet, asteroid, station or ship",
                         err);
    }

    // The picture needs the settings and this one sector: the load stops once it has them.
    DataFileSector file;
    const GridCell cell{std::uint8_t(x), std::uint8_t(y)};
    if (const int status = LoadDataFileSector(parsed.Positional[0], cell, file, err); status != ExitOk)
        return status;
    const SectorRecord& sector = *file.Sector;
    if (sector.Number == 0) {
        err << "orrelis-map " << command << ": no sector at " << x << "," << y << "\n";
        return ExitUsage;
    }
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, sector, file.Settings.GateDistance);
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
    ReleaseImage(file.Image);
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    RedrawSector(canvas, *view, sector);
    return SavePicture(canvas, parsed.Positional[3], out, err);
}

} // namespace orrelis
