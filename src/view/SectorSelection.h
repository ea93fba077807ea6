#pragma once

#include "core/ObjectGroup.h"
#include "view/Canvas.h"
#include "view/SectorView.h"

#include <cstdint>
#include <vector>

namespace orrelis {

// The selection of the sector view: one object (SelectedItem) or several. SelectedItem is always part
// of the selection; the other members carry their item's Selected flag. Positions change with every
// sort and rebuild; an ItemRef names an item durably.

struct ItemRef {
    std::uint16_t Kind = 0;
    std::uint16_t Number = 0;
    friend bool operator==(const ItemRef&, const ItemRef&) = default;
};

// The item that stands for an object of the sector in the view: the object itself, or for a ware its
// station, and for a ship that the view does not draw (docked, or on board) the station or the ship in
// space that holds it. Kind 0 when there is none.
ItemRef ViewItemOfObject(const SectorRecord& sector, ObjectKind kind, std::uint16_t number);

bool IsSelected(const SectorViewState& state, std::uint16_t position);
std::size_t SelectionCount(const SectorViewState& state);
// The selected positions in list order.
std::vector<std::uint16_t> SelectedPositions(const SectorViewState& state);

// Makes `position` the only selected item (0 clears the selection).
void SelectOnly(SectorViewState& state, std::uint16_t position);
// Ctrl and a click: adds the item (it becomes the one clicked last) or takes it out (the last selected
// in list order then takes SelectedItem's place).
void ToggleSelected(SectorViewState& state, std::uint16_t position);
// Makes a selected item the one clicked last; the selection stays as it is.
void FocusSelected(SectorViewState& state, std::uint16_t position);
// Adds the items to the selection (after clearing it unless `add`). SelectedItem stays when it is still
// selected; otherwise the topmost of the items takes its place.
void SelectItems(SectorViewState& state, const std::vector<std::uint16_t>& positions, bool add);

// The items whose hit square touches the rectangle between the world points (h1, v1) and (h2, v2) of
// the shown plane, in list order.
std::vector<std::uint16_t> ItemsTouchingRectangle(const SectorViewState& state, std::int32_t h1,
                                                  std::int32_t v1, std::int32_t h2, std::int32_t v2);

// The selection by durable names, and back after a rebuild (names that are gone are skipped;
// `primary` becomes SelectedItem when it is found).
std::vector<ItemRef> SelectionRefs(const SectorViewState& state);
// SelectedItem by name; Kind 0 when nothing is selected.
ItemRef SelectedItemRef(const SectorViewState& state);
void RestoreSelection(SectorViewState& state, const std::vector<ItemRef>& refs, ItemRef primary);
// The selected objects that are records (no gates).
std::vector<ObjectRef> SelectedObjects(const SectorViewState& state);

// A move of the selection as a group: the selected items but the gates (positions in the view list), and
// the shift by (dh, dv) world units in the shown plane, cut where it would take any of them beyond the
// coordinate fields' range so that the whole group stops at the bound and keeps its shape. A shift may
// span twice the range (from one bound to the other); the positions it gives stay in it.
struct SelectionShift {
    std::vector<std::uint16_t> Moving;
    std::int64_t H = 0, V = 0;
};
SelectionShift BoundedSelectionShift(const SectorViewState& state, std::int64_t dh, std::int64_t dv);

// Moves every selected item but the gates by (dh, dv) world units in the shown plane; where that would
// take any of them beyond the coordinate fields' range, the whole group stops at the bound and keeps
// its shape. False, changing nothing, when no item moves.
bool MoveSelectionBy(SectorViewState& state, std::int64_t dh, std::int64_t dv);
// A drag of the selection by item `grabbed`: the group moves so that the grabbed item's point lands on
// the last mouse point (bounded as above).
bool DropSelectionAtMouse(SectorViewState& state, std::uint16_t grabbed);
// Writes the positions of the selected items into their objects; false when none was stored.
bool StoreSelectedPositions(const SectorViewState& state, SectorRecord& sector);

// The dotted frame of the selection rectangle: every other pixel of its outline, in white.
void PaintSelectionFrame(Canvas& canvas, const SelectionFrame& frame);

} // namespace orrelis
