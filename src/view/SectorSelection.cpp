#include "view/SectorSelection.h"

#include "view/SectorIcons.h"

#include <algorithm>
#include <cstdlib>

namespace orrelis {

ItemRef ViewItemOfObject(const SectorRecord& sector, ObjectKind kind, std::uint16_t number) {
    switch (kind) {
    case ObjectKind::Sun:
        return sector.Suns.Contains(number) ? ItemRef{SunKind, number} : ItemRef{};
    case ObjectKind::Planet:
        return sector.Planets.Contains(number) ? ItemRef{PlanetKind, number} : ItemRef{};
    case ObjectKind::Asteroid:
        return sector.Asteroids.Contains(number) ? ItemRef{AsteroidKind, number} : ItemRef{};
    case ObjectKind::Station:
        return sector.Stations.Contains(number) ? ItemRef{StationKind, number} : ItemRef{};
    case ObjectKind::Ware:
        if (!sector.Wares.Contains(number))
            return {};
        return ViewItemOfObject(sector, ObjectKind::Station, sector.Wares.at(number).Owner);
    case ObjectKind::Ship:
        // Up the chain of owners (a carried ship's owner may itself be docked); a broken chain finds none.
        for (std::size_t hops = 0; hops <= MaxShips && sector.Ships.Contains(number); ++hops) {
            const ShipRecord& ship = sector.Ships.at(number);
            if (ship.Relation == InSpaceList) // the view draws these (RebuildViewList)
                return {ShipKind, number};
            if (ship.OwnerKind == DockedAtStation)
                return ViewItemOfObject(sector, ObjectKind::Station, ship.Owner);
            number = ship.Owner;
        }
        return {};
    }
    return {};
}

bool IsSelected(const SectorViewState& state, std::uint16_t position) {
    return state.List.Contains(position) &&
           (position == state.SelectedItem || state.List.at(position).Selected);
}

std::size_t SelectionCount(const SectorViewState& state) {
    std::size_t count = 0;
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k)
        count += IsSelected(state, k);
    return count;
}

std::vector<std::uint16_t> SelectedPositions(const SectorViewState& state) {
    std::vector<std::uint16_t> positions;
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k)
        if (IsSelected(state, k))
            positions.push_back(k);
    return positions;
}

void SelectOnly(SectorViewState& state, std::uint16_t position) {
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k)
        state.List.at(k).Selected = false;
    state.SelectedItem = state.List.Contains(position) ? position : 0;
}

void ToggleSelected(SectorViewState& state, std::uint16_t position) {
    if (!state.List.Contains(position))
        return;
    ViewItem& item = state.List.at(position);
    if (!IsSelected(state, position)) {
        if (state.SelectedItem != 0)
            state.List.at(state.SelectedItem).Selected = true;
        item.Selected = true;
        state.SelectedItem = position;
        return;
    }
    item.Selected = false;
    if (state.SelectedItem != position)
        return;
    state.SelectedItem = 0;
    for (std::uint16_t k = state.List.ViewCount; k >= 1; --k)
        if (state.List.at(k).Selected) {
            state.SelectedItem = k;
            break;
        }
}

void FocusSelected(SectorViewState& state, std::uint16_t position) {
    if (!IsSelected(state, position))
        return;
    state.List.at(state.SelectedItem).Selected = true;
    state.SelectedItem = position;
}

void SelectItems(SectorViewState& state, const std::vector<std::uint16_t>& positions, bool add) {
    if (!add)
        SelectOnly(state, 0);
    for (std::uint16_t position : positions)
        if (state.List.Contains(position))
            state.List.at(position).Selected = true;
    if (state.SelectedItem == 0 && !positions.empty())
        state.SelectedItem = *std::max_element(positions.begin(), positions.end());
}

std::vector<std::uint16_t> ItemsTouchingRectangle(const SectorViewState& state, std::int32_t h1,
                                                  std::int32_t v1, std::int32_t h2, std::int32_t v2) {
    const long long left = std::min(h1, h2), right = std::max(h1, h2);
    const long long bottom = std::min(v1, v2), top = std::max(v1, v2);
    std::vector<std::uint16_t> hit;
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k) {
        const ViewItem& item = state.List.at(k);
        const long long reach = (long long)item.HitSize * state.Scale;
        const long long v = VerticalOf(state, item);
        if (item.X + reach >= left && item.X - reach <= right && v + reach >= bottom && v - reach <= top)
            hit.push_back(k);
    }
    return hit;
}

ItemRef SelectedItemRef(const SectorViewState& state) {
    if (!state.List.Contains(state.SelectedItem))
        return {};
    const ViewItem& item = state.List.at(state.SelectedItem);
    return {item.Kind, item.Number};
}

std::vector<ItemRef> SelectionRefs(const SectorViewState& state) {
    std::vector<ItemRef> refs;
    for (std::uint16_t k : SelectedPositions(state))
        refs.push_back({state.List.at(k).Kind, state.List.at(k).Number});
    return refs;
}

void RestoreSelection(SectorViewState& state, const std::vector<ItemRef>& refs, ItemRef primary) {
    SelectOnly(state, 0);
    std::vector<std::uint16_t> found;
    for (const ItemRef& ref : refs)
        if (const std::uint16_t k = FindViewItem(state, ref.Kind, ref.Number))
            found.push_back(k);
    if (found.size() == 1) {
        state.SelectedItem = found.front();
        return;
    }
    state.SelectedItem = FindViewItem(state, primary.Kind, primary.Number);
    SelectItems(state, found, true);
}

std::vector<ObjectRef> SelectedObjects(const SectorViewState& state) {
    std::vector<ObjectRef> objects;
    for (std::uint16_t k : SelectedPositions(state)) {
        const ViewItem& item = state.List.at(k);
        if (item.Kind >= SunKind && item.Kind <= ShipKind)
            objects.push_back({SectorObjectKind(item.Kind), item.Number});
    }
    return objects;
}

SelectionShift BoundedSelectionShift(const SectorViewState& state, std::int64_t dh, std::int64_t dv) {
    SelectionShift shift;
    std::int32_t left = 0, right = 0, bottom = 0, top = 0;
    for (std::uint16_t k : SelectedPositions(state)) {
        const ViewItem& item = state.List.at(k);
        if (item.Kind == GateKind)
            continue;
        const std::int32_t v = VerticalOf(state, item);
        const bool first = shift.Moving.empty();
        left = first ? item.X : std::min(left, item.X);
        right = first ? item.X : std::max(right, item.X);
        bottom = first ? v : std::min(bottom, v);
        top = first ? v : std::max(top, v);
        shift.Moving.push_back(k);
    }
    if (!shift.Moving.empty()) {
        shift.H = BoundedShift(left, right, dh);
        shift.V = BoundedShift(bottom, top, dv);
    }
    return shift;
}

bool MoveSelectionBy(SectorViewState& state, std::int64_t dh, std::int64_t dv) {
    const SelectionShift shift = BoundedSelectionShift(state, dh, dv);
    if (shift.H == 0 && shift.V == 0)
        return false;
    for (std::uint16_t k : shift.Moving) {
        ViewItem& item = state.List.at(k);
        item.X = std::int32_t(item.X + shift.H);
        std::int32_t& vertical = state.ShowXY ? item.Y : item.Z;
        vertical = std::int32_t(vertical + shift.V);
    }
    return true;
}

bool DropSelectionAtMouse(SectorViewState& state, std::uint16_t grabbed) {
    if (!state.List.Contains(grabbed))
        return false;
    const ViewItem& item = state.List.at(grabbed);
    return MoveSelectionBy(state, std::int64_t(state.MouseWorldH) - item.X,
                           std::int64_t(state.MouseWorldV) - VerticalOf(state, item));
}

bool StoreSelectedPositions(const SectorViewState& state, SectorRecord& sector) {
    bool stored = false;
    for (std::uint16_t k : SelectedPositions(state))
        stored = StoreItemPosition(state, k, sector) || stored;
    return stored;
}

void PaintSelectionFrame(Canvas& canvas, const SelectionFrame& frame) {
    if (!frame.Shown)
        return;
    const int left = std::min(frame.From.Column, frame.To.Column);
    const int right = std::max(frame.From.Column, frame.To.Column);
    const int top = std::min(frame.From.Row, frame.To.Row);
    const int bottom = std::max(frame.From.Row, frame.To.Row);
    // The dots keep their places on the picture while the frame grows, so they do not crawl.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            canvas.SetPixel(x, y, SelectionMarkerColour);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        dot(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        dot(left, y);
        dot(right, y);
    }
}

} // namespace orrelis
