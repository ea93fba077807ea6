// Fuzzing the JSON input of `orrelis-map save --universe` and of the editor's object paste. For any
// document: the readers never read out of bounds or reach undefined behaviour (the sanitizers watch), a
// refusal names its place, and a galaxy or objects accepted hold their tables' capacities, are written
// back by the dump writer and read from that as the same galaxy or objects.

#include "json/UniverseJson.h"

#include <simdjson.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

using namespace orrelis;

namespace {

void CheckObjects(std::string_view json) {
    static auto objects = std::make_unique<ObjectClipboard>();
    std::string error;
    if (!ObjectsFromJson(json, *objects, error)) {
        if (error.empty())
            std::abort();
        return;
    }
    static auto again = std::make_unique<ObjectClipboard>();
    if (!ObjectsFromJson(ObjectsJson(*objects), *again, error) || !(again->Objects == objects->Objects))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckObjects(std::string_view(reinterpret_cast<const char*>(data), size));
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
