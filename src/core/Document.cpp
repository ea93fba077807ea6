#include "core/Document.h"

#include <algorithm>

namespace orrelis {

CellTexts CellTextsOf(const TextDescriptions& texts, int cell) {
    return {texts.CellGateText(cell), texts.CellName(cell), texts.CellDescription(cell)};
}

void CopyCellTexts(const TextDescriptions& texts, CellTextTable& table) {
    for (int cell = 0; cell < GridCells; ++cell)
        table[cell] = CellTextsOf(texts, cell);
}

void StoreCellTexts(const CellTextTable& table, TextDescriptions& texts) {
    for (int cell = 0; cell < GridCells; ++cell) {
        texts.SetCellGateText(cell, table[cell].GateText);
        texts.SetCellName(cell, table[cell].Name);
        texts.SetCellDescription(cell, table[cell].Description);
    }
}

namespace {

// A 64-bit mix of words, field by field (records have padding, so their bytes are no content).
struct Hasher {
    std::uint64_t H = 0x9E3779B97F4A7C15ull;
    void Add(std::uint64_t v) {
        H ^= v + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
        H *= 0xBF58476D1CE4E5B9ull;
        H ^= H >> 31;
    }
    void Add(std::int32_t a, std::int32_t b) {
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b));
    }
    void Add(const std::string& s) {
        Add(s.size());
        std::uint64_t word = 0;
        std::size_t i = 0;
        for (const char c : s) {
            word = word << 8 | static_cast<unsigned char>(c);
            if (++i % 8 == 0) {
                Add(word);
                word = 0;
            }
        }
        Add(word);
    }
};

void HashRecord(Hasher& h, const SunRecord& r) {
    h.Add(r.X, r.Y);
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Z)) << 32 | std::uint64_t{r.Number} << 24);
    h.Add(std::uint64_t{r.ColorRed} << 32 | std::uint64_t{r.ColorGreen} << 16 | r.ColorBlue);
}
void HashRecord(Hasher& h, const PlanetRecord& r) {
    h.Add(r.X, r.Y);
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Z)) << 32 | std::uint64_t{r.Number} << 16 |
          std::uint64_t{r.View1} << 8 | r.View2);
}
void HashRecord(Hasher& h, const AsteroidRecord& r) {
    h.Add(r.X, r.Y);
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Z)) << 32 | std::uint64_t{r.Number} << 24 |
          std::uint64_t{r.Resource} << 16 | r.View);
    h.Add(r.Yield);
}
void HashRecord(Hasher& h, const StationRecord& r) {
    h.Add(r.X, r.Y);
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Z)) << 32 | std::uint64_t{r.Number} << 24 |
          std::uint64_t{r.CallKind} << 16 | std::uint64_t{r.StationClass} << 8 | r.Race);
    h.Add(r.StationType);
}
void HashRecord(Hasher& h, const ShipRecord& r) {
    h.Add(r.X, r.Y);
    h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.Z)) << 32 | std::uint64_t{r.Number} << 16 |
          r.Owner);
    h.Add(std::uint64_t{r.OwnerKind} << 40 | std::uint64_t{r.FirstTypeFlag} << 32 |
          std::uint64_t{r.ShipType} << 24 | std::uint64_t{r.Relation} << 16 | std::uint64_t{r.Race} << 8 |
          r.ShownRace);
}
void HashRecord(Hasher& h, const WareRecord& r) {
    h.Add(std::uint64_t{r.Number} << 48 | std::uint64_t{r.Owner} << 32 | std::uint64_t{r.WareClass} << 16 |
          std::uint64_t{r.WareIndex} << 8 | r.Relation);
}

template <class T> void HashTable(Hasher& h, const T& table) {
    h.Add(table.Count);
    for (const auto& record : table)
        HashRecord(h, record);
}

} // namespace

std::uint64_t SectorContentHash(const SectorRecord& s) {
    Hasher h;
    h.Add(std::uint64_t{s.X} << 56 | std::uint64_t{s.Y} << 48 | std::uint64_t{s.Texture} << 40 |
          std::uint64_t{s.MusicTrack} << 24 | std::uint64_t{s.GateUp} << 3 | std::uint64_t{s.GateRight} << 2 |
          std::uint64_t{s.GateDown} << 1 | std::uint64_t{s.GateLeft});
    HashTable(h, s.Suns);
    HashTable(h, s.Planets);
    HashTable(h, s.Asteroids);
    HashTable(h, s.Stations);
    HashTable(h, s.Ships);
    HashTable(h, s.Wares);
    return h.H;
}

std::uint64_t CellTextsHash(const CellTexts& texts) {
    Hasher h;
    h.Add(texts.GateText);
    h.Add(texts.Name);
    h.Add(texts.Description);
    return h.H;
}

Document::Document() : world_(std::make_unique<Universe>()), texts_(std::make_unique<TextDescriptions>()) {
    RehashAll();
    MarkSaved();
}

Document::~Document() = default;

std::size_t Document::SectorAt(GridCell cell) const {
    return SectorNumberAt(*world_, cell.X, cell.Y);
}

void Document::AddListener(DocumentListener* listener) {
    listeners_.push_back(listener);
}

void Document::RemoveListener(DocumentListener* listener) {
    std::erase(listeners_, listener);
}

void Document::Notify(const DocumentChange& change) {
    // A copy: a listener may add or remove listeners while it is told.
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners)
        listener->DocumentChanged(change);
}

void Document::EndChanges(EditKey) {
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners)
        listener->ChangesEnded();
}

void Document::RehashAll() {
    sectorHashes_.clear();
    for (const SectorRecord& s : world_->Sectors)
        sectorHashes_.push_back(SectorContentHash(s));
    textsDiffering_ = 0;
    for (int cell = 0; cell < GridCells; ++cell) {
        textHashes_[cell] = CellTextsHash(TextsOfCell(cell));
        textsDiffering_ += textHashes_[cell] != savedTextHashes_[cell];
    }
}

void Document::Replace(std::unique_ptr<Universe> world) {
    world->Modified = world_->Modified;
    world_ = std::move(world);
    Opened();
}

void Document::ReplaceTexts(const TextDescriptions& texts) {
    *texts_ = texts;
    Opened();
}

void Document::Opened() {
    RehashAll();
    MarkSaved();
    Notify({});
    EndChanges({});
}

void Document::ReplaceUnsaved(const Universe& world, const TextDescriptions& texts) {
    const bool modified = world_->Modified;
    *world_ = world;
    world_->Modified = modified;
    *texts_ = texts;
    RehashAll();
    Notify({});
    EndChanges({});
}

void Document::MarkSaved() {
    savedSectorHashes_ = sectorHashes_;
    savedTextHashes_ = textHashes_;
    textsDiffering_ = 0;
    savedSettings_ = world_->Settings;
}

bool Document::Modified() const {
    return textsDiffering_ != 0 || sectorHashes_ != savedSectorHashes_ || !(world_->Settings == savedSettings_);
}

std::uint64_t Document::Fingerprint() const {
    Hasher h;
    for (const std::uint64_t hash : sectorHashes_)
        h.Add(hash);
    for (const SectorRecord& s : world_->Sectors)
        h.Add(s.ShowOnMap);
    for (const std::uint64_t hash : textHashes_)
        h.Add(hash);
    const GameSettings& g = world_->Settings;
    h.Add(std::uint64_t{g.StartSectorX} << 56 | std::uint64_t{g.StartSectorY} << 48 | std::uint64_t{g.DebugMode} << 40 |
          std::uint64_t{g.ParanidNamesJoined} << 32 | std::uint64_t{g.StartShipRace} << 24 |
          std::uint64_t{g.StartShipType} << 16 | std::uint64_t{g.ShieldType} << 8 | g.ShieldCount);
    h.Add(std::uint64_t{g.WeaponType} << 32 | static_cast<std::uint32_t>(g.GateDistance));
    return h.H;
}

void Document::SectorChanged(EditKey, std::size_t position, DocumentChange::Kind what) {
    const SectorRecord& s = world_->Sectors.at(position);
    sectorHashes_[position - 1] = SectorContentHash(s);
    Notify({what, position, {s.X, s.Y}});
}

bool Document::InsertSector(EditKey, std::size_t position, const SectorRecord& record) {
    if (!world_->Sectors.Insert(position, record))
        return false;
    sectorHashes_.insert(sectorHashes_.begin() + static_cast<std::ptrdiff_t>(position - 1),
                         SectorContentHash(record));
    Notify({DocumentChange::Kind::Order, position, {record.X, record.Y}});
    return true;
}

void Document::RemoveSector(EditKey, std::size_t position) {
    const GridCell cell{world_->Sectors.at(position).X, world_->Sectors.at(position).Y};
    world_->Sectors.Remove(position);
    sectorHashes_.erase(sectorHashes_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    Notify({DocumentChange::Kind::Order, position, cell});
}

void Document::SetSettings(EditKey, const GameSettings& settings) {
    world_->Settings = settings;
    Notify({DocumentChange::Kind::Settings, 0, {}});
}

void Document::SetCellTexts(EditKey, int cell, const CellTexts& texts) {
    texts_->SetCellGateText(cell, texts.GateText);
    texts_->SetCellName(cell, texts.Name);
    texts_->SetCellDescription(cell, texts.Description);
    const std::uint64_t hash = CellTextsHash(TextsOfCell(cell));
    const bool wasDiffering = textHashes_[cell] != savedTextHashes_[cell];
    textHashes_[cell] = hash;
    const bool differing = hash != savedTextHashes_[cell];
    textsDiffering_ = textsDiffering_ - wasDiffering + differing;
    Notify({DocumentChange::Kind::Texts, 0, {static_cast<std::uint8_t>(cell % GridColumns),
                                             static_cast<std::uint8_t>(cell / GridColumns)}});
}

} // namespace orrelis
