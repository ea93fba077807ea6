// The check's lines as orrelis-map writes them: every sector named by name and cell, races by name and
// number, ship classes by their codes' names, and numbers where the texts give no name.

#include "cli/CliMessages.h"

#include "core/TextDescriptions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace orrelis;

namespace {

// A named sector at (7, 2), an unnamed one at (3, 5).
std::unique_ptr<Universe> TwoSectors() {
    auto u = std::make_unique<Universe>();
    for (auto [x, y] : {std::pair{7, 2}, std::pair{3, 5}}) {
        SectorRecord* s = u->Sectors.Append(NewSectorRecord());
        s->X = static_cast<std::uint8_t>(x), s->Y = static_cast<std::uint8_t>(y);
    }
    return u;
}

TextDescriptions Texts() {
    TextDescriptions texts;
    texts.SetText(DefaultSectorWordSlot, "Sector");
    texts.SetCellName(CellIndex(7, 2), "Vega Harbour");
    texts.SetText(RaceNameSlot + 3, "\xD1\xEF\xEB\xE8\xF2"); // "Сплит" in Windows-1251: UTF-8 in the lines
    texts.SetText(RaceNameSlot + 5, "Teladi");
    return texts;
}

ValidationFinding ShipFinding(int x, int y, FindingKind kind, std::int64_t race, std::int64_t other = 0) {
    ValidationFinding f;
    f.HasCell = true, f.X = static_cast<std::uint8_t>(x), f.Y = static_cast<std::uint8_t>(y);
    f.Kind = kind, f.Object = ObjectKind::Ship, f.ObjectNumber = 12, f.Value = race, f.Other = other;
    return f;
}

struct LineCase {
    const char* Name;
    ValidationFinding Finding;
    const char* WithTexts;
    const char* WithoutTexts;
};

} // namespace

TEST(CheckLines, NameSectorsRacesAndShipClasses) {
    ValidationFinding station = ShipFinding(7, 2, FindingKind::StationTypeUnknown, 318, 5);
    station.Object = ObjectKind::Station, station.ObjectNumber = 2;
    ValidationFinding gate;
    gate.HasCell = true, gate.X = 3, gate.Y = 5, gate.Kind = FindingKind::GateToEmptyCell, gate.Value = 3,
    gate.Other = 6;
    const LineCase cases[] = {
        {"a race that does not fly the class", ShipFinding(7, 2, FindingKind::RaceShipClass, 3, 2),
         "Vega Harbour (02-07): ship 12: race \"Сплит\" (3) does not fly ships of class M0",
         "sector (02-07): ship 12: race 3 does not fly ships of class M0"},
        {"a class code without a name", ShipFinding(3, 5, FindingKind::RaceShipClass, 5, 8),
         "Sector (05-03): ship 12: race \"Teladi\" (5) does not fly ships of class 8",
         "sector (05-03): ship 12: race 5 does not fly ships of class 8"},
        {"a race without a name", ShipFinding(7, 2, FindingKind::RaceHasNoShips, 8),
         "Vega Harbour (02-07): ship 12: race 8 has no ships",
         "sector (02-07): ship 12: race 8 has no ships"},
        // Slot 39 + 12 holds another text: a race beyond 9 has no name.
        {"a race beyond the named ones", ShipFinding(7, 2, FindingKind::PirateTransportHull, 12),
         "Vega Harbour (02-07): ship 12: a pirate transport on the hull of race 12 (a race 1..6 needed)",
         "sector (02-07): ship 12: a pirate transport on the hull of race 12 (a race 1..6 needed)"},
        {"the catalogue of a named race", station,
         "Vega Harbour (02-07): station 2: type 318 is not in the station catalogue of race \"Teladi\" (5)",
         "sector (02-07): station 2: type 318 is not in the station catalogue of race 5"},
        {"a finding without a race", gate, "Sector (05-03): the gate up leads to the empty cell (06-03)",
         "sector (05-03): the gate up leads to the empty cell (06-03)"},
    };
    const auto galaxy = TwoSectors();
    TextDescriptions texts = Texts();
    texts.SetText(RaceNameSlot + 12, "not a race");
    for (const LineCase& c : cases) {
        FindingNames named(*galaxy, &texts);
        FindingNames plain(*galaxy, nullptr);
        std::string withTexts, withoutTexts;
        AppendValidationFinding(withTexts, c.Finding, named);
        AppendValidationFinding(withoutTexts, c.Finding, plain);
        EXPECT_EQ(withTexts, c.WithTexts) << c.Name;
        EXPECT_EQ(withoutTexts, c.WithoutTexts) << c.Name;
    }
}

TEST(CheckLines, EachSectorKeepsItsOwnLabel) {
    // Findings of one sector follow one another; the label changes with the cell and comes back with it.
    const auto galaxy = TwoSectors();
    const TextDescriptions texts = Texts();
    FindingNames names(*galaxy, &texts);
    std::string lines;
    for (auto [x, y] : {std::pair{7, 2}, std::pair{7, 2}, std::pair{3, 5}, std::pair{7, 2}}) {
        AppendValidationFinding(lines, ShipFinding(x, y, FindingKind::RaceHasNoShips, 5), names);
        lines.push_back('\n');
    }
    EXPECT_EQ(lines, "Vega Harbour (02-07): ship 12: race \"Teladi\" (5) has no ships\n"
                     "Vega Harbour (02-07): ship 12: race \"Teladi\" (5) has no ships\n"
                     "Sector (05-03): ship 12: race \"Teladi\" (5) has no ships\n"
                     "Vega Harbour (02-07): ship 12: race \"Teladi\" (5) has no ships\n");
}
