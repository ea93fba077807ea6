// Fuzzing the JSON input of `orrelis-map save --universe` and of the editor's object paste. For any
// document: the readers never read out of bounds or reach undefined behaviour (the sanitizers watch), a
// refusal names its place, the document read in small pieces reads as the whole one or is refused in
// the same words, and a galaxy or objects accepted hold their tables' capacities, are written back by
// the dump writer and read from that as the same galaxy or objects.

#include "json/UniverseJson.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
    const bool read = UniverseFromJson(json, *universe, &texts, error);

    std::size_t at = 0;
    const JsonPieces pieces = [&](char* into, std::size_t room) {
        const std::size_t n = std::min({room, std::size_t{7}, size - at});
        std::memcpy(into, data + at, n);
        at += n;
        return std::ptrdiff_t(n);
    };
    static auto streamed = std::make_unique<Universe>();
    *streamed = *empty;
    std::string streamedError;
    if (UniverseFromJson(pieces, *streamed, nullptr, streamedError) != read || at != size ||
        (!read && streamedError != error) ||
        (read && (!(streamed->Sectors == universe->Sectors) || !(streamed->Settings == universe->Settings))))
        std::abort();

    if (!read) {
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
