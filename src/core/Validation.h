#pragma once

#include "core/GameDataSaver.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orrelis {

struct StationCatalogue;

enum class FindingSeverity : std::uint8_t {
    Refused, // the saver would refuse to save the galaxy as it stands
    Warning, // the galaxy saves, but the game or the map will not show what the editor shows
};

enum class FindingKind : std::uint8_t {
    Refusal,              // what the saver refuses (Refusal holds it)
    OutsideGrid,          // the sector stands outside the grid and is not shown on the map
    SharedCell,           // the cell already holds sector Value: this one is not shown
    GateOffGrid,          // the gate (Gate) leads off the grid
    GateToEmptyCell,      // the gate (Gate) leads to the empty cell (Value, Other)
    GateOneWay,           // the gate (Gate) is open on this side only
    StationRaceNoSection, // the station's race (Value) has no section in the station catalogue
    StationTypeUnknown,   // the station's type (Value) is not in the catalogue section of race Other
    PirateTransportHull,  // a pirate transport on the hull of the unknown race Value
    RaceHasNoShips,       // the ship's race (Value) flies no ships
    RaceShipClass,        // race Value does not fly ships of class Other
    UnknownWare,          // class Value and index Other name no ware of the ware catalogue
    CoordinateOutside,    // coordinate Axis is Value, outside ±CoordinateLimit
    StartSectorMissing,   // no sector stands at the start cell (Value, Other)
    GateDistanceOutside,  // the gate distance Value lies outside 0..CoordinateLimit
    GalaxyOverflows,      // the galaxy code does not fit its region: Value bytes go behind the game's code
};

enum class GateSide : std::uint8_t { Up, Right, Down, Left };

// One thing wrong with the galaxy, for a report to the user, as data: the front ends word it. The cell
// says which sector; an object finding names the object by kind and number.
struct ValidationFinding {
    bool HasCell = false; // false for the galaxy as a whole or its settings
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    FindingSeverity Severity = FindingSeverity::Warning;
    FindingKind Kind = FindingKind::Refusal;
    ObjectKind Object = ObjectKind::Ship; // for the object findings
    std::size_t ObjectNumber = 0;
    GateSide Gate = GateSide::Up;
    char Axis = 'X';
    std::int64_t Value = 0;
    std::int64_t Other = 0;
    SaveFinding Refusal; // for FindingKind::Refusal
    friend bool operator==(const ValidationFinding&, const ValidationFinding&) = default;
};

// Checks the galaxy: gates open on one side only, towards an empty cell or off the grid; sectors outside
// the grid or sharing a cell; everything that the saver refuses (FindSaveRefusals: these findings and
// no others are Refused); with a catalogue, stations whose race has no section or whose type the race's
// section does not list; ships of a class that their race does not fly; wares that the ware catalogue
// does not know; coordinates outside -2147000000..2147000000; a start sector that names no sector; a
// gate distance outside 0..2147000000; and a galaxy that overflows the galaxy region. Sector findings
// come in sector order, then the galaxy's. `catalogue` may be null (its checks are skipped).
std::vector<ValidationFinding> ValidateUniverse(const Universe& universe,
                                                const StationCatalogue* catalogue = nullptr);
// The same findings in the same order, each handed to `report` as it is found.
using FindingSink = std::function<void(const ValidationFinding&)>;
void ValidateUniverse(const Universe& universe, const StationCatalogue* catalogue, const FindingSink& report);

// The label of a finding's sector (UTF-8): SectorLabelWithCell of the sector that stands at the finding's
// cell, from `texts` when given; else empty (the front end then names the cell alone).
std::string FindingSectorLabel(const ValidationFinding& finding, const Universe& universe,
                               const TextDescriptions* texts);

// The names that the lines of a report give, in UTF-8, each looked up once: the sector label of finding
// after finding (FindingSectorLabel, made once per sector, since the findings of one sector come one after
// another) and the races' names. Without texts every name is empty and the front end gives numbers.
class FindingNames {
public:
    FindingNames(const Universe& universe, const TextDescriptions* texts);
    const std::string& Label(const ValidationFinding& finding);
    // Empty for a race without a name.
    const std::string& Race(std::int64_t race) const;

private:
    const Universe& universe_;
    const TextDescriptions* texts_;
    bool known_ = false;
    GridCell cell_;
    std::string label_;
    std::array<std::string, RaceSlotCount> races_;
};

} // namespace orrelis
