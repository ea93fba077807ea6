// The reference file commands of orrelis-map: texts, catalogue and export-bod, and the --texts option
// of dump and save.

#include "cli/CliMessages.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "json/JsonWriter.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/SceneExport.h"
#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"

#include <cstdio>
#include <ostream>

namespace orrelis {

namespace {

std::string Utf8(const std::string& cp1251) {
    // The undefined byte as U+0098, which save --texts maps back: a dump's texts round-trip exactly.
    return Cp1251ToUtf8(cp1251, UndefinedByte::SameCodePoint);
}

void ReportDiagnostics(const ReadDiagnostics& diagnostics, std::ostream& err) {
    for (const ReadDiagnostic& d : diagnostics)
        err << "orrelis-map: warning: " << DescribeDiagnostic(d) << "\n";
}

void WriteWareList(JsonWriter& w, const char* name, const std::vector<int>& wares,
                   const TextDescriptions* texts) {
    w.Key(name).BeginArray();
    for (int ware : wares) {
        if (texts)
            w.BeginObject().Member("Ware", ware).Member("Name", Utf8(texts->WareName(ware))).EndObject();
        else
            w.Int(ware);
    }
    w.EndArray();
}

// "dd-mm-yyyy hh:nn:ss", as the first line of the scene file shows it.
bool ParseTimestamp(const std::string& text, SceneTimestamp& when) {
    char tail = 0;
    return std::sscanf(text.c_str(), "%2d-%2d-%4d %2d:%2d:%2d%c", &when.Day, &when.Month, &when.Year,
                       &when.Hour, &when.Minute, &when.Second, &tail) == 6 &&
           when.Day >= 1 && when.Day <= 31 && when.Month >= 1 && when.Month <= 12 && when.Hour <= 23 &&
           when.Minute <= 59 && when.Second <= 60 && when.Hour >= 0 && when.Minute >= 0 && when.Second >= 0;
}

} // namespace

int LoadTextsOption(const std::string& path, TextDescriptions& texts, std::ostream& err) {
    ReadDiagnostics diagnostics;
    std::string error;
    if (!LoadTextDescriptions(path, texts, diagnostics, &error)) {
        err << "orrelis-map: " << error << "\n";
        return ExitUsage;
    }
    ReportDiagnostics(diagnostics, err);
    return ExitOk;
}

SectorJsonHook CellTextsHook(const TextDescriptions& texts) {
    return [&texts](const SectorRecord& sector, JsonWriter& w) {
        const int cell = InsideGrid(sector.X, sector.Y) ? CellIndex(sector.X, sector.Y) : -1;
        w.Member("Name", Utf8(texts.CellName(cell)));
        w.Member("GateText", Utf8(texts.CellGateText(cell)));
        w.Member("Description", Utf8(texts.CellDescription(cell)));
        w.Member("Label", Utf8(SectorLabel(texts, sector)));
        w.Member("RaceName", Utf8(SectorRaceName(texts, sector)));
    };
}

int ApplyJsonCellTexts(const std::string& jsonPath, const JsonCellTexts& cellTexts, const Universe& universe,
                       TextDescriptions& texts, std::ostream& err) {
    struct Field {
        JsonText JsonSectorTexts::*Text;
        const char* Name;
        void (TextDescriptions::*Set)(int, std::string);
    };
    const Field fields[] = {
        {&JsonSectorTexts::Name, "Name", &TextDescriptions::SetCellName},
        {&JsonSectorTexts::GateText, "GateText", &TextDescriptions::SetCellGateText},
        {&JsonSectorTexts::Description, "Description", &TextDescriptions::SetCellDescription}};
    for (std::size_t k = 0; k < cellTexts.size() && k < universe.Sectors.Count; ++k) {
        const SectorRecord& sector = universe.Sectors.Items[k];
        if (!InsideGrid(sector.X, sector.Y))
            continue; // a sector outside the grid has no texts of its own
        const std::string place = jsonPath + ": Sectors[" + std::to_string(k + 1) + "]";
        for (const Field& field : fields) {
            const JsonText& text = cellTexts[k].*field.Text;
            if (!text.Given)
                continue;
            std::string cp1251;
            if (!text.IsString || !Utf8ToCp1251(text.Utf8, cp1251)) {
                err << "orrelis-map: " << place << "." << field.Name
                    << ": not a text of the Windows-1251 code page\n";
                return ExitUsage;
            }
            if (cp1251.find_first_of("\r\n") != std::string::npos) {
                err << "orrelis-map: " << place << "." << field.Name << ": a cell text is one line\n";
                return ExitUsage;
            }
            (texts.*field.Set)(CellIndex(sector.X, sector.Y), std::move(cp1251));
        }
    }
    return ExitOk;
}

int SaveTextsOption(const std::string& path, const TextDescriptions& texts, const std::string& dataFile,
                    std::ostream& err) {
    FileError error;
    if (!SaveSectorTexts(path, texts, error)) {
        err << "orrelis-map: " << dataFile << " was written, but the cell texts were not written to " << path
            << ": " << DescribeFileError(error) << "; " << path << " is unchanged\n";
        return ExitTextsNotSaved;
    }
    return ExitOk;
}

int RunTexts(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"texts", "texts 44001.txt", {}, {}, {{"44001.txt"}}}, a, err))
        return ExitUsage;
    TextDescriptions texts;
    if (const int code = LoadTextsOption(a.Positional[0], texts, err); code != ExitOk)
        return code;
    JsonWriter w(out, 1);
    w.BeginObject().Key("Races").BeginArray();
    for (int race = 1; race <= 9; ++race)
        w.BeginObject().Member("Race", race).Member("Name", Utf8(texts.RaceName(race))).EndObject();
    w.EndArray().Key("ShipTypes").BeginArray();
    for (int race = 1; race <= 9; ++race) {
        w.BeginObject().Member("Race", race).Key("Types").BeginArray();
        for (std::uint8_t code : ShipTypeCodes(race))
            w.BeginObject()
                .Member("Code", code)
                .Member("Class", ShipClassCode(code))
                .Member("Name", Utf8(texts.ShipTypeName(race, code)))
                .EndObject();
        w.EndArray().EndObject();
    }
    w.EndArray().Key("Wares").BeginArray();
    for (int n = 0; n < WareNumberCount; ++n) {
        const WarePair pair = WareOfNumber(n);
        if (pair.WareClass != 0)
            w.BeginObject()
                .Member("Ware", n)
                .Member("WareClass", pair.WareClass)
                .Member("WareIndex", pair.WareIndex)
                .Member("Name", Utf8(texts.WareName(n)))
                .EndObject();
    }
    w.EndArray().Key("StationTypes").BeginArray();
    for (int type = 200; type <= 399; ++type)
        if (!texts.StationTypeName(type).empty())
            w.BeginObject()
                .Member("StationType", type)
                .Member("Name", Utf8(texts.StationTypeName(type)))
                .EndObject();
    w.EndArray().EndObject().Raw("\n");
    return ExitOk;
}

int RunCatalogue(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args,
                        {"catalogue", "catalogue Stations.dat [--texts 44001.txt]", {{"--texts"}}, {},
                         {{"Stations.dat"}}},
                        a, err))
        return ExitUsage;
    TextDescriptions texts;
    const bool named = !a.Option("--texts").empty();
    if (named)
        if (const int code = LoadTextsOption(a.Option("--texts"), texts, err); code != ExitOk)
            return code;
    StationCatalogue catalogue;
    ReadDiagnostics diagnostics;
    std::string error;
    if (!LoadStationCatalogue(a.Positional[0], catalogue, diagnostics, &error)) {
        err << "orrelis-map: " << error << "\n";
        return ExitUsage;
    }
    ReportDiagnostics(diagnostics, err);
    const TextDescriptions* names = named ? &texts : nullptr;
    JsonWriter w(out, 1);
    w.BeginObject().Key("Races").BeginArray();
    for (int race = 0; race < CatalogueRaceCount; ++race) {
        w.BeginObject().Member("Race", race);
        if (names)
            w.Member("Name", Utf8(texts.RaceName(race)));
        w.Key("Entries").BeginArray();
        for (const StationCatalogueEntry& e : catalogue.Races[race]) {
            w.BeginObject().Member("StationType", e.StationType);
            if (names)
                w.Member("Name", Utf8(names->StationTypeName(e.StationType)));
            w.Member("StationClass", e.StationClass)
                .Member("CallKind", e.CallKind)
                .Member("ShipsTS", e.ShipsTS)
                .Member("ShipsM3", e.ShipsM3)
                .Member("ShipsM4", e.ShipsM4)
                .Member("ShipsM5", e.ShipsM5);
            WriteWareList(w, "Products", e.Products, names);
            WriteWareList(w, "Resources1", e.Resources1, names);
            WriteWareList(w, "Resources2", e.Resources2, names);
            w.EndObject();
        }
        w.EndArray().EndObject();
    }
    w.EndArray().EndObject().Raw("\n");
    return ExitOk;
}

int RunExportBod(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    const char* usage = "export-bod FILE.obj OUT.bod [--time \"dd-mm-yyyy hh:nn:ss\"]";
    if (!ParseArguments(args, {"export-bod", usage, {{"--time"}}, {}, {{"FILE.obj"}, {"OUT.bod"}}}, a, err))
        return ExitUsage;
    SceneTimestamp when = LocalTimestamp();
    if (const std::string time = a.Option("--time"); !time.empty() && !ParseTimestamp(time, when)) {
        err << "orrelis-map export-bod: --time wants \"dd-mm-yyyy hh:nn:ss\"\nusage: orrelis-map " << usage
            << "\n";
        return ExitUsage;
    }
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    std::string error;
    if (!WriteSceneFile(a.Positional[1], *file.Galaxy, when, &error)) {
        err << "orrelis-map: " << error << "\n";
        return ExitNotSaved;
    }
    out << a.Positional[1] << ": written\n";
    return ExitOk;
}

} // namespace orrelis
