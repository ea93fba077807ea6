#include "core/SectorOperations.h"

namespace orrelis {

SectorRecord* NewSector(Universe& universe, int x, int y) {
    if (!InsideGrid(x, y) || SectorNumberAt(universe, x, y) != 0)
        return nullptr;
    SectorRecord record = NewSectorRecord();
    record.X = static_cast<std::uint8_t>(x);
    record.Y = static_cast<std::uint8_t>(y);
    record.MusicTrack = DefaultMusicTrack(x, y);
    return universe.Sectors.Append(record);
}

void CopySector(const Universe& universe, SectorClipboard& clipboard, int x, int y, bool cut) {
    clipboard.CutPending = false;
    const std::size_t number = SectorNumberAt(universe, x, y);
    if (number == 0) {
        clipboard.Sector.Number = 0;
        return;
    }
    clipboard.Sector = universe.Sectors.at(number);
    clipboard.CutPending = cut;
}

namespace {

void ClearGateToward(Universe& universe, int x, int y, bool SectorRecord::*gate) {
    if (const std::size_t n = SectorNumberAt(universe, x, y))
        universe.Sectors.at(n).*gate = false;
}

void SetStartCell(Universe& universe, const SectorRecord& sector) {
    universe.Settings.StartSectorX = sector.X;
    universe.Settings.StartSectorY = sector.Y;
}

} // namespace

RemoveResult RemoveSector(Universe& universe, SectorClipboard& clipboard, int x, int y, bool deleting) {
    RemoveResult result;
    const std::size_t d = SectorNumberAt(universe, x, y);
    if (d == 0)
        return result;
    GameSettings& settings = universe.Settings;
    if (deleting && settings.StartSectorX == x && settings.StartSectorY == y) {
        const std::size_t heir = d == 1 ? 2 : 1;
        if (universe.Sectors.Contains(heir))
            SetStartCell(universe, universe.Sectors.at(heir));
        else
            settings.StartSectorY = NoStartSectorRow;
    }
    if (clipboard.Sector.Number == d) {
        clipboard.Clear();
        result.ClipboardEmptied = true;
    }
    universe.Sectors.Remove(d);
    if (clipboard.Sector.Number > d)
        --clipboard.Sector.Number;
    ClearGateToward(universe, x, y - 1, &SectorRecord::GateDown);
    ClearGateToward(universe, x, y + 1, &SectorRecord::GateUp);
    ClearGateToward(universe, x - 1, y, &SectorRecord::GateRight);
    ClearGateToward(universe, x + 1, y, &SectorRecord::GateLeft);
    result.Removed = true;
    return result;
}

PasteOutcome PasteSector(Universe& universe, SectorClipboard& clipboard, int x, int y) {
    if (IsReservedPasteCell(x, y))
        return PasteOutcome::ReservedCell;
    if (clipboard.Empty() || !InsideGrid(x, y))
        return PasteOutcome::ClipboardEmpty;
    if (!clipboard.CutPending && SectorNumberAt(universe, x, y) == 0 && universe.Sectors.Full())
        return PasteOutcome::TableFull;

    if (clipboard.CutPending) {
        clipboard.Sector = universe.Sectors.at(clipboard.Sector.Number);
        const SectorRecord source = clipboard.Sector;
        GameSettings& settings = universe.Settings;
        if (settings.StartSectorX == source.X && settings.StartSectorY == source.Y) {
            settings.StartSectorX = static_cast<std::uint8_t>(x);
            settings.StartSectorY = static_cast<std::uint8_t>(y);
        }
        RemoveSector(universe, clipboard, source.X, source.Y, false);
        clipboard.Sector = source; // the content stays for this paste; Number 0 keeps it empty after
        clipboard.Sector.Number = 0;
        clipboard.CutPending = false;
    }

    SectorRecord pasted = clipboard.Sector;
    std::size_t slot = SectorNumberAt(universe, x, y);
    if (slot != 0) {
        const SectorRecord& target = universe.Sectors.at(slot);
        pasted.GateUp = target.GateUp;
        pasted.GateRight = target.GateRight;
        pasted.GateDown = target.GateDown;
        pasted.GateLeft = target.GateLeft;
    } else {
        pasted.GateUp = pasted.GateRight = pasted.GateDown = pasted.GateLeft = false;
        slot = universe.Sectors.Count + 1u;
        ++universe.Sectors.Count;
    }
    pasted.Number = static_cast<std::uint8_t>(slot);
    pasted.X = static_cast<std::uint8_t>(x);
    pasted.Y = static_cast<std::uint8_t>(y);
    universe.Sectors.at(slot) = pasted;
    return PasteOutcome::Pasted;
}

void EnsureStartSector(Universe& universe) {
    if (universe.Settings.StartSectorY == NoStartSectorRow && !universe.Sectors.Empty())
        SetStartCell(universe, universe.Sectors.at(1));
}

SectorCommandStates CommandStatesForCell(int x, int y, bool holdsSector, bool clipboardFilled) {
    SectorCommandStates states;
    if (IsReservedPasteCell(x, y)) {
        states.Paste = false;
        return states;
    }
    if (clipboardFilled)
        states.Paste = true;
    if (x == 18 && y == 1) {
        states.Copy = holdsSector;
        return states;
    }
    states.New = !holdsSector;
    states.Cut = states.Copy = states.Delete = holdsSector;
    return states;
}

void BuildGateCaptions(const Universe& universe, int x, int y, const GateCaptionWords& words,
                       const std::function<std::string(int cell)>& gateTextOfCell,
                       GateCaptionTexts& captions) {
    const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        const int nx = x + steps[k][0];
        const int ny = y + steps[k][1];
        if (SectorNumberAt(universe, nx, ny) == 0)
            continue;
        // A sector beyond the grid has no cell texts; its cell index would name another cell's.
        const std::string gateText = InsideGrid(nx, ny) ? gateTextOfCell(CellIndex(nx, ny)) : std::string();
        captions[k] = words.Directions[k] + " " + words.Gate + " - " + gateText;
    }
}

} // namespace orrelis
