#include "core/Compaction.h"

#include <memory>

namespace orrelis {

bool CompactSector(SectorRecord& sector) {
    bool changed = false;
    for (ShipRecord& ship : sector.Ships) {
        const bool docked = ship.OwnerKind == DockedAtStation;
        const bool onBoard = ship.OwnerKind == CarriedByShip && ship.Relation == OnBoardList;
        if ((docked || onBoard) && (ship.X != 0 || ship.Y != 0 || ship.Z != 0)) {
            ship.X = ship.Y = ship.Z = 0;
            changed = true;
        }
    }
    return changed;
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
