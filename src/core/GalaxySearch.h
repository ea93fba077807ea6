#pragma once

#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

// What a search hit is; also the order of the kinds among the hits of one sector.
enum class SearchKind : std::uint8_t { Sector, Station, Ship, Planet, Sun, Asteroid, Ware };
constexpr std::size_t SearchKindCount = 7;

struct SearchHit {
    SearchKind Kind = SearchKind::Sector;
    std::uint8_t Sector = 0;   // the sector's Number in the galaxy table
    std::uint16_t Number = 0;  // the object's Number in its table; for a sector hit, the sector's
    std::uint16_t Station = 0; // a ware: the station that lists it (its Owner)
    std::uint8_t Relation = 0; // a ware: the list that holds it (7, 8 or 1)
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// The list of a search shows this many hits and counts the rest.
constexpr std::size_t SearchHitLimit = 1000;

struct SearchResult {
    std::vector<SearchHit> Hits; // the first hits, up to the limit
    std::size_t More = 0;        // hits beyond them
};

// Searches the galaxy for a text of the code page (Windows-1251 bytes), as a part of a name whatever its
// case; blanks around it do not count, and an empty text finds everything. What each kind is found by:
// - a sector: its label (its cell's name, or the default word with row and column), or its cell
//   written "X,Y" (the whole query, blanks inside it ignored);
// - a station: its type name, its race's name, or the name of a ware it lists;
// - a ship: its type name, its class code ("TL", "TS", "M0" .. "M5") or the name of its shown race;
// - a planet: its appearance name; a sun: the sun word; an asteroid: the asteroid word or its resource;
// - a ware: its name (one hit per ware record, with the station and the list that hold it).
// Hits come in the galaxy's table order, then by kind (SearchKind's order), then by number; with `kind`,
// only hits of that kind. The first `limit` are listed and the rest counted.
SearchResult SearchGalaxy(const Universe& universe, const TextDescriptions& texts, std::string_view query,
                          std::optional<SearchKind> kind = std::nullopt, std::size_t limit = SearchHitLimit);

// The name a hit is shown by (Windows-1251 bytes): a sector's label, a station's or a ship's type name,
// a planet's appearance name, the sun word, the asteroid word, a ware's name.
std::string SearchHitName(const Universe& universe, const TextDescriptions& texts, const SearchHit& hit);

} // namespace orrelis
