#pragma once

#include "core/SectorOperations.h"
#include "core/TextDescriptions.h"
#include "core/Universe.h"

#include <array>
#include <cstdint>
#include <string>

namespace orrelis {

// Kinds of the objects that the sector view draws.
constexpr std::uint16_t GateKind = 1;
constexpr std::uint16_t SunKind = 2;
constexpr std::uint16_t PlanetKind = 3;
constexpr std::uint16_t AsteroidKind = 4;
constexpr std::uint16_t StationKind = 5;
constexpr std::uint16_t ShipKind = 6;

// Gate numbers: the gates are no records; each stands on an axis at the gate distance.
constexpr std::uint16_t GateNumberUp = 1;    // (0, +D, 0), letter N
constexpr std::uint16_t GateNumberDown = 2;  // (0, -D, 0), letter S
constexpr std::uint16_t GateNumberLeft = 3;  // (-D, 0, 0), letter W
constexpr std::uint16_t GateNumberRight = 4; // (+D, 0, 0), letter E

// Half the side, in pixels, of the square in which an object of a kind is hit.
constexpr std::uint8_t HitSizeOf(std::uint16_t kind) {
    switch (kind) {
    case SunKind:
        return 8;
    case PlanetKind:
        return 7;
    case AsteroidKind:
        return 4;
    default:
        return 6;
    }
}

// The sector picture: 1100 x 1100 pixels, the sector's origin at its centre.
constexpr int SectorPictureSize = 1100;
constexpr int SectorPictureCentre = 550;
constexpr int SectorGridStep = 50;
// Scroll positions that put the picture's centre in the middle of the 701 x 501 visible area.
constexpr int SectorCentreScrollX = 210;
constexpr int SectorCentreScrollY = 310;

// World units per pixel (in thousands) of the scale levels 1..15; 1 is the closest view.
constexpr std::array<std::int32_t, 15> ScaleSteps{6,   12,  18,  24,   30,   36,   48,  72,
                                                  144, 288, 576, 1152, 2304, 4608, 9216};
constexpr std::uint8_t DefaultScaleLevel = 6;
constexpr std::uint8_t MinScaleLevel = 1;
constexpr std::uint8_t MaxScaleLevel = 15;
constexpr std::int32_t ScaleOfLevel(std::uint8_t level) {
    return ScaleSteps[level - 1] * 1000;
}

// One drawable, hittable object of the sector; identified durably by (Kind, Number).
struct ViewItem {
    std::int32_t X = 0, Y = 0, Z = 0;
    std::uint16_t Kind = 0;
    std::uint16_t Number = 0; // the object's Number in its table; a gate's gate number
    std::uint8_t HitSize = 0;
    bool Selected = false; // part of a selection of several objects (SelectedItem is selected anyway)
    friend bool operator==(const ViewItem&, const ViewItem&) = default;
};

// A full sector yields at most 4 + 20 + 20 + 200 + 50 + 500 = 794 items.
constexpr std::size_t ViewCapacity = 1000;

// The view list, 1-based like the model's tables; positions change at every rebuild and sort.
struct ViewList {
    std::uint16_t ViewCount = 0;
    std::array<ViewItem, ViewCapacity> Items{};
    ViewItem& at(std::size_t k) { return Items[k - 1]; }
    const ViewItem& at(std::size_t k) const { return Items[k - 1]; }
    bool Contains(std::size_t k) const { return k >= 1 && k <= ViewCount; }
};

struct ScreenPoint {
    int Column = 0, Row = 0;
    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The selection rectangle of a drag over empty space, between the press and the mouse, in pixels.
struct SelectionFrame {
    bool Shown = false;
    ScreenPoint From, To;
};

// What the sector view shows and how; kept while the window is open.
struct SectorViewState {
    bool ShowXY = true; // true: the X-Y plane (screen up = +Y); false: the X-Z plane (screen up = +Z)
    std::uint8_t ScaleLevel = DefaultScaleLevel;
    std::int32_t Scale = ScaleOfLevel(DefaultScaleLevel); // world units per pixel
    std::uint16_t HoverItem = 0;                          // view list position, 0 = none
    std::uint16_t SelectedItem = 0;                       // view list position, 0 = none; with
                                                          // several selected, the one clicked last
    std::int32_t MouseWorldH = 0, MouseWorldV = 0;
    std::int32_t GateDistance = 0; // the game setting, copied when the window opens
    ViewList List;
    SelectionFrame Frame;
};

// The view as it is right after the window opens: gate distance copied, scale level 6, the list
// built for the X-Y plane and sorted, nothing hovered or selected.
void ResetSectorView(SectorViewState& state, const SectorRecord& sector, std::int32_t gateDistance);

// Refills the list from the sector: the set gates (up, right, down, left), suns, planets, asteroids,
// stations, then the ships that fly free or in space near their owner (Relation 9). Does not sort.
void RebuildViewList(SectorViewState& state, const SectorRecord& sector);

// Orders the list for drawing, nearer objects last (on top): ascending Z in the X-Y plane,
// descending Y in the X-Z plane. Stable; SelectedItem follows its object.
void SortViewList(SectorViewState& state);

// Toggles the plane and sorts (the list is not rebuilt).
void ChangeAxis(SectorViewState& state);

// First position of (kind, number); 0 when number is 0 or nothing matches.
std::uint16_t FindViewItem(const SectorViewState& state, std::uint16_t kind, std::uint16_t number);

// The vertical world coordinate of an item in the shown plane.
std::int32_t VerticalOf(const SectorViewState& state, const ViewItem& item);

ScreenPoint WorldToScreen(const SectorViewState& state, const ViewItem& item);

// Sets MouseWorldH and MouseWorldV from a pixel of the picture: multiples of Scale, clamped to the
// range of the coordinate fields.
void ScreenToWorld(SectorViewState& state, int column, int row);

// Changes the scale level by step (-1 closer, +1 farther, 0 to apply the level as it stands) within
// 1..15. When the scale changes the list is sorted and the result is true: the caller repaints.
bool SetScaleLevel(SectorViewState& state, int step);
bool CanScalePlus(const SectorViewState& state);
bool CanScaleMinus(const SectorViewState& state);

// The position of the item hit at the world point (h, v), searching from the top of the drawing
// order; 0 when none.
std::uint16_t HitTest(const SectorViewState& state, std::int32_t h, std::int32_t v);

// Writes the position of item `position` into its object of the sector; false for a gate.
bool StoreItemPosition(const SectorViewState& state, std::uint16_t position, SectorRecord& sector);

// Places the item at the last mouse point in the shown plane (the coordinate across the plane stays).
// False, changing nothing, for position 0 or a gate.
bool DropItemAtMouse(SectorViewState& state, std::uint16_t position);

// Moves the item by (dh, dv) pixels' worth of world units, stopping at the coordinate fields' limits.
// False, changing nothing, for position 0 or a gate.
bool MoveItemBy(SectorViewState& state, std::uint16_t position, int dh, int dv);

// Decimal Number of the item (a gate's gate number); empty for 0.
std::string ItemNumberText(const SectorViewState& state, std::uint16_t position);

// The kind's text of an object of the view's kinds, as the status bar shows it before the coordinates:
// a gate's caption, the sun word, a planet's appearance, the asteroid word with its resource and yield,
// a station's type and race, a ship's type, class and shown race. Empty for a number not in its table.
std::string ObjectKindText(std::uint16_t kind, std::uint16_t number, const SectorRecord& sector,
                           const TextDescriptions& texts, const GateCaptionTexts& gateCaptions);

// The status text of an item: its kind's text (a gate's caption, the sun word, a planet's appearance,
// the asteroid word with its resource and yield, a station's type and race, a ship's type, class and
// shown race), then its coordinates. Windows-1251 bytes like the texts it is made of; empty for 0.
std::string ItemDescription(const SectorViewState& state, std::uint16_t position, const SectorRecord& sector,
                            const TextDescriptions& texts, const GateCaptionTexts& gateCaptions);

// The sector editor's caption after the editor's own words ("Редактирование сектора - "), which the window
// adds in the language of its interface: the name of the sector's cell and its music track in brackets;
// Windows-1251 bytes.
std::string SectorCaption(const SectorRecord& sector, const TextDescriptions& texts);
// The same with a given name (the one saved when the editor opened, after a revert).
std::string SectorCaptionWithName(const SectorRecord& sector, const std::string& name);

// The station after the selected one by number (station 1 after the last, or when no station is
// selected); 0 when the sector has none.
std::uint16_t NextStationItem(const SectorViewState& state, const SectorRecord& sector);

} // namespace orrelis
