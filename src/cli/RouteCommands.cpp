// The galaxy as a player travels and trades it: orrelis-map route, graph and economy.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "json/JsonWriter.h"
#include "cli/ReferenceOptions.h"

#include "core/Cp1251.h"
#include "core/Economy.h"
#include "core/GateGraph.h"

#include <ostream>
#include <string>

namespace orrelis {

namespace {

const char* const RouteUsage = "route FILE.obj X1,Y1 X2,Y2";
const char* const GraphUsage = "graph FILE.obj [--from X,Y]";
const char* const EconomyUsage = "economy FILE.obj [--texts 44001.txt]";

std::string CellText(GridCell c) {
    return std::to_string(c.X) + "," + std::to_string(c.Y);
}

// ExitOk when a sector of the map stands at the cell, else ExitUsage with a message.
int RequireSector(const GateGraph& graph, GridCell cell, const std::string& command, std::ostream& err) {
    if (graph.HoldsSector(cell))
        return ExitOk;
    err << "orrelis-map " << command << ": no sector stands at " << CellText(cell) << "\n";
    return ExitUsage;
}

JsonWriter& CellMembers(JsonWriter& w, GridCell c) {
    return w.Member("X", c.X).Member("Y", c.Y);
}

void WriteStations(JsonWriter& w, const char* name, const std::vector<StationAt>& stations, bool relation) {
    w.Key(name).BeginArray();
    for (const StationAt& s : stations) {
        CellMembers(w.BeginObject(), s.Cell).Member("Station", s.Station);
        if (relation)
            w.Member("Relation", s.Relation);
        w.EndObject();
    }
    w.EndArray();
}

} // namespace

int RunRoute(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args,
                        {"route", RouteUsage, {}, {},
                         {{"FILE.obj"}, {"X1,Y1", ValueKind::Cell}, {"X2,Y2", ValueKind::Cell}}},
                        a, err))
        return ExitUsage;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const GateGraph graph = BuildGateGraph(*file.Galaxy);
    const GridCell from = a.Cell("X1,Y1"), to = a.Cell("X2,Y2");
    for (const GridCell c : {from, to})
        if (const int code = RequireSector(graph, c, "route", err); code != ExitOk)
            return code;
    const std::vector<GridCell> route = FindRoute(graph, from, to);
    if (route.empty()) {
        err << "orrelis-map route: no route leads from " << CellText(from) << " to " << CellText(to) << "\n";
        return ExitFindings;
    }
    std::string lines;
    for (const GridCell c : route)
        lines += CellText(c) + "\n";
    out << lines;
    return ExitOk;
}

int RunGraph(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"graph", GraphUsage, {{"--from", ValueKind::Cell}}, {}, {{"FILE.obj"}}}, a, err))
        return ExitUsage;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const GateGraph graph = BuildGateGraph(*file.Galaxy);
    const GameSettings& settings = file.Galaxy->Settings;
    const GridCell from = a.Cell("--from", GridCell{settings.StartSectorX, settings.StartSectorY});
    if (!graph.HoldsSector(from)) {
        err << "orrelis-map graph: no sector stands at "
            << (a.Given("--from") ? CellText(from) : std::string("the start cell")) << "\n";
        return ExitUsage;
    }
    const HopTable hops = HopsFrom(graph, from);
    JsonWriter w(out, 1);
    w.BeginObject().Key("From").BeginObject();
    CellMembers(w, from).EndObject().Key("Sectors").BeginArray();
    for (const GridCell c : graph.Sectors) {
        CellMembers(w.BeginObject(), c).Key("Hops");
        const int h = hops[CellIndex(c.X, c.Y)];
        (h == NoHops ? w.Null() : w.Int(h)).EndObject();
    }
    w.EndArray().Key("Unreachable").BeginArray();
    for (const GridCell c : graph.Sectors)
        if (hops[CellIndex(c.X, c.Y)] == NoHops)
            CellMembers(w.BeginObject(), c).EndObject();
    w.EndArray().Key("Bridges").BeginArray();
    for (const GateBridge& b : FindBridges(graph, from))
        CellMembers(w.BeginObject(), b.Cell)
            .Member("Side", b.Side == GateSide::Right ? "Right" : "Down")
            .Member("Cuts", b.Cuts)
            .EndObject();
    w.EndArray().EndObject();
    w.Raw("\n");
    return ExitOk;
}

int RunEconomy(const CommandArgs& args, std::ostream& out, std::ostream& err) {
    Arguments a;
    if (!ParseArguments(args, {"economy", EconomyUsage, {{"--texts"}}, {}, {{"FILE.obj"}}}, a, err))
        return ExitUsage;
    TextDescriptions texts;
    const bool named = a.Given("--texts");
    if (named)
        if (const int code = LoadTextsOption(a.Option("--texts"), texts, err); code != ExitOk)
            return code;
    DataFile file;
    if (const int code = LoadDataFile(a.Positional[0], file, err); code != ExitOk)
        return code;
    const Economy economy = AnalyseEconomy(*file.Galaxy);
    JsonWriter w(out, 1);
    w.BeginObject().Key("Wares").BeginArray();
    for (const WareTrade& ware : economy.Wares) {
        w.BeginObject().Member("WareClass", ware.WareClass).Member("WareIndex", ware.WareIndex).Key("Ware");
        ware.Ware ? w.Int(*ware.Ware) : w.Null();
        if (named) {
            w.Key("Name");
            ware.Ware ? w.String(Cp1251ToUtf8(texts.WareName(*ware.Ware))) : w.Null();
        }
        WriteStations(w, "Producers", ware.Producers, false);
        WriteStations(w, "Consumers", ware.Consumers, true);
        w.EndObject();
    }
    w.EndArray().Key("Deposits").BeginArray();
    for (const Deposit& d : economy.Deposits)
        CellMembers(w.BeginObject(), d.Cell).Member("Resource", d.Resource).Member("Asteroids", d.Asteroids).EndObject();
    w.EndArray().Key("Findings").BeginArray();
    for (const EconomyFinding& f : economy.Findings) {
        w.BeginObject()
            .Member("Kind", f.Kind == EconomyFindingKind::NotProduced ? "NotProduced" : "NoRouteFromProducer")
            .Member("WareClass", f.WareClass)
            .Member("WareIndex", f.WareIndex);
        CellMembers(w, f.Cell).Member("Station", f.Station).EndObject();
    }
    w.EndArray().EndObject();
    w.Raw("\n");
    return ExitOk;
}

} // namespace orrelis
