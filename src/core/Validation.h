#pragma once

#include "core/Universe.h"

#include <string>
#include <vector>

namespace orrelis {

struct StationCatalogue;
class TextDescriptions;

enum class FindingSeverity : std::uint8_t {
    Refused, // the saver would refuse to save the galaxy as it stands
    Warning, // the galaxy saves, but the game or the map will not show what the editor shows
};

// One thing wrong with the galaxy, for a report to the user. Texts are UTF-8 Russian, short and plain,
// without the sector: the cell says which sector.
struct ValidationFinding {
    bool HasCell = false; // false for the galaxy as a whole or its settings
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::string Text;
    FindingSeverity Severity = FindingSeverity::Warning;
    friend bool operator==(const ValidationFinding&, const ValidationFinding&) = default;
};

// Checks the galaxy: gates open on one side only, towards an empty cell or off the grid; sectors outside
// the grid or sharing a cell; objects the saver would refuse (FindUnsavableObjects); with a catalogue,
// stations whose race has no section or whose type the race's section does not list; ships of a class
// that their race does not fly; wares that the ware catalogue does not know; coordinates outside
// -2147000000..2147000000; a start sector that names no sector; settings that the data file cannot
// hold; and a galaxy that overflows the galaxy region. Sector findings come in sector order, then the
// galaxy's. `catalogue` may be null (its checks are skipped).
std::vector<ValidationFinding> ValidateUniverse(const Universe& universe,
                                                const StationCatalogue* catalogue = nullptr);

// A finding as one line: the sector's label (from `texts` when given, else "Сектор (RR-CC)"), then the
// text.
std::string FormatFinding(const ValidationFinding& finding, const Universe& universe,
                          const TextDescriptions* texts = nullptr);

} // namespace orrelis
