#include "view/SectorEditing.h"

#include <algorithm>

namespace orrelis {

namespace {

WorldShift InPlane(const SectorViewState& view, std::int64_t h, std::int64_t v) {
    WorldShift shift;
    shift.X = h;
    (view.ShowXY ? shift.Y : shift.Z) = v;
    return shift;
}

std::int64_t ClampedShift(std::int32_t from, std::int64_t wanted) {
    return std::clamp<std::int64_t>(from + wanted, -CoordinateLimit, CoordinateLimit) - from;
}

std::optional<SelectionMove> MoveOf(std::vector<ObjectRef> objects, WorldShift shift) {
    if (objects.empty() || (shift.X == 0 && shift.Y == 0 && shift.Z == 0))
        return std::nullopt;
    return SelectionMove{std::move(objects), shift};
}

// One selected object (gates excluded) moved by (dh, dv) world units, clamped to the fields' range.
std::optional<SelectionMove> MoveOne(const SectorViewState& view, std::int64_t dh, std::int64_t dv, bool to) {
    if (!view.List.Contains(view.SelectedItem))
        return std::nullopt;
    const ViewItem& item = view.List.at(view.SelectedItem);
    if (item.Kind == GateKind)
        return std::nullopt;
    const std::int32_t v = VerticalOf(view, item);
    const WorldShift shift = to ? InPlane(view, dh - item.X, dv - v)
                                : InPlane(view, ClampedShift(item.X, dh), ClampedShift(v, dv));
    return MoveOf({{SectorObjectKind(item.Kind), item.Number}}, shift);
}

// The selection but its gates moved by (dh, dv) world units as a group that keeps its shape.
std::optional<SelectionMove> MoveGroup(const SectorViewState& view, std::int64_t dh, std::int64_t dv) {
    const SelectionShift shift = BoundedSelectionShift(view, dh, dv);
    std::vector<ObjectRef> objects;
    for (std::uint16_t k : shift.Moving) {
        const ViewItem& item = view.List.at(k);
        objects.push_back({SectorObjectKind(item.Kind), item.Number});
    }
    return MoveOf(std::move(objects), InPlane(view, shift.H, shift.V));
}

} // namespace

WorldPosition NewObjectPosition(const SectorViewState& view, bool atMouse) {
    WorldPosition position;
    if (atMouse) {
        position.X = view.MouseWorldH;
        (view.ShowXY ? position.Y : position.Z) = view.MouseWorldV;
    }
    return position;
}

WorldShift ShiftToMouse(const SectorViewState& view, WorldPosition centre) {
    return InPlane(view, std::int64_t(view.MouseWorldH) - centre.X,
                   std::int64_t(view.MouseWorldV) - (view.ShowXY ? centre.Y : centre.Z));
}

WorldShift DuplicateShift(const SectorViewState& view) {
    constexpr int Offset = 10;
    return InPlane(view, std::int64_t(Offset) * view.Scale, -std::int64_t(Offset) * view.Scale);
}

std::optional<SelectionMove> NudgeSelection(const SectorViewState& view, int dh, int dv) {
    const std::int64_t h = std::int64_t(dh) * view.Scale, v = std::int64_t(dv) * view.Scale;
    return SelectionCount(view) > 1 ? MoveGroup(view, h, v) : MoveOne(view, h, v, false);
}

std::optional<SelectionMove> DropSelection(const SectorViewState& view, std::uint16_t grabbed) {
    if (!view.List.Contains(grabbed))
        return std::nullopt;
    if (SelectionCount(view) <= 1)
        return MoveOne(view, view.MouseWorldH, view.MouseWorldV, true);
    const ViewItem& item = view.List.at(grabbed);
    return MoveGroup(view, std::int64_t(view.MouseWorldH) - item.X,
                     std::int64_t(view.MouseWorldV) - VerticalOf(view, item));
}

} // namespace orrelis
