// Fuzzing the JSON input of `orrelis-map save --universe`. For any document: the reader never reads out
// of bounds or reaches undefined behaviour (the sanitizers watch), a refusal names its place, and a
// galaxy that it accepts holds its tables' capacities, is written back by the dump writer and read from
// that dump as the same galaxy.

#include "cli/UniverseJson.h"

#include <simdjson.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

using namespace orrelis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const simdjson::padded_string json(reinterpret_cast<const char*>(data), size);
    // Megabytes each: on the heap, and emptied by copying an empty one (a temporary would be on the stack).
    static const auto empty = std::make_unique<Universe>();
    static auto universe = std::make_unique<Universe>();
    *universe = *empty;
    JsonCellTexts texts;
    std::string error;
    if (!UniverseFromJson(json, *universe, &texts, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (universe->Sectors.Count > MaxSectors)
        std::abort();
    std::ostringstream dump;
    WriteUniverseJson(dump, *universe, 0);
    const simdjson::padded_string again(dump.str());
    static auto reread = std::make_unique<Universe>();
    *reread = *empty;
    if (!UniverseFromJson(again, *reread, nullptr, error) || !(reread->Sectors == universe->Sectors) ||
        !(reread->Settings == universe->Settings))
        std::abort();
    return 0;
}
