// orrelis-map find: the sectors and objects of a galaxy that a text names, as the editor's Find window
// finds them.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "json/JsonWriter.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/GalaxySearch.h"
#include "core/ShipAndWareLists.h"

#include <array>
#include <optional>
#include <ostream>
#include <string_view>

namespace orrelis {

namespace {

// The kinds by their names on the command line and in the JSON, in SearchKind's order.
constexpr std::array<std::string_view, SearchKindCount> KindNames{"sector", "station", "ship", "planet",
                                                                  "sun",    "asteroid", "ware"};

std::string_view KindName(SearchKind kind) {
    return KindNames[static_cast<std::size_t>(kind)];
}

std::optional<SearchKind> KindOfName(std::string_view name) {
    for (std::size_t k = 0; k < KindNames.size(); ++k)
        if (KindNames[k] == name)
            return static_cast<SearchKind>(k);
    return std::nullopt;
}

std::string Quoted(const std::string& cp1251) {
    return "\"" + Cp1251ToUtf8(cp1251) + "\"";
}

// `sector 6,3 "Пустошь Света": station 2 "Фабрика" (race 1)`; a sector hit is the part before the colon.
void WriteHitLine(std::ostream& out, const Universe& universe, const TextDescriptions& texts,
                  const SearchHit& hit) {
    const SectorRecord& s = universe.Sectors.at(hit.Sector);
    out << "sector " << int(s.X) << "," << int(s.Y) << " " << Quoted(SectorLabel(texts, s));
    if (hit.Kind != SearchKind::Sector) {
        out << ": " << KindName(hit.Kind) << " " << hit.Number << " "
            << Quoted(SearchHitName(universe, texts, hit));
        switch (hit.Kind) {
        case SearchKind::Station:
            out << " (race " << int(s.Stations.at(hit.Number).Race) << ")";
            break;
        case SearchKind::Ship: {
            const ShipRecord& ship = s.Ships.at(hit.Number);
            const std::string code = ShipClassCode(ship.ShipType);
            out << " (class " << (code.empty() ? std::to_string(ship.ShipType) : code) << ", race "
                << int(ship.ShownRace) << ")";
            break;
        }
        case SearchKind::Asteroid:
            out << " (resource " << Quoted(AsteroidResourceName(texts, s.Asteroids.at(hit.Number))) << ")";
            break;
        case SearchKind::Ware:
            out << " (station " << hit.Station << ", list " << int(hit.Relation) << ")";
            break;
        default:
            break;
        }
    }
    out << "\n";
}

void WriteHitsJson(std::ostream& out, const Universe& universe, const SearchResult& result) {
    JsonWriter w(out);
    w.BeginObject().Key("Hits").BeginArray();
    for (const SearchHit& hit : result.Hits) {
        const SectorRecord& s = universe.Sectors.at(hit.Sector);
        w.BeginObject().Member("Kind", KindName(hit.Kind)).Member("X", s.X).Member("Y", s.Y);
        w.Member("Number", hit.Number);
        if (hit.Kind == SearchKind::Ware)
            w.Member("Station", hit.Station).Member("Relation", hit.Relation);
        w.EndObject();
    }
    w.EndArray().Member("More", static_cast<long long>(result.More)).EndObject();
    w.Raw("\n");
}

} // namespace

int RunFind(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    const char* usage =
        "find FILE.obj QUERY [--kind sector|station|ship|planet|sun|asteroid|ware] [--texts 44001.txt] [--json]";
    Arguments a;
    if (!ParseArguments(args, {"find", usage, {{"--kind"}, {"--texts"}}, {"--json"}, {{"FILE.obj"}, {"QUERY"}}},
                        a, err))
        return ExitUsage;
    std::optional<SearchKind> kind;
    if (a.Given("--kind")) {
        kind = KindOfName(a.Option("--kind"));
        if (!kind) {
            err << "orrelis-map find: --kind " << a.Option("--kind")
                << ": not one of sector, station, ship, planet, sun, asteroid, ware\nusage: orrelis-map "
                << usage << "\n";
            return ExitUsage;
        }
    }
    std::string query;
    if (!Utf8ToCp1251(a.Positional[1], query)) {
        err << "orrelis-map find: the query holds a character that the game's texts (Windows-1251) cannot "
               "hold; it names nothing\n";
        return ExitFindings;
    }
    TextDescriptions texts;
    if (a.Given("--texts"))
        if (const int code = LoadTextsOption(a.Option("--texts"), texts, err); code != ExitOk)
            return code;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const SearchResult result = SearchGalaxy(*file.Galaxy, texts, query, kind);
    if (a.Has("--json")) {
        WriteHitsJson(out, *file.Galaxy, result);
    } else {
        for (const SearchHit& hit : result.Hits)
            WriteHitLine(out, *file.Galaxy, texts, hit);
        if (result.More > 0)
            err << "orrelis-map find: " << result.More << " more hits not listed\n";
    }
    return result.Hits.empty() ? ExitFindings : ExitOk;
}

} // namespace orrelis
