// The reference file commands of orrelis-map: texts, catalogue and export-bod, and the --texts option
// of dump and save.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/SceneExport.h"
#include "core/ShipAndWareLists.h"
#include "core/StationCatalogue.h"

#include <cstdio>
#include <fstream>
#include <ostream>

namespace orrelis {

namespace {

using ordered = nlohmann::ordered_json;

std::string Utf8(const std::string& cp1251) {
    return Cp1251ToUtf8(cp1251);
}

void ReportDiagnostics(const ReadDiagnostics& diagnostics, std::ostream& err) {
    for (const ReadDiagnostic& d : diagnostics)
        err << "orrelis-map: warning: " << DescribeDiagnostic(d) << "\n";
}

ordered WareList(const std::vector<int>& wares, const TextDescriptions* texts) {
    ordered list = ordered::array();
    for (int ware : wares) {
        if (texts)
            list.push_back({{"Ware", ware}, {"Name", Utf8(texts->WareName(ware))}});
        else
            list.push_back(ware);
    }
    return list;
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
    return [&texts](const SectorRecord& sector, ordered& json) {
        const int cell = InsideGrid(sector.X, sector.Y) ? CellIndex(sector.X, sector.Y) : -1;
        json["Name"] = Utf8(texts.CellName(cell));
        json["GateText"] = Utf8(texts.CellGateText(cell));
        json["Description"] = Utf8(texts.CellDescription(cell));
        json["Label"] = Utf8(SectorLabel(texts, sector));
        json["RaceName"] = Utf8(SectorRaceName(texts, sector));
    };
}

int ApplyJsonCellTexts(const std::string& jsonPath, TextDescriptions& texts, std::ostream& err) {
    std::ifstream in(jsonPath, std::ios::binary);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!in.is_open() || json.is_discarded() || !json.contains("Sectors") || !json["Sectors"].is_array()) {
        err << "orrelis-map: " << jsonPath << ": no sectors to take texts from\n";
        return ExitUsage;
    }
    using Setter = void (TextDescriptions::*)(int, std::string);
    const std::pair<const char*, Setter> fields[] = {{"Name", &TextDescriptions::SetCellName},
                                                     {"GateText", &TextDescriptions::SetCellGateText},
                                                     {"Description", &TextDescriptions::SetCellDescription}};
    for (std::size_t k = 0; k < json["Sectors"].size(); ++k) {
        const nlohmann::json& sector = json["Sectors"][k];
        const std::string place = jsonPath + ": Sectors[" + std::to_string(k) + "]";
        if (!sector.is_object() || !sector.contains("X") || !sector.contains("Y") ||
            !sector["X"].is_number_integer() || !sector["Y"].is_number_integer()) {
            err << "orrelis-map: " << place << ": no cell\n";
            return ExitUsage;
        }
        const int x = sector["X"].get<int>();
        const int y = sector["Y"].get<int>();
        if (!InsideGrid(x, y))
            continue; // a sector outside the grid has no texts of its own
        for (const auto& [name, set] : fields) {
            if (!sector.contains(name))
                continue;
            std::string cp1251;
            if (!sector[name].is_string() || !Utf8ToCp1251(sector[name].get<std::string>(), cp1251)) {
                err << "orrelis-map: " << place << "." << name
                    << ": not a text of the Windows-1251 code page\n";
                return ExitUsage;
            }
            if (cp1251.find_first_of("\r\n") != std::string::npos) {
                err << "orrelis-map: " << place << "." << name << ": a cell text is one line\n";
                return ExitUsage;
            }
            (texts.*set)(CellIndex(x, y), std::move(cp1251));
        }
    }
    return ExitOk;
}

int SaveTextsOption(const std::string& path, const TextDescriptions& texts, std::ostream& err) {
    std::string error;
    if (!SaveSectorTexts(path, texts, &error)) {
        err << "orrelis-map: " << error << "\n";
        return ExitNotSaved;
    }
    return ExitOk;
}

int RunTexts(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {}, {}, 1, "texts", "texts 44001.txt", a, err))
        return ExitUsage;
    TextDescriptions texts;
    if (const int code = LoadTextsOption(a.Positional[0], texts, err); code != ExitOk)
        return code;
    ordered json;
    json["Races"] = ordered::array();
    for (int race = 1; race <= 9; ++race)
        json["Races"].push_back({{"Race", race}, {"Name", Utf8(texts.RaceName(race))}});
    json["ShipTypes"] = ordered::array();
    for (int race = 1; race <= 9; ++race) {
        ordered types = ordered::array();
        for (std::uint8_t code : ShipTypeCodes(race))
            types.push_back({{"Code", code},
                             {"Class", ShipClassCode(code)},
                             {"Name", Utf8(texts.ShipTypeName(race, code))}});
        json["ShipTypes"].push_back({{"Race", race}, {"Types", types}});
    }
    json["Wares"] = ordered::array();
    for (int n = 0; n < WareNumberCount; ++n) {
        const WarePair pair = WareOfNumber(n);
        if (pair.WareClass != 0)
            json["Wares"].push_back({{"Ware", n},
                                     {"WareClass", pair.WareClass},
                                     {"WareIndex", pair.WareIndex},
                                     {"Name", Utf8(texts.WareName(n))}});
    }
    json["StationTypes"] = ordered::array();
    for (int type = 200; type <= 399; ++type)
        if (!texts.StationTypeName(type).empty())
            json["StationTypes"].push_back(
                {{"StationType", type}, {"Name", Utf8(texts.StationTypeName(type))}});
    out << json.dump(1) << "\n";
    return ExitOk;
}

int RunCatalogue(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"--texts"}, {}, 1, "catalogue", "catalogue Stations.dat [--texts 44001.txt]",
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
    ordered json;
    json["Races"] = ordered::array();
    for (int race = 0; race < CatalogueRaceCount; ++race) {
        ordered entries = ordered::array();
        for (const StationCatalogueEntry& e : catalogue.Races[race]) {
            ordered entry = {{"StationType", e.StationType}};
            if (names)
                entry["Name"] = Utf8(names->StationTypeName(e.StationType));
            entry["StationClass"] = e.StationClass;
            entry["CallKind"] = e.CallKind;
            entry["ShipsTS"] = e.ShipsTS;
            entry["ShipsM3"] = e.ShipsM3;
            entry["ShipsM4"] = e.ShipsM4;
            entry["ShipsM5"] = e.ShipsM5;
            entry["Products"] = WareList(e.Products, names);
            entry["Resources1"] = WareList(e.Resources1, names);
            entry["Resources2"] = WareList(e.Resources2, names);
            entries.push_back(std::move(entry));
        }
        ordered section = {{"Race", race}};
        if (names)
            section["Name"] = Utf8(texts.RaceName(race));
        section["Entries"] = std::move(entries);
        json["Races"].push_back(std::move(section));
    }
    out << json.dump(1) << "\n";
    return ExitOk;
}

int RunExportBod(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    const char* usage = "export-bod FILE.obj OUT.bod [--time \"dd-mm-yyyy hh:nn:ss\"]";
    if (!ParseArguments(args, {"--time"}, {}, 2, "export-bod", usage, a, err))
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
