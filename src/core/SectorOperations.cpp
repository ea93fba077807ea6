#include "core/SectorOperations.h"

#include <memory>

namespace orrelis {

void UniverseWriter::SetGates(std::size_t position, std::uint8_t bits) {
    SetGateBits(universe_.Sectors.at(position), bits);
}

void UniverseWriter::Replace(std::size_t position, const SectorRecord& record) {
    SectorRecord& entry = universe_.Sectors.at(position);
    entry = record;
    entry.Number = static_cast<std::uint8_t>(position);
}

bool NewSector(SectorTableWriter& writer, int x, int y) {
    const Universe& universe = writer.World();
    if (!InsideGrid(x, y) || SectorNumberAt(universe, x, y) != 0 || universe.Sectors.Full())
        return false;
    auto record = std::make_unique<SectorRecord>(NewSectorRecord());
    record->X = static_cast<std::uint8_t>(x);
    record->Y = static_cast<std::uint8_t>(y);
    record->MusicTrack = DefaultMusicTrack(x, y);
    writer.Append(*record);
    return true;
}

SectorRecord* NewSector(Universe& universe, int x, int y) {
    UniverseWriter writer(universe);
    return NewSector(writer, x, y) ? &universe.Sectors.last() : nullptr;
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

// `bit`: the neighbour's gate toward the cell, as GateBits numbers it.
void ClearGateToward(SectorTableWriter& writer, int x, int y, std::uint8_t bit) {
    if (const std::size_t n = SectorNumberAt(writer.World(), x, y))
        writer.SetGates(n, static_cast<std::uint8_t>(GateBits(writer.World().Sectors.at(n)) & ~bit));
}

void SetStartCell(SectorTableWriter& writer, int x, int y) {
    GameSettings settings = writer.World().Settings;
    settings.StartSectorX = static_cast<std::uint8_t>(x);
    settings.StartSectorY = static_cast<std::uint8_t>(y);
    writer.SetSettings(settings);
}

} // namespace

RemoveResult RemoveSector(SectorTableWriter& writer, SectorClipboard& clipboard, int x, int y, bool deleting) {
    RemoveResult result;
    const Universe& universe = writer.World();
    const std::size_t d = SectorNumberAt(universe, x, y);
    if (d == 0)
        return result;
    const GameSettings& settings = universe.Settings;
    if (deleting && settings.StartSectorX == x && settings.StartSectorY == y) {
        const std::size_t heir = d == 1 ? 2 : 1;
        if (universe.Sectors.Contains(heir))
            SetStartCell(writer, universe.Sectors.at(heir).X, universe.Sectors.at(heir).Y);
        else
            SetStartCell(writer, settings.StartSectorX, NoStartSectorRow);
    }
    if (clipboard.Sector.Number == d) {
        clipboard.Clear();
        result.ClipboardEmptied = true;
    }
    writer.Remove(d);
    if (clipboard.Sector.Number > d)
        --clipboard.Sector.Number;
    ClearGateToward(writer, x, y - 1, 2); // down
    ClearGateToward(writer, x, y + 1, 1); // up
    ClearGateToward(writer, x - 1, y, 8); // right
    ClearGateToward(writer, x + 1, y, 4); // left
    result.Removed = true;
    return result;
}

RemoveResult RemoveSector(Universe& universe, SectorClipboard& clipboard, int x, int y, bool deleting) {
    UniverseWriter writer(universe);
    return RemoveSector(writer, clipboard, x, y, deleting);
}

PasteOutcome PasteSector(SectorTableWriter& writer, SectorClipboard& clipboard, int x, int y) {
    const Universe& universe = writer.World();
    if (IsReservedPasteCell(x, y))
        return PasteOutcome::ReservedCell;
    if (clipboard.Empty() || !InsideGrid(x, y))
        return PasteOutcome::ClipboardEmpty;
    if (!clipboard.CutPending && SectorNumberAt(universe, x, y) == 0 && universe.Sectors.Full())
        return PasteOutcome::TableFull;

    if (clipboard.CutPending) {
        clipboard.Sector = universe.Sectors.at(clipboard.Sector.Number);
        const SectorRecord& source = clipboard.Sector;
        const GameSettings& settings = universe.Settings;
        if (settings.StartSectorX == source.X && settings.StartSectorY == source.Y)
            SetStartCell(writer, x, y);
        RemoveSector(writer, clipboard, source.X, source.Y, false);
        // The content stays for this paste (RemoveSector emptied the clipboard of its source, which
        // keeps it empty after).
        clipboard.CutPending = false;
    }

    auto pasted = std::make_unique<SectorRecord>(clipboard.Sector);
    pasted->X = static_cast<std::uint8_t>(x);
    pasted->Y = static_cast<std::uint8_t>(y);
    if (const std::size_t slot = SectorNumberAt(universe, x, y)) {
        SetGateBits(*pasted, GateBits(universe.Sectors.at(slot)));
        writer.Replace(slot, *pasted);
    } else {
        SetGateBits(*pasted, 0);
        writer.Append(*pasted);
    }
    return PasteOutcome::Pasted;
}

PasteOutcome PasteSector(Universe& universe, SectorClipboard& clipboard, int x, int y) {
    UniverseWriter writer(universe);
    return PasteSector(writer, clipboard, x, y);
}

void EnsureStartSector(SectorTableWriter& writer) {
    const Universe& universe = writer.World();
    if (universe.Settings.StartSectorY == NoStartSectorRow && !universe.Sectors.Empty())
        SetStartCell(writer, universe.Sectors.at(1).X, universe.Sectors.at(1).Y);
}

void EnsureStartSector(Universe& universe) {
    UniverseWriter writer(universe);
    EnsureStartSector(writer);
}

void ReplaceAllSectors(SectorTableWriter& writer, const Universe& target) {
    const auto& sectors = writer.World().Sectors;
    while (sectors.Count > target.Sectors.Count)
        writer.Remove(sectors.Count);
    for (std::size_t k = 1; k <= target.Sectors.Count; ++k) {
        if (k > sectors.Count)
            writer.Append(target.Sectors.at(k));
        else if (!(sectors.at(k) == target.Sectors.at(k)) || sectors.at(k).ShowOnMap != target.Sectors.at(k).ShowOnMap)
            writer.Replace(k, target.Sectors.at(k));
    }
    writer.SetSettings(target.Settings);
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
