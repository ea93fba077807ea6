#include "view/CompareMarks.h"

#include "view/GalaxyMap.h"

namespace orrelis {

std::vector<CellMark> MarkedCells(const std::vector<GalaxyChange>& changes) {
    std::vector<CellMark> marks;
    for (const GalaxyChange& c : changes) {
        if (c.What == ChangeWhat::Setting || c.What == ChangeWhat::SectorOrder || !InsideGrid(c.X, c.Y))
            continue;
        const CellDifference difference = c.What == ChangeWhat::SectorAdded     ? CellDifference::Added
                                          : c.What == ChangeWhat::SectorRemoved ? CellDifference::Removed
                                                                                : CellDifference::Changed;
        if (!marks.empty() && marks.back().Cell == GridCell{c.X, c.Y}) {
            // A sector added or removed at a cell whose texts changed too is still added or removed.
            if (difference != CellDifference::Changed)
                marks.back().Difference = difference;
            continue;
        }
        marks.push_back({{c.X, c.Y}, difference});
    }
    return marks;
}

MapOutline OutlineOf(const CellMark& mark) {
    const Rgb colour = mark.Difference == CellDifference::Added     ? AddedMarkColour
                       : mark.Difference == CellDifference::Removed ? RemovedMarkColour
                                                                    : ChangedMarkColour;
    return {CellLeft(mark.Cell.X) + MarkInset, CellTop(mark.Cell.Y) + MarkInset,
            CellRight(mark.Cell.X) - MarkInset, CellBottom(mark.Cell.Y) - MarkInset, colour};
}

} // namespace orrelis
