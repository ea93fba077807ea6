// The universe as JSON in process: the streamed dump against the tree-built document it replaced, and
// the reader's refusals, each naming its place.

#include "json/JsonWriter.h"
#include "json/UniverseJson.h"
#include "core/GameDataTestSupport.h"
#include "core/NewDataFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

using namespace orrelis;
using namespace orrelis::test;

namespace {

// The dump as it was written before it was streamed: an ordered JSON tree per record, serialised.
namespace reference {

using ordered = nlohmann::ordered_json;
using Hook = std::function<void(const SectorRecord&, ordered&)>;

ordered Sun(const SunRecord& r) {
    return {{"Number", r.Number},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"ColorRed", r.ColorRed},
            {"ColorGreen", r.ColorGreen},
            {"ColorBlue", r.ColorBlue}};
}
ordered Planet(const PlanetRecord& r) {
    return {{"Number", r.Number}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}, {"View1", r.View1}, {"View2", r.View2}};
}
ordered Asteroid(const AsteroidRecord& r) {
    return {{"Number", r.Number},     {"X", r.X},         {"Y", r.Y},      {"Z", r.Z},
            {"Resource", r.Resource}, {"Yield", r.Yield}, {"View", r.View}};
}
ordered Station(const StationRecord& r) {
    return {{"Number", r.Number},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"StationType", r.StationType},
            {"CallKind", r.CallKind},
            {"StationClass", r.StationClass},
            {"Race", r.Race}};
}
ordered Ship(const ShipRecord& r) {
    return {{"Number", r.Number},
            {"Owner", r.Owner},
            {"OwnerKind", r.OwnerKind},
            {"X", r.X},
            {"Y", r.Y},
            {"Z", r.Z},
            {"FirstTypeFlag", r.FirstTypeFlag},
            {"ShipType", r.ShipType},
            {"Relation", r.Relation},
            {"Race", r.Race},
            {"ShownRace", r.ShownRace}};
}
ordered Ware(const WareRecord& r) {
    return {{"Number", r.Number},
            {"Owner", r.Owner},
            {"WareClass", r.WareClass},
            {"WareIndex", r.WareIndex},
            {"Relation", r.Relation}};
}

std::string Dump(const ordered& j) {
    return j.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

std::string Write(const Universe& u, int status, const Hook& hook) {
    std::ostringstream out;
    const GameSettings& g = u.Settings;
    const ordered settings = {
        {"StartSectorX", g.StartSectorX},   {"StartSectorY", g.StartSectorY},
        {"DebugMode", g.DebugMode ? 1 : 0}, {"ParanidNamesJoined", g.ParanidNamesJoined ? 1 : 0},
        {"StartShipRace", g.StartShipRace}, {"StartShipType", g.StartShipType},
        {"ShieldType", g.ShieldType},       {"ShieldCount", g.ShieldCount},
        {"WeaponType", g.WeaponType},       {"GateDistance", g.GateDistance}};
    out << "{\"status\": " << status << ",\n\"Settings\": " << Dump(settings) << ",\n\"Sectors\": [";
    const char* sectorSeparator = "\n";
    for (const SectorRecord& s : u.Sectors) {
        ordered j = {{"Number", s.Number},
                     {"X", s.X},
                     {"Y", s.Y},
                     {"Texture", s.Texture},
                     {"MusicTrack", s.MusicTrack},
                     {"ShowOnMap", s.ShowOnMap ? 1 : 0},
                     {"GateUp", s.GateUp ? 1 : 0},
                     {"GateRight", s.GateRight ? 1 : 0},
                     {"GateDown", s.GateDown ? 1 : 0},
                     {"GateLeft", s.GateLeft ? 1 : 0}};
        if (hook)
            hook(s, j);
        std::string fields = Dump(j);
        fields.pop_back();
        out << sectorSeparator << fields;
        sectorSeparator = ",\n";
        auto table = [&](const char* name, const auto& records, auto convert) {
            out << ",\n \"" << name << "\": [";
            const char* separator = "\n  ";
            for (const auto& record : records) {
                out << separator << Dump(convert(record));
                separator = ",\n  ";
            }
            out << "]";
        };
        table("Suns", s.Suns, Sun);
        table("Planets", s.Planets, Planet);
        table("Asteroids", s.Asteroids, Asteroid);
        table("Stations", s.Stations, Station);
        table("Ships", s.Ships, Ship);
        table("Wares", s.Wares, Ware);
        out << "}";
    }
    out << "\n]}\n";
    return out.str();
}

} // namespace reference

// Texts that need every kind of escape, and some that need none.
std::string CellText(const SectorRecord& s, int field) {
    static const char* const texts[] = {"",
                                        "Plain",
                                        "quote \" and backslash \\",
                                        "tab\tcr\rlf\nbell\a\x1f\x7f",
                                        "Кириллица «ёлка»",
                                        "/slash/ and \b\f"};
    return texts[(s.Number + field) % 6];
}

std::string StreamedDump(const Universe& u, int status, bool withTexts) {
    std::ostringstream out;
    SectorJsonHook hook;
    if (withTexts)
        hook = [](const SectorRecord& s, JsonWriter& w) {
            w.Member("Name", CellText(s, 0))
                .Member("GateText", CellText(s, 1))
                .Member("Label", CellText(s, 2));
        };
    WriteUniverseJson(out, u, status, hook);
    return out.str();
}

std::string ReferenceDump(const Universe& u, int status, bool withTexts) {
    reference::Hook hook;
    if (withTexts)
        hook = [](const SectorRecord& s, reference::ordered& j) {
            j["Name"] = CellText(s, 0);
            j["GateText"] = CellText(s, 1);
            j["Label"] = CellText(s, 2);
        };
    return reference::Write(u, status, hook);
}

// `text` with its first `from` replaced by `to`; a failure of the test when it has none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reads `json` (padded as simdjson wants) into `u`; the error, or "" when it reads.
std::string Read(std::string json, Universe& u, JsonCellTexts* texts = nullptr) {
    const std::size_t size = json.size();
    json.append(64, ' ');
    std::string error;
    if (!UniverseFromJson(std::string_view(json.data(), size), u, texts, error))
        return error.empty() ? "(no message)" : error;
    return "";
}

// Reads `json` as a reader gives it in pieces of at most `piece` bytes into `u`; the error, or "" when it
// reads. Every piece of it is asked for, whatever it holds.
std::string ReadInPieces(const std::string& json, std::size_t piece, Universe& u) {
    std::size_t at = 0;
    const JsonPieces read = [&](char* into, std::size_t room) {
        const std::size_t n = std::min({room, piece, json.size() - at});
        std::memcpy(into, json.data() + at, n);
        at += n;
        return std::ptrdiff_t(n);
    };
    std::string error;
    const bool done = UniverseFromJson(read, u, nullptr, error);
    EXPECT_EQ(at, json.size()) << piece;
    return done ? "" : error.empty() ? "(no message)" : error;
}

} // namespace

TEST(UniverseJson, StreamedDumpIsTheFormerDocumentByteForByte) {
    auto maximal = NewUniverse();
    MakeMaximalUniverse(*maximal);
    EXPECT_TRUE(StreamedDump(*maximal, 0, false) == ReferenceDump(*maximal, 0, false));
    auto demo = NewUniverse();
    MakeDemoUniverse(*demo);
    EXPECT_EQ(StreamedDump(*demo, 5, true), ReferenceDump(*demo, 5, true));
    auto empty = NewUniverse();
    EXPECT_EQ(StreamedDump(*empty, 2, false), ReferenceDump(*empty, 2, false));
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        RandomUniverse generator(seed);
        auto u = NewUniverse();
        generator.Fill(*u, generator.Int(0, 40), generator.Int(1, 20));
        u->Sectors.Count > 0 ? void(u->Sectors.at(1).ShowOnMap = seed % 2) : void();
        const bool texts = seed % 3 == 0;
        ASSERT_EQ(StreamedDump(*u, int(seed) - 10, texts), ReferenceDump(*u, int(seed) - 10, texts)) << seed;
    }
}

TEST(UniverseJson, DumpsReadBackAsTheUniverse) {
    auto maximal = NewUniverse();
    MakeMaximalUniverse(*maximal);
    auto back = NewUniverse();
    ASSERT_EQ(Read(StreamedDump(*maximal, 0, false), *back), "");
    EXPECT_TRUE(*back == *maximal);
    for (std::uint32_t seed = 100; seed < 110; ++seed) {
        RandomUniverse generator(seed);
        auto u = NewUniverse();
        generator.Fill(*u, generator.Int(1, 30), generator.Int(1, 10));
        JsonCellTexts texts;
        ASSERT_EQ(Read(StreamedDump(*u, 0, true), *back, &texts), "") << seed;
        EXPECT_TRUE(*back == *u) << seed;
        ASSERT_EQ(texts.size(), u->Sectors.Count);
        const SectorRecord& first = u->Sectors.at(1);
        EXPECT_EQ(texts[0].Name.Utf8, CellText(first, 0));
        EXPECT_EQ(texts[0].GateText.Utf8, CellText(first, 1));
        EXPECT_FALSE(texts[0].Description.Given);
    }
}

TEST(UniverseJson, RefusalsNameThePlace) {
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    const std::string dump = StreamedDump(*u, 0, false);
    const std::string firstShip = "{\"Number\":1,\"Owner\":";
    ASSERT_NE(dump.find(firstShip), std::string::npos);
    auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(dump, from, to); };
    const std::string sector = "\"GateLeft\":";
    struct Case {
        std::string Json, Error;
    };
    const Case cases[] = {
        {replaced(firstShip, "{\"Number\":1,\"Race\":3,\"Owner\":"), "Sectors[1].Ships[1].Race: given twice"},
        {replaced(firstShip, "{\"Number\":1,\"\\u0052ace\":3,\"Owner\":"),
         "Sectors[1].Ships[1].Race: given twice"},
        {replaced(sector, "\"Extra\":[1,{}],\"Extra\":2," + sector), "Sectors[1].Extra: given twice"},
        {replaced("{\"status\": 0,", "{\"status\": 0, \"status\": 1,"), "status: given twice"},
        {replaced("\"Sectors\": [", "\"Settings\": {}, \"Sectors\": ["), "Settings: given twice"},
        {replaced(firstShip, "{\"Number\":1,\"Owner\":1.5,\"x\":"),
         "Sectors[1].Ships[1].Owner: not an integer"},
        {replaced(firstShip, "{\"Number\":1,\"Owner\":\"7\",\"x\":"),
         "Sectors[1].Ships[1].Owner: not an integer"},
        {replaced(firstShip, "{\"Number\":1,\"Owner\":99999999999999999999,\"x\":"),
         "Sectors[1].Ships[1].Owner: 99999999999999999999 is outside 0..65535"},
        {replaced(firstShip, "{\"Number\":1,\"Owner\":-1,\"x\":"),
         "Sectors[1].Ships[1].Owner: -1 is outside 0..65535"},
        {replaced(firstShip, "{\"Number\":2,\"Owner\":"), "Sectors[1].Ships[1].Number: 2, but it is entry 1"},
        {replaced(firstShip, "{\"Number\":1,\"Owner\":1,\"Owner\":"),
         "Sectors[1].Ships[1].Owner: given twice"},
        {replaced("\"GateDistance\":", "\"GateDistanc\":"), "Settings.GateDistance: missing"},
        {replaced(" \"Wares\": [", " \"Wares\": 7, \"W\": ["), "Sectors[1].Wares: not an array"},
        {replaced(" \"Suns\": [", " \"Suns\": [3, "), "Sectors[1].Suns[1]: not an object"},
        {replaced(firstShip, "{\"Number\":1 \"Owner\":"), "Sectors[1].Ships[1]: not valid JSON"},
        {dump.substr(0, dump.size() - 3), "not valid JSON"},
        {dump + "{}", "not valid JSON: more after the universe's object"},
        {replaced("},\n{\"Number\":2,", "}\n{\"Number\":2,"),
         "Sectors: not valid JSON: ',' or ']' expected after entry 1"},
        {dump.substr(0, dump.find("},\n{\"Number\":3,")), "Sectors[2]: not valid JSON: no complete value"},
        {"[1]", "the universe is not a JSON object"},
    };
    for (const Case& c : cases) {
        auto scratch = NewUniverse();
        const std::string error = Read(c.Json, *scratch);
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Error << " in: " << error;
    }

    // Too many entries: the message counts them all.
    std::string suns = "[";
    for (int k = 1; k <= 23; ++k)
        suns += (k > 1 ? "," : "") + std::string("{\"Number\":") + std::to_string(k) +
                ",\"X\":0,\"Y\":0,\"Z\":0,\"ColorRed\":0,\"ColorGreen\":0,\"ColorBlue\":0}";
    auto scratch = NewUniverse();
    EXPECT_EQ(Read(replaced(" \"Suns\": [", " \"Suns\": " + suns + "], \"S\": ["), *scratch),
              "Sectors[1].Suns: 23 entries, at most 20");
}

// Every byte of the document is checked, whether or not its value is used: a text member that only
// save --texts reads, a member name of any level, an unknown member's value.
TEST(UniverseJson, BrokenJsonIsRefusedWhereverItStands) {
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    const std::string dump = StreamedDump(*u, 0, true);
    const std::string name = "\"Name\":";
    const std::size_t at = dump.find(name);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = dump.find(",\"GateText\"", at);
    auto withName = [&](const std::string& value) {
        return dump.substr(0, at + name.size()) + value + dump.substr(end);
    };
    const std::string sector = "\"GateLeft\":";
    auto beforeGate = [&](const std::string& text) {
        std::string json = dump;
        return json.replace(json.find(sector), sector.size(), text + sector);
    };
    struct Case {
        std::string Json, Error;
    };
    const Case cases[] = {
        {withName("tru"), "Sectors[1].Name: not valid JSON"},
        {withName("[1,,2]"), "Sectors[1].Name: not valid JSON"},
        {withName("{\"a\"}"), "Sectors[1].Name: not valid JSON"},
        {withName("\"\\q\""), "Sectors[1].Name: not valid JSON"},
        {beforeGate("\"x\": [ {\"a\":1,\"b\"] },"), "Sectors[1].x: not valid JSON"},
        {beforeGate("\"x\": {\"a\": [1, {\"b\"]}},"), "Sectors[1].x: not valid JSON"},
        {beforeGate("\"a\tb\": 1,"), "not valid JSON"},
        {beforeGate(std::string("\"a\0b\": 1,", 9)), "not valid JSON"},
        {beforeGate("\"a\nb\": 1,"), "not valid JSON"},
        {"{\"a\tb\": 1, " + dump.substr(1), "not valid JSON"},
        {"{\"a\nb\": 1, " + dump.substr(1), "not valid JSON"},
        {"{\"a\xff\": 1, " + dump.substr(1), "not valid JSON"},
    };
    for (const Case& c : cases)
        for (const bool texts : {false, true}) {
            auto scratch = NewUniverse();
            JsonCellTexts cellTexts;
            const std::string error = Read(c.Json, *scratch, texts ? &cellTexts : nullptr);
            EXPECT_NE(error.find(c.Error), std::string::npos)
                << (texts ? "with texts: " : "") << c.Error << " in: " << error;
        }
    // A text member that is valid JSON but no string is left to the texts' own check.
    auto scratch = NewUniverse();
    JsonCellTexts cellTexts;
    ASSERT_EQ(Read(withName("[1, {\"a\": null}]"), *scratch, &cellTexts), "");
    EXPECT_TRUE(cellTexts[0].Name.Given);
    EXPECT_FALSE(cellTexts[0].Name.IsString);
}

// Where each sector ends is found in blocks of the text: quotes, brackets and runs of backslashes inside
// strings, at every position against the edges of a block, end a sector neither early nor late.
TEST(UniverseJson, SectorsEndAtTheirClosingBracketWhereverTheStringsFall) {
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    const std::string dump = StreamedDump(*u, 0, false);
    const std::string sector = "\"GateLeft\":";
    const std::size_t at = dump.find(sector);
    ASSERT_NE(at, std::string::npos);
    const std::string values[] = {
        R"("]}\"{[")",
        R"(["\\", "\\\"]", {"a": "\\\\"}, "}"])",
        "\"" + std::string(150, '\\') + "\"",
        "\"" + std::string(150, '}') + "\"",
        std::string(60, '[') + std::string(60, ']'),
    };
    for (std::size_t shift = 0; shift < 130; ++shift)
        for (const std::string& value : values) {
            std::string json = dump;
            json.insert(at, "\"p\": \"" + std::string(shift, 'x') + "\", \"t\": " + value + ", ");
            auto back = NewUniverse();
            ASSERT_EQ(Read(json, *back), "") << shift << " " << value;
            EXPECT_TRUE(*back == *u) << shift << " " << value;
            // The string's last quote escaped: it runs on, and the sector with it.
            json.insert(at + 6 + shift, "\\");
            EXPECT_NE(Read(json, *back), "") << shift << " " << value;
        }
}

// A sector in the dump's own form is read straight from its text, any other by the general reader:
// whatever a sector holds, it reads, or is refused in the same words, as it is when a member the model
// does not know (which only the general reader takes) follows its tables.
TEST(UniverseJson, ASectorInTheDumpsFormReadsAsAnyOther) {
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    const std::string dump = StreamedDump(*u, 0, false);
    const std::string owner = "{\"Number\":1,\"Owner\":";
    const std::size_t value = dump.find(owner) + owner.size();
    ASSERT_NE(dump.find(owner), std::string::npos);
    const std::size_t valueEnd = dump.find(',', value);
    const std::string second = "},\n{\"Number\":2,";
    ASSERT_NE(dump.find(second), std::string::npos);
    auto withOwner = [&](const std::string& text) {
        return dump.substr(0, value) + text + dump.substr(valueEnd);
    };
    auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(dump, from, to); };
    const std::string documents[] = {
        dump,
        withOwner("0"),
        withOwner("-0"),
        withOwner("00"),
        withOwner("01"),
        withOwner("-"),
        withOwner("-1"),
        withOwner("65535"),
        withOwner("65536"),
        withOwner("1.0"),
        withOwner("1e2"),
        withOwner("1E2"),
        withOwner("123456789012345678"),
        withOwner("9999999999999999999"),
        withOwner("1x"),
        withOwner(" \t\r\n1 \t\r\n"),
        withOwner("true"),
        withOwner("null"),
        withOwner("\"1\""),
        withOwner(""),
        withOwner("1,"),
        withOwner("[1]"),
        replaced("\"X\":85000000", "\"X\":2147483648"),
        replaced("\"X\":85000000", "\"X\":-2147483649"),
        replaced("\"X\":85000000", "\"X\":-2147483648"),
        replaced(owner, "{\"Number\":1,\"Own\\u0065r\":"),
        replaced(owner, "{\"Number\":1,\"Owner \":"),
        replaced(owner, "{\"Number\":1 , \"Owner\" : "),
        replaced(owner, "{\"Number\":1,\"Owner\"1"),
        replaced(owner, "{\"Owner\":1,\"Number\":"),
        replaced(owner, "{\"Number\":2,\"Owner\":"),
        replaced(owner, "{\"Number\":1,,\"Owner\":"),
        replaced(owner, "{ \"Number\":1,\"Owner\":"),
        replaced(" \"Suns\": [", " \"Suns\" :[ "),
        replaced(" \"Suns\": [", " \"Suns\": [,"),
        replaced("{\"Number\":1,\"X\":", "{\"Number\":1,\"Y\":0,\"X\":"),
        replaced(second, "}  ,\n{\"Number\":2,"),
        replaced(second, "]},\n{\"Number\":2,"),
    };
    for (const std::string& json : documents) {
        std::string general = json;
        if (const std::size_t end = general.find(second); end != std::string::npos)
            general.insert(end, ", \"Zz\": 0");
        auto plain = NewUniverse(), other = NewUniverse();
        const std::string error = Read(json, *plain);
        EXPECT_EQ(error, Read(general, *other)) << json.substr(value - 40, 80);
        if (error.empty())
            EXPECT_TRUE(*plain == *other) << json.substr(value - 40, 80);
    }
}

// A document read in pieces reads as the whole one, and is refused in the same words at the same byte,
// wherever the pieces end: inside a character of several bytes, a string or an escape, in a value too
// large for the reader's window. A byte that is not UTF-8 is what is said of a document, however far
// behind another fault it stands.
TEST(UniverseJson, ADocumentReadInPiecesReadsAsTheWholeOne) {
    auto u = NewUniverse();
    MakeDemoUniverse(*u);
    const std::string dump = StreamedDump(*u, 0, true);
    const std::string sector = "\"GateLeft\":";
    auto beforeGate = [&](const std::string& text) {
        std::string json = dump;
        return json.replace(json.find(sector), sector.size(), text + sector);
    };
    std::string large = "\"";
    while (large.size() < (std::size_t{5} << 20))
        large += "\\\" \xf0\x9f\x9c\x81 {[ \xd1\x91";
    large += "\"";
    const std::string documents[] = {
        dump,
        beforeGate("\"Large\": " + large + ", \"Nested\": [" + large + ", {\"a\": " + large + "}],"),
        beforeGate("\"Large\": " + large.substr(0, large.size() - 1) + ","),
        dump.substr(0, dump.size() - 5),
        dump.substr(0, dump.find("\"Sectors\"") + 5),
        dump + " 1",
        beforeGate("\"x\": [1,,2],"),
        beforeGate("\"x\": \"\xff\","),
        beforeGate("\"x\": [1,,2],") + std::string(3 << 20, ' ') + "\xc3",
        dump + "\xe2\x82",
        "",
    };
    for (const std::string& json : documents) {
        auto whole = NewUniverse();
        const std::string expected = Read(json, *whole);
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{3}, std::size_t{4093}, std::size_t{1} << 20}) {
            auto back = NewUniverse();
            ASSERT_EQ(ReadInPieces(json, piece, *back), expected) << piece;
            if (expected.empty())
                EXPECT_TRUE(*back == *whole) << piece;
        }
    }

    // A reading failure ends the reading at once, and with it the universe.
    std::size_t calls = 0;
    const JsonPieces failing = [&](char* into, std::size_t room) -> std::ptrdiff_t {
        if (++calls == 3)
            return -1;
        const std::size_t n = std::min<std::size_t>(room, 100);
        std::memcpy(into, dump.data() + 100 * (calls - 1), n);
        return std::ptrdiff_t(n);
    };
    std::string error;
    auto scratch = NewUniverse();
    EXPECT_FALSE(UniverseFromJson(failing, *scratch, nullptr, error));
    EXPECT_EQ(calls, 3u);
}

// Members longer than the writer's buffer, and objects of more members than it holds at once, take the
// writer's slow path and come out as the short ones do.
TEST(JsonWriter, RunsLongerThanItsBufferAreWrittenWhole) {
    const std::string longName(100000, 'n');
    std::vector<PlainKey> keys(3000, PlainKey::Of("Field"));
    std::vector<long long> values(keys.size());
    std::string expectedObject = "{";
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = -static_cast<long long>(k) * 1000003;
        expectedObject += (k > 0 ? ",\"Field\":" : "\"Field\":") + std::to_string(values[k]);
    }
    expectedObject += "}";

    std::ostringstream out;
    {
        JsonWriter writer(out);
        writer.BeginArray();
        writer.BeginObject().PlainMember(longName, 7).EndObject();
        writer.PlainObject(keys.data(), values.data(), keys.size());
        writer.EndArray();
    }
    EXPECT_EQ(out.str(), "[{\"" + longName + "\":7}," + expectedObject + "]");
}
