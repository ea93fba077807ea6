// The render commands of orrelis-map: the galaxy map and a sector's view as PNG pictures, drawn by the
// same view code as the editor's windows.

#include "core/GameDataLayout.h"
#include "core/GameDataLoader.h"
#include "view/GalaxyMap.h"
#include "view/Png.h"
#include "view/SectorIcons.h"
#include "view/SectorView.h"

#include <charconv>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orrelis {

namespace {

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool LoadUniverse(const std::string& path, Universe& universe, std::ostream& err) {
    Bytes image;
    std::string error;
    const int status = LoadGameData(path, image, universe, &error);
    if (status == LoadUnreadable) {
        err << "orrelis-map: " << (error.empty() ? "cannot read " + path : error) << "\n";
        return false;
    }
    if (status != LoadComplete) {
        err << "orrelis-map: " << path << ": the galaxy code does not load (status " << status << ")\n";
        return false;
    }
    return true;
}

bool SavePicture(const Canvas& canvas, const std::string& path, std::ostream& err) {
    std::string error;
    if (WritePng(canvas, path, &error))
        return true;
    err << "orrelis-map: " << (error.empty() ? "cannot write " + path : error) << "\n";
    return false;
}

std::uint16_t KindOfName(const std::string& name) {
    static const char* const names[] = {"gate", "sun", "planet", "asteroid", "station", "ship"};
    for (std::uint16_t k = 0; k < 6; ++k)
        if (name == names[k])
            return std::uint16_t(k + 1);
    int number = 0;
    if (ParseInt(name, number) && number >= GateKind && number <= ShipKind)
        return std::uint16_t(number);
    return 0;
}

// Splits the arguments into positional ones and "--name value" options; false on an option without
// its value or one that the command does not know.
bool SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    std::vector<std::string>& positional, std::vector<std::pair<std::string, std::string>>& options,
                    std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        bool isKnown = false;
        for (const std::string& k : known)
            isKnown = isKnown || a == k;
        if (!isKnown) {
            err << "orrelis-map: unknown option " << a << "\n";
            return false;
        }
        if (i + 1 >= args.size()) {
            err << "orrelis-map: " << a << " needs a value\n";
            return false;
        }
        options.emplace_back(a, args[++i]);
    }
    return true;
}

} // namespace

// render-map FILE.obj OUT.png [--select X,Y]: the galaxy map as the main window paints it (without the
// header digits, which the window writes in its font). Without --select the start sector's cell is
// selected, as after opening the file.
int RunRenderMap(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    if (!SplitArguments(args, {"--select"}, positional, options, err))
        return 2;
    if (positional.size() != 2) {
        err << "usage: orrelis-map render-map FILE.obj OUT.png [--select X,Y]\n";
        return 2;
    }
    auto universe = std::make_unique<Universe>();
    if (!LoadUniverse(positional[0], *universe, err))
        return 1;
    GridCell selected{universe->Settings.StartSectorX, universe->Settings.StartSectorY};
    for (const auto& [name, value] : options) {
        const std::size_t comma = value.find(',');
        int x = 0, y = 0;
        if (comma == std::string::npos || !ParseInt(value.substr(0, comma), x) ||
            !ParseInt(value.substr(comma + 1), y) || !InsideGrid(x, y)) {
            err << "orrelis-map: --select wants a cell X,Y with X 0..19 and Y 0..9, not " << value << "\n";
            return 2;
        }
        selected = GridCell{std::uint8_t(x), std::uint8_t(y)};
    }
    Canvas canvas(MapImageWidth, MapImageHeight, MapWhite);
    PaintGalaxyMap(canvas, *universe, selected);
    if (!SavePicture(canvas, positional[1], err))
        return 1;
    out << positional[1] << ": " << MapImageWidth << " x " << MapImageHeight << "\n";
    return 0;
}

// render-sector FILE.obj X Y OUT.png [--plane xy|xz] [--scale 1..15] [--select KIND:NUMBER]: the
// sector picture as the sector editor shows it right after it opens (X-Y plane); with --plane xz as
// after one turn of the plane.
int RunRenderSector(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    if (!SplitArguments(args, {"--plane", "--scale", "--select"}, positional, options, err))
        return 2;
    int x = 0, y = 0;
    if (positional.size() != 4 || !ParseInt(positional[1], x) || !ParseInt(positional[2], y)) {
        err << "usage: orrelis-map render-sector FILE.obj X Y OUT.png [--plane xy|xz] [--scale 1..15] "
               "[--select KIND:NUMBER]\n";
        return 2;
    }
    bool xz = false;
    int scaleLevel = DefaultScaleLevel;
    std::uint16_t selectKind = 0;
    int selectNumber = 0;
    std::string selectText;
    for (const auto& [name, value] : options) {
        if (name == "--plane") {
            if (value != "xy" && value != "xz") {
                err << "orrelis-map: --plane is xy or xz, not " << value << "\n";
                return 2;
            }
            xz = value == "xz";
        } else if (name == "--scale") {
            if (!ParseInt(value, scaleLevel) || scaleLevel < MinScaleLevel || scaleLevel > MaxScaleLevel) {
                err << "orrelis-map: --scale is a level 1..15, not " << value << "\n";
                return 2;
            }
        } else {
            const std::size_t colon = value.find(':');
            selectText = value;
            selectKind = colon == std::string::npos ? 0 : KindOfName(value.substr(0, colon));
            if (selectKind == 0 || !ParseInt(value.substr(colon + 1), selectNumber) || selectNumber < 1 ||
                selectNumber > 65535) {
                err << "orrelis-map: --select wants KIND:NUMBER (KIND gate, sun, planet, asteroid, station "
                       "or ship), not "
                    << value << "\n";
                return 2;
            }
        }
    }
    auto universe = std::make_unique<Universe>();
    if (!LoadUniverse(positional[0], *universe, err))
        return 1;
    auto sector = std::make_unique<SectorRecord>();
    if (!InsideGrid(x, y) || !FindSectorAt(*universe, std::int16_t(x), std::int16_t(y), *sector)) {
        err << "orrelis-map: no sector at " << positional[1] << "," << positional[2] << "\n";
        return 1;
    }
    auto view = std::make_unique<SectorViewState>();
    ResetSectorView(*view, *sector, universe->Settings.GateDistance);
    if (xz)
        ChangeAxis(*view);
    view->ScaleLevel = std::uint8_t(scaleLevel);
    SetScaleLevel(*view, 0);
    if (selectKind != 0) {
        view->SelectedItem = FindViewItem(*view, selectKind, std::uint16_t(selectNumber));
        if (view->SelectedItem == 0) {
            err << "orrelis-map: the sector view shows no " << selectText << "\n";
            return 1;
        }
    }
    Canvas canvas(SectorPictureSize, SectorPictureSize);
    RedrawSector(canvas, *view, *sector);
    if (!SavePicture(canvas, positional[3], err))
        return 1;
    out << positional[3] << ": " << SectorPictureSize << " x " << SectorPictureSize << ", " << view->List.ViewCount
        << " objects\n";
    return 0;
}

} // namespace orrelis
