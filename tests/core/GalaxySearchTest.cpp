#include "core/GalaxySearch.h"

#include "GalaxyFixture.h"
#include "core/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace orrelis;

namespace {

std::string Cp1251(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp1251(utf8, out)) << utf8;
    return out;
}

// The small galaxy of the comparison tests, with a planet and two asteroids in (2,1), and texts that
// name its objects: stations 201..203 of race 1 in (6,3) list the wares 61, 72 (station 1), 83
// (station 2) and a pair that no ware has (station 3); ships 1..6 there are of race 2, classes 0..5.
struct SearchFixture {
    std::unique_ptr<Universe> Galaxy = orrelis::testing::SmallGalaxy();
    TextDescriptions Texts;

    SearchFixture() {
        SectorRecord& first = Galaxy->Sectors.at(1);
        first.Ships.at(1).ShownRace = 1;
        first.Planets.Append({});
        AsteroidRecord asteroid;
        first.Asteroids.Append(asteroid);
        asteroid.Resource = 1;
        first.Asteroids.Append(asteroid);

        Texts.SetText(DefaultSectorWordSlot, Cp1251("Сектор"));
        Texts.SetCellName(CellIndex(6, 3), Cp1251("Пустошь Света"));
        Texts.SetCellName(CellIndex(4, 4), "Quiet Reach");
        Texts.SetText(SunWordSlot, Cp1251("Солнце"));
        Texts.SetText(AsteroidWordSlot, Cp1251("Астероид"));
        Texts.SetText(EditorTextSlot, Cp1251("Земная планета"));
        Texts.SetText(WareNameSlot + 2, Cp1251("Руда"));
        Texts.SetText(WareNameSlot + 3, Cp1251("Кремний"));
        Texts.SetText(WareNameSlot + 0, Cp1251("Космотопливо")); // what pair (11, 3) must not be named
        Texts.SetText(WareNameSlot + 61, Cp1251("Лазер"));
        Texts.SetText(WareNameSlot + 72, Cp1251("Щит"));
        Texts.SetText(WareNameSlot + 83, Cp1251("Энергоячейки"));
        Texts.SetText(RaceNameSlot + 1, Cp1251("Аргоны"));
        Texts.SetText(RaceNameSlot + 2, Cp1251("Бороны"));
        Texts.SetText(StationTypeNameSlot + 201, Cp1251("Фабрика лазеров"));
        Texts.SetText(StationTypeNameSlot + 202, Cp1251("Верфь"));
        Texts.SetText(StationTypeNameSlot + 203, Cp1251("Энергостанция"));
        Texts.SetText(ShipTypeNameSlot + 21, Cp1251("Грузовик"));
    }

    std::vector<SearchHit> Find(std::string_view utf8, std::optional<SearchKind> kind = std::nullopt) const {
        return SearchGalaxy(*Galaxy, Texts, Cp1251(utf8), kind).Hits;
    }
};

SearchHit Hit(SearchKind kind, int sector, int number, int station = 0, int relation = 0) {
    return {kind, static_cast<std::uint8_t>(sector), static_cast<std::uint16_t>(number),
            static_cast<std::uint16_t>(station), static_cast<std::uint8_t>(relation)};
}

using K = SearchKind;

} // namespace

TEST(GalaxySearch, QueriesOverASmallGalaxy) {
    const SearchFixture f;
    const struct {
        const char* Query;
        std::optional<SearchKind> Kind;
        std::vector<SearchHit> Hits;
    } cases[] = {
        // Sectors by name, whatever the case, Cyrillic and Latin, and the default label of an unnamed one.
        {"пустошь", {}, {Hit(K::Sector, 2, 2)}},
        {"  ПУСТОШЬ св ", {}, {Hit(K::Sector, 2, 2)}},
        {"quiet", {}, {Hit(K::Sector, 3, 3)}},
        {"(01-02)", {}, {Hit(K::Sector, 1, 1)}},
        // By cell, the whole query; blanks inside it do not count, a part of a cell is no cell.
        {"6,3", {}, {Hit(K::Sector, 2, 2)}},
        {"4, 4", {}, {Hit(K::Sector, 3, 3)}},
        {"6,", {}, {}},
        // Stations by type, by race, by a ware they list; the ware itself with its station and list.
        {"фабрика", {}, {Hit(K::Station, 2, 1)}},
        {"аргон", {}, {Hit(K::Ship, 1, 1), Hit(K::Station, 2, 1), Hit(K::Station, 2, 2), Hit(K::Station, 2, 3)}},
        {"энерго", {}, {Hit(K::Station, 2, 2), Hit(K::Station, 2, 3), Hit(K::Ware, 2, 3, 2, ProductsList)}},
        {"энерго", K::Ware, {Hit(K::Ware, 2, 3, 2, ProductsList)}},
        {"энерго", K::Station, {Hit(K::Station, 2, 2), Hit(K::Station, 2, 3)}},
        {"щит", {}, {Hit(K::Station, 2, 1), Hit(K::Ware, 2, 2, 1, ProductsList)}},
        // A pair that no ware has has no name: not even the one of ware number 0.
        {"космо", {}, {}},
        // Ships by type name, class code and race.
        {"грузов", {}, {Hit(K::Ship, 2, 2)}},
        {"m3", {}, {Hit(K::Ship, 2, 6)}},
        {"борон", K::Ship,
         {Hit(K::Ship, 2, 1), Hit(K::Ship, 2, 2), Hit(K::Ship, 2, 3), Hit(K::Ship, 2, 4), Hit(K::Ship, 2, 5),
          Hit(K::Ship, 2, 6)}},
        // Planets, suns and asteroids by kind; asteroids by resource.
        {"земная", {}, {Hit(K::Planet, 1, 1)}},
        {"солнц", {}, {Hit(K::Sun, 1, 1), Hit(K::Sun, 2, 1), Hit(K::Sun, 2, 2), Hit(K::Sun, 2, 3)}},
        {"астеро", {}, {Hit(K::Asteroid, 1, 1), Hit(K::Asteroid, 1, 2)}},
        {"кремн", {}, {Hit(K::Asteroid, 1, 2)}},
        {"солнц", K::Planet, {}},
        {"nothing at all", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.Find(c.Query, c.Kind), c.Hits) << c.Query;
}

TEST(GalaxySearch, EmptyQueryFindsEverythingAndTheListStopsAtItsLimit) {
    const SearchFixture f;
    // 3 sectors; (2,1): sun, planet, 2 asteroids, ship; (6,3): 3 suns, 3 stations, 6 ships, 4 wares.
    const SearchResult all = SearchGalaxy(*f.Galaxy, f.Texts, "");
    EXPECT_EQ(all.Hits.size(), 3u + 5u + 16u);
    EXPECT_EQ(all.More, 0u);
    EXPECT_EQ(all.Hits.front(), Hit(K::Sector, 1, 1));
    EXPECT_EQ(all.Hits[1], Hit(K::Ship, 1, 1)); // kind order: sector, station, ship, planet, sun, ...
    EXPECT_EQ(all.Hits.back(), Hit(K::Sector, 3, 3));

    const SearchResult first = SearchGalaxy(*f.Galaxy, f.Texts, "", std::nullopt, 5);
    EXPECT_EQ(first.Hits, std::vector<SearchHit>(all.Hits.begin(), all.Hits.begin() + 5));
    EXPECT_EQ(first.More, all.Hits.size() - 5);
}

TEST(GalaxySearch, NumbersFromTheFileBeyondTheTextTableMatchNothing) {
    SearchFixture f;
    SectorRecord& s = f.Galaxy->Sectors.at(2);
    s.Ships.at(1).Race = 200;   // type name slot beyond the table
    s.Stations.at(1).Race = 250; // race name slot of another table part
    s.Wares.at(1).WareClass = 40;
    EXPECT_EQ(f.Find("грузов"), std::vector<SearchHit>{Hit(K::Ship, 2, 2)});
    EXPECT_EQ(f.Find("лазер", K::Ware), std::vector<SearchHit>{});
}
