#pragma once

#include "core/SectorObjects.h"
#include "core/Universe.h"

#include <cstdint>
#include <vector>

namespace orrelis {

// Rules for editing several objects of a sector at once: the bound of a group move, deleting a group,
// and copying a group with what depends on it into another sector.

// An object of a sector by kind and table number.
struct ObjectRef {
    SectorObjectKind Kind = SectorObjectKind::Sun;
    std::uint16_t Number = 0;
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;
};

// The shift, nearest to `wanted`, that keeps every value of [low, high] within the coordinate fields'
// range; a group moved by it keeps its shape. A value already outside the range may come back but never
// goes farther out.
std::int64_t BoundedShift(std::int32_t low, std::int32_t high, std::int64_t wanted);

// Deletes every object named, each with the cascades of a single delete (a station's wares and docked
// ships, a ship's carried ships, the renumbering of what stays). Names that no longer exist by the time
// their turn comes (a ship carried by a deleted one) are skipped. Returns how many of the named objects
// were deleted.
std::size_t DeleteSectorObjects(SectorRecord& sector, const std::vector<ObjectRef>& objects);

// The objects copied from a sector, kept as a sector of their own: every table numbered from 1, the
// owners of wares and attached ships pointing at their owners' numbers inside the copy.
struct ObjectClipboard {
    SectorRecord Objects{};
    bool Empty() const;
};

// Copies the named objects with their dependants: a station's wares and docked ships, and the ships
// carried by any copied ship, at every depth, even when they were not named. A carried or docked ship
// whose owner is not copied becomes a free ship of the copy. Records keep their table order.
void CopyObjects(const SectorRecord& sector, const std::vector<ObjectRef>& objects,
                 ObjectClipboard& clipboard);

struct WorldShift {
    std::int64_t X = 0, Y = 0, Z = 0;
};

struct PasteResult {
    ObjectTable FullTable = ObjectTable::None; // the first table that would pass its capacity
    std::vector<ObjectRef> Placed;             // the pasted objects that the sector view draws
};

// The centre of the box around the copied objects that the sector view draws (all but ships that are
// not in space); (0, 0, 0) for an empty clipboard.
WorldPosition ClipboardCentre(const ObjectClipboard& clipboard);

// Appends the clipboard's objects to the ends of the sector's tables, moving the drawn ones by `shift`
// (bounded as a group move is, so the group keeps its shape). Owners are rewritten to the new numbers;
// free ships belong to the sector. When any table would pass its capacity nothing is pasted and
// FullTable names it.
PasteResult PasteObjects(SectorRecord& sector, const ObjectClipboard& clipboard, WorldShift shift);

} // namespace orrelis
