#include "view/SectorView.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

namespace orrelis {

namespace {

// A negative gate distance from a file is negated with 32-bit wrap-around, as the game does.
std::int32_t WrapNegate(std::int32_t value) {
    return std::int32_t(0u - std::uint32_t(value));
}

void Append(ViewList& list, std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t kind,
            std::uint16_t number) {
    if (list.ViewCount >= ViewCapacity)
        return;
    list.Items[list.ViewCount++] = ViewItem{x, y, z, kind, number, HitSizeOf(kind)};
}

template <class Records> void AppendAll(ViewList& list, const Records& records, std::uint16_t kind) {
    for (const auto& record : records)
        Append(list, record.X, record.Y, record.Z, kind, record.Number);
}

// True when item a lies farther from the viewer than item b, so b must be drawn after it, on top.
bool DrawnBefore(bool showXY, const ViewItem& a, const ViewItem& b) {
    return showXY ? a.Z < b.Z : a.Y > b.Y;
}

std::int32_t ClampCoordinate(long long value) {
    return std::int32_t(std::clamp<long long>(value, -CoordinateLimit, CoordinateLimit));
}

std::int32_t MouseCoordinate(long long pixels, std::int32_t scale) {
    const long long value = pixels * (scale / 1000);
    if (value > CoordinateLimit / 1000)
        return CoordinateLimit;
    if (value < -CoordinateLimit / 1000)
        return -CoordinateLimit;
    return std::int32_t(value * 1000);
}

template <class Records> bool StoreInto(Records& records, const ViewItem& item) {
    if (!records.Contains(item.Number))
        return false;
    auto& record = records.at(item.Number);
    record.X = item.X;
    record.Y = item.Y;
    record.Z = item.Z;
    return true;
}

} // namespace

void ResetSectorView(SectorViewState& state, const SectorRecord& sector, std::int32_t gateDistance) {
    state.GateDistance = gateDistance;
    state.ScaleLevel = DefaultScaleLevel;
    state.Scale = ScaleOfLevel(DefaultScaleLevel);
    state.ShowXY = false;
    RebuildViewList(state, sector);
    state.HoverItem = 0;
    state.SelectedItem = 0;
    ChangeAxis(state);
}

void RebuildViewList(SectorViewState& state, const SectorRecord& sector) {
    ViewList& list = state.List;
    list.ViewCount = 0;
    std::int32_t d = state.GateDistance < 0 ? WrapNegate(state.GateDistance) : state.GateDistance;
    if (sector.GateUp)
        Append(list, 0, d, 0, GateKind, GateNumberUp);
    if (sector.GateRight)
        Append(list, d, 0, 0, GateKind, GateNumberRight);
    if (sector.GateDown)
        Append(list, 0, WrapNegate(d), 0, GateKind, GateNumberDown);
    if (sector.GateLeft)
        Append(list, WrapNegate(d), 0, 0, GateKind, GateNumberLeft);
    AppendAll(list, sector.Suns, SunKind);
    AppendAll(list, sector.Planets, PlanetKind);
    AppendAll(list, sector.Asteroids, AsteroidKind);
    AppendAll(list, sector.Stations, StationKind);
    for (const ShipRecord& ship : sector.Ships)
        if (ship.Relation == InSpaceList)
            Append(list, ship.X, ship.Y, ship.Z, ShipKind, ship.Number);
    if (!list.Contains(state.SelectedItem))
        state.SelectedItem = 0;
    if (!list.Contains(state.HoverItem))
        state.HoverItem = 0;
}

void SortViewList(SectorViewState& state) {
    ViewList& list = state.List;
    // A stable sort: items at the same depth keep the order they had, and the selection follows its
    // item. The positions are sorted, then the items moved to theirs.
    std::vector<std::uint16_t> order(list.ViewCount);
    std::iota(order.begin(), order.end(), std::uint16_t{1});
    std::stable_sort(order.begin(), order.end(), [&](std::uint16_t a, std::uint16_t b) {
        return DrawnBefore(state.ShowXY, list.at(a), list.at(b));
    });
    const std::vector<ViewItem> items(list.Items.begin(), list.Items.begin() + list.ViewCount);
    std::uint16_t selected = 0;
    for (std::size_t k = 1; k <= order.size(); ++k) {
        list.at(k) = items[order[k - 1] - 1u];
        if (order[k - 1] == state.SelectedItem)
            selected = std::uint16_t(k);
    }
    if (state.SelectedItem != 0 && selected != 0)
        state.SelectedItem = selected;
}

void ChangeAxis(SectorViewState& state) {
    state.ShowXY = !state.ShowXY;
    SortViewList(state);
}

std::uint16_t FindViewItem(const SectorViewState& state, std::uint16_t kind, std::uint16_t number) {
    if (number == 0)
        return 0;
    for (std::size_t k = 1; k <= state.List.ViewCount; ++k)
        if (state.List.at(k).Kind == kind && state.List.at(k).Number == number)
            return std::uint16_t(k);
    return 0;
}

std::int32_t VerticalOf(const SectorViewState& state, const ViewItem& item) {
    return state.ShowXY ? item.Y : item.Z;
}

ScreenPoint WorldToScreen(const SectorViewState& state, const ViewItem& item) {
    return ScreenPoint{item.X / state.Scale + SectorPictureCentre,
                       SectorPictureCentre - VerticalOf(state, item) / state.Scale};
}

void ScreenToWorld(SectorViewState& state, int column, int row) {
    state.MouseWorldH = MouseCoordinate((long long)column - SectorPictureCentre, state.Scale);
    state.MouseWorldV = MouseCoordinate((long long)SectorPictureCentre - row, state.Scale);
}

bool SetScaleLevel(SectorViewState& state, int step) {
    int level = int(state.ScaleLevel) + step;
    level = std::clamp(level, int(MinScaleLevel), int(MaxScaleLevel));
    state.ScaleLevel = std::uint8_t(level);
    const std::int32_t scale = ScaleOfLevel(state.ScaleLevel);
    if (scale == state.Scale)
        return false;
    state.Scale = scale;
    SortViewList(state);
    return true;
}

bool CanScalePlus(const SectorViewState& state) {
    return state.ScaleLevel != MinScaleLevel;
}
bool CanScaleMinus(const SectorViewState& state) {
    return state.ScaleLevel != MaxScaleLevel;
}

std::uint16_t HitTest(const SectorViewState& state, std::int32_t h, std::int32_t v) {
    for (std::size_t k = state.List.ViewCount; k >= 1; --k) {
        const ViewItem& item = state.List.at(k);
        const long long reach = (long long)item.HitSize * state.Scale;
        if (std::llabs((long long)h - item.X) <= reach &&
            std::llabs((long long)v - VerticalOf(state, item)) <= reach)
            return std::uint16_t(k);
    }
    return 0;
}

bool StoreItemPosition(const SectorViewState& state, std::uint16_t position, SectorRecord& sector) {
    if (!state.List.Contains(position))
        return false;
    const ViewItem& item = state.List.at(position);
    switch (item.Kind) {
    case SunKind:
        return StoreInto(sector.Suns, item);
    case PlanetKind:
        return StoreInto(sector.Planets, item);
    case AsteroidKind:
        return StoreInto(sector.Asteroids, item);
    case StationKind:
        return StoreInto(sector.Stations, item);
    case ShipKind:
        return StoreInto(sector.Ships, item);
    default:
        return false;
    }
}

bool DropItemAtMouse(SectorViewState& state, std::uint16_t position) {
    if (!state.List.Contains(position) || state.List.at(position).Kind == GateKind)
        return false;
    ViewItem& item = state.List.at(position);
    item.X = state.MouseWorldH;
    (state.ShowXY ? item.Y : item.Z) = state.MouseWorldV;
    return true;
}

bool MoveItemBy(SectorViewState& state, std::uint16_t position, int dh, int dv) {
    if (!state.List.Contains(position) || state.List.at(position).Kind == GateKind)
        return false;
    ViewItem& item = state.List.at(position);
    item.X = ClampCoordinate((long long)item.X + (long long)dh * state.Scale);
    std::int32_t& vertical = state.ShowXY ? item.Y : item.Z;
    vertical = ClampCoordinate((long long)vertical + (long long)dv * state.Scale);
    return true;
}

std::string ItemNumberText(const SectorViewState& state, std::uint16_t position) {
    if (!state.List.Contains(position))
        return {};
    return std::to_string(state.List.at(position).Number);
}

namespace {

const char* const ShipClassSuffixes[] = {" - TL", " - TS", " - M0", " - M1",
                                         " - M2", " - M3", " - M4", " - M5"};

} // namespace

std::string ObjectKindText(std::uint16_t kind, std::uint16_t number, const SectorRecord& sector,
                           const TextDescriptions& texts, const GateCaptionTexts& gateCaptions) {
    switch (kind) {
    case GateKind:
        return number >= 1 && number <= gateCaptions.size() ? gateCaptions[number - 1] : std::string();
    case SunKind:
        return SunWord(texts);
    case PlanetKind:
        if (!sector.Planets.Contains(number))
            return {};
        return PlanetViewName(texts, sector.Planets.at(number));
    case AsteroidKind: {
        if (!sector.Asteroids.Contains(number))
            return {};
        const AsteroidRecord& asteroid = sector.Asteroids.at(number);
        return texts.Text(AsteroidWordSlot) + " (" + AsteroidResourceName(texts, asteroid) + "); Yield " +
               std::to_string(asteroid.Yield);
    }
    case StationKind: {
        if (!sector.Stations.Contains(number))
            return {};
        const StationRecord& station = sector.Stations.at(number);
        return texts.StationTypeName(station.StationType) + "; " + texts.RaceName(station.Race);
    }
    case ShipKind: {
        if (!sector.Ships.Contains(number))
            return {};
        const ShipRecord& ship = sector.Ships.at(number);
        std::string text = ShipTypeNameOf(texts, ship);
        if (ship.ShipType < std::size(ShipClassSuffixes))
            text += ShipClassSuffixes[ship.ShipType];
        return text + "; " + texts.RaceName(ship.ShownRace);
    }
    default:
        return {};
    }
}

std::string ItemDescription(const SectorViewState& state, std::uint16_t position, const SectorRecord& sector,
                            const TextDescriptions& texts, const GateCaptionTexts& gateCaptions) {
    if (!state.List.Contains(position))
        return {};
    const ViewItem& item = state.List.at(position);
    return ObjectKindText(item.Kind, item.Number, sector, texts, gateCaptions) + "; X=" +
           std::to_string(item.X) + "; Y=" + std::to_string(item.Y) + "; Z=" + std::to_string(item.Z);
}

std::string SectorCaptionWithName(const SectorRecord& sector, const std::string& name) {
    return name + " [" + std::to_string(sector.MusicTrack) + "]";
}

std::string SectorCaption(const SectorRecord& sector, const TextDescriptions& texts) {
    return SectorCaptionWithName(sector, texts.CellName(CellIndex(sector.X, sector.Y)));
}

std::uint16_t NextStationItem(const SectorViewState& state, const SectorRecord& sector) {
    if (sector.Stations.Count == 0)
        return 0;
    std::size_t n = 0;
    if (state.List.Contains(state.SelectedItem) && state.List.at(state.SelectedItem).Kind == StationKind)
        n = state.List.at(state.SelectedItem).Number;
    n = n + 1 > sector.Stations.Count ? 1 : n + 1;
    return FindViewItem(state, StationKind, std::uint16_t(n));
}

} // namespace orrelis
