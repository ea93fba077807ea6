#include "cli/CliMessages.h"

#include "core/ShipAndWareLists.h"
#include "core/TextDescriptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace orrelis {

namespace {

using std::to_string;

// Appends the parts in order: texts, characters and integers (in decimal).
void Put(std::string& out, std::string_view text) {
    out.append(text);
}
void Put(std::string& out, char c) {
    out.push_back(c);
}
template <class Integer, class = std::enable_if_t<std::is_integral_v<Integer>>>
void Put(std::string& out, Integer n) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}
template <class... Parts> void Append(std::string& out, const Parts&... parts) {
    (Put(out, parts), ...);
}

// A cell as the messages name it: "(RR-CC)", row and column in two digits.
void AppendCell(std::string& out, std::int64_t x, std::int64_t y) {
    const auto two = [&out](std::int64_t n) {
        const int low = static_cast<int>(n & 0xFF);
        if (low < 10)
            out.push_back('0');
        Put(out, low);
    };
    out.push_back('(');
    two(y);
    out.push_back('-');
    two(x);
    out.push_back(')');
}

std::string Cell(int x, int y) {
    std::string text;
    AppendCell(text, x, y);
    return text;
}

const char* ObjectName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return "sun";
    case ObjectKind::Planet:
        return "planet";
    case ObjectKind::Asteroid:
        return "asteroid";
    case ObjectKind::Station:
        return "station";
    case ObjectKind::Ship:
        return "ship";
    case ObjectKind::Ware:
        return "ware";
    }
    return "object";
}

// The table name of an object kind, as a full table names it.
const char* TableName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return "suns";
    case ObjectKind::Planet:
        return "planets";
    case ObjectKind::Asteroid:
        return "asteroids";
    case ObjectKind::Station:
        return "stations";
    case ObjectKind::Ship:
        return "ships";
    case ObjectKind::Ware:
        return "wares";
    }
    return "objects";
}

const char* StackName(LoadStack stack) {
    switch (stack) {
    case LoadStack::Operands:
        return "operand";
    case LoadStack::Members:
        return "list member";
    case LoadStack::Lists:
        return "list";
    }
    return "";
}

const char* SettingName(SmallSetting setting) {
    switch (setting) {
    case SmallSetting::StartSectorX:
        return "StartSectorX";
    case SmallSetting::StartSectorY:
        return "StartSectorY";
    case SmallSetting::StartShipRace:
        return "StartShipRace";
    case SmallSetting::StartShipType:
        return "StartShipType";
    case SmallSetting::ShieldType:
        return "ShieldType";
    case SmallSetting::ShieldCount:
        return "ShieldCount";
    case SmallSetting::WeaponType:
        return "WeaponType";
    }
    return "";
}

const char* GateName(GateSide side) {
    switch (side) {
    case GateSide::Up:
        return "up";
    case GateSide::Right:
        return "right";
    case GateSide::Down:
        return "down";
    case GateSide::Left:
        return "left";
    }
    return "";
}

std::string Byte(std::size_t offset) {
    return "byte " + GroupedNumber(static_cast<std::int64_t>(offset));
}

// What is wrong with one object, sector or setting, without naming it.
std::string RefusalReason(const SaveFinding& f) {
    const std::string v = to_string(f.Value);
    switch (f.Problem) {
    case SaveProblem::Misnumbered:
        return "its number " + v + " is not its place in the table";
    case SaveProblem::StationCallKind:
        return "call kind " + v + " (5 or 6 needed)";
    case SaveProblem::FreeShipRelation:
        return "a free ship with relation " + v + " (9 needed)";
    case SaveProblem::ShipListRelation:
        return "relation " + v + " names no ship list (2 or 9 needed)";
    case SaveProblem::OwnerShipMissing:
        return "the owning ship " + v + " does not exist";
    case SaveProblem::OwnerShipNotFree:
        return "the owning ship " + v + " is not a free ship of the sector and cannot carry ships";
    case SaveProblem::OwnerStationMissing:
        return "the owning station " + v + " does not exist";
    case SaveProblem::UnknownOwnerKind:
        return "unknown owner kind " + v;
    case SaveProblem::WareClass:
        return "ware class " + v + " (8..16 needed)";
    case SaveProblem::WareListRelation:
        return "relation " + v + " names no ware list (1, 7 or 8 needed)";
    case SaveProblem::MusicTrackConflict:
        return "music track " + to_string(f.Other) + " of sector " + v +
               " in the same cell differs, and the file holds one track per cell";
    case SaveProblem::SettingOutOfRange:
        return "does not fit the data file";
    }
    return {};
}

// A race after the word "race": its name and number, `"Split" (3)`, or its number alone where it has no name.
void AppendRace(std::string& out, const FindingNames& names, std::int64_t race) {
    if (const std::string& name = names.Race(race); !name.empty())
        return Append(out, '"', name, "\" (", race, ')');
    Append(out, race);
}

// A ship class after the word "class": its code's name ("M0"), or the number of a code that has none.
void AppendShipClass(std::string& out, std::int64_t code) {
    const std::string name = code >= 0 && code <= 0xFF ? ShipClassCode(static_cast<std::uint8_t>(code)) : "";
    if (name.empty())
        return Append(out, code);
    Append(out, name);
}

// What is wrong, after the sector's name. A check can report tens of thousands of findings: each is
// written into the line in place.
void AppendFindingText(std::string& out, const ValidationFinding& f, const FindingNames& names) {
    const auto object = [&]() -> std::string& {
        Append(out, ObjectName(f.Object), ' ', f.ObjectNumber, ": ");
        return out;
    };
    const auto race = [&](std::int64_t number) -> std::string& {
        AppendRace(out, names, number);
        return out;
    };
    const auto gate = [&]() -> std::string& {
        Append(out, "the gate ", GateName(f.Gate));
        return out;
    };
    switch (f.Kind) {
    case FindingKind::Refusal:
        if (f.Refusal.IsSetting())
            return Append(out, DescribeSaveFinding(f.Refusal), ": cannot be saved");
        if (f.Refusal.IsObject())
            Append(out, ObjectName(f.Refusal.Kind), ' ', f.Refusal.ObjectNumber, ": ");
        return Append(out, RefusalReason(f.Refusal), ": cannot be saved");
    case FindingKind::OutsideGrid:
        return Append(out, "the sector stands outside the map's grid and is not shown on it");
    case FindingKind::SharedCell:
        return Append(out, "sector ", f.Value,
                      " already stands in this cell: this one is not shown on the map");
    case FindingKind::GateOffGrid:
        return Append(gate(), " leads off the map");
    case FindingKind::GateToEmptyCell:
        Append(gate(), " leads to the empty cell ");
        return AppendCell(out, f.Value, f.Other);
    case FindingKind::GateOneWay:
        return Append(gate(), " is open on this side only");
    case FindingKind::StationRaceNoSection:
        Append(object(), "race ");
        return Append(race(f.Value), " has no section in the station catalogue");
    case FindingKind::StationTypeUnknown:
        Append(object(), "type ", f.Value, " is not in the station catalogue of race ");
        return AppendRace(out, names, f.Other);
    case FindingKind::PirateTransportHull:
        Append(object(), "a pirate transport on the hull of race ");
        return Append(race(f.Value), " (a race 1..6 needed)");
    case FindingKind::RaceHasNoShips:
        Append(object(), "race ");
        return Append(race(f.Value), " has no ships");
    case FindingKind::RaceShipClass:
        Append(object(), "race ");
        Append(race(f.Value), " does not fly ships of class ");
        return AppendShipClass(out, f.Other);
    case FindingKind::UnknownWare:
        return Append(object(), "class ", f.Value, " and index ", f.Other, " are not in the ware catalogue");
    case FindingKind::CoordinateOutside:
        return Append(object(), "coordinate ", f.Axis, " = ", f.Value, " is outside ±", CoordinateLimit);
    case FindingKind::StartSectorMissing:
        Append(out, "the start sector ");
        AppendCell(out, f.Value, f.Other);
        return Append(out, " does not exist");
    case FindingKind::GateDistanceOutside:
        return Append(out, "setting GateDistance = ", f.Value, " is outside 0..", CoordinateLimit);
    case FindingKind::GalaxyOverflows:
        return Append(out, "the galaxy does not fit its region of the data file: ", f.Value,
                      " bytes of code go behind the end of the game's code");
    }
}

} // namespace

std::string GroupedNumber(std::int64_t value) {
    std::string digits = to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, " ");
    return (value < 0 ? "-" : "") + digits;
}

std::string DescribeLoadReport(const LoadReport& r) {
    const std::string at = Byte(r.Offset);
    const std::string sector = " (sector " + to_string(r.Sector) + ")";
    switch (r.Problem) {
    case LoadProblem::None:
        return "the galaxy loads";
    case LoadProblem::Unreadable:
        return "the file cannot be read";
    case LoadProblem::EndsInSettings:
        return "the file ends at " + Byte(static_cast<std::size_t>(r.Value)) +
               ", before the game settings, which reach to " + Byte(Layout::SettingsEnd);
    case LoadProblem::EndsInCode:
        return "the file ends inside the galaxy code at " + Byte(static_cast<std::size_t>(r.Value)) +
               " (an instruction begins at " + at + ")";
    case LoadProblem::UnknownInstruction:
        return "the word " + to_string(r.Value) + " at " + at + " is not an instruction of the galaxy code";
    case LoadProblem::EndlessWalk:
        return "the galaxy code runs for more instructions than the file has words (" +
               GroupedNumber(r.Value) + "), an endless loop of jumps, at " + at;
    case LoadProblem::JumpOutside:
        return "the jump at " + at + " leads to word address " + GroupedNumber(r.Value) +
               ", outside the file";
    case LoadProblem::StackFull:
        return "the " + std::string(StackName(r.Stack)) + " stack is full (" + to_string(r.Value) +
               " entries) at " + at + sector;
    case LoadProblem::StackEmpty:
        return "the call at " + at + " finds too few entries on the " + StackName(r.Stack) + " stack" +
               sector;
    case LoadProblem::TooManySectors:
        return "more than " + to_string(r.Value) + " sectors: the call at " + at + " closes one more";
    case LoadProblem::TableFull:
        return "the call at " + at + " adds to a full table of " + to_string(r.Value) + " " +
               TableName(r.Object) + sector;
    case LoadProblem::ListMemberZero:
        return "a list member number 0 at " + at + sector;
    case LoadProblem::ListMemberBeyond:
        return "a list member number " + to_string(r.Value) + " at " + at + ", beyond the " +
               to_string(r.Other) + " " + TableName(r.Object) + " of a sector" + sector;
    case LoadProblem::ListCodeIsCall:
        return "a call at " + at + " where a list code must follow the list" + sector;
    case LoadProblem::ListCodeIsJump:
        return "a jump at " + at + " where a list code must follow the list" + sector;
    case LoadProblem::BadCallNumber:
        return "the call at " + at + " has call number " + to_string(r.Value) + " (1..17 exist)" + sector;
    case LoadProblem::EndsInMusicTable:
        return "the file ends inside the music table at " + Byte(static_cast<std::size_t>(r.Value)) +
               " (an entry begins at " + at + ")";
    }
    return "the galaxy does not load (status " + to_string(r.Status) + ")";
}

std::string DescribeSaveFinding(const SaveFinding& f) {
    if (f.IsSetting())
        return std::string("setting ") + SettingName(f.Setting) + " = " + to_string(f.Value) +
               " does not fit the data file (0.." + to_string(SmallConstantMax) + ")";
    std::string where = "sector " + Cell(f.SectorX, f.SectorY);
    if (f.IsObject())
        where += ", " + std::string(ObjectName(f.Kind)) + " " + to_string(f.ObjectNumber);
    return where + ": " + RefusalReason(f);
}

std::string DescribeSaveFailure(const SaveResult& result, const std::string& path) {
    const std::string head = path + " not saved: ";
    switch (result.Status) {
    case SaveNoFileName:
        return "not saved: no file name given";
    case SaveRefusedObjects: {
        std::string text = head + "the data file cannot hold these as they stand:";
        for (const SaveFinding& f : result.Refusals)
            text += "\n  " + DescribeSaveFinding(f);
        return text;
    }
    case SaveUnsupportedLayout:
        switch (result.Layout.Problem) {
        case LayoutProblem::NoHeader:
            return head + "the open data file has no code length in its header";
        case LayoutProblem::TailOutside:
            return head + "the open data file's header puts its data tail at " + Byte(result.Layout.Value) +
                   ", outside the file or before " + Byte(Layout::OverflowStart);
        case LayoutProblem::TailLength:
            return head + "the open data file's data tail is " + GroupedNumber(result.Layout.Value) +
                   " bytes long, not " + GroupedNumber(Layout::TailSize);
        case LayoutProblem::None:
            break;
        }
        return head + "the open data file is of another layout";
    case SaveWriteFailed:
        return head + DescribeFileError(result.WriteError);
    }
    return head + "status " + to_string(result.Status);
}

namespace {

// The label of a finding's sector (FindingSectorLabel; "sector (RR-CC)" when it is empty), or "galaxy".
void AppendSectorName(std::string& out, bool hasCell, GridCell cell, const std::string& sectorLabel) {
    if (!hasCell) {
        out.append("galaxy");
    } else if (sectorLabel.empty()) {
        out.append("sector ");
        AppendCell(out, cell.X, cell.Y);
    } else {
        out.append(sectorLabel);
    }
}

} // namespace

void AppendValidationFinding(std::string& out, const ValidationFinding& f, FindingNames& names) {
    AppendSectorName(out, f.HasCell, GridCell{f.X, f.Y}, names.Label(f));
    out.append(": ");
    AppendFindingText(out, f, names);
}

void AppendAnalysisNote(std::string& out, const AnalysisNote& note, const std::string& sectorLabel) {
    AppendSectorName(out, true, note.Cell, sectorLabel);
    out.append(": note: ");
    if (!note.Ware)
        return Append(out, "no route leads here from the start sector");
    const EconomyFinding& f = *note.Ware;
    Append(out, "station ", f.Station, " consumes ware ");
    const int number = WareNumberOf(f.WareClass, f.WareIndex);
    if (WareOfNumber(number) == WarePair{f.WareClass, f.WareIndex})
        Append(out, number, " (", f.WareClass, '.', f.WareIndex, ')');
    else
        Append(out, f.WareClass, '.', f.WareIndex);
    if (f.Kind == EconomyFindingKind::NotProduced)
        return Append(out, ", which no station of the galaxy produces");
    Append(out, ", but no sector that produces it has a route here");
}

std::string DescribeDiagnostic(const ReadDiagnostic& d) {
    const auto value = [&d](std::size_t k) { return std::to_string(k < d.Values.size() ? d.Values[k] : 0); };
    std::string what;
    switch (d.Finding) {
    case ReadFinding::MoreLines:
        return d.File + ": " + value(0) + " more lines with findings (the first " +
               std::to_string(MaxListedLines) + " are listed)";
    case ReadFinding::TextIdNotANumber:
        what = "the text number is not an integer; the line is skipped";
        break;
    case ReadFinding::DuplicateCellText:
        what = "the cell text " + value(0) + " stands already on line " + value(1) +
               "; this line is skipped and kept as it is when the texts are rewritten";
        break;
    case ReadFinding::CatalogueNotANumber:
        what = "a value is not a decimal integer; the line is skipped";
        break;
    case ReadFinding::TooManyStations:
        what = "more than " + value(0) + " stations of one race; the others are skipped";
        break;
    case ReadFinding::TooManyWares:
        what = "more than " + value(0) + " wares in one list; the others are skipped";
        break;
    case ReadFinding::WaresWithoutClass:
        what = "ware numbers without a class in the ware catalogue: ";
        for (std::size_t k = 0; k < d.Values.size(); ++k)
            what += (k ? ", " : "") + std::to_string(d.Values[k]);
        what += " (stations do not get such wares)";
        break;
    case ReadFinding::StationCallKind:
        what =
            "station " + value(0) + ": call kind " + value(1) + " (5 or 6 is needed); the station is skipped";
        break;
    }
    return d.File + ", line " + std::to_string(d.Line) + ": " + what;
}

} // namespace orrelis
