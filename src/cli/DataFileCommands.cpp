// The data file commands of orrelis-map: new, dump, save, compact and info.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ReferenceOptions.h"
#include "cli/UniverseFile.h"

#include "core/Compaction.h"
#include "core/GameDataLayout.h"
#include "core/GameDataSaver.h"
#include "core/NewDataFile.h"

#include <ostream>

namespace orrelis {

int RunNew(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"new", "new OUT.obj [--demo]", {}, {"--demo"}, {{"OUT.obj"}}}, a, err))
        return ExitUsage;
    const Bytes image = a.Has("--demo") ? NewDemoDataFileImage() : NewDataFileImage();
    std::string error;
    if (!WriteFileAtomically(a.Positional[0], image, &error)) {
        err << "orrelis-map: " << error << "\n";
        return ExitNotSaved;
    }
    out << a.Positional[0] << ": " << image.size() << " bytes\n";
    return ExitOk;
}

int RunDump(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"dump", "dump FILE.obj [--texts 44001.txt]", {{"--texts"}}, {}, {{"FILE.obj"}}},
                        a, err))
        return ExitUsage;
    TextDescriptions texts;
    SectorJsonHook hook;
    if (const std::string path = a.Option("--texts"); !path.empty()) {
        if (const int code = LoadTextsOption(path, texts, err); code != ExitOk)
            return code;
        hook = CellTextsHook(texts);
    }
    DataFile file;
    const int code = LoadDataFile(a.Positional[0], file, err);
    if (code == ExitUsage)
        return code;
    // A galaxy that does not load is still shown as far as it was read, with its status.
    WriteUniverseJson(out, *file.Galaxy, file.Status, hook);
    return code;
}

int RunSave(const CommandArgs& args, std::ostream&, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args,
                        {"save", "save IN.obj OUT.obj [--universe U.json] [--texts 44001.txt]",
                         {{"--universe"}, {"--texts"}}, {}, {{"IN.obj"}, {"OUT.obj"}}},
                        a, err))
        return ExitUsage;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const std::string json = a.Option("--universe");
    JsonCellTexts cellTexts;
    if (!json.empty())
        if (const int code = ReadUniverseFile(json, *file.Galaxy, &cellTexts, err); code != ExitOk)
            return code;
    // The cell texts are read before the save, so that a bad text file stops the command before anything
    // is written, and rewritten after it, as the editor does.
    const std::string textsPath = a.Option("--texts");
    TextDescriptions texts;
    if (!textsPath.empty()) {
        if (const int code = LoadTextsOption(textsPath, texts, err); code != ExitOk)
            return code;
        if (!json.empty())
            if (const int code = ApplyJsonCellTexts(json, cellTexts, *file.Galaxy, texts, err); code != ExitOk)
                return code;
    }
    if (const int code = SaveDataFile(a.Positional[1], file, err); code != ExitOk)
        return code;
    return textsPath.empty() ? ExitOk : SaveTextsOption(textsPath, texts, a.Positional[1], err);
}

int RunCompact(const CommandArgs& args, std::ostream&, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"compact", "compact IN.obj OUT.obj", {}, {}, {{"IN.obj"}, {"OUT.obj"}}}, a, err))
        return ExitUsage;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    CompactData(*file.Galaxy);
    return SaveDataFile(a.Positional[1], file, err);
}

int RunInfo(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"info", "info FILE.obj", {}, {}, {{"FILE.obj"}}}, a, err))
        return ExitUsage;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const Universe& u = *file.Galaxy;
    std::size_t suns = 0, planets = 0, asteroids = 0, stations = 0, ships = 0, wares = 0;
    for (const SectorRecord& s : u.Sectors) {
        suns += s.Suns.Count, planets += s.Planets.Count, asteroids += s.Asteroids.Count;
        stations += s.Stations.Count, ships += s.Ships.Count, wares += s.Wares.Count;
    }
    const GalaxyCodeSize size = MeasureGalaxyCode(u);
    out << "file size:        " << file.Image.size() << "\n"
        << "sectors:          " << static_cast<int>(u.Sectors.Count) << "\n"
        << "suns:             " << suns << "\n"
        << "planets:          " << planets << "\n"
        << "asteroids:        " << asteroids << "\n"
        << "stations:         " << stations << "\n"
        << "ships:            " << ships << "\n"
        << "wares:            " << wares << "\n"
        << "galaxy code:      " << size.CodeBytes << " bytes\n"
        << "galaxy region:    " << size.RegionBytes << " bytes\n"
        << "region used:      " << size.RegionUsed << " bytes\n"
        << "region filled:    " << RegionPercent(size) << " %\n"
        << "overflow:         " << size.OverflowBytes << " bytes\n"
        << "size when saved:  " << size.FileSize << " bytes\n";
    return ExitOk;
}

} // namespace orrelis
