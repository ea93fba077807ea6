#include "view/SectorViewport.h"

#include <algorithm>
#include <cmath>

namespace orrelis {

namespace {

int Clamp(int scroll, int viewportSide) {
    return std::clamp(scroll, 0, MaxSectorScroll(viewportSide));
}

// The pixel of a world offset from the picture's centre, at a scale: the mapping of the view.
int PixelOf(std::int32_t world, std::int32_t scale) {
    return SectorPictureCentre + world / scale;
}

// The pixel that a picture pixel's world point moves to when the scale changes from `from` to `to`:
// the offset from the centre grows or shrinks by from / to, rounded to the nearest pixel.
int ScaledPixel(int pixel, std::int32_t from, std::int32_t to) {
    const double offset = double(pixel - SectorPictureCentre) * double(from) / double(to);
    return SectorPictureCentre + static_cast<int>(std::lround(offset));
}

struct PixelBox {
    int Left = SectorPictureSize, Top = SectorPictureSize, Right = -1, Bottom = -1;
    bool Empty() const { return Right < Left; }
    void Add(int column, int row) {
        Left = std::min(Left, column), Right = std::max(Right, column);
        Top = std::min(Top, row), Bottom = std::max(Bottom, row);
    }
    bool InsidePicture() const {
        return Left >= 0 && Top >= 0 && Right < SectorPictureSize && Bottom < SectorPictureSize;
    }
};

PixelBox BoxAtLevel(const SectorViewState& state, const std::vector<std::uint16_t>& positions,
                    std::uint8_t level) {
    const std::int32_t scale = ScaleOfLevel(level);
    PixelBox box;
    for (std::uint16_t k : positions) {
        const ViewItem& item = state.List.at(k);
        box.Add(PixelOf(item.X, scale), 2 * SectorPictureCentre - PixelOf(VerticalOf(state, item), scale));
    }
    return box;
}

bool FitsWithMargin(int low, int high, int side) {
    return low - ObjectViewMargin >= 0 && high + ObjectViewMargin < SectorPictureSize &&
           high - low + 2 * ObjectViewMargin < side;
}

// One side of BringIntoView: the scroll position that shows [low, high] with its margins.
int ScrollToShow(int low, int high, int first, int scroll, int side) {
    low -= ObjectViewMargin, high += ObjectViewMargin;
    if (low >= scroll && high < scroll + side)
        return scroll;
    if (high - low < side)
        return Clamp(low < scroll ? low : high - side + 1, side);
    return Clamp(first - side / 2, side);
}

std::vector<std::uint16_t> AllPositions(const SectorViewState& state) {
    std::vector<std::uint16_t> positions(state.List.ViewCount);
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k)
        positions[k - 1] = k;
    return positions;
}

} // namespace

SectorPlacement CentredPlacement(std::uint8_t level, const SectorViewport& viewport, int grownWidth,
                                 int grownHeight) {
    const auto back = [](int grown) { return grown >= 0 ? grown / 2 : -((1 - grown) / 2); };
    return {level, Clamp(SectorCentreScrollX - back(grownWidth), viewport.Width),
            Clamp(SectorCentreScrollY - back(grownHeight), viewport.Height)};
}

SectorPlacement ZoomAboutPoint(std::uint8_t level, int step, ScreenPoint mouse, const SectorViewport& viewport) {
    const std::uint8_t to =
        static_cast<std::uint8_t>(std::clamp(int(level) + step, int(MinScaleLevel), int(MaxScaleLevel)));
    const std::int32_t fromScale = ScaleOfLevel(level), toScale = ScaleOfLevel(to);
    // The mouse stays where it is in the viewport; the picture moves under it.
    const int inViewX = mouse.Column - viewport.ScrollX, inViewY = mouse.Row - viewport.ScrollY;
    return {to, Clamp(ScaledPixel(mouse.Column, fromScale, toScale) - inViewX, viewport.Width),
            Clamp(ScaledPixel(mouse.Row, fromScale, toScale) - inViewY, viewport.Height)};
}

SectorPlacement ShowAllPlacement(const SectorViewState& state, const SectorViewport& viewport) {
    if (state.List.ViewCount == 0)
        return {DefaultScaleLevel, Clamp(SectorPictureCentre - viewport.Width / 2, viewport.Width),
                Clamp(SectorPictureCentre - viewport.Height / 2, viewport.Height)};
    const std::vector<std::uint16_t> all = AllPositions(state);
    for (std::uint8_t level = MinScaleLevel; level <= MaxScaleLevel; ++level) {
        const PixelBox box = BoxAtLevel(state, all, level);
        if (level == MaxScaleLevel || (FitsWithMargin(box.Left, box.Right, viewport.Width) &&
                                       FitsWithMargin(box.Top, box.Bottom, viewport.Height)))
            return {level, Clamp((box.Left + box.Right + 1) / 2 - viewport.Width / 2, viewport.Width),
                    Clamp((box.Top + box.Bottom + 1) / 2 - viewport.Height / 2, viewport.Height)};
    }
    return {};
}

SectorPlacement BringIntoView(const SectorViewState& state, const std::vector<std::uint16_t>& positions,
                              const SectorViewport& viewport) {
    std::vector<std::uint16_t> shown;
    for (std::uint16_t k : positions)
        if (state.List.Contains(k))
            shown.push_back(k);
    SectorPlacement placement{state.ScaleLevel, viewport.ScrollX, viewport.ScrollY};
    if (shown.empty())
        return placement;
    // Farther away until the items lie in the picture (at level 15 every coordinate does).
    PixelBox box = BoxAtLevel(state, shown, placement.ScaleLevel);
    while (!box.InsidePicture() && placement.ScaleLevel < MaxScaleLevel)
        box = BoxAtLevel(state, shown, ++placement.ScaleLevel);
    const PixelBox first = BoxAtLevel(state, {shown.front()}, placement.ScaleLevel);
    placement.ScrollX = ScrollToShow(box.Left, box.Right, first.Left, viewport.ScrollX, viewport.Width);
    placement.ScrollY = ScrollToShow(box.Top, box.Bottom, first.Top, viewport.ScrollY, viewport.Height);
    return placement;
}

} // namespace orrelis
