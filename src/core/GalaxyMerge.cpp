#include "core/GalaxyMerge.h"

#include "core/RecordFields.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

namespace orrelis {

namespace {

// The three sides by index.
constexpr int Base = 0, Ours = 1, Theirs = 2;

constexpr MergeSide SideName(int side) {
    return side == Ours ? MergeSide::Ours : side == Theirs ? MergeSide::Theirs : MergeSide::None;
}
constexpr int Other(int side) {
    return side == Ours ? Theirs : Ours;
}

constexpr std::size_t KindIndex(ObjectKind kind) {
    return static_cast<std::size_t>(kind);
}

// Lists the conflicts and says whose choice the merged galaxy takes.
class Conflicts {
public:
    Conflicts(MergeSide prefer, std::vector<MergeConflict>& list) : prefer_(prefer), list_(list) {}

    // The side that settles a conflict: the preferred one, else `fallback` (the result is then not used,
    // but stays within the model's rules).
    int Settle(MergeConflict conflict, int fallback) {
        conflict.Resolved = prefer_ != MergeSide::None;
        list_.push_back(std::move(conflict));
        return prefer_ == MergeSide::Ours ? Ours : prefer_ == MergeSide::Theirs ? Theirs : fallback;
    }
    bool AnyUnresolved() const {
        return std::any_of(list_.begin(), list_.end(), [](const MergeConflict& c) { return !c.Resolved; });
    }

private:
    MergeSide prefer_;
    std::vector<MergeConflict>& list_;
};

// Whose value a field takes: the side that changed it, ours when both made the same change; Base-less
// choices (-1) are conflicts.
template <class T> int Choose(const T& base, const T& ours, const T& theirs) {
    if (ours == theirs || theirs == base)
        return Ours;
    if (ours == base)
        return Theirs;
    return -1;
}

// Every field of a record but the skipped ones, three ways; a field changed to two values is a conflict
// described by `where` (What, place, object numbers).
template <const auto& Fields, class Record, std::size_t... I>
void MergeRecordFields(const Record& base, const Record& ours, const Record& theirs, Record& result,
                       const MergeConflict& where, Conflicts& conflicts, std::index_sequence<I...>) {
    (
        [&] {
            constexpr auto field = std::get<I>(Fields);
            if constexpr (field.Name != "Number" && field.Name != "Owner" && field.Name != "OwnerKind" &&
                          field.Name != "ShownRace") {
                int from = Choose(base.*field.Member, ours.*field.Member, theirs.*field.Member);
                if (from < 0) {
                    MergeConflict c = where;
                    c.Field = field.Name, c.Ours = ours.*field.Member, c.Theirs = theirs.*field.Member;
                    from = conflicts.Settle(c, Ours);
                }
                result.*field.Member = (from == Ours ? ours : theirs).*field.Member;
            }
        }(),
        ...);
}
template <const auto& Fields, class Record>
void MergeFields(const Record& base, const Record& ours, const Record& theirs, Record& result,
                 const MergeConflict& where, Conflicts& conflicts) {
    MergeRecordFields<Fields>(base, ours, theirs, result, where, conflicts,
                              std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
}

// What an Owner refers to, on the base's numbers where the object is there: the OwnerKind (2 for a
// ware's station), the side whose table holds the object (-1 when the number names nothing) and its
// number there.
struct Ref {
    int OwnerKind = 0;
    int Side = -1;
    std::size_t Number = 0;
    friend bool operator==(const Ref&, const Ref&) = default;
};

// An entry of a merged table: the object's number on each side (0 where it is not), whose record it
// starts from, and what became of it.
enum class Fate : std::uint8_t { Kept, Removed, Dropped };
struct Entry {
    std::array<std::size_t, 3> N{};
    int From = Ours;
    Fate State = Fate::Kept;
    int RemovedBy = -1; // Removed: the side that removed it
    int AddedBy = -1;   // an addition of one side (-1 for objects of the base and additions both made)
    Ref Owner;          // ships and wares: the owner the merged record takes
    std::size_t Result = 0;
};
Entry MakeEntry(std::size_t base, std::size_t ours, std::size_t theirs, int from, int addedBy = -1) {
    Entry e;
    e.N = {base, ours, theirs}, e.From = from, e.AddedBy = addedBy;
    return e;
}

// The merge of one sector of BASE with its OURS and THEIRS (an empty record at the cell when both sides
// added it).
class SectorMerge {
public:
    SectorMerge(const std::array<const SectorRecord*, 3>& sides, Conflicts& conflicts)
        : s_(sides), conflicts_(conflicts) {
        align_[Ours] = AlignSectorObjects(*s_[Base], *s_[Ours]);
        align_[Theirs] = AlignSectorObjects(*s_[Base], *s_[Theirs]);
        for (const int side : {Ours, Theirs}) {
            std::vector<GalaxyChange> changes;
            CompareSectors(*s_[Base], *s_[side], align_[side], changes);
            for (const GalaxyChange& c : changes)
                if (c.What == ChangeWhat::ObjectField)
                    changed_[side][KindIndex(c.Kind)].insert(c.NumberA);
        }
    }

    SectorRecord Run() {
        SectorRecord result = NewSectorRecord();
        MergeConflict where = Where(ChangeWhat::SectorField);
        MergeFields<SectorFields>(*s_[Base], *s_[Ours], *s_[Theirs], result, where, conflicts_);
        result.X = s_[Base]->X, result.Y = s_[Base]->Y;
        ForEachObjectTable(
            result, [&]<const auto & Fields>(ObjectKind kind, auto& table, FieldsTag<Fields>) {
                using Record = std::decay_t<decltype(*table.begin())>;
                Sequence<Record>(kind);
                FitTable(kind, table.capacity);
            });
        ChooseOwners<ShipRecord>(ObjectKind::Ship);
        ChooseOwners<WareRecord>(ObjectKind::Ware);
        SettleReferences();
        ForEachObjectTable(
            result, [&]<const auto & Fields>(ObjectKind kind, auto& table, FieldsTag<Fields>) {
                Number(kind, table.capacity);
            });
        ForEachObjectTable(
            result, [&]<const auto & Fields>(ObjectKind kind, auto& table, FieldsTag<Fields>) {
                Build<Fields>(kind, table);
            });
        return result;
    }

private:
    MergeConflict Where(ChangeWhat what) const {
        MergeConflict c;
        c.What = what, c.X = s_[Base]->X, c.Y = s_[Base]->Y;
        return c;
    }
    MergeConflict Where(ChangeWhat what, ObjectKind kind, const Entry& e) const {
        MergeConflict c = Where(what);
        c.Object = kind, c.NumberBase = e.N[Base], c.NumberOurs = e.N[Ours], c.NumberTheirs = e.N[Theirs];
        return c;
    }

    template <class Record> const Record& RecordOf(int side, std::size_t number) const {
        return RecordTable<Record>(*s_[side]).at(number);
    }
    std::size_t Count(int side, ObjectKind kind) const {
        std::size_t count = 0;
        ForEachObjectTable(*s_[side], [&](ObjectKind k, const auto& table, auto) {
            if (k == kind)
                count = table.Count;
        });
        return count;
    }

    // Where the owner `number` of a record of `side` points, as a Ref.
    Ref Identify(int side, int ownerKind, std::size_t number, ObjectKind target) const {
        if (number < 1 || number > Count(side, target))
            return {ownerKind, -1, number};
        if (side == Base)
            return {ownerKind, Base, number};
        if (const std::size_t base = align_[side][KindIndex(target)].OfB(number); base != 0)
            return {ownerKind, Base, base};
        return {ownerKind, side, number};
    }
    static ObjectKind TargetOf(int ownerKind) {
        return ownerKind == CarriedByShip ? ObjectKind::Ship : ObjectKind::Station;
    }
    Ref OwnerRef(int side, const ShipRecord& ship) const {
        if (ship.OwnerKind != CarriedByShip && ship.OwnerKind != DockedAtStation)
            return {ship.OwnerKind, -1, ship.OwnerKind == FreeShip ? 0u : std::size_t{ship.Owner}};
        return Identify(side, ship.OwnerKind, ship.Owner, TargetOf(ship.OwnerKind));
    }
    Ref OwnerRef(int side, const WareRecord& ware) const {
        return Identify(side, DockedAtStation, ware.Owner, ObjectKind::Station);
    }

    template <class Record>
    bool SameAdditions(const std::vector<std::size_t>& ours, const std::vector<std::size_t>& theirs) const {
        if (ours.empty() || ours.size() != theirs.size())
            return false;
        for (std::size_t k = 0; k < ours.size(); ++k) {
            Record o = RecordOf<Record>(Ours, ours[k]), t = RecordOf<Record>(Theirs, theirs[k]);
            if constexpr (requires { o.Owner; }) {
                if (!(OwnerRef(Ours, o) == OwnerRef(Theirs, t)))
                    return false;
                o.Owner = t.Owner;
            }
            o.Number = t.Number;
            if (!(o == t))
                return false;
        }
        return true;
    }

    // The merged sequence of one table: base objects in order, each side's additions at their place
    // between them (ours first); objects removed on one side and changed on the other are conflicts.
    template <class Record> void Sequence(ObjectKind kind) {
        const std::size_t k = KindIndex(kind);
        const std::size_t baseCount = Count(Base, kind);
        std::array<std::vector<std::vector<std::size_t>>, 3> additions; // by side, by gap after base entry
        for (const int side : {Ours, Theirs}) {
            additions[side].resize(baseCount + 1);
            std::size_t gap = 0;
            for (std::size_t j = 1; j <= Count(side, kind); ++j) {
                if (const std::size_t b = align_[side][k].OfB(j); b != 0)
                    gap = b;
                else
                    additions[side][gap].push_back(j);
            }
        }
        std::vector<Entry>& entries = entries_[k];
        for (std::size_t gap = 0; gap <= baseCount; ++gap) {
            const auto& ours = additions[Ours][gap];
            const auto& theirs = additions[Theirs][gap];
            if (SameAdditions<Record>(ours, theirs)) {
                for (std::size_t i = 0; i < ours.size(); ++i)
                    entries.push_back(MakeEntry(0, ours[i], theirs[i], Ours));
            } else {
                for (const std::size_t j : ours)
                    entries.push_back(MakeEntry(0, j, 0, Ours, Ours));
                for (const std::size_t j : theirs)
                    entries.push_back(MakeEntry(0, 0, j, Theirs, Theirs));
            }
            if (gap == baseCount)
                break;
            const std::size_t b = gap + 1;
            Entry e = MakeEntry(b, align_[Ours][k].OfA(b), align_[Theirs][k].OfA(b), Ours);
            if (e.N[Ours] == 0 || e.N[Theirs] == 0) {
                const int kept = e.N[Ours] ? Ours : Theirs;
                e.From = kept;
                e.State = Fate::Removed;
                e.RemovedBy = e.N[Ours] ? Theirs : Ours;
                if (e.N[kept] != 0 && changed_[kept][k].count(b)) {
                    MergeConflict c = Where(ChangeWhat::ObjectRemoved, kind, e);
                    c.Kind = ConflictKind::RemovedAndChanged;
                    c.RemovedBy = SideName(e.RemovedBy);
                    if (conflicts_.Settle(c, kept) == kept)
                        e.State = Fate::Kept;
                }
            }
            entries.push_back(e);
        }
    }

    std::size_t KeptCount(ObjectKind kind) const {
        const auto& entries = entries_[KindIndex(kind)];
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                      [](const Entry& e) { return e.State == Fate::Kept; }));
    }

    // Additions of both sides beyond the table's capacity: the preferred side's are kept.
    void FitTable(ObjectKind kind, std::size_t capacity) {
        if (KeptCount(kind) <= capacity)
            return;
        MergeConflict c = Where(ChangeWhat::ObjectAdded);
        c.Kind = ConflictKind::TableFull, c.Object = kind;
        const int keep = conflicts_.Settle(c, Ours);
        for (Entry& e : entries_[KindIndex(kind)])
            if (e.AddedBy == Other(keep))
                e.State = Fate::Dropped;
    }

    template <class Record> void ChooseOwners(ObjectKind kind) {
        for (Entry& e : entries_[KindIndex(kind)]) {
            if (e.N[Base] && e.N[Ours] && e.N[Theirs]) {
                const Record& b = RecordOf<Record>(Base, e.N[Base]);
                const Record& o = RecordOf<Record>(Ours, e.N[Ours]);
                const Record& t = RecordOf<Record>(Theirs, e.N[Theirs]);
                const Ref refs[] = {OwnerRef(Base, b), OwnerRef(Ours, o), OwnerRef(Theirs, t)};
                int from = Choose(refs[Base], refs[Ours], refs[Theirs]);
                if (from < 0) {
                    MergeConflict c = Where(ChangeWhat::ObjectField, kind, e);
                    c.Field = "Owner", c.Ours = o.Owner, c.Theirs = t.Owner;
                    from = conflicts_.Settle(c, Ours);
                }
                e.Owner = refs[from];
            } else {
                e.Owner = OwnerRef(e.From, RecordOf<Record>(e.From, e.N[e.From]));
            }
        }
    }

    Entry* Find(const Ref& ref) {
        if (ref.Side < 0 || ref.OwnerKind == FreeShip)
            return nullptr;
        for (Entry& e : entries_[KindIndex(TargetOf(ref.OwnerKind))])
            if (e.N[ref.Side] == ref.Number)
                return &e;
        return nullptr;
    }

    // A kept object whose owner is gone: its owner was removed on one side while the other side's change
    // (the object itself, or its move to that owner) still needs it. Settled for the side that removed
    // it, the object goes too (as deleting an owner in the editor takes its wares and ships along);
    // otherwise the owner stays. An object whose owner was dropped for a full table goes with it.
    void SettleReferences() {
        for (bool again = true; again;) {
            again = false;
            for (const ObjectKind kind : {ObjectKind::Ship, ObjectKind::Ware}) {
                for (Entry& e : entries_[KindIndex(kind)]) {
                    if (e.State != Fate::Kept)
                        continue;
                    Entry* owner = Find(e.Owner);
                    if (!owner || owner->State == Fate::Kept)
                        continue;
                    again = true;
                    if (owner->State == Fate::Dropped) {
                        e.State = Fate::Dropped;
                        continue;
                    }
                    const ObjectKind ownerKind = TargetOf(e.Owner.OwnerKind);
                    MergeConflict c = Where(ChangeWhat::ObjectRemoved, ownerKind, *owner);
                    c.Kind = ConflictKind::RemovedAndChanged;
                    c.RemovedBy = SideName(owner->RemovedBy);
                    const int keeper = Other(owner->RemovedBy);
                    if (conflicts_.Settle(c, keeper) == keeper)
                        owner->State = Fate::Kept;
                    else
                        e.State = Fate::Dropped;
                }
            }
        }
    }

    void Number(ObjectKind kind, std::size_t capacity) {
        std::size_t next = 0;
        for (Entry& e : entries_[KindIndex(kind)])
            if (e.State == Fate::Kept)
                e.Result = ++next <= capacity ? next : 0;
    }

    template <const auto& Fields, class Table> void Build(ObjectKind kind, Table& table) {
        using Record = std::decay_t<decltype(*table.begin())>;
        for (const Entry& e : entries_[KindIndex(kind)]) {
            if (e.State != Fate::Kept || e.Result == 0)
                continue;
            Record r = RecordOf<Record>(e.From, e.N[e.From]);
            if (e.N[Base] && e.N[Ours] && e.N[Theirs]) {
                MergeConflict where = Where(ChangeWhat::ObjectField, kind, e);
                MergeFields<Fields>(RecordOf<Record>(Base, e.N[Base]), RecordOf<Record>(Ours, e.N[Ours]),
                                    RecordOf<Record>(Theirs, e.N[Theirs]), r, where, conflicts_);
            }
            if constexpr (requires { r.Owner; }) {
                if constexpr (requires { r.OwnerKind; }) {
                    r.OwnerKind = static_cast<std::uint8_t>(e.Owner.OwnerKind);
                    r.ShownRace = ShownRaceOf(r.ShipType, r.Race);
                }
                const Entry* owner = Find(e.Owner);
                if (owner)
                    r.Owner = static_cast<std::uint16_t>(owner->Result);
                else if (e.Owner.OwnerKind != FreeShip)
                    r.Owner = static_cast<std::uint16_t>(e.Owner.Number);
            }
            table.Append(r);
        }
    }

    std::array<const SectorRecord*, 3> s_;
    Conflicts& conflicts_;
    std::array<SectorAlignment, 3> align_{};
    std::array<std::array<std::set<std::size_t>, 6>, 3> changed_{}; // base numbers changed, by side
    std::array<std::vector<Entry>, 6> entries_{};
};

// A sector of the merged galaxy and where it came from.
struct MergedSector {
    std::array<std::size_t, 3> N{};
    SectorRecord Record;
    int AddedBy = -1;
};

class GalaxyMerge {
public:
    GalaxyMerge(const std::array<const Universe*, 3>& sides, Conflicts& conflicts)
        : u_(sides), conflicts_(conflicts) {
        match_[Ours] = MatchSectors(*u_[Base], *u_[Ours]);
        match_[Theirs] = MatchSectors(*u_[Base], *u_[Theirs]);
    }

    void Run(Universe& result) {
        MergeConflict where;
        where.What = ChangeWhat::Setting;
        result.Sectors.Clear();
        MergeFields<SettingsFields>(u_[Base]->Settings, u_[Ours]->Settings, u_[Theirs]->Settings,
                                    result.Settings, where, conflicts_);
        for (std::size_t b = 1; b <= u_[Base]->Sectors.Count; ++b)
            MergeBaseSector(b);
        MergeAdditions();
        FitSectorTable();
        Order();
        for (MergedSector& m : sectors_) {
            if (result.Sectors.Full())
                break;
            SectorRecord& s = *result.Sectors.Append(std::move(m.Record));
            for (ShipRecord& ship : s.Ships)
                if (ship.OwnerKind == FreeShip)
                    ship.Owner = s.Number; // as the loader sets it
        }
    }

private:
    const SectorRecord& At(int side, std::size_t number) const { return u_[side]->Sectors.at(number); }

    void MergeBaseSector(std::size_t b) {
        const std::size_t o = match_[Ours].OfA(b), t = match_[Theirs].OfA(b);
        if (o && t) {
            sectors_.push_back(
                {{b, o, t}, SectorMerge({&At(Base, b), &At(Ours, o), &At(Theirs, t)}, conflicts_).Run()});
            return;
        }
        if (!o && !t)
            return;
        const int kept = o ? Ours : Theirs;
        const std::size_t n = o ? o : t;
        std::vector<GalaxyChange> changes;
        CompareSectors(At(Base, b), At(kept, n), AlignSectorObjects(At(Base, b), At(kept, n)), changes);
        if (changes.empty())
            return;
        MergeConflict c;
        c.Kind = ConflictKind::RemovedAndChanged, c.What = ChangeWhat::SectorRemoved;
        c.X = At(Base, b).X, c.Y = At(Base, b).Y, c.RemovedBy = SideName(Other(kept));
        if (conflicts_.Settle(c, kept) == kept) {
            MergedSector m{{b, 0, 0}, At(kept, n)};
            m.N[kept] = n;
            sectors_.push_back(std::move(m));
        }
    }

    // Sectors that only one side added are taken as they are; two added at one cell are merged from an
    // empty sector there.
    void MergeAdditions() {
        std::map<std::pair<int, int>, std::vector<std::size_t>> theirsAt;
        for (const SectorRecord& s : u_[Theirs]->Sectors)
            if (match_[Theirs].OfB(s.Number) == 0)
                theirsAt[{s.X, s.Y}].push_back(s.Number);
        std::set<std::size_t> theirsTaken;
        std::map<std::pair<int, int>, std::size_t> next;
        for (const SectorRecord& s : u_[Ours]->Sectors) {
            if (match_[Ours].OfB(s.Number) != 0)
                continue;
            const auto it = theirsAt.find({s.X, s.Y});
            std::size_t& k = next[{s.X, s.Y}];
            if (it == theirsAt.end() || k >= it->second.size()) {
                sectors_.push_back({{0, s.Number, 0}, s, Ours});
                continue;
            }
            const std::size_t t = it->second[k++];
            theirsTaken.insert(t);
            SectorRecord empty = NewSectorRecord();
            empty.X = s.X, empty.Y = s.Y;
            sectors_.push_back(
                {{0, s.Number, t}, SectorMerge({&empty, &s, &At(Theirs, t)}, conflicts_).Run()});
        }
        for (const SectorRecord& s : u_[Theirs]->Sectors)
            if (match_[Theirs].OfB(s.Number) == 0 && !theirsTaken.count(s.Number))
                sectors_.push_back({{0, 0, s.Number}, s, Theirs});
    }

    void FitSectorTable() {
        if (sectors_.size() <= MaxSectors)
            return;
        MergeConflict c;
        c.Kind = ConflictKind::TableFull, c.What = ChangeWhat::SectorAdded;
        const int keep = conflicts_.Settle(c, Ours);
        std::erase_if(sectors_, [&](const MergedSector& m) { return m.AddedBy == Other(keep); });
    }

    // The table order of the side that changed it (ours when neither or both did), the sectors that only
    // the other side holds behind, in its order.
    void Order() {
        const bool oursMoved = SectorOrderChanged(match_[Ours]);
        const bool theirsMoved = SectorOrderChanged(match_[Theirs]);
        int lead = theirsMoved && !oursMoved ? Theirs : Ours;
        if (oursMoved && theirsMoved) {
            MergeConflict c;
            c.What = ChangeWhat::SectorOrder;
            lead = conflicts_.Settle(c, Ours);
        }
        const int other = Other(lead);
        std::stable_sort(sectors_.begin(), sectors_.end(), [&](const MergedSector& a, const MergedSector& b) {
            return std::make_tuple(a.N[lead] == 0, a.N[lead] ? a.N[lead] : a.N[other]) <
                   std::make_tuple(b.N[lead] == 0, b.N[lead] ? b.N[lead] : b.N[other]);
        });
    }

    std::array<const Universe*, 3> u_;
    Conflicts& conflicts_;
    std::array<Pairing, 3> match_{};
    std::vector<MergedSector> sectors_;
};

void MergeCellTexts(const std::array<const TextDescriptions*, 3>& texts, TextDescriptions& result,
                    Conflicts& conflicts) {
    using Getter = const std::string& (TextDescriptions::*)(int) const;
    using Setter = void (TextDescriptions::*)(int, std::string);
    const std::tuple<std::string_view, Getter, Setter> fields[] = {
        {NameText, &TextDescriptions::CellName, &TextDescriptions::SetCellName},
        {GateTextText, &TextDescriptions::CellGateText, &TextDescriptions::SetCellGateText},
        {DescriptionText, &TextDescriptions::CellDescription, &TextDescriptions::SetCellDescription}};
    for (int cell = 0; cell < GridCells; ++cell) {
        for (const auto& [name, get, set] : fields) {
            const std::string& b = (texts[Base]->*get)(cell);
            const std::string& o = (texts[Ours]->*get)(cell);
            const std::string& t = (texts[Theirs]->*get)(cell);
            int from = Choose(b, o, t);
            if (from < 0) {
                MergeConflict c;
                c.What = ChangeWhat::Text, c.Field = name;
                c.X = static_cast<std::uint8_t>(cell % GridColumns),
                c.Y = static_cast<std::uint8_t>(cell / GridColumns);
                c.OursText = o, c.TheirsText = t;
                from = conflicts.Settle(c, Ours);
            }
            (result.*set)(cell, from == Ours ? o : t);
        }
    }
}

} // namespace

bool MergeGalaxies(const MergeInput& base, const MergeInput& ours, const MergeInput& theirs, MergeSide prefer,
                   Universe& result, TextDescriptions* resultTexts, std::vector<MergeConflict>& conflicts) {
    conflicts.clear();
    Conflicts list(prefer, conflicts);
    GalaxyMerge({&base.Galaxy, &ours.Galaxy, &theirs.Galaxy}, list).Run(result);
    if (resultTexts && base.Texts && ours.Texts && theirs.Texts) {
        *resultTexts = *ours.Texts;
        MergeCellTexts({base.Texts, ours.Texts, theirs.Texts}, *resultTexts, list);
    }
    return !list.AnyUnresolved();
}

} // namespace orrelis
