#pragma once

#include "core/ObjectGroup.h"
#include "core/SectorObjects.h"
#include "view/SectorSelection.h"
#include "view/SectorView.h"

#include <optional>
#include <vector>

namespace orrelis {

// The rules of the sector editor's edits that depend on the view: where a new or pasted object lands
// and how far a move of the selection goes. The edits themselves are the model's (core).

// Where a new object stands: at 0, 0, 0, or (from the context menu) at the mouse's point in the shown
// plane.
WorldPosition NewObjectPosition(const SectorViewState& view, bool atMouse);

// A paste from the context menu: the shift that puts the clipboard's centre on the mouse's point.
WorldShift ShiftToMouse(const SectorViewState& view, WorldPosition centre);

// A duplicate stands ten pixels to the right of its original and ten down on the screen.
WorldShift DuplicateShift(const SectorViewState& view);

// A move of the selection: the objects that move (gates never do) and by how much.
struct SelectionMove {
    std::vector<ObjectRef> Objects;
    WorldShift Shift;
};

// An arrow key: the selection moves by (dh, dv) pixels' worth of world units in the shown plane. One
// object stops at the coordinate fields' limits; a group stops as a whole and keeps its shape. Nothing
// when no object is selected or nothing would move.
std::optional<SelectionMove> NudgeSelection(const SectorViewState& view, int dh, int dv);

// The end of a drag of item `grabbed`: the selection moves so that the grabbed item stands at the last
// mouse point (a group bounded as above).
std::optional<SelectionMove> DropSelection(const SectorViewState& view, std::uint16_t grabbed);

} // namespace orrelis
