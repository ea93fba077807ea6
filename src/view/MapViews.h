#pragma once

// The map views besides the races' picture: each sector coloured by its gate passes from the start
// sector, or by its part in one ware's trade; and what is drawn over any view: a route through the cell
// centres and crosses over marked sectors. The races' view is PaintGalaxyMap itself.

#include "core/Economy.h"
#include "core/GateGraph.h"
#include "view/Canvas.h"
#include "view/GalaxyMap.h"

#include <array>
#include <optional>
#include <vector>

namespace orrelis {

enum class MapViewKind : std::uint8_t {
    Races, // today's picture: each sector in its race's colour
    Hops,  // gate passes from the start sector
    Ware,  // producers, consumers and both of one ware
};

constexpr Rgb RouteColour{255, 96, 0};
constexpr Rgb MarkColour{176, 0, 0};
// The dashed frame of a sector that Cut took and Paste has yet to move.
constexpr Rgb CutMarkColour{0, 0, 0};
constexpr int CutMarkInset = 8; // pixels inside the cell's square, inside the selection frame
constexpr int CutMarkDash = 3;  // pixels on, then as many off
constexpr Rgb UnreachableColour{200, 200, 200};
// Gate passes 0, 1, ... 6, and 7 or more: from deep green at the start to red far away.
constexpr std::array<Rgb, 8> HopPalette{{
    {0, 170, 0},
    {110, 210, 90},
    {175, 230, 110},
    {225, 240, 120},
    {255, 225, 110},
    {255, 185, 95},
    {255, 145, 85},
    {235, 100, 80},
}};
constexpr Rgb ProducerColour{90, 200, 90};
constexpr Rgb ConsumerColour{250, 170, 60};
constexpr Rgb BothColour{130, 150, 255};
constexpr Rgb NoTradeColour{235, 235, 235};

Rgb HopColour(int hops);

// A fill colour per cell, by cell index.
using CellFillTable = std::array<Rgb, GridCells>;

enum class WareRole : std::uint8_t { None, Producer, Consumer, Both };
Rgb WareRoleColour(WareRole role);
// The part of each cell's stations in the ware's trade, by cell index (None without a ware).
std::array<WareRole, GridCells> WareRoles(const WareTrade* ware);

// What a view shows over the map.
struct MapPicture {
    MapViewKind View = MapViewKind::Races;
    const GateGraph* Graph = nullptr; // Hops and Ware
    const HopTable* Hops = nullptr;   // Hops: from the start sector (all NoHops without one)
    const WareTrade* Ware = nullptr;  // Ware: the chosen ware (null: no station trades it)
    std::vector<GridCell> Route;      // drawn over any view
    std::vector<GridCell> Marked;     // crossed over any view
    std::optional<GridCell> Cut;      // the cut sector waiting for Paste, framed over any view
};

// A full repaint of a view; the races' view with nothing over it paints exactly PaintGalaxyMap.
// Unreachable sectors are crossed in the Hops view.
void PaintMapView(Canvas& canvas, const Universe& universe, GridCell selected, const MapPicture& picture);

// A cross over each cell.
void MarkCells(Canvas& canvas, const std::vector<GridCell>& cells);
// A dashed frame inside the cell, one pixel wide, its corners painted.
void MarkCut(Canvas& canvas, GridCell cell);
// The route as a line three pixels wide through the cell centres (a dot for a route of one cell).
void DrawRoute(Canvas& canvas, const std::vector<GridCell>& route);

// One entry of a view's legend, for the window to word: a number of passes (HopsOrMore: that many or
// more), no route, or a ware role.
struct LegendEntry {
    enum class Kind : std::uint8_t { Hops, HopsOrMore, Unreachable, Role } What = Kind::Hops;
    Rgb Colour;
    int Hops = 0;
    WareRole Role = WareRole::None;
    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};
// The Hops view: one entry per number of passes that occurs (the last palette entry for the rest), then
// no route when a sector has none. The Ware view: producer, consumer, both.
std::vector<LegendEntry> MapLegend(const MapPicture& picture);

} // namespace orrelis
