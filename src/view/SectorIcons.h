#pragma once

#include "core/Universe.h"
#include "view/Canvas.h"
#include "view/SectorView.h"

namespace orrelis {

// Colours of the sector picture.
constexpr Rgb SectorBackground{23, 25, 72}; // also the icons' backgrounds, cut-outs and rims
constexpr Rgb SectorGridColour{58, 72, 99};
constexpr Rgb SectorAxisColour{65, 110, 107};
constexpr Rgb SelectionMarkerColour{255, 255, 255};

// Colours of the icons.
constexpr Rgb GateBracketColour{255, 255, 255};
constexpr Rgb SunColour{255, 255, 0};
constexpr Rgb GateLetterColour{255, 255, 0};
constexpr Rgb PlanetShade1{0, 128, 0};
constexpr Rgb PlanetShade2{0, 176, 0};
constexpr Rgb PlanetShade3{0, 224, 0};
constexpr Rgb AsteroidColour{0, 0, 255};
constexpr Rgb StationColours[5] = {
    {172, 218, 189}, {230, 230, 255}, {198, 198, 255}, {176, 176, 255}, {255, 255, 0}};
constexpr Rgb HostileStationColour{235, 0, 0}; // all five station colours for races 6 and 7
constexpr Rgb StationMark4Colour{237, 133, 62};
constexpr Rgb ShipMarkM0{255, 0, 0};
constexpr Rgb ShipMarkM1{0, 0, 255};
constexpr Rgb ShipMarkM2{255, 128, 0};
constexpr Rgb ShipColour{0, 207, 255};
constexpr Rgb HostileShipColour{255, 0, 0}; // ships shown as race 6 or 7

// Paints the icon of an item around its screen point (x, y). Stations and ships take their look from
// their record in the sector (found by the item's Number); one that is not there draws nothing of its
// own beyond a station's background square.
void PaintIcon(Canvas& canvas, const ViewItem& item, const SectorRecord& sector, int x, int y);

// Repaints the whole sector picture: background, grid, axes, every item in list order, the selection
// marker around every selected item, and the frame of a selection rectangle. The canvas is made SectorPictureSize square when it is not.
void RedrawSector(Canvas& canvas, const SectorViewState& state, const SectorRecord& sector);

} // namespace orrelis
