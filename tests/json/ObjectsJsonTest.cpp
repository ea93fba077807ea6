// A sector's objects as the clipboard's JSON: the tables of a sector of the dump, read back as the
// same objects, and what the reader refuses before anything reaches a sector.

#include "core/GameDataTestSupport.h"
#include "core/NewDataFile.h"
#include "json/UniverseJson.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace orrelis;
using namespace orrelis::test;

namespace {

// The demo sector with the most objects.
const SectorRecord& BusiestSector(const Universe& u) {
    const SectorRecord* busiest = &u.Sectors.at(1);
    for (const SectorRecord& s : u.Sectors)
        if (s.Stations.Count + s.Ships.Count > busiest->Stations.Count + busiest->Ships.Count)
            busiest = &s;
    return *busiest;
}

// Every object of the sector, copied as the sector editor copies a selection.
std::unique_ptr<ObjectClipboard> CopyAll(const SectorRecord& s) {
    std::vector<ObjectRef> all;
    for (const SunRecord& r : s.Suns)
        all.push_back({SectorObjectKind::Sun, r.Number});
    for (const PlanetRecord& r : s.Planets)
        all.push_back({SectorObjectKind::Planet, r.Number});
    for (const AsteroidRecord& r : s.Asteroids)
        all.push_back({SectorObjectKind::Asteroid, r.Number});
    for (const StationRecord& r : s.Stations)
        all.push_back({SectorObjectKind::Station, r.Number});
    for (const ShipRecord& r : s.Ships)
        all.push_back({SectorObjectKind::Ship, r.Number});
    auto clipboard = std::make_unique<ObjectClipboard>();
    CopyObjects(s, all, *clipboard);
    return clipboard;
}

// The error of reading `json`, or "" when it reads.
std::string Refusal(const std::string& json, ObjectClipboard& into) {
    std::string error;
    return ObjectsFromJson(json, into, error) ? "" : (error.empty() ? "(no message)" : error);
}

} // namespace

TEST(ObjectsJson, TheDumpsTablesOfASectorReadBackAsTheObjects) {
    auto demo = NewUniverse();
    MakeDemoUniverse(*demo);
    const SectorRecord& source = BusiestSector(*demo);
    ASSERT_GT(source.Wares.Count, 0);
    const auto copied = CopyAll(source);
    const std::string json = ObjectsJson(*copied);

    auto back = std::make_unique<ObjectClipboard>();
    ASSERT_EQ(Refusal(json, *back), "");
    EXPECT_TRUE(back->Objects == copied->Objects);

    // The text is what the dump writes for a sector holding these objects, between its own fields and
    // its closing brace.
    auto one = NewUniverse();
    SectorRecord* sector = one->Sectors.Append(copied->Objects);
    sector->Number = 1;
    std::ostringstream dump;
    WriteUniverseJson(dump, *one, 0);
    const std::string text = dump.str();
    const std::size_t tables = text.find("\n \"Suns\": [");
    const std::size_t end = text.rfind("}\n]}");
    ASSERT_NE(tables, std::string::npos);
    EXPECT_EQ("{" + text.substr(tables, end - tables) + "}\n", json);

    // A whole sector cut from a dump, its own fields and texts with it, gives its objects.
    const std::string whole = text.substr(text.find("\n{") + 1, end + 1 - text.find("\n{") - 1);
    auto fromSector = std::make_unique<ObjectClipboard>();
    ASSERT_EQ(Refusal(whole, *fromSector), "");
    EXPECT_TRUE(fromSector->Objects == copied->Objects);

    // No objects at all is a valid, empty clipboard.
    auto empty = std::make_unique<ObjectClipboard>();
    EXPECT_EQ(ObjectsJson(*empty), "{\n \"Suns\": [],\n \"Planets\": [],\n \"Asteroids\": [],\n"
                                   " \"Stations\": [],\n \"Ships\": [],\n \"Wares\": []}\n");
    ASSERT_EQ(Refusal(ObjectsJson(*empty), *back), "");
    EXPECT_TRUE(back->Empty());
}

TEST(ObjectsJson, RefusalsNameThePlaceAndChangeNothing) {
    auto copied = std::make_unique<ObjectClipboard>();
    SectorRecord& s = copied->Objects;
    s.Suns.Append({1, 0, 0, 0, 255, 255, 255});
    s.Stations.Append({1, 100, 0, 0, 211, 0, 0, 1});
    s.Ships.Append({1, 1, DockedAtStation, 0, 0, 0, 0, 3, InSpaceList, 1});
    s.Ships.Append({2, 1, CarriedByShip, 0, 0, 0, 0, 3, InSpaceList, 1});
    s.Wares.Append({1, 1, 8, 2, Resources2List});
    const std::string json = ObjectsJson(*copied);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = json;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::string manySuns = "[";
    for (int k = 1; k <= 21; ++k)
        manySuns += (k > 1 ? "," : "") + std::string("{\"Number\":") + std::to_string(k) +
                    ",\"X\":0,\"Y\":0,\"Z\":0,\"ColorRed\":0,\"ColorGreen\":0,\"ColorBlue\":0}";
    struct Case {
        std::string Json, Error;
    };
    const Case cases[] = {
        {"", "not valid JSON"},
        {"Солнце у станции", "not valid JSON"},
        {"[1, 2]", "not an object"},
        {"{}", "Suns: missing"},
        {json + "{}", "not valid JSON: more after the objects"},
        {json.substr(0, json.size() - 3), "not valid JSON"},
        {replaced("\"Number\":1,\"X\":0", "\"Number\":1,\"X\":0.5"), "Suns[1].X: not an integer"},
        {replaced("\"ColorRed\":255", "\"ColorRed\":70000"), "Suns[1].ColorRed: 70000 is outside 0..65535"},
        {replaced(",\"ColorBlue\":255", ""), "Suns[1].ColorBlue: missing"},
        {replaced("\"Number\":1,\"X\":0", "\"Number\":2,\"X\":0"), "Suns[1].Number: 2, but it is entry 1"},
        {replaced(" \"Wares\": [", " \"Wares\": [], \"Wares\": ["), "Wares: given twice"},
        {replaced(" \"Planets\": []", " \"Planets\": {}"), "Planets: not an array"},
        {replaced(" \"Suns\": [", " \"Suns\": " + manySuns + "], \"x\": ["), "Suns: 21 entries, at most 20"},
        {replaced(" \"Suns\": [", " \"x\": [1,,2], \"Suns\": ["), "x: not valid JSON"},
        {replaced("\"Stations\": [", "\"Stations\": [\xff"), "not valid JSON: not UTF-8"},
        // Owners outside the objects would land on objects of the sector pasted into.
        {replaced("{\"Number\":1,\"Owner\":1,\"WareClass\"", "{\"Number\":1,\"Owner\":2,\"WareClass\""),
         "Wares[1].Owner: 2, but the objects hold 1 stations"},
        {replaced("{\"Number\":1,\"Owner\":1,\"WareClass\"", "{\"Number\":1,\"Owner\":0,\"WareClass\""),
         "Wares[1].Owner: 0, but the objects hold 1 stations"},
        {replaced("{\"Number\":1,\"Owner\":1,\"OwnerKind\"", "{\"Number\":1,\"Owner\":3,\"OwnerKind\""),
         "Ships[1].Owner: 3, but the objects hold 1 stations"},
        {replaced("{\"Number\":2,\"Owner\":1,", "{\"Number\":2,\"Owner\":5,"),
         "Ships[2].Owner: 5, but the objects hold 2 ships"},
    };
    for (const Case& c : cases) {
        auto into = std::make_unique<ObjectClipboard>();
        into->Objects.Planets.Append({1, 7, 7, 7, 1, 1});
        const SectorRecord before = into->Objects;
        const std::string error = Refusal(c.Json, *into);
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Error << " in: " << error;
        EXPECT_TRUE(into->Objects == before) << c.Error;
    }
    // A free ship's owner is the sector it was in: the paste gives it the new one.
    auto into = std::make_unique<ObjectClipboard>();
    EXPECT_EQ(Refusal(replaced("{\"Number\":1,\"Owner\":1,\"OwnerKind\":2",
                               "{\"Number\":1,\"Owner\":9,\"OwnerKind\":0"),
                      *into),
              "");
    EXPECT_EQ(into->Objects.Ships.at(1).Owner, 9);
}
