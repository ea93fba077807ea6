#include "core/EditHistory.h"

#include <algorithm>

namespace orrelis {

namespace {

const std::string NoName;

std::vector<GridCell> CellOrder(const Universe& world) {
    std::vector<GridCell> order;
    order.reserve(world.Sectors.Count);
    for (const SectorRecord& s : world.Sectors)
        order.push_back({s.X, s.Y});
    return order;
}

// Same content apart from the map visibility.
bool SameSavedSector(const SectorRecord& a, const SectorRecord& b) {
    auto copy = std::make_unique<SectorRecord>(a);
    copy->ShowOnMap = b.ShowOnMap;
    return *copy == b;
}

// Same content, whatever position the sector has in the table.
bool SameContent(const SectorRecord& a, const SectorRecord& b) {
    if (a.Number == b.Number)
        return a == b;
    SectorRecord copy = b;
    copy.Number = a.Number;
    return a == copy;
}

// A sector is known by its cell; should a file hold two sectors at one cell, the later ones are told
// apart by how many sectors at that cell come before them in the table.
const SectorRecord* FindByCell(const Universe& world, GridCell cell, int occurrence) {
    for (const SectorRecord& s : world.Sectors)
        if (s.X == cell.X && s.Y == cell.Y && occurrence-- == 0)
            return &s;
    return nullptr;
}

// The occurrence of each entry of `order` among the entries with the same cell before it.
std::vector<int> Occurrences(const std::vector<GridCell>& order) {
    std::vector<int> result(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        result[i] = static_cast<int>(std::count(order.begin(), order.begin() + i, order[i]));
    return result;
}

// Bytes that a stored record takes; used for the memory budget.
std::size_t RecordBytes() { return sizeof(SectorRecord) + 32; }

// The record with the entries past each table's count cleared, so that two records with the same content
// differ in no byte but padding.
template <class T> void ClearUnused(T& table) {
    for (std::size_t k = table.Count; k < table.capacity; ++k)
        table.Items[k] = {};
}
void ClearUnusedEntries(SectorRecord& s) {
    ClearUnused(s.Suns);
    ClearUnused(s.Planets);
    ClearUnused(s.Asteroids);
    ClearUnused(s.Stations);
    ClearUnused(s.Ships);
    ClearUnused(s.Wares);
}

// The difference of two records as runs of exclusive-or bytes: (offset, length, bytes)..., offsets and
// lengths as 32-bit little-endian numbers. Applying it to either record gives the other one.
using Difference = std::vector<std::uint8_t>;

void PutNumber(Difference& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
}
std::uint32_t GetNumber(const Difference& in, std::size_t at) {
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return n;
}

Difference DifferenceOf(SectorRecord a, SectorRecord b) {
    a.Number = b.Number;
    ClearUnusedEntries(a);
    ClearUnusedEntries(b);
    const auto* pa = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const std::uint8_t*>(&b);
    constexpr std::size_t Size = sizeof(SectorRecord);
    constexpr std::size_t JoinGap = 8; // shorter equal stretches stay inside a run
    Difference out;
    std::size_t i = 0;
    while (i < Size) {
        if (pa[i] == pb[i]) {
            ++i;
            continue;
        }
        std::size_t end = i + 1, equal = 0;
        while (end < Size && equal < JoinGap) {
            equal = pa[end] == pb[end] ? equal + 1 : 0;
            ++end;
        }
        end -= equal;
        PutNumber(out, static_cast<std::uint32_t>(i));
        PutNumber(out, static_cast<std::uint32_t>(end - i));
        for (std::size_t k = i; k < end; ++k)
            out.push_back(pa[k] ^ pb[k]);
        i = end;
    }
    return out;
}

SectorRecord ApplyDifference(SectorRecord record, const Difference& difference) {
    ClearUnusedEntries(record);
    auto* p = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t at = 0; at + 8 <= difference.size();) {
        const std::uint32_t offset = GetNumber(difference, at);
        const std::uint32_t length = GetNumber(difference, at + 4);
        at += 8;
        for (std::uint32_t k = 0; k < length; ++k)
            p[offset + k] ^= difference[at + k];
        at += length;
    }
    return record;
}

} // namespace

void CopyCellTexts(const TextDescriptions& texts, CellTextTable& table) {
    for (int cell = 0; cell < GridCells; ++cell)
        table[cell] = {texts.CellGateText(cell), texts.CellName(cell), texts.CellDescription(cell)};
}

void StoreCellTexts(const CellTextTable& table, TextDescriptions& texts) {
    for (int cell = 0; cell < GridCells; ++cell) {
        texts.SetCellGateText(cell, table[cell].GateText);
        texts.SetCellName(cell, table[cell].Name);
        texts.SetCellDescription(cell, table[cell].Description);
    }
}

void GalaxyHistory::Reset(const GalaxyState& current) {
    undo_.clear();
    redo_.clear();
    memory_ = 0;
    *committed_ = current;
}

void GalaxyHistory::NoteSelection(const GridCell& selection) { committed_->Selection = selection; }

bool GalaxyHistory::Commit(const std::string& name, const GalaxyState& current) {
    const GalaxyState& before = *committed_;
    Step step;
    step.Name = name;
    step.Before.Order = CellOrder(before.World);
    step.After.Order = CellOrder(current.World);
    bool changed = step.Before.Order != step.After.Order;

    // A sector that exists on only one side, or whose content differs, is stored on each side where it
    // exists.
    auto noteCell = [&](GridCell cell, int occurrence) {
        const SectorRecord* a = FindByCell(before.World, cell, occurrence);
        const SectorRecord* b = FindByCell(current.World, cell, occurrence);
        if (a && b && SameContent(*a, *b))
            return;
        if (!a && !b)
            return;
        changed = true;
        if (a && b) {
            auto difference = std::make_shared<const Difference>(DifferenceOf(*a, *b));
            step.Bytes += difference->size() + 2 * sizeof(StoredSector);
            step.Before.Changed.push_back({cell, occurrence, occurrence, nullptr, difference});
            step.After.Changed.push_back({cell, occurrence, occurrence, nullptr, difference});
            return;
        }
        step.Bytes += RecordBytes();
        if (a)
            step.Before.Changed.push_back({cell, occurrence, occurrence, std::make_shared<SectorRecord>(*a), {}});
        if (b)
            step.After.Changed.push_back({cell, occurrence, occurrence, std::make_shared<SectorRecord>(*b), {}});
    };
    const std::vector<int> beforeOccurrences = Occurrences(step.Before.Order);
    const std::vector<int> afterOccurrences = Occurrences(step.After.Order);
    for (std::size_t i = 0; i < step.Before.Order.size(); ++i)
        noteCell(step.Before.Order[i], beforeOccurrences[i]);
    for (std::size_t i = 0; i < step.After.Order.size(); ++i)
        if (!FindByCell(before.World, step.After.Order[i], afterOccurrences[i]))
            noteCell(step.After.Order[i], afterOccurrences[i]);

    if (!(before.World.Settings == current.World.Settings)) {
        changed = true;
        step.Before.Settings = before.World.Settings;
        step.After.Settings = current.World.Settings;
    }
    for (int cell = 0; cell < GridCells; ++cell) {
        if (before.Texts[cell] == current.Texts[cell])
            continue;
        changed = true;
        step.Before.Texts.emplace_back(cell, before.Texts[cell]);
        step.After.Texts.emplace_back(cell, current.Texts[cell]);
    }
    if (!changed)
        return false;
    step.Before.Selection = before.Selection;
    step.After.Selection = current.Selection;

    step.Bytes += sizeof(Step) + (step.Before.Order.size() + step.After.Order.size()) * sizeof(GridCell);
    for (const auto& side : {&step.Before, &step.After})
        for (const auto& [cell, texts] : side->Texts)
            step.Bytes += sizeof(texts) + texts.GateText.size() + texts.Name.size() + texts.Description.size();

    while (!redo_.empty())
        Forget(redo_, true);
    Push(undo_, std::move(step));
    while (!undo_.empty() && (memory_ > MemoryBudget || undo_.size() > MaxSteps))
        Forget(undo_, true);
    *committed_ = current;
    return true;
}

const std::string& GalaxyHistory::UndoName() const { return undo_.empty() ? NoName : undo_.back().Name; }
const std::string& GalaxyHistory::RedoName() const { return redo_.empty() ? NoName : redo_.back().Name; }

void GalaxyHistory::Apply(const SectorSide& side, GalaxyState& state) {
    Universe& world = state.World;
    // Rebuild the table in the stored order: stored records where the step changed a sector, the
    // current records (renumbered) everywhere else.
    auto rebuilt = std::make_unique<Table<SectorRecord, MaxSectors>>();
    const std::vector<int> occurrences = Occurrences(side.Order);
    for (std::size_t i = 0; i < side.Order.size(); ++i) {
        const StoredSector* stored = nullptr;
        for (const StoredSector& candidate : side.Changed)
            if (candidate.Cell == side.Order[i] && candidate.Occurrence == occurrences[i])
                stored = &candidate;
        if (stored && stored->Record) {
            rebuilt->Append(*stored->Record);
        } else if (stored) {
            if (const SectorRecord* other = FindByCell(world, stored->Cell, stored->OtherOccurrence))
                rebuilt->Append(ApplyDifference(*other, *stored->Difference));
        } else if (const SectorRecord* same = FindByCell(world, side.Order[i], occurrences[i])) {
            rebuilt->Append(*same);
        }
    }
    world.Sectors = *rebuilt;
    if (side.Settings)
        world.Settings = *side.Settings;
    for (const auto& [cell, texts] : side.Texts)
        state.Texts[cell] = texts;
    state.Selection = side.Selection;
}

bool GalaxyHistory::Undo(GalaxyState& state) {
    if (undo_.empty())
        return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    memory_ -= step.Bytes;
    Apply(step.Before, state);
    *committed_ = state;
    Push(redo_, std::move(step));
    return true;
}

bool GalaxyHistory::Redo(GalaxyState& state) {
    if (redo_.empty())
        return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    memory_ -= step.Bytes;
    Apply(step.After, state);
    *committed_ = state;
    Push(undo_, std::move(step));
    return true;
}

void GalaxyHistory::Push(std::deque<Step>& list, Step step) {
    memory_ += step.Bytes;
    list.push_back(std::move(step));
}

void GalaxyHistory::Forget(std::deque<Step>& list, bool oldest) {
    if (oldest) {
        memory_ -= list.front().Bytes;
        list.pop_front();
    } else {
        memory_ -= list.back().Bytes;
        list.pop_back();
    }
}

void SavedGalaxy::Mark(const Universe& world, const TextDescriptions& texts) {
    world_->Sectors = world.Sectors;
    world_->Settings = world.Settings;
    for (int cell = 0; cell < GridCells; ++cell)
        texts_[cell] = CellTextsOf(texts, cell);
}

bool SavedGalaxy::Holds(const Universe& world, const TextDescriptions& texts) const {
    if (!(world.Settings == world_->Settings) || world.Sectors.Count != world_->Sectors.Count)
        return false;
    for (std::size_t k = 1; k <= world.Sectors.Count; ++k) {
        const SectorRecord& now = world.Sectors.at(k);
        const SectorRecord& saved = world_->Sectors.at(k);
        if (now.ShowOnMap == saved.ShowOnMap ? !(now == saved) : !SameSavedSector(now, saved))
            return false;
    }
    for (int cell = 0; cell < GridCells; ++cell)
        if (!(CellTextsOf(texts, cell) == texts_[cell]))
            return false;
    return true;
}

} // namespace orrelis
