#include "core/ShipAndWareLists.h"

#include <algorithm>

namespace orrelis {

namespace {

constexpr std::uint8_t FirstTransportHullRace = 1;
constexpr std::uint8_t LastTransportHullRace = 6;

// A ship attached to `owner` (a station or a ship by `ownerKind`) as the dialogs add them: on board, at
// the origin. A TS of race 7 is the race-7 transport, built on the hull of a race 1..6.
bool AddAttachedShip(SectorRecord& sector, std::uint16_t owner, std::uint8_t ownerKind, std::uint8_t race,
                     std::uint8_t shipClass, const RandomSource& random) {
    if (sector.Ships.Full())
        return false;
    ShipRecord ship;
    ship.Owner = owner;
    ship.OwnerKind = ownerKind;
    ship.FirstTypeFlag = 0;
    ship.ShipType = shipClass;
    ship.Relation = OnBoardList;
    ship.Race = race;
    ship.ShownRace = race;
    if (shipClass == ShipTS && race == FallbackRace) {
        ship.ShipType = ShipPirateTS;
        ship.Race = static_cast<std::uint8_t>(random(FirstTransportHullRace, LastTransportHullRace));
        ship.ShownRace = FallbackRace;
    }
    return sector.Ships.Append(ship) != nullptr;
}

template <class Add> void AddByCounts(const ShipClassCounts& counts, Add add) {
    const std::pair<int, std::uint8_t> classes[] = {
        {counts.TS, ShipTS}, {counts.M3, ShipM3}, {counts.M4, ShipM4}, {counts.M5, ShipM5}};
    for (auto [count, shipClass] : classes)
        for (int i = 0; i < count; ++i)
            add(shipClass);
}

// Drops the wares that `drop` names; the others keep their order and are numbered again from 1.
template <class Drop> void RemoveWaresWhere(SectorRecord& sector, Drop drop) {
    std::size_t kept = 0;
    for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
        WareRecord ware = sector.Wares.at(k);
        if (drop(ware))
            continue;
        ++kept;
        ware.Number = static_cast<std::uint8_t>(kept);
        sector.Wares.at(kept) = ware;
    }
    sector.Wares.Count = static_cast<std::uint8_t>(kept);
}

} // namespace

// ---- Wares ----

StationWareView BuildStationWareView(const SectorRecord& sector, const StationRecord& station) {
    StationWareView view;
    for (const WareRecord& ware : sector.Wares)
        if (ware.Owner == station.Number)
            view.push_back({WareNumberOfRecord(ware), ware.Relation});
    return view;
}

void RemoveStationWares(SectorRecord& sector, const StationRecord& station) {
    RemoveWaresWhere(sector, [&](const WareRecord& ware) { return ware.Owner == station.Number; });
}

bool RemoveStationWare(SectorRecord& sector, const StationRecord& station, std::uint8_t relation,
                       std::size_t position) {
    std::size_t seen = 0;
    bool removed = false;
    RemoveWaresWhere(sector, [&](const WareRecord& ware) {
        if (removed || ware.Owner != station.Number || ware.Relation != relation)
            return false;
        removed = seen++ == position;
        return removed;
    });
    return removed;
}

bool AddStationWare(SectorRecord& sector, const StationRecord& station, int wareNumber,
                    std::uint8_t relation) {
    const WarePair pair = WareOfNumber(wareNumber);
    if (pair.WareClass == 0)
        return false;
    WareRecord ware;
    ware.Owner = station.Number;
    ware.WareClass = pair.WareClass;
    ware.WareIndex = pair.WareIndex;
    ware.Relation = relation;
    return sector.Wares.Append(ware) != nullptr;
}

void ApplyDefaultWares(SectorRecord& sector, const StationRecord& station,
                       const StationCatalogueEntry& entry) {
    RemoveStationWares(sector, station);
    for (int ware : entry.Products)
        AddStationWare(sector, station, ware, ProductsList);
    for (int ware : entry.Resources1)
        AddStationWare(sector, station, ware, Resources1List);
    for (int ware : entry.Resources2)
        AddStationWare(sector, station, ware, Resources2List);
}

void ReplaceStationWares(SectorRecord& sector, const StationRecord& station, std::uint8_t relation,
                         const std::vector<int>& pickedWares) {
    // The wares of the other two lists go back as they were, pair and all, and so does a pair that no ware
    // number has (from a data file) in the list picked: the picker cannot show it, so it was not dropped.
    std::vector<WareRecord> before;
    for (const WareRecord& ware : sector.Wares)
        if (ware.Owner == station.Number)
            before.push_back(ware);
    RemoveStationWares(sector, station);
    std::vector<WarePair> present;
    auto isPresent = [&](WarePair pair) {
        return std::find(present.begin(), present.end(), pair) != present.end();
    };
    for (int ware : pickedWares)
        if (AddStationWare(sector, station, ware, relation))
            present.push_back(WareOfNumber(ware));
    for (WareRecord old : before) {
        const WarePair pair{old.WareClass, old.WareIndex};
        if ((old.Relation == relation && WareNumberOfRecord(old) >= 0) || isPresent(pair))
            continue;
        if (sector.Wares.Append(old))
            present.push_back(pair);
    }
}

std::string WareLabel(const TextDescriptions& texts, int wareNumber) {
    return texts.WareName(wareNumber) + " (" + std::to_string(wareNumber) + ")";
}

// ---- Ships ----

ShipRule DockedAt(const StationRecord& station) {
    const std::uint16_t number = station.Number;
    return [number](const ShipRecord& ship) {
        return ship.OwnerKind == DockedAtStation && ship.Owner == number;
    };
}

ShipRule OnBoardOf(const ShipRecord& owner) {
    const std::uint16_t number = owner.Number;
    return [number](const ShipRecord& ship) {
        return ship.OwnerKind == CarriedByShip && ship.Owner == number && ship.Relation == OnBoardList;
    };
}

ShipRule EscortsOf(const ShipRecord& owner) {
    const std::uint16_t number = owner.Number;
    return [number](const ShipRecord& ship) {
        return ship.OwnerKind == CarriedByShip && ship.Owner == number && ship.Relation == InSpaceList;
    };
}

std::vector<std::uint16_t> CompactShips(SectorRecord& sector, const ShipRule& remove, const ShipRule& free) {
    const std::size_t n = sector.Ships.Count;
    std::vector<std::uint16_t> newNumber(n, 0);
    std::vector<bool> removed(n, false);
    std::uint16_t next = 1;
    for (std::size_t k = 1; k <= n; ++k) {
        ShipRecord& ship = sector.Ships.at(k);
        ship.Number = next;
        if (remove && remove(ship)) {
            removed[k - 1] = true;
            continue;
        }
        newNumber[k - 1] = next;
        if (free && free(ship)) {
            ship.OwnerKind = FreeShip;
            ship.Owner = sector.Number;
        }
        ++next;
    }
    for (std::size_t k = 1; k <= n; ++k) {
        ShipRecord& ship = sector.Ships.at(k);
        if (ship.OwnerKind != CarriedByShip)
            continue;
        // An owner number outside the table names no ship; it is left as it is.
        if (ship.Owner >= 1 && ship.Owner <= n)
            ship.Owner = newNumber[ship.Owner - 1];
    }
    std::size_t kept = 0;
    for (std::size_t k = 1; k <= n; ++k) {
        if (removed[k - 1])
            continue;
        ++kept;
        if (kept != k)
            sector.Ships.at(kept) = sector.Ships.at(k);
    }
    sector.Ships.Count = static_cast<std::uint16_t>(kept);
    return newNumber;
}

void RemoveDockedShips(SectorRecord& sector, const StationRecord& station) {
    CompactShips(sector, DockedAt(station), {});
}

bool AddDockedShip(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                   std::uint8_t shipClass, const RandomSource& random) {
    return AddAttachedShip(sector, station.Number, DockedAtStation, race, shipClass, random);
}

void ApplyDefaultShips(SectorRecord& sector, const StationRecord& station, const StationCatalogueEntry& entry,
                       const RandomSource& random) {
    ReplaceDockedShips(sector, station, station.Race,
                       {entry.ShipsTS, entry.ShipsM3, entry.ShipsM4, entry.ShipsM5}, random);
}

void ReplaceDockedShips(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                        const ShipClassCounts& counts, const RandomSource& random) {
    RemoveDockedShips(sector, station);
    AddByCounts(counts,
                [&](std::uint8_t shipClass) { AddDockedShip(sector, station, race, shipClass, random); });
}

void ReplacePickedDockedShips(SectorRecord& sector, const StationRecord& station, std::uint8_t race,
                              const ShipClassCounts& counts, const RandomSource& random) {
    const ShipRule docked = DockedAt(station);
    CompactShips(
        sector, [&docked](const ShipRecord& ship) { return docked(ship) && CountedShipClass(ship.ShipType); },
        {});
    AddByCounts(counts,
                [&](std::uint8_t shipClass) { AddDockedShip(sector, station, race, shipClass, random); });
}

void ReleaseCarriedShips(SectorRecord& sector, ShipRecord& ship, bool freeEscorts) {
    if (!sector.Ships.Contains(ship.Number))
        return;
    sector.Ships.at(ship.Number) = ship;
    const std::uint16_t oldNumber = ship.Number;
    ShipRule free;
    if (freeEscorts)
        free = [oldNumber](const ShipRecord& s) {
            return s.OwnerKind == CarriedByShip && s.Owner == oldNumber && s.Relation != OnBoardList;
        };
    const std::vector<std::uint16_t> newNumber = CompactShips(sector, OnBoardOf(ship), free);
    const std::uint16_t number = newNumber[oldNumber - 1];
    // A ship that carried itself is gone with its load; the working copy then keeps its old values.
    if (number != 0)
        ship = sector.Ships.at(number);
}

bool AddCarriedShip(SectorRecord& sector, const ShipRecord& ship, std::uint8_t race, std::uint8_t shipClass,
                    const RandomSource& random) {
    return AddAttachedShip(sector, ship.Number, CarriedByShip, race, shipClass, random);
}

void ReplaceCarriedShips(SectorRecord& sector, ShipRecord& ship, std::uint8_t race,
                         const ShipClassCounts& counts, const RandomSource& random) {
    if (!sector.Ships.Contains(ship.Number))
        return;
    sector.Ships.at(ship.Number) = ship;
    const std::uint16_t oldNumber = ship.Number;
    const ShipRule onBoard = OnBoardOf(ship);
    const std::vector<std::uint16_t> newNumber = CompactShips(
        sector, [&onBoard](const ShipRecord& s) { return onBoard(s) && CountedShipClass(s.ShipType); }, {});
    // A ship that carried itself is gone with its load; the working copy then keeps its old values.
    if (newNumber[oldNumber - 1] == 0)
        return;
    ship = sector.Ships.at(newNumber[oldNumber - 1]);
    AddByCounts(counts,
                [&](std::uint8_t shipClass) { AddCarriedShip(sector, ship, race, shipClass, random); });
}

bool CountedShipClass(std::uint8_t shipType) {
    return shipType == ShipTS || shipType == ShipPirateTS || shipType == ShipM3 || shipType == ShipM4 ||
           shipType == ShipM5;
}

ShipClassCounts CountShipsByClass(const SectorRecord& sector, const ShipRule& listed) {
    ShipClassCounts counts;
    for (const ShipRecord& ship : sector.Ships) {
        if (!listed(ship))
            continue;
        switch (ship.ShipType) {
        case ShipTS:
        case ShipPirateTS:
            ++counts.TS;
            break;
        case ShipM3:
            ++counts.M3;
            break;
        case ShipM4:
            ++counts.M4;
            break;
        case ShipM5:
            ++counts.M5;
            break;
        default:
            break;
        }
    }
    return counts;
}

std::string ShipClassCode(std::uint8_t shipType) {
    static constexpr const char* codes[] = {"TL", "TS", "M0", "M1", "M2", "M3", "M4", "M5"};
    if (shipType < 8)
        return codes[shipType];
    if (shipType == ShipPirateTS)
        return "TS";
    return {};
}

bool CapitalShip(std::uint8_t shipType) {
    return shipType == ShipTL || shipType == ShipM0 || shipType == ShipM1 || shipType == ShipM2;
}

ShipGrid BuildShipGrid(const SectorRecord& sector, const ShipRule& listed, ShipNaming naming,
                       const TextDescriptions& texts, bool wideLastPanel) {
    ShipGrid grid;
    for (const ShipRecord& ship : sector.Ships) {
        if (!listed(ship))
            continue;
        ShipGridRow row;
        row.Id = std::to_string(ship.Number);
        row.Class = ShipClassCode(ship.ShipType);
        if (naming == ShipNaming::Station) {
            row.Name = texts.ShipTypeName(ship.ShownRace, ship.ShipType);
            if (ship.ShipType == ShipPirateTS)
                row.Name += " (" + texts.ShipTypeName(ship.Race, ShipTS) + ")";
        } else {
            row.Name = texts.ShipTypeName(ship.Race, ship.ShipType);
        }
        grid.Rows.push_back(std::move(row));
    }
    if (grid.Rows.empty())
        grid.Rows.emplace_back();
    grid.Counts = CountShipsByClass(sector, listed);
    grid.Panels = {"TS",  std::to_string(grid.Counts.TS),    "M3", std::to_string(grid.Counts.M3),
                   "M4",  std::to_string(grid.Counts.M4),    "M5", std::to_string(grid.Counts.M5),
                   "All", std::to_string(grid.Counts.All()), ""};
    grid.PanelWidths = {16, 30, 35, 30, 35, 30, 35, 30, 35, 30, wideLastPanel ? 50 : 20};
    return grid;
}

} // namespace orrelis
