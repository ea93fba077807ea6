#include "core/TakeSector.h"

#include <vector>

namespace orrelis {

namespace {

// The other galaxy's record as the document's entry `position` holds it.
SectorRecord AtPosition(const SectorRecord& record, std::size_t position) {
    SectorRecord r = record;
    r.Number = static_cast<std::uint8_t>(position);
    for (ShipRecord& ship : r.Ships)
        if (ship.OwnerKind == FreeShip)
            ship.Owner = r.Number; // as the loader sets it
    return r;
}

} // namespace

std::unique_ptr<Command> TakeSectorFrom(const Document& document, const Universe& other,
                                        const TextDescriptions* otherTexts, GridCell cell, std::string name) {
    std::vector<std::unique_ptr<Command>> steps;
    const std::size_t here = document.SectorAt(cell);
    const std::size_t there = SectorNumberAt(other, cell.X, cell.Y);
    if (here != 0 && there != 0) {
        steps.push_back(std::make_unique<ReplaceSector>(here, AtPosition(other.Sectors.at(there), here)));
    } else if (there != 0) {
        if (document.World().Sectors.Full())
            return nullptr;
        const std::size_t position = document.World().Sectors.Count + 1u;
        steps.push_back(
            std::make_unique<InsertSector>(position, AtPosition(other.Sectors.at(there), position)));
    } else if (here != 0) {
        steps.push_back(std::make_unique<RemoveSector>(here));
    }
    if (otherTexts && InsideGrid(cell.X, cell.Y)) {
        const int index = CellIndex(cell.X, cell.Y);
        steps.push_back(std::make_unique<SetCellTexts>(index, CellTextsOf(*otherTexts, index)));
    }
    auto group = std::make_unique<CommandGroup>(name, std::move(steps));
    group->SetFocus(cell);
    return group;
}

} // namespace orrelis
