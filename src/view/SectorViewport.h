#pragma once

#include "view/SectorView.h"

#include <cstdint>
#include <vector>

namespace orrelis {

// The part of the sector picture that the window's scroll box shows: its scroll position (the picture
// pixel at its top left corner) and its size in pixels.
struct SectorViewport {
    int ScrollX = SectorCentreScrollX;
    int ScrollY = SectorCentreScrollY;
    int Width = 701;
    int Height = 501;
    friend constexpr bool operator==(const SectorViewport&, const SectorViewport&) = default;
};

// A scale level and the scroll position that go with it.
struct SectorPlacement {
    std::uint8_t ScaleLevel = DefaultScaleLevel;
    int ScrollX = SectorCentreScrollX;
    int ScrollY = SectorCentreScrollY;
    friend constexpr bool operator==(const SectorPlacement&, const SectorPlacement&) = default;
};

// The largest scroll position of a viewport's side: the picture ends there.
constexpr int MaxSectorScroll(int viewportSide) {
    return viewportSide < SectorPictureSize ? SectorPictureSize - viewportSide : 0;
}

// The pixels around an object's point that are kept in view with it: its icon and selection marker.
constexpr int ObjectViewMargin = 10;

// "Отцентрировать": the scroll position that puts the picture's centre (the sector's origin) in the middle
// of the scroll box, as near as the picture's edges allow. At the box's first size that is
// SectorCentreScrollX and SectorCentreScrollY; a box that grew by (`grownWidth`, `grownHeight`) pixels
// from that size scrolls back by half of it.
SectorPlacement CentredPlacement(std::uint8_t level, const SectorViewport& viewport, int grownWidth,
                                 int grownHeight);

// The wheel over the picture: `step` levels closer (-1) or farther (+1) from `level`, within 1..15, with
// the scroll position that keeps the world point under the mouse pixel `mouse` (a pixel of the picture)
// under the mouse, as near as a whole pixel allows. Where the picture's edge does not let the scroll box
// go that far, it stops at the edge.
SectorPlacement ZoomAboutPoint(std::uint8_t level, int step, ScreenPoint mouse, const SectorViewport& viewport);

// "Показать всё": the closest scale level at which every item of the view list (the gates too) fits
// into the viewport with its icon, and the scroll position that centres them. A view without items keeps
// the default level and the centred scroll position.
SectorPlacement ShowAllPlacement(const SectorViewState& state, const SectorViewport& viewport);

// The placement that brings the items at `positions` of the view list into view: unchanged when all of
// them are visible; otherwise the least scroll that shows them all, or, when they do not fit, that centres
// the first of them. An item that lies beyond the picture at the view's scale is brought into it by the
// closest scale level at which all of them lie in the picture.
SectorPlacement BringIntoView(const SectorViewState& state, const std::vector<std::uint16_t>& positions,
                              const SectorViewport& viewport);

} // namespace orrelis
