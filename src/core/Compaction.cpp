#include "core/Compaction.h"

namespace orrelis {

bool CompactData(Universe& universe) {
    if (universe.Sectors.Empty())
        return false;
    for (SectorRecord& sector : universe.Sectors) {
        for (ShipRecord& ship : sector.Ships) {
            const bool docked = ship.OwnerKind == DockedAtStation;
            const bool onBoard = ship.OwnerKind == CarriedByShip && ship.Relation == OnBoardList;
            if (docked || onBoard)
                ship.X = ship.Y = ship.Z = 0;
        }
    }
    universe.Modified = true;
    return true;
}

} // namespace orrelis
