#pragma once

#include "core/TextDescriptions.h"
#include "core/Universe.h"
#include "view/SectorSelection.h"
#include "view/SectorView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orrelis {

// A ware's row kind in the object list (the view's kinds go from GateKind to ShipKind).
constexpr std::uint16_t WareRowKind = 7;

// One row of the sector editor's object list: an object of the sector, described as the status bar
// describes it.
struct SectorObjectRow {
    std::uint16_t Kind = 0;   // GateKind..ShipKind, or WareRowKind
    std::uint16_t Number = 0; // the object's Number in its table; a gate's gate number
    // What holds the object: a ware's station, a docked ship's station, a carried ship's ship; Kind 0
    // for an object of its own.
    ItemRef Holder;
    bool Drawn = false;      // the view draws it (it has a place in the shown plane)
    std::uint8_t List = 0;   // a ware's list (ProductsList, Resources1List, Resources2List)
    std::string Description; // Windows-1251, as the status bar shows it; a ware's name
    friend bool operator==(const SectorObjectRow&, const SectorObjectRow&) = default;
};

// Every object of the sector in the list's order: the gates, suns, planets, asteroids and stations by
// number, each station followed by its wares in table order, then every ship by number (the ones that the
// view does not draw too). Drawn objects take the status bar's description of their view item (kind's
// text and coordinates); a ship that is not drawn, its kind's text; a ware, its name. `state` must hold
// the view list of `sector`.
std::vector<SectorObjectRow> SectorObjectRows(const SectorViewState& state, const SectorRecord& sector,
                                              const TextDescriptions& texts,
                                              const GateCaptionTexts& gateCaptions);

// Whether two row lists name the same objects in the same order (their descriptions may differ).
bool SameObjects(const std::vector<SectorObjectRow>& a, const std::vector<SectorObjectRow>& b);

// The view item that a row stands for when it is selected: the row's own item when the view draws it,
// else the item that holds it (ViewItemOfObject).
ItemRef ViewItemOfRow(const SectorRecord& sector, const SectorObjectRow& row);

} // namespace orrelis
