#include "core/Compaction.h"

#include <memory>

namespace orrelis {

namespace {

// A ship aboard something whose coordinates are not yet 0.
bool ClearedByCompaction(const ShipRecord& ship) {
    const bool docked = ship.OwnerKind == DockedAtStation;
    const bool onBoard = ship.OwnerKind == CarriedByShip && ship.Relation == OnBoardList;
    return (docked || onBoard) && (ship.X != 0 || ship.Y != 0 || ship.Z != 0);
}

} // namespace

bool CompactSector(SectorRecord& sector) {
    bool changed = false;
    for (ShipRecord& ship : sector.Ships) {
        if (ClearedByCompaction(ship)) {
            ship.X = ship.Y = ship.Z = 0;
            changed = true;
        }
    }
    return changed;
}

std::size_t ShipsToCompact(const Universe& universe) {
    std::size_t count = 0;
    for (const SectorRecord& sector : universe.Sectors)
        for (const ShipRecord& ship : sector.Ships)
            count += ClearedByCompaction(ship) ? 1 : 0;
    return count;
}

bool CompactData(SectorTableWriter& writer) {
    const Universe& universe = writer.World();
    if (universe.Sectors.Empty())
        return false;
    for (std::size_t k = 1; k <= universe.Sectors.Count; ++k) {
        auto sector = std::make_unique<SectorRecord>(universe.Sectors.at(k));
        if (CompactSector(*sector))
            writer.Replace(k, *sector);
    }
    return true;
}

bool CompactData(Universe& universe) {
    if (universe.Sectors.Empty())
        return false;
    for (SectorRecord& sector : universe.Sectors)
        CompactSector(sector);
    universe.Modified = true;
    return true;
}

} // namespace orrelis
