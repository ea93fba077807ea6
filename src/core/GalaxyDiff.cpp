#include "core/GalaxyDiff.h"

#include "core/RecordFields.h"

#include <algorithm>
#include <map>
#include <utility>

namespace orrelis {

namespace {

// Number follows the position, Owner is compared through the alignment, ShownRace is derived.
constexpr bool IsCompared(std::string_view name) {
    return name != "Number" && name != "Owner" && name != "ShownRace";
}

template <const auto& Fields> constexpr int ComparedFieldCount() {
    return std::apply([](const auto&... f) { return (0 + ... + int(IsCompared(f.Name))); }, Fields);
}

template <const auto& Fields, class Record, std::size_t... I>
int CountDifferences(const Record& a, const Record& b, std::index_sequence<I...>) {
    int count = 0;
    (
        [&] {
            constexpr auto field = std::get<I>(Fields);
            if constexpr (IsCompared(field.Name))
                count += !(a.*field.Member == b.*field.Member);
        }(),
        ...);
    return count;
}

// How many compared fields of two records differ.
template <const auto& Fields, class Record> int Differences(const Record& a, const Record& b) {
    return CountDifferences<Fields>(
        a, b, std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
}

// The cost of an alignment: unpaired objects first, then differing fields (at most 500 * 8 of them).
constexpr std::int32_t UnpairedCost = 1 << 16;
constexpr std::int32_t NoPath = INT32_MAX / 2;

enum class Step : std::uint8_t { Pair, Remove, Add };

// Aligns entries [0, n) of A with [0, m) of B; `diff(i, j)` is the number of differing fields of A's
// entry i and B's entry j, and a pair is allowed when twice that is below `compared`.
template <class Diff> Pairing Align(std::size_t n, std::size_t m, int compared, Diff diff) {
    Pairing p;
    p.AToB.assign(n, 0);
    p.BToA.assign(m, 0);
    auto pair = [&](std::size_t i, std::size_t j) {
        p.AToB[i] = static_cast<std::uint16_t>(j + 1);
        p.BToA[j] = static_cast<std::uint16_t>(i + 1);
    };
    // Equal records at either end belong to some best alignment as pairs: pairing them costs nothing and
    // leaves every other pairing possible.
    std::size_t front = 0;
    while (front < n && front < m && diff(front, front) == 0)
        pair(front, front), ++front;
    std::size_t back = 0;
    while (back < n - front && back < m - front && diff(n - 1 - back, m - 1 - back) == 0)
        pair(n - 1 - back, m - 1 - back), ++back;
    const long rows = static_cast<long>(n - front - back), columns = static_cast<long>(m - front - back);
    if (rows == 0 || columns == 0)
        return p;

    // The search runs over the diagonals lo..hi (column - row) of the table. An alignment with D
    // unpaired objects stays within the diagonals -(D + rows - columns) / 2 .. (D - rows + columns) / 2,
    // so once the best alignment found in the band has a D whose diagonals the band covers, no
    // alignment outside it can be better; otherwise the band doubles.
    std::vector<std::int32_t> cost;
    std::vector<Step> steps;
    long lo = 0, hi = 0, width = 0;
    auto at = [&](long i, long j) { return static_cast<std::size_t>(i * width + (j - i - lo)); };
    for (long widen = 8;; widen *= 2) {
        lo = std::max(std::min(0L, columns - rows) - widen, -rows);
        hi = std::min(std::max(0L, columns - rows) + widen, columns);
        width = hi - lo + 1;
        cost.assign(static_cast<std::size_t>((rows + 1) * width), NoPath);
        steps.assign(cost.size(), Step::Pair);
        cost[at(0, 0)] = 0;
        for (long i = 0; i <= rows; ++i) {
            for (long j = std::max(0L, i + lo); j <= std::min(columns, i + hi); ++j) {
                if (i == 0 && j == 0)
                    continue;
                std::int32_t best = NoPath;
                Step step = Step::Pair;
                if (i > 0 && j > 0) {
                    const int d = diff(front + i - 1, front + j - 1);
                    if (2 * d < compared)
                        best = cost[at(i - 1, j - 1)] + d;
                }
                if (i > 0 && j - (i - 1) <= hi && cost[at(i - 1, j)] + UnpairedCost < best)
                    best = cost[at(i - 1, j)] + UnpairedCost, step = Step::Remove;
                if (j > 0 && (j - 1) - i >= lo && cost[at(i, j - 1)] + UnpairedCost < best)
                    best = cost[at(i, j - 1)] + UnpairedCost, step = Step::Add;
                cost[at(i, j)] = best;
                steps[at(i, j)] = step;
            }
        }
        const long unpaired = cost[at(rows, columns)] / UnpairedCost;
        const long removed = (unpaired + rows - columns) / 2, added = (unpaired - rows + columns) / 2;
        if (lo <= -removed && added <= hi)
            break;
    }
    for (long i = rows, j = columns; i > 0 || j > 0;) {
        switch (steps[at(i, j)]) {
        case Step::Pair:
            pair(front + --i, front + --j);
            break;
        case Step::Remove:
            --i;
            break;
        case Step::Add:
            --j;
            break;
        }
    }
    return p;
}

template <const auto& Fields, class Record, class CountType, std::size_t Capacity>
Pairing AlignTable(const Table<Record, Capacity, CountType>& a, const Table<Record, Capacity, CountType>& b) {
    constexpr int compared = ComparedFieldCount<Fields>();
    return Align(a.Count, b.Count, compared,
                 [&](std::size_t i, std::size_t j) { return Differences<Fields>(a.Items[i], b.Items[j]); });
}

// The pairing that the Owner of a ship refers through, by its OwnerKind.
const Pairing* ShipOwners(std::uint8_t ownerKind, const SectorAlignment& alignment) {
    switch (ownerKind) {
    case CarriedByShip:
        return &alignment[static_cast<std::size_t>(ObjectKind::Ship)];
    case DockedAtStation:
        return &alignment[static_cast<std::size_t>(ObjectKind::Station)];
    default:
        return nullptr;
    }
}

// A free ship's Owner is only the number its sector had when it was read (the file does not hold it),
// so it changes with every sector removed before it and never by itself.
template <class Record> bool SameOwner(const Record& a, const Record& b, const SectorAlignment& alignment) {
    if constexpr (std::is_same_v<Record, WareRecord>) {
        return SameReference(a.Owner, b.Owner, alignment[static_cast<std::size_t>(ObjectKind::Station)]);
    } else {
        if (a.OwnerKind == FreeShip && b.OwnerKind == FreeShip)
            return true;
        const Pairing* owners = a.OwnerKind == b.OwnerKind ? ShipOwners(a.OwnerKind, alignment) : nullptr;
        return owners ? SameReference(a.Owner, b.Owner, *owners) : a.Owner == b.Owner;
    }
}

template <const auto& Fields, class Record, std::size_t... I>
void CompareRecords(const Record& a, const Record& b, const GalaxyChange& where,
                    const SectorAlignment& alignment, std::vector<GalaxyChange>& changes,
                    std::index_sequence<I...>) {
    (
        [&] {
            constexpr auto field = std::get<I>(Fields);
            bool changed = false;
            if constexpr (field.Name == "Owner")
                changed = !SameOwner(a, b, alignment);
            else if constexpr (IsCompared(field.Name))
                changed = !(a.*field.Member == b.*field.Member);
            if (changed) {
                GalaxyChange& c = changes.emplace_back(where);
                c.Field = field.Name;
                c.A = a.*field.Member;
                c.B = b.*field.Member;
            }
        }(),
        ...);
}

template <const auto& Fields, class Record>
void CompareFields(const Record& a, const Record& b, GalaxyChange where, std::vector<GalaxyChange>& changes) {
    CompareRecords<Fields>(a, b, where, {}, changes,
                           std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
}

GalaxyChange CellChange(ChangeWhat what, std::uint8_t x, std::uint8_t y) {
    GalaxyChange c;
    c.What = what, c.X = x, c.Y = y;
    return c;
}

} // namespace

bool SameReference(std::size_t ownerA, std::size_t ownerB, const Pairing& owners) {
    if (const std::size_t partner = owners.OfA(ownerA); partner != 0)
        return partner == ownerB;
    // An Owner that names nothing on its side is the same only as the same number naming nothing.
    return ownerA == ownerB && owners.OfB(ownerB) == 0;
}

Pairing MatchSectors(const Universe& a, const Universe& b) {
    Pairing p;
    p.AToB.assign(a.Sectors.Count, 0);
    p.BToA.assign(b.Sectors.Count, 0);
    std::map<std::pair<int, int>, std::vector<std::size_t>> atCell; // B's sectors of a cell, in table order
    for (const SectorRecord& s : b.Sectors)
        atCell[{s.X, s.Y}].push_back(s.Number);
    std::map<std::pair<int, int>, std::size_t> taken;
    for (const SectorRecord& s : a.Sectors) {
        const auto it = atCell.find({s.X, s.Y});
        std::size_t& k = taken[{s.X, s.Y}];
        if (it == atCell.end() || k >= it->second.size())
            continue;
        const std::size_t partner = it->second[k++];
        p.AToB[s.Number - 1] = static_cast<std::uint16_t>(partner);
        p.BToA[partner - 1] = s.Number;
    }
    return p;
}

bool SectorOrderChanged(const Pairing& sectors) {
    std::size_t lastPartner = 0;
    for (const std::size_t partner : sectors.AToB) {
        if (partner == 0)
            continue;
        if (partner < lastPartner)
            return true;
        lastPartner = partner;
    }
    return false;
}

SectorAlignment AlignSectorObjects(const SectorRecord& a, const SectorRecord& b) {
    SectorAlignment alignment;
    ForEachObjectTable(
        a, [&]<const auto & Fields>(ObjectKind kind, const auto& table, FieldsTag<Fields>) {
            using Record = std::decay_t<decltype(*table.begin())>;
            alignment[static_cast<std::size_t>(kind)] = AlignTable<Fields>(table, RecordTable<Record>(b));
        });
    return alignment;
}

void CompareSectors(const SectorRecord& a, const SectorRecord& b, const SectorAlignment& alignment,
                    std::vector<GalaxyChange>& changes) {
    GalaxyChange where;
    where.X = a.X, where.Y = a.Y;
    where.What = ChangeWhat::SectorField;
    CompareFields<SectorFields>(a, b, where, changes);
    ForEachObjectTable(
        a, [&]<const auto & Fields>(ObjectKind kind, const auto& tableA, FieldsTag<Fields>) {
            using Record = std::decay_t<decltype(*tableA.begin())>;
            const auto& tableB = RecordTable<Record>(b);
            const Pairing& p = alignment[static_cast<std::size_t>(kind)];
            GalaxyChange object = where;
            object.Kind = kind;
            for (std::size_t i = 1, j = 1; i <= tableA.Count || j <= tableB.Count;) {
                if (i <= tableA.Count && p.OfA(i) == 0) {
                    object.What = ChangeWhat::ObjectRemoved, object.NumberA = i, object.NumberB = 0;
                    changes.push_back(object);
                    ++i;
                } else if (j <= tableB.Count && p.OfB(j) == 0) {
                    object.What = ChangeWhat::ObjectAdded, object.NumberA = 0, object.NumberB = j;
                    changes.push_back(object);
                    ++j;
                } else {
                    object.What = ChangeWhat::ObjectField, object.NumberA = i, object.NumberB = j;
                    CompareRecords<Fields>(
                        tableA.at(i), tableB.at(j), object, alignment, changes,
                        std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
                    ++i, ++j;
                }
            }
        });
}

void CompareCellTexts(const TextDescriptions& a, const TextDescriptions& b, std::uint8_t x, std::uint8_t y,
                      std::vector<GalaxyChange>& changes) {
    if (!InsideGrid(x, y))
        return;
    const int cell = CellIndex(x, y);
    const std::pair<std::string_view, const std::string& (TextDescriptions::*)(int) const> texts[] = {
        {NameText, &TextDescriptions::CellName},
        {GateTextText, &TextDescriptions::CellGateText},
        {DescriptionText, &TextDescriptions::CellDescription}};
    for (const auto& [name, text] : texts) {
        const std::string& ta = (a.*text)(cell);
        const std::string& tb = (b.*text)(cell);
        if (ta != tb) {
            GalaxyChange& c = changes.emplace_back();
            c.What = ChangeWhat::Text, c.X = x, c.Y = y, c.Field = name, c.TextA = ta, c.TextB = tb;
        }
    }
}

std::vector<GalaxyChange> CompareGalaxies(const Universe& a, const Universe& b,
                                          const TextDescriptions* textsA, const TextDescriptions* textsB) {
    std::vector<GalaxyChange> changes;
    GalaxyChange setting;
    setting.What = ChangeWhat::Setting;
    CompareFields<SettingsFields>(a.Settings, b.Settings, setting, changes);

    const Pairing sectors = MatchSectors(a, b);
    if (SectorOrderChanged(sectors))
        changes.push_back(CellChange(ChangeWhat::SectorOrder, 0, 0));

    // Cell by cell: the sectors of either side at it, then its texts.
    struct AtCell {
        std::vector<std::size_t> A, B;
    };
    std::map<std::pair<int, int>, AtCell> cells; // by row, then column
    for (const SectorRecord& s : a.Sectors)
        cells[{s.Y, s.X}].A.push_back(s.Number);
    for (const SectorRecord& s : b.Sectors)
        cells[{s.Y, s.X}].B.push_back(s.Number);
    const bool texts = textsA && textsB;
    if (texts)
        for (int cell = 0; cell < GridCells; ++cell)
            cells[{cell / GridColumns, cell % GridColumns}];
    for (const auto& [key, at] : cells) {
        const auto y = static_cast<std::uint8_t>(key.first), x = static_cast<std::uint8_t>(key.second);
        for (const std::size_t k : at.A) {
            if (const std::size_t partner = sectors.OfA(k); partner != 0) {
                const SectorRecord& sa = a.Sectors.at(k);
                const SectorRecord& sb = b.Sectors.at(partner);
                CompareSectors(sa, sb, AlignSectorObjects(sa, sb), changes);
            } else {
                changes.push_back(CellChange(ChangeWhat::SectorRemoved, x, y));
            }
        }
        for (const std::size_t k : at.B)
            if (sectors.OfB(k) == 0)
                changes.push_back(CellChange(ChangeWhat::SectorAdded, x, y));
        if (texts)
            CompareCellTexts(*textsA, *textsB, x, y, changes);
    }
    return changes;
}

} // namespace orrelis
