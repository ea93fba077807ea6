#pragma once

// The Universe as JSON, as `orrelis-map dump` prints it and `save --universe` reads it back: every value
// an integer, booleans 0/1, each table an array in table order whose length is the table's count.

#include "cli/JsonWriter.h"
#include "core/Universe.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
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

// Reads U.json at `path` into `universe` (and `texts`, when given): ExitOk, or ExitUsage with a message
// naming the file and the place. A file over MaxJsonInputBytes is refused before it is read. Sectors
// whose ShowOnMap is 0 get a warning: the data file does not keep the flag.
int ReadUniverseFile(const std::string& path, Universe& universe, JsonCellTexts* texts, std::ostream& err);

} // namespace orrelis
