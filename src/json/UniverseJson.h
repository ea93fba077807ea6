#pragma once

// The Universe as JSON, as `orrelis-map dump` prints it and `save --universe` reads it back: every value
// an integer, booleans 0/1, each table an array in table order whose length is the table's count. The
// editor's clipboard carries a sector's objects in the same form.

#include "core/ObjectGroup.h"
#include "core/Universe.h"
#include "json/JsonWriter.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

// A JSON input larger than this is refused before it is read: far above the dump of the largest galaxy
// the model holds (about 25 MB).
constexpr std::size_t MaxJsonInputBytes = std::size_t(256) << 20;
constexpr const char* MaxJsonInputText = "256 MiB";

// Adds members of its own to a sector's JSON object (after the model's fields, before the object
// tables), e.g. the cell texts of "44001.txt".
using SectorJsonHook = std::function<void(const SectorRecord&, JsonWriter&)>;

// Writes {"status", "Settings", "Sectors"} to `out` as the galaxy is walked, with one object per line
// so that two dumps diff well.
void WriteUniverseJson(std::ostream& out, const Universe& universe, int status,
                       const SectorJsonHook& hook = {});

// A text member that a dump's sector carries ("Name", "GateText", "Description" of `dump --texts`).
struct JsonText {
    bool Given = false;
    bool IsString = false;
    std::string Utf8;
};
struct JsonSectorTexts {
    JsonText Name, GateText, Description;
};
// One entry per sector of the dump, in table order.
using JsonCellTexts = std::vector<JsonSectorTexts>;

// Replaces `universe` by the one described in `json` (the form above; "status" and members the model
// does not know are ignored), and when `texts` is given collects the sectors' text members into it.
// Refuses a document that is not valid JSON, a member given twice in one object, a missing or
// non-integer field, a value outside its field's range, a table beyond its capacity and a Number that
// is not the entry's position, with `error` naming the place (e.g. "Sectors[3].Ships[12].Owner");
// `universe` is then unspecified. `json` must be followed by simdjson's padding, as simdjson's
// padded_string provides.
bool UniverseFromJson(std::string_view json, Universe& universe, JsonCellTexts* texts, std::string& error);

// A document read piece by piece: each call puts up to `room` (at least one) further bytes of it at
// `into` and returns how many it put, 0 at the document's end, or -1 when reading failed.
using JsonPieces = std::function<std::ptrdiff_t(char* into, std::size_t room)>;
// The same for the document that `read` gives, read through a window of a few megabytes however large
// it is. Its refusals are those of the document held whole; a reading failure ends it with false, and
// then the reader has the message.
bool UniverseFromJson(const JsonPieces& read, Universe& universe, JsonCellTexts* texts, std::string& error);

// A sector's objects as the sector editor's clipboard carries them: the object tables of a sector of
// the dump, and nothing else, as one object laid out as the dump lays them out:
//     {
//      "Suns": [
//       {"Number":1,...}],
//      "Planets": [], ...
//      "Wares": []}
// Every table is numbered from 1 and the owners of wares and attached ships point inside the objects.
std::string ObjectsJson(const ObjectClipboard& objects);
// Reads such objects, refusing what UniverseFromJson refuses in a sector's tables (broken JSON, a member
// given twice, a missing table or field, a value outside its range, a table beyond its capacity, a
// Number that is not the entry's position) and an owner outside the objects, with `error` naming the
// place (e.g. "Ships[2].Owner"); `objects` is then unchanged. Members besides the tables are checked
// as JSON and ignored, so that a whole sector of a dump gives its objects. `json` needs no padding.
bool ObjectsFromJson(std::string_view json, ObjectClipboard& objects, std::string& error);

} // namespace orrelis
