#include "view/MapViews.h"

#include <algorithm>

namespace orrelis {

namespace {

constexpr int CellCentre(std::uint8_t column) {
    return CellLeft(column) + MapCellSize / 2;
}

constexpr int Last = int(HopPalette.size()) - 1;

CellFillTable FillsOf(const MapPicture& picture) {
    CellFillTable fills;
    fills.fill(NoTradeColour);
    if (picture.View == MapViewKind::Hops && picture.Hops) {
        for (int k = 0; k < GridCells; ++k)
            fills[k] = HopColour((*picture.Hops)[k]);
    } else if (picture.View == MapViewKind::Ware) {
        const auto roles = WareRoles(picture.Ware);
        for (int k = 0; k < GridCells; ++k)
            fills[k] = WareRoleColour(roles[k]);
    }
    return fills;
}

} // namespace

Rgb HopColour(int hops) {
    if (hops < 0)
        return UnreachableColour;
    return HopPalette[std::size_t(std::min(hops, Last))];
}

Rgb WareRoleColour(WareRole role) {
    switch (role) {
    case WareRole::Producer:
        return ProducerColour;
    case WareRole::Consumer:
        return ConsumerColour;
    case WareRole::Both:
        return BothColour;
    case WareRole::None:
        break;
    }
    return NoTradeColour;
}

std::array<WareRole, GridCells> WareRoles(const WareTrade* ware) {
    std::array<WareRole, GridCells> roles{};
    if (!ware)
        return roles;
    const auto add = [&](const std::vector<StationAt>& stations, WareRole role) {
        for (const StationAt& s : stations) {
            WareRole& r = roles[CellIndex(s.Cell.X, s.Cell.Y)];
            r = r == WareRole::None || r == role ? role : WareRole::Both;
        }
    };
    add(ware->Producers, WareRole::Producer);
    add(ware->Consumers, WareRole::Consumer);
    return roles;
}

void PaintMapView(Canvas& canvas, const Universe& universe, GridCell selected, const MapPicture& picture) {
    if (picture.View == MapViewKind::Races || !picture.Graph) {
        PaintGalaxyMap(canvas, universe, selected);
    } else {
        if (canvas.Width() != MapImageWidth || canvas.Height() != MapImageHeight)
            canvas = Canvas(MapImageWidth, MapImageHeight, MapWhite);
        DrawMapFrame(canvas);
        const CellFillTable fills = FillsOf(picture);
        // Column by column, as DrawAllCells paints: a cell paints over its neighbours' edge pixels.
        for (int c = 0; c < GridColumns; ++c)
            for (int r = 0; r < GridRows; ++r) {
                const GridCell cell{std::uint8_t(c), std::uint8_t(r)};
                if (const SectorRecord* sector = SectorAt(universe, c, r))
                    DrawSectorCell(canvas, universe, *sector, selected, fills[CellIndex(c, r)]);
                else
                    DrawEmptyCell(canvas, universe, cell, selected);
            }
        if (picture.View == MapViewKind::Hops && picture.Hops) {
            std::vector<GridCell> unreachable;
            for (const GridCell c : picture.Graph->Sectors)
                if ((*picture.Hops)[CellIndex(c.X, c.Y)] == NoHops)
                    unreachable.push_back(c);
            MarkCells(canvas, unreachable);
        }
    }
    MarkCells(canvas, picture.Marked);
    if (picture.Cut)
        MarkCut(canvas, *picture.Cut);
    DrawRoute(canvas, picture.Route);
}

void MarkCut(Canvas& canvas, GridCell cell) {
    const int l = CellLeft(cell.X) + CutMarkInset, r = CellRight(cell.X) - CutMarkInset;
    const int t = CellTop(cell.Y) + CutMarkInset, b = CellBottom(cell.Y) - CutMarkInset;
    auto dash = [](int offset) { return (offset / CutMarkDash) % 2 == 0; };
    for (int x = l; x <= r; ++x)
        if (dash(x - l)) {
            canvas.SetPixel(x, t, CutMarkColour);
            canvas.SetPixel(x, b, CutMarkColour);
        }
    for (int y = t; y <= b; ++y)
        if (dash(y - t)) {
            canvas.SetPixel(l, y, CutMarkColour);
            canvas.SetPixel(r, y, CutMarkColour);
        }
}

void MarkCells(Canvas& canvas, const std::vector<GridCell>& cells) {
    constexpr int inset = 9;
    for (const GridCell c : cells) {
        const int l = CellLeft(c.X) + inset, r = CellRight(c.X) - inset;
        const int t = CellTop(c.Y) + inset, b = CellBottom(c.Y) - inset;
        for (int d = 0; d <= 1; ++d) {
            canvas.Line(l + d, t, r + d - 1, b - 1, MarkColour);
            canvas.Line(l + d, b, r + d - 1, t + 1, MarkColour);
        }
    }
}

void DrawRoute(Canvas& canvas, const std::vector<GridCell>& route) {
    if (route.empty())
        return;
    for (std::size_t k = 0; k < route.size(); ++k) {
        const int x = CellCentre(route[k].X), y = CellCentre(route[k].Y);
        canvas.FillBox(x - 2, y - 2, x + 2, y + 2, RouteColour);
        if (k == 0)
            continue;
        const int px = CellCentre(route[k - 1].X), py = CellCentre(route[k - 1].Y);
        for (int d = -1; d <= 1; ++d)
            px == x ? canvas.Line(x + d, py, x + d, y, RouteColour) : canvas.Line(px, y + d, x, y + d, RouteColour);
    }
}

std::vector<LegendEntry> MapLegend(const MapPicture& picture) {
    std::vector<LegendEntry> legend;
    if (picture.View == MapViewKind::Ware) {
        for (const WareRole role : {WareRole::Producer, WareRole::Consumer, WareRole::Both})
            legend.push_back({LegendEntry::Kind::Role, WareRoleColour(role), 0, role});
        return legend;
    }
    if (picture.View != MapViewKind::Hops || !picture.Hops || !picture.Graph)
        return legend;
    int most = -1;
    bool unreachable = false;
    for (const GridCell c : picture.Graph->Sectors) {
        const int h = (*picture.Hops)[CellIndex(c.X, c.Y)];
        unreachable = unreachable || h == NoHops;
        most = std::max(most, h);
    }
    for (int h = 0; h <= std::min(most, Last); ++h)
        legend.push_back({h == Last && most > Last ? LegendEntry::Kind::HopsOrMore : LegendEntry::Kind::Hops,
                          HopColour(h), h, WareRole::None});
    if (unreachable)
        legend.push_back({LegendEntry::Kind::Unreachable, UnreachableColour, 0, WareRole::None});
    return legend;
}

} // namespace orrelis
