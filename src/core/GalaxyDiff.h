#pragma once

// The comparison of two galaxies object by object, as `orrelis-map diff`, the merge and the editor's
// compare window see it. Sectors are matched by their cell; the objects of one kind in two matched
// sectors are aligned as sequences in table order, so that an object removed or inserted is that one
// change, not a change of every object behind it. Findings are data; the front ends word them.

#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

enum class ChangeWhat : std::uint8_t {
    Setting,       // Field of the settings: A -> B
    SectorAdded,   // the sector at X, Y is only in B
    SectorRemoved, // the sector at X, Y is only in A
    SectorOrder,   // the sectors that both hold stand in another order in the table
    SectorField,   // Field of the sector at X, Y: A -> B
    ObjectAdded,   // object NumberB of Kind is only in B
    ObjectRemoved, // object NumberA of Kind is only in A
    ObjectField,   // Field of the object NumberA in A, NumberB in B: A -> B
    Text,          // the cell text Field ("Name", "GateText", "Description") of X, Y: TextA -> TextB
};

struct GalaxyChange {
    ChangeWhat What = ChangeWhat::Setting;
    std::uint8_t X = 0, Y = 0;            // the cell, for all but Setting and SectorOrder
    ObjectKind Kind = ObjectKind::Sun;    // ObjectAdded, ObjectRemoved, ObjectField
    std::size_t NumberA = 0, NumberB = 0; // the object's Number on each side (0 on the side it is not on)
    std::string_view Field;               // the model's (and the dump's) name of the field
    std::int64_t A = 0, B = 0;            // the field's values; an Owner as a Number of its own side
    std::string TextA, TextB;             // Text: the texts, bytes of the code page
    friend bool operator==(const GalaxyChange&, const GalaxyChange&) = default;
};

// The cell texts' names as changes name them.
constexpr std::string_view NameText = "Name";
constexpr std::string_view GateTextText = "GateText";
constexpr std::string_view DescriptionText = "Description";

// Entry k of one side (1-based) and its partner on the other side: Partner[k - 1], 0 for none.
struct Pairing {
    std::vector<std::uint16_t> AToB, BToA;
    // The partner of entry k of A (or of B), 0 for none and for numbers outside the table.
    std::size_t OfA(std::size_t k) const { return k >= 1 && k <= AToB.size() ? AToB[k - 1] : 0; }
    std::size_t OfB(std::size_t k) const { return k >= 1 && k <= BToA.size() ? BToA[k - 1] : 0; }
};

// Sectors of two galaxies matched by cell: the k-th sector at a cell in A with the k-th at it in B.
Pairing MatchSectors(const Universe& a, const Universe& b);

// Whether the sectors that both galaxies hold stand in another order in B than in A.
bool SectorOrderChanged(const Pairing& sectors);

// The object tables of two sectors aligned, one Pairing per ObjectKind. Two records may be paired only
// when fewer than half of their compared fields differ (Number, Owner and the derived ShownRace are not
// compared); among the alignments the one with the fewest unpaired objects wins, then the one with the
// fewest differing fields. Equal records at the front and back are paired at once, and the rest is
// searched in a band of the table around its diagonal that widens only as far as the changes need.
using SectorAlignment = std::array<Pairing, 6>;
SectorAlignment AlignSectorObjects(const SectorRecord& a, const SectorRecord& b);

// Whether an Owner of side A names the same object as one of side B, through `owners`, the pairing of
// the tables (or of the sectors) that owners are entries of.
bool SameReference(std::size_t ownerA, std::size_t ownerB, const Pairing& owners);

// The changes from sector `a` to sector `b` (at the same cell): the fields, then the objects kind by
// kind in table order. An Owner is the same when it names paired objects; the Owner of a free ship
// (its sector's number when it was read, which the file does not hold) is never a change.
void CompareSectors(const SectorRecord& a, const SectorRecord& b, const SectorAlignment& alignment,
                    std::vector<GalaxyChange>& changes);

// The three texts of the cell X, Y that differ.
void CompareCellTexts(const TextDescriptions& a, const TextDescriptions& b, std::uint8_t x, std::uint8_t y,
                      std::vector<GalaxyChange>& changes);

// Every change from A to B: the settings in field order, the sector order, then cell by cell (row by
// row, left to right) the added and removed sectors, the changes inside sectors held by both, and, when
// both text files are given, the cell texts. Number is never a change (it follows the position).
std::vector<GalaxyChange> CompareGalaxies(const Universe& a, const Universe& b,
                                          const TextDescriptions* textsA = nullptr,
                                          const TextDescriptions* textsB = nullptr);

} // namespace orrelis
