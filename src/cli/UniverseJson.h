#pragma once

// The Universe as JSON, as `orrelis-map dump` prints it and `save --universe` reads it back: every value
// an integer, booleans 0/1, each table an array in table order whose length is the table's count.

#include "core/Universe.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <string>

namespace orrelis {

// Adds fields of its own to a sector's JSON object (after the model's fields, before the object
// tables), e.g. the cell texts of "44001.txt".
using SectorJsonHook = std::function<void(const SectorRecord&, nlohmann::ordered_json&)>;

nlohmann::ordered_json SettingsToJson(const GameSettings& settings);
// The sector's own fields and, when `hook` is set, the hook's; without the object tables.
nlohmann::ordered_json SectorFieldsToJson(const SectorRecord& sector, const SectorJsonHook& hook = {});
// The whole sector, object tables included.
nlohmann::ordered_json SectorToJson(const SectorRecord& sector, const SectorJsonHook& hook = {});

// Writes {"status", "Settings", "Sectors"} to `out`, one sector at a time so that even the largest
// galaxy needs little memory, with one object per line so that two dumps diff well.
void WriteUniverseJson(std::ostream& out, const Universe& universe, int status,
                       const SectorJsonHook& hook = {});

// Replaces `universe` by the one described in `json` (the form above; "status" and fields the model
// does not know are ignored). Refuses a missing or non-integer field, a value outside its field's range,
// a table beyond its capacity and a Number that is not the entry's position, with `error` naming the
// place (e.g. "Sectors[3].Ships[12].Owner"); `universe` is then unspecified.
bool UniverseFromJson(const nlohmann::json& json, Universe& universe, std::string& error);

} // namespace orrelis
