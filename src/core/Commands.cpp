#include "core/Commands.h"

#include <algorithm>

namespace orrelis {

namespace {

using Kind = DocumentChange::Kind;

// The position fields of an object; nullptr when the sector has no such object.
template <class Sector> auto PositionFields(Sector& sector, ObjectRef ref) {
    using Int = std::conditional_t<std::is_const_v<Sector>, const std::int32_t, std::int32_t>;
    struct Fields {
        Int* X = nullptr;
        Int* Y = nullptr;
        Int* Z = nullptr;
    };
    auto of = [&](auto& table) -> Fields {
        if (!table.Contains(ref.Number))
            return {};
        auto& r = table.at(ref.Number);
        return {&r.X, &r.Y, &r.Z};
    };
    switch (ref.Kind) {
    case SectorObjectKind::Sun:
        return of(sector.Suns);
    case SectorObjectKind::Planet:
        return of(sector.Planets);
    case SectorObjectKind::Asteroid:
        return of(sector.Asteroids);
    case SectorObjectKind::Station:
        return of(sector.Stations);
    case SectorObjectKind::Ship:
        return of(sector.Ships);
    }
    return Fields{};
}

} // namespace

// --- MoveObjects ---------------------------------------------------------------------------------------

MoveObjects::MoveObjects(std::size_t sector, std::vector<ObjectRef> refs, std::vector<WorldPosition> to,
                         std::uint32_t gesture, std::string name)
    : Command(std::move(name)), sector_(sector), refs_(std::move(refs)), to_(std::move(to)),
      gesture_(gesture) {
    to_.resize(refs_.size());
}

void MoveObjects::Put(Document& document, const std::vector<WorldPosition>& positions) {
    SectorRecord& sector = document.Sector(Key(), sector_);
    for (std::size_t k = 0; k < refs_.size(); ++k) {
        const auto fields = PositionFields(sector, refs_[k]);
        if (!fields.X)
            continue;
        *fields.X = positions[k].X;
        *fields.Y = positions[k].Y;
        *fields.Z = positions[k].Z;
    }
    document.SectorChanged(Key(), sector_, Kind::Objects);
}

void MoveObjects::Apply(Document& document) {
    if (from_.empty() && !refs_.empty()) {
        const SectorRecord& sector = document.World().Sectors.at(sector_);
        from_.reserve(refs_.size());
        for (std::size_t k = 0; k < refs_.size(); ++k) {
            const auto fields = PositionFields(sector, refs_[k]);
            from_.push_back(fields.X ? WorldPosition{*fields.X, *fields.Y, *fields.Z} : to_[k]);
        }
    }
    Put(document, to_);
}

void MoveObjects::Revert(Document& document) {
    Put(document, from_);
}

bool MoveObjects::MergeWith(const Command& next) {
    const auto* move = dynamic_cast<const MoveObjects*>(&next);
    if (!move || gesture_ == 0 || move->gesture_ != gesture_ || move->sector_ != sector_ ||
        move->refs_ != refs_)
        return false;
    to_ = move->to_;
    return true;
}

bool MoveObjects::Changed() const {
    for (std::size_t k = 0; k < from_.size(); ++k)
        if (from_[k].X != to_[k].X || from_[k].Y != to_[k].Y || from_[k].Z != to_[k].Z)
            return true;
    return false;
}

std::size_t MoveObjects::Bytes() const {
    return sizeof(*this) + Name().capacity() + refs_.capacity() * sizeof(ObjectRef) +
           (from_.capacity() + to_.capacity()) * sizeof(WorldPosition);
}

std::unique_ptr<MoveObjects> MoveObjectsBy(const Document& document, std::size_t sector,
                                           const std::vector<ObjectRef>& objects, WorldShift shift,
                                           std::uint32_t gesture, std::string name) {
    const SectorRecord& record = document.World().Sectors.at(sector);
    std::vector<ObjectRef> moved;
    std::vector<WorldPosition> to;
    for (const ObjectRef& ref : objects) {
        const auto fields = PositionFields(record, ref);
        if (!fields.X)
            continue;
        moved.push_back(ref);
        to.push_back({std::int32_t(*fields.X + shift.X), std::int32_t(*fields.Y + shift.Y),
                      std::int32_t(*fields.Z + shift.Z)});
    }
    return std::make_unique<MoveObjects>(sector, std::move(moved), std::move(to), gesture, std::move(name));
}

// --- SectorDelta ---------------------------------------------------------------------------------------

namespace {

// A sector's own fields, everything but its tables.
struct OwnFields {
    std::uint8_t X = 0, Y = 0, Texture = 0;
    std::uint16_t MusicTrack = 0;
    bool ShowOnMap = false, GateUp = false, GateRight = false, GateDown = false, GateLeft = false;
    friend bool operator==(const OwnFields&, const OwnFields&) = default;
    explicit OwnFields(const SectorRecord& s)
        : X(s.X), Y(s.Y), Texture(s.Texture), MusicTrack(s.MusicTrack), ShowOnMap(s.ShowOnMap),
          GateUp(s.GateUp), GateRight(s.GateRight), GateDown(s.GateDown), GateLeft(s.GateLeft) {}
    void Store(SectorRecord& s) const {
        s.X = X;
        s.Y = Y;
        s.Texture = Texture;
        s.MusicTrack = MusicTrack;
        s.ShowOnMap = ShowOnMap;
        s.GateUp = GateUp;
        s.GateRight = GateRight;
        s.GateDown = GateDown;
        s.GateLeft = GateLeft;
    }
};

// The entries Start.. of a table that differ between two states, with the counts of both.
template <class Table> struct TableSlice {
    using Record = std::remove_cvref_t<decltype(std::declval<Table>().Items[0])>;
    std::size_t Start = 0;
    std::size_t BeforeCount = 0, AfterCount = 0;
    std::vector<Record> Before, After;

    TableSlice(const Table& before, const Table& after) : BeforeCount(before.Count), AfterCount(after.Count) {
        const std::size_t common = std::min(BeforeCount, AfterCount);
        while (Start < common && before.Items[Start] == after.Items[Start])
            ++Start;
        // Entries that stay equal at the end; with different counts they were renumbered, so none do.
        std::size_t tail = 0;
        if (BeforeCount == AfterCount)
            while (Start + tail < common && before.Items[common - 1 - tail] == after.Items[common - 1 - tail])
                ++tail;
        Before.assign(before.Items.begin() + Start, before.Items.begin() + (BeforeCount - tail));
        After.assign(after.Items.begin() + Start, after.Items.begin() + (AfterCount - tail));
    }
    bool Empty() const { return BeforeCount == AfterCount && Before.empty() && After.empty(); }
    std::size_t Bytes() const { return (Before.capacity() + After.capacity()) * sizeof(Record); }
    static void Put(Table& table, std::size_t start, const std::vector<Record>& records, std::size_t count) {
        std::copy(records.begin(), records.end(), table.Items.begin() + start);
        table.Count = static_cast<decltype(table.Count)>(count);
    }
    void Apply(Table& table) const { Put(table, Start, After, AfterCount); }
    void Revert(Table& table) const { Put(table, Start, Before, BeforeCount); }
};

} // namespace

struct SectorDelta::Parts {
    OwnFields Before, After;
    TableSlice<decltype(SectorRecord::Suns)> Suns;
    TableSlice<decltype(SectorRecord::Planets)> Planets;
    TableSlice<decltype(SectorRecord::Asteroids)> Asteroids;
    TableSlice<decltype(SectorRecord::Stations)> Stations;
    TableSlice<decltype(SectorRecord::Ships)> Ships;
    TableSlice<decltype(SectorRecord::Wares)> Wares;

    Parts(const SectorRecord& b, const SectorRecord& a)
        : Before(b), After(a), Suns(b.Suns, a.Suns), Planets(b.Planets, a.Planets),
          Asteroids(b.Asteroids, a.Asteroids), Stations(b.Stations, a.Stations), Ships(b.Ships, a.Ships),
          Wares(b.Wares, a.Wares) {}

    template <class F> void EachTable(F f) const {
        f(Suns, &SectorRecord::Suns);
        f(Planets, &SectorRecord::Planets);
        f(Asteroids, &SectorRecord::Asteroids);
        f(Stations, &SectorRecord::Stations);
        f(Ships, &SectorRecord::Ships);
        f(Wares, &SectorRecord::Wares);
    }
};

// A slice whose tail did not change leaves the entries behind it where they are: the slices' lengths
// on both sides are equal then, so Put never has to move anything.
SectorDelta::SectorDelta(const SectorRecord& before, const SectorRecord& after)
    : parts_(std::make_unique<Parts>(before, after)) {}
SectorDelta::~SectorDelta() = default;
SectorDelta::SectorDelta(SectorDelta&&) noexcept = default;
SectorDelta& SectorDelta::operator=(SectorDelta&&) noexcept = default;

void SectorDelta::Apply(SectorRecord& sector) const {
    parts_->After.Store(sector);
    parts_->EachTable([&](const auto& slice, auto member) { slice.Apply(sector.*member); });
}

void SectorDelta::Revert(SectorRecord& sector) const {
    parts_->Before.Store(sector);
    parts_->EachTable([&](const auto& slice, auto member) { slice.Revert(sector.*member); });
}

bool SectorDelta::OwnFieldsChanged() const {
    return !(parts_->Before == parts_->After);
}

bool SectorDelta::ObjectsChanged() const {
    bool changed = false;
    parts_->EachTable([&](const auto& slice, auto) { changed = changed || !slice.Empty(); });
    return changed;
}

bool SectorDelta::Empty() const {
    return !OwnFieldsChanged() && !ObjectsChanged();
}

std::size_t SectorDelta::Bytes() const {
    std::size_t bytes = sizeof(Parts);
    parts_->EachTable([&](const auto& slice, auto) { bytes += slice.Bytes(); });
    return bytes;
}

// --- ReplaceSector -------------------------------------------------------------------------------------

ReplaceSector::ReplaceSector(std::size_t sector, const SectorRecord& after, std::string name)
    : Command(std::move(name)), sector_(sector), after_(std::make_unique<SectorRecord>(after)) {}

ReplaceSector::~ReplaceSector() = default;

void ReplaceSector::Announce(Document& document) const {
    if (delta_->OwnFieldsChanged())
        document.SectorChanged(Key(), sector_, Kind::Sector);
    if (delta_->ObjectsChanged())
        document.SectorChanged(Key(), sector_, Kind::Objects);
}

void ReplaceSector::Apply(Document& document) {
    SectorRecord& sector = document.Sector(Key(), sector_);
    if (!delta_) {
        delta_.emplace(sector, *after_);
        after_.reset();
    }
    delta_->Apply(sector);
    Announce(document);
}

void ReplaceSector::Revert(Document& document) {
    delta_->Revert(document.Sector(Key(), sector_));
    Announce(document);
}

bool ReplaceSector::Changed() const {
    return delta_ && !delta_->Empty();
}

std::size_t ReplaceSector::Bytes() const {
    return sizeof(*this) + Name().capacity() + (delta_ ? delta_->Bytes() : sizeof(SectorRecord));
}

std::unique_ptr<Command> AddObjects(const Document& document, std::size_t sector,
                                    const ObjectClipboard& clipboard, WorldShift shift, PasteResult& result,
                                    std::string name) {
    auto after = std::make_unique<SectorRecord>(document.World().Sectors.at(sector));
    result = PasteObjects(*after, clipboard, shift);
    return std::make_unique<ReplaceSector>(sector, *after, std::move(name));
}

std::unique_ptr<Command> RemoveObjects(const Document& document, std::size_t sector,
                                       const std::vector<ObjectRef>& objects, std::string name) {
    auto after = std::make_unique<SectorRecord>(document.World().Sectors.at(sector));
    DeleteSectorObjects(*after, objects);
    return std::make_unique<ReplaceSector>(sector, *after, std::move(name));
}

// --- InsertSector, RemoveSector ------------------------------------------------------------------------

InsertSector::InsertSector(std::size_t position, const SectorRecord& record, std::string name)
    : Command(std::move(name)), position_(position), record_(std::make_unique<SectorRecord>(record)) {}

InsertSector::~InsertSector() = default;

void InsertSector::Apply(Document& document) {
    done_ = document.InsertSector(Key(), position_, *record_);
}

void InsertSector::Revert(Document& document) {
    if (done_)
        document.RemoveSector(Key(), position_);
}

std::size_t InsertSector::Bytes() const {
    return sizeof(*this) + Name().capacity() + sizeof(SectorRecord);
}

RemoveSector::RemoveSector(std::size_t position, std::string name)
    : Command(std::move(name)), position_(position) {}

RemoveSector::~RemoveSector() = default;

void RemoveSector::Apply(Document& document) {
    if (!document.World().Sectors.Contains(position_))
        return;
    if (!record_)
        record_ = std::make_unique<SectorRecord>(document.World().Sectors.at(position_));
    document.RemoveSector(Key(), position_);
}

void RemoveSector::Revert(Document& document) {
    if (record_)
        document.InsertSector(Key(), position_, *record_);
}

std::size_t RemoveSector::Bytes() const {
    return sizeof(*this) + Name().capacity() + (record_ ? sizeof(SectorRecord) : 0);
}

// --- SetGates, SetSettings, SetCellTexts ---------------------------------------------------------------

SetGates::SetGates(std::size_t sector, std::uint8_t bits, std::string name)
    : Command(std::move(name)), sector_(sector), after_(bits) {}

void SetGates::Put(Document& document, std::uint8_t bits) {
    SetGateBits(document.Sector(Key(), sector_), bits);
    document.SectorChanged(Key(), sector_, Kind::Sector);
}

void SetGates::Apply(Document& document) {
    before_ = GateBits(document.World().Sectors.at(sector_));
    Put(document, after_);
}

void SetGates::Revert(Document& document) {
    Put(document, before_);
}

SetSettings::SetSettings(const GameSettings& after, std::string name)
    : Command(std::move(name)), after_(after) {}

SetSettings::SetSettings(const GameSettings& before, const GameSettings& after, std::string name)
    : Command(std::move(name)), before_(before), after_(after) {}

void SetSettings::Apply(Document& document) {
    if (!before_)
        before_ = document.Settings();
    document.SetSettings(Key(), after_);
}

void SetSettings::Revert(Document& document) {
    document.SetSettings(Key(), *before_);
}

SetCellTexts::SetCellTexts(int cell, CellTexts after, std::string name)
    : Command(std::move(name)), cell_(cell), after_(std::move(after)) {}

SetCellTexts::SetCellTexts(int cell, CellTexts before, CellTexts after, std::string name)
    : Command(std::move(name)), cell_(cell), before_(std::move(before)), after_(std::move(after)) {}

void SetCellTexts::Apply(Document& document) {
    if (!before_)
        before_ = document.TextsOfCell(cell_);
    document.SetCellTexts(Key(), cell_, after_);
}

void SetCellTexts::Revert(Document& document) {
    document.SetCellTexts(Key(), cell_, *before_);
}

std::size_t SetCellTexts::Bytes() const {
    auto size = [](const CellTexts& t) {
        return t.GateText.capacity() + t.Name.capacity() + t.Description.capacity();
    };
    return sizeof(*this) + Name().capacity() + size(after_) + (before_ ? size(*before_) : 0);
}

// --- CommandGroup --------------------------------------------------------------------------------------

CommandGroup::CommandGroup(std::string name, std::vector<std::unique_ptr<Command>> steps)
    : Command(std::move(name)), steps_(std::move(steps)) {}

CommandGroup::~CommandGroup() = default;

void CommandGroup::AddApplied(std::unique_ptr<Command> step) {
    steps_.push_back(std::move(step));
}

void CommandGroup::Apply(Document& document) {
    for (auto& step : steps_)
        step->Apply(document);
}

void CommandGroup::Revert(Document& document) {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it)
        (*it)->Revert(document);
}

bool CommandGroup::Changed() const {
    return std::any_of(steps_.begin(), steps_.end(), [](const auto& step) { return step->Changed(); });
}

std::size_t CommandGroup::Bytes() const {
    std::size_t bytes = sizeof(*this) + Name().capacity() + steps_.capacity() * sizeof(void*);
    for (const auto& step : steps_)
        bytes += step->Bytes();
    return bytes;
}

} // namespace orrelis
