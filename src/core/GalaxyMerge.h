#pragma once

// The three-way merge of galaxies: every change of OURS and of THEIRS against their common BASE, as the
// comparison sees it (GalaxyDiff.h), applied to BASE. Changes to different sectors, objects or fields
// combine; the same change on both sides is taken once; objects added on both sides to one sector are
// all kept, ours first, and every reference is renumbered to the merged tables.

#include "core/GalaxyDiff.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orrelis {

enum class MergeSide : std::uint8_t { None, Ours, Theirs };

enum class ConflictKind : std::uint8_t {
    BothChanged,       // one field (or the sector order) changed to two different values
    RemovedAndChanged, // removed on one side (RemovedBy), changed or referred to by a change on the other
    TableFull,         // the additions of both sides do not fit the table together
};

struct MergeConflict {
    ConflictKind Kind = ConflictKind::BothChanged;
    // What the conflict is about, as a change names it: Setting, SectorField, ObjectField, Text or
    // SectorOrder (BothChanged); SectorRemoved or ObjectRemoved (RemovedAndChanged); SectorAdded or
    // ObjectAdded for the full table (TableFull).
    ChangeWhat What = ChangeWhat::Setting;
    std::uint8_t X = 0, Y = 0;
    ObjectKind Object = ObjectKind::Sun;
    std::size_t NumberBase = 0, NumberOurs = 0, NumberTheirs = 0; // the object on each side, 0 for none
    std::string_view Field;
    std::int64_t Ours = 0, Theirs = 0; // BothChanged: the two values (an Owner as a number of its side)
    std::string OursText, TheirsText;  // BothChanged of a Text
    MergeSide RemovedBy = MergeSide::None;
    // Settled by the preferred side; the merged galaxy holds that side's choice.
    bool Resolved = false;
    friend bool operator==(const MergeConflict&, const MergeConflict&) = default;
};

// One side of a merge: a galaxy and, when the cell texts take part, its texts.
struct MergeInput {
    const Universe& Galaxy;
    const TextDescriptions* Texts = nullptr;
};

// Merges OURS and THEIRS from BASE into `result` (and, when all three sides have texts, the cell texts
// into `resultTexts`, which starts as OURS's texts). Each conflict is listed; with `prefer` each one is
// settled by that side (Resolved), otherwise the merged galaxy is not to be used. The result keeps the
// rules of the model (no table beyond its capacity, references to existing objects), so it passes the
// saver's refusals whenever the three sides do. True when no conflict is left unresolved.
bool MergeGalaxies(const MergeInput& base, const MergeInput& ours, const MergeInput& theirs, MergeSide prefer,
                   Universe& result, TextDescriptions* resultTexts, std::vector<MergeConflict>& conflicts);

} // namespace orrelis
