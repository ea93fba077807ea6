#include "view/SectorObjectRows.h"

#include <algorithm>
#include <array>

namespace orrelis {

namespace {

struct ViewEntry {
    std::uint16_t Kind, Number, Position;
};

std::vector<ViewEntry> ViewEntriesByKind(const SectorViewState& state) {
    std::vector<ViewEntry> entries;
    entries.reserve(state.List.ViewCount);
    for (std::uint16_t k = 1; k <= state.List.ViewCount; ++k)
        entries.push_back({state.List.at(k).Kind, state.List.at(k).Number, k});
    std::sort(entries.begin(), entries.end(), [](const ViewEntry& a, const ViewEntry& b) {
        return a.Kind != b.Kind ? a.Kind < b.Kind : a.Number < b.Number;
    });
    return entries;
}

ItemRef HolderOfShip(const ShipRecord& ship) {
    switch (ship.OwnerKind) {
    case DockedAtStation:
        return {StationKind, ship.Owner};
    case CarriedByShip:
        return {ShipKind, ship.Owner};
    default:
        return {};
    }
}

} // namespace

std::vector<SectorObjectRow> SectorObjectRows(const SectorViewState& state, const SectorRecord& sector,
                                              const TextDescriptions& texts,
                                              const GateCaptionTexts& gateCaptions) {
    std::vector<SectorObjectRow> rows;
    rows.reserve(std::size_t(state.List.ViewCount) + sector.Wares.Count + sector.Ships.Count);
    // Where the view draws each ship, 0 where it does not.
    std::array<std::uint16_t, MaxShips + 1> shipPositions{};
    for (const ViewEntry& entry : ViewEntriesByKind(state)) {
        if (entry.Kind == ShipKind) {
            if (entry.Number <= MaxShips)
                shipPositions[entry.Number] = entry.Position;
            continue;
        }
        rows.push_back({entry.Kind,
                        entry.Number,
                        {},
                        true,
                        0,
                        ItemDescription(state, entry.Position, sector, texts, gateCaptions)});
        if (entry.Kind != StationKind)
            continue;
        for (std::size_t w = 1; w <= sector.Wares.Count; ++w) {
            const WareRecord& ware = sector.Wares.at(w);
            if (ware.Owner == entry.Number)
                rows.push_back({WareRowKind,
                                std::uint16_t(w),
                                {StationKind, entry.Number},
                                false,
                                ware.Relation,
                                WareNameOf(texts, ware)});
        }
    }
    for (std::uint16_t s = 1; s <= sector.Ships.Count; ++s) {
        const ShipRecord& ship = sector.Ships.at(s);
        const std::uint16_t position = shipPositions[s];
        rows.push_back({ShipKind, s, HolderOfShip(ship), position != 0, 0,
                        position != 0 ? ItemDescription(state, position, sector, texts, gateCaptions)
                                      : ObjectKindText(ShipKind, s, sector, texts, gateCaptions)});
    }
    return rows;
}

bool SameObjects(const std::vector<SectorObjectRow>& a, const std::vector<SectorObjectRow>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SectorObjectRow& x, const SectorObjectRow& y) {
                          return x.Kind == y.Kind && x.Number == y.Number && x.Holder == y.Holder;
                      });
}

ItemRef ViewItemOfRow(const SectorRecord& sector, const SectorObjectRow& row) {
    if (row.Drawn)
        return {row.Kind, row.Number};
    if (row.Kind == WareRowKind)
        return ViewItemOfObject(sector, ObjectKind::Ware, row.Number);
    return ViewItemOfObject(sector, ObjectKind::Ship, row.Number);
}

} // namespace orrelis
