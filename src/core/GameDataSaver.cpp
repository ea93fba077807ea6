#include "core/GameDataSaver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace orrelis {

namespace {

constexpr std::size_t JumpSize = 6;
constexpr std::size_t CallSize = 2;
// The output buffer is presized for a file that grew by about a megabyte; it grows beyond when needed.
constexpr std::size_t PresizedOutput = 3000000;

constexpr std::size_t ConstantSize(std::int64_t v) {
    if (v >= 0 && v <= 31)
        return 2;
    if (v >= -32768 && v <= 32767)
        return 4;
    return 6;
}

// Writes instructions at a raw position of a buffer that the caller made large enough (see
// SectorCodeBound), or only counts them: the lengths of the galaxy code come from the very code that
// writes it.
template <bool Writing> class CodeWriter {
public:
    explicit CodeWriter(std::uint8_t* at = nullptr) : start_(at), at_(at) {}

    // Each instruction is one store of up to eight bytes (the buffers keep eight bytes of slack), made
    // through a local pointer that the compiler can keep in a register.
    void Constant(std::int64_t value) { CallWithout(value); }

    // Constants, then a call: one object of the galaxy code.
    template <class... V> void CallWith(V... values) {
        if constexpr (Writing) {
            std::uint8_t* p = at_;
            ((p = PutConstant(p, static_cast<std::int32_t>(values))), ...);
            at_ = Put(p, std::uint64_t{Opcode::Call} << 48, 2);
        } else {
            size_ += (ConstantSize(static_cast<std::int32_t>(values)) + ... + 0) + CallSize;
        }
    }
    template <class... V> void CallWithout(V... values) {
        if constexpr (Writing) {
            std::uint8_t* p = at_;
            ((p = PutConstant(p, static_cast<std::int32_t>(values))), ...);
            at_ = p;
        } else {
            size_ += (ConstantSize(static_cast<std::int32_t>(values)) + ... + 0);
        }
    }
    void Call() { Word(Opcode::Call); }
    void Word(std::uint16_t w) {
        if constexpr (Writing)
            at_ = Put(at_, std::uint64_t{w} << 48, 2);
        else
            size_ += 2;
    }
    std::size_t Size() const {
        if constexpr (Writing)
            return static_cast<std::size_t>(at_ - start_);
        else
            return size_;
    }

private:
    static std::uint8_t* PutConstant(std::uint8_t* p, std::int32_t v) {
        if (static_cast<std::uint32_t>(v) <= 31)
            return Put(p, std::uint64_t{Opcode::SmallFirst + static_cast<std::uint32_t>(v)} << 48, 2);
        if (v >= -32768 && v <= 32767)
            return Put(
                p, std::uint64_t{Opcode::Push16} << 48 | std::uint64_t{static_cast<std::uint16_t>(v)} << 32,
                4);
        return Put(
            p, std::uint64_t{Opcode::Push32} << 48 | std::uint64_t{static_cast<std::uint32_t>(v)} << 16, 6);
    }
    // `bytes` holds the instruction's bytes from its top byte down.
    static std::uint8_t* Put(std::uint8_t* p, std::uint64_t bytes, std::size_t length) {
        if constexpr (std::endian::native == std::endian::little)
            bytes = __builtin_bswap64(bytes);
        std::memcpy(p, &bytes, sizeof bytes);
        return p + length;
    }

    std::uint8_t* start_;
    std::uint8_t* at_;
    std::size_t size_ = 0;
};

using ByteWriter = CodeWriter<true>;
using ByteCounter = CodeWriter<false>;

// At most this many bytes of code for a sector: 6 bytes for every constant of every object, two lists
// of every ship and five of every station, and the texture and closing calls.
std::size_t SectorCodeBound(const SectorRecord& s) {
    const std::size_t objects =
        s.Ships.Count + s.Stations.Count + s.Asteroids.Count + s.Planets.Count + s.Suns.Count + s.Wares.Count;
    const std::size_t lists = 2 * std::size_t{s.Ships.Count} + 5 * std::size_t{s.Stations.Count};
    return objects * (8 * 6 + 2) + lists * (6 + 2 + 6) + 64; // 64 covers the last store's slack
}

bool IsShipList(std::uint8_t relation) {
    return relation == OnBoardList || relation == InSpaceList;
}
bool IsWareList(std::uint8_t relation) {
    return relation == Resources2List || relation == ProductsList || relation == Resources1List;
}
bool IsWrittenAtSectorLevel(const ShipRecord& ship) {
    return ship.OwnerKind == FreeShip && ship.Relation == InSpaceList;
}

// The members of every owner's lists, each list in table order, gathered in one pass over the tables.
// Owners are found by their Number field; numbers beyond the tables own nothing.
class SectorLists {
public:
    explicit SectorLists(const SectorRecord& sector) {
        shipHead_.fill(0);
        stationShipHead_.fill(0);
        wareHead_.fill(0);
        // Walking backwards and pushing at the head leaves every list in table order.
        for (std::size_t k = sector.Ships.Count; k >= 1; --k) {
            const ShipRecord& ship = sector.Ships.at(k);
            const int list = ship.Relation == OnBoardList ? 0 : ship.Relation == InSpaceList ? 1 : -1;
            if (list < 0)
                continue;
            if (ship.OwnerKind == CarriedByShip && ship.Owner >= 1 && ship.Owner <= MaxShips)
                Push(shipHead_[ship.Owner * 2 + list], shipNext_, k);
            else if (ship.OwnerKind == DockedAtStation && ship.Owner >= 1 && ship.Owner <= MaxStations)
                Push(stationShipHead_[ship.Owner * 2 + list], shipNext_, k);
        }
        for (std::size_t k = sector.Wares.Count; k >= 1; --k) {
            const WareRecord& ware = sector.Wares.at(k);
            const int list = ware.Relation == Resources2List   ? 0
                             : ware.Relation == ProductsList   ? 1
                             : ware.Relation == Resources1List ? 2
                                                               : -1;
            if (list >= 0 && ware.Owner >= 1 && ware.Owner <= MaxStations)
                Push(wareHead_[ware.Owner * 3 + list], wareNext_, k);
        }
    }

    // First member (1-based position) of a list, 0 when empty; Next gives the following one.
    std::uint16_t ShipListOfShip(std::size_t owner, int list) const {
        return owner <= MaxShips ? shipHead_[owner * 2 + list] : 0;
    }
    std::uint16_t ShipListOfStation(std::size_t owner, int list) const {
        return owner <= MaxStations ? stationShipHead_[owner * 2 + list] : 0;
    }
    std::uint16_t WareList(std::size_t owner, int list) const {
        return owner <= MaxStations ? wareHead_[owner * 3 + list] : 0;
    }
    std::uint16_t NextShip(std::uint16_t k) const { return shipNext_[k]; }
    std::uint16_t NextWare(std::uint16_t k) const { return wareNext_[k]; }

private:
    template <std::size_t N>
    static void Push(std::uint16_t& head, std::array<std::uint16_t, N>& next, std::size_t k) {
        next[k] = head;
        head = static_cast<std::uint16_t>(k);
    }

    std::array<std::uint16_t, (MaxShips + 1) * 2> shipHead_;
    std::array<std::uint16_t, (MaxStations + 1) * 2> stationShipHead_;
    std::array<std::uint16_t, (MaxStations + 1) * 3> wareHead_;
    std::array<std::uint16_t, MaxShips + 1> shipNext_{};
    std::array<std::uint16_t, MaxWares + 1> wareNext_{};
};

constexpr std::uint8_t ShipListCodes[2] = {OnBoardList, InSpaceList};
constexpr std::uint8_t WareListCodes[3] = {Resources2List, ProductsList, Resources1List};

template <class Writer> class SectorEncoder {
public:
    SectorEncoder(const SectorRecord& sector, Writer& out) : sector_(sector), lists_(sector), out_(out) {}

    void Encode() {
        std::size_t objects = 0;
        for (const ShipRecord& ship : sector_.Ships) {
            if (!IsWrittenAtSectorLevel(ship))
                continue;
            int lists = 0;
            for (int list = 0; list < 2; ++list)
                lists += ShipList(lists_.ShipListOfShip(ship.Number, list), list);
            Ship(ship, lists);
            ++objects;
        }
        for (const StationRecord& station : sector_.Stations) {
            int lists = 0;
            for (int list = 0; list < 2; ++list)
                lists += ShipList(lists_.ShipListOfStation(station.Number, list), list);
            for (int list = 0; list < 3; ++list)
                lists += WareList(lists_.WareList(station.Number, list), list);
            out_.CallWith(station.StationType, station.Race, station.StationClass, station.Y, station.Z,
                          station.X, station.CallKind, 7 + 2 * lists);
            ++objects;
        }
        for (const AsteroidRecord& a : sector_.Asteroids) {
            out_.CallWith(a.Yield, a.Resource, a.View, a.Y, a.Z, a.X, 17, 7);
            ++objects;
        }
        for (const PlanetRecord& p : sector_.Planets) {
            out_.CallWith(p.View1, p.View2, p.Y, p.Z, p.X, 4, 6);
            ++objects;
        }
        for (const SunRecord& s : sector_.Suns) {
            out_.CallWith(s.ColorBlue, s.ColorGreen, s.ColorRed, s.Y, s.Z, s.X, 3, 7);
            ++objects;
        }
        out_.CallWith(sector_.Texture, 2, 2);
        // Call 1 closes the sector; its argument count covers the results of the calls above.
        out_.CallWith(GateBits(sector_), sector_.Y, sector_.X, 1, 4 + objects + 1);
    }

private:
    void Ship(const ShipRecord& ship, int lists) {
        out_.CallWith(ship.FirstTypeFlag, ship.Race, ship.ShipType, ship.Y, ship.Z, ship.X, 7, 7 + 2 * lists);
    }

    // A list is its members' calls, the list constructor and the list code; 1 when written.
    int ShipList(std::uint16_t first, int list) {
        if (first == 0)
            return 0;
        int members = 0;
        for (std::uint16_t k = first; k != 0; k = lists_.NextShip(k), ++members)
            Ship(sector_.Ships.at(k), 0);
        Close(members, ShipListCodes[list]);
        return 1;
    }
    int WareList(std::uint16_t first, int list) {
        if (first == 0)
            return 0;
        int members = 0;
        for (std::uint16_t k = first; k != 0; k = lists_.NextWare(k), ++members) {
            const WareRecord& ware = sector_.Wares.at(k);
            out_.CallWith(ware.WareIndex, ware.WareClass, 2);
        }
        Close(members, WareListCodes[list]);
        return 1;
    }
    void Close(int members, std::uint8_t code) {
        out_.CallWith(members);
        out_.Constant(code);
    }

    const SectorRecord& sector_;
    SectorLists lists_;
    Writer& out_;
};

std::size_t ConstructorSize(std::size_t sectorCount) {
    return ConstantSize(sectorCount) + CallSize;
}

// Where the sectors go: the region while they fit, leaving room for the jump out of it; behind the
// shipped end of the code from the first sector that does not.
struct Placement {
    std::size_t Position = Layout::GalaxyStart;
    bool Overflowed = false;
    bool ExactFit = false;

    // Returns where a sector of `length` bytes goes, and whether the jump out of the region must be
    // written first (at the returned position's predecessor, Position before the call).
    bool Fits(std::size_t length, bool last, std::size_t constructor) {
        if (Overflowed)
            return true;
        if (!last)
            return Position + length + JumpSize <= Layout::GalaxyContinue;
        if (Position + length + constructor == Layout::GalaxyContinue) {
            ExactFit = true;
            return true;
        }
        return Position + length + constructor + JumpSize <= Layout::GalaxyContinue;
    }
};

void WriteJump(Bytes& out, std::size_t at, std::size_t target) {
    WriteWord16(out, at, Opcode::Jump);
    WriteWord32(out, at + 2, static_cast<std::int32_t>((target - Layout::CodeStart) / 2));
}

// Every cell's track, the last cell first, each row closed by its count and a call; the words 43, 3, 44
// end the table as the game expects.
template <class Writer> void EncodeMusicTable(const Universe& universe, Writer& out) {
    std::array<std::uint16_t, GridCells> tracks{};
    for (std::size_t k = universe.Sectors.Count; k >= 1; --k) {
        const SectorRecord& s = universe.Sectors.at(k);
        if (InsideGrid(s.X, s.Y))
            tracks[CellIndex(s.X, s.Y)] = s.MusicTrack; // backwards, so the first sector at a cell wins
    }
    for (int y = GridRows - 1; y >= 0; --y) {
        for (int x = GridColumns - 1; x >= 0; --x)
            out.Constant(tracks[CellIndex(x, y)]);
        out.Constant(GridColumns);
        out.Call();
    }
    out.Constant(GridRows);
    out.Call();
    out.Word(43);
    out.Word(3);
    out.Word(44);
}

void PatchByte(Bytes& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value);
}

void PatchSettings(Bytes& out, const GameSettings& s) {
    PatchByte(out, Layout::StartSectorXAt + 1, s.StartSectorX + 9);
    PatchByte(out, Layout::StartSectorYAt + 1, s.StartSectorY + 9);
    PatchByte(out, Layout::DebugModeAt + 1, s.DebugMode ? 10 : 9);
    WriteWord16(out, Layout::ParanidNamesSwitch,
                s.ParanidNamesJoined ? Layout::ParanidNamesTogether : Layout::ParanidNamesApart);
    PatchByte(out, Layout::StartShipIsTLAt, s.StartShipType == ShipTL ? 10 : 9);
    PatchByte(out, Layout::StartShipRaceAt + 1, s.StartShipRace + 9);
    PatchByte(out, Layout::StartShipTypeAt + 1, s.StartShipType + 9);
    PatchByte(out, Layout::StartShipTypeDerivedAt,
              s.StartShipType == ShipTL   ? 240
              : s.StartShipType == ShipTS ? 239
                                          : (s.StartShipType + 226) % 256);
    PatchByte(out, Layout::ShieldTypeAt + 1, s.ShieldType + 9);
    PatchByte(out, Layout::ShieldCountAt + 1, s.ShieldCount + 9);
    PatchByte(out, Layout::WeaponTypeAt + 1, s.WeaponType + 9);
    const std::int32_t minus = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(s.GateDistance));
    WriteWord32(out, Layout::MinusGateDistanceAt1, minus);
    WriteWord32(out, Layout::GateDistanceAt, s.GateDistance);
    WriteWord32(out, Layout::GateDistanceAt2, s.GateDistance);
    WriteWord32(out, Layout::MinusGateDistanceAt2, minus);
}

} // namespace

namespace {

// Gathers the findings of one sector; each is only the problem and its values, so a sound universe
// costs no formatting at all.
class RefusalFinder {
public:
    RefusalFinder(const Universe& universe, std::vector<SaveFinding>& findings)
        : universe_(universe), findings_(findings) {}

    void Sector(const SectorRecord& sector) {
        sector_ = &sector;
        for (std::size_t k = 1; k <= sector.Stations.Count; ++k) {
            const StationRecord& st = sector.Stations.at(k);
            if (Misnumbered(ObjectKind::Station, k, st.Number))
                continue;
            if (st.CallKind != 5 && st.CallKind != 6)
                Add(SaveProblem::StationCallKind, ObjectKind::Station, k, st.CallKind);
        }
        for (std::size_t k = 1; k <= sector.Ships.Count; ++k)
            Ship(k);
        for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
            const WareRecord& ware = sector.Wares.at(k);
            if (Misnumbered(ObjectKind::Ware, k, ware.Number))
                continue;
            if (ware.WareClass < 8 || ware.WareClass > 16)
                Add(SaveProblem::WareClass, ObjectKind::Ware, k, ware.WareClass);
            else if (!IsWareList(ware.Relation))
                Add(SaveProblem::WareListRelation, ObjectKind::Ware, k, ware.Relation);
            else if (!sector.Stations.Contains(ware.Owner))
                Add(SaveProblem::OwnerStationMissing, ObjectKind::Ware, k, ware.Owner);
        }
        // Suns, planets and asteroids are written whatever they hold; only their numbering matters.
        for (std::size_t k = 1; k <= sector.Suns.Count; ++k)
            Misnumbered(ObjectKind::Sun, k, sector.Suns.at(k).Number);
        for (std::size_t k = 1; k <= sector.Planets.Count; ++k)
            Misnumbered(ObjectKind::Planet, k, sector.Planets.at(k).Number);
        for (std::size_t k = 1; k <= sector.Asteroids.Count; ++k)
            Misnumbered(ObjectKind::Asteroid, k, sector.Asteroids.at(k).Number);
        // The music table holds one track per cell, taken from the first sector there.
        if (InsideGrid(sector.X, sector.Y))
            if (const std::size_t first = SectorNumberAt(universe_, sector.X, sector.Y);
                first != 0 && first != sector.Number &&
                universe_.Sectors.at(first).MusicTrack != sector.MusicTrack) {
                SaveFinding f = Base(SaveProblem::MusicTrackConflict);
                f.Value = static_cast<std::int64_t>(first);
                f.Other = universe_.Sectors.at(first).MusicTrack;
                findings_.push_back(f);
            }
    }

    void Settings(const GameSettings& settings) {
        for (SmallSetting s :
             {SmallSetting::StartSectorX, SmallSetting::StartSectorY, SmallSetting::StartShipRace,
              SmallSetting::StartShipType, SmallSetting::ShieldType, SmallSetting::ShieldCount,
              SmallSetting::WeaponType}) {
            const int value = SettingValue(settings, s);
            if (value < 0 || value > SmallConstantMax) {
                SaveFinding f;
                f.Problem = SaveProblem::SettingOutOfRange;
                f.Setting = s;
                f.Value = value;
                findings_.push_back(f);
            }
        }
    }

private:
    SaveFinding Base(SaveProblem problem) const {
        SaveFinding f;
        f.Problem = problem;
        f.SectorNumber = sector_->Number;
        f.SectorX = sector_->X;
        f.SectorY = sector_->Y;
        return f;
    }
    void Add(SaveProblem problem, ObjectKind kind, std::size_t number, std::int64_t value) {
        SaveFinding f = Base(problem);
        f.Kind = kind;
        f.ObjectNumber = number;
        f.Value = value;
        findings_.push_back(f);
    }
    // Owners are found by number: a record out of its place would take another's members.
    bool Misnumbered(ObjectKind kind, std::size_t k, std::size_t number) {
        if (number != k)
            Add(SaveProblem::Misnumbered, kind, k, static_cast<std::int64_t>(number));
        return number != k;
    }

    void Ship(std::size_t k) {
        const SectorRecord& sector = *sector_;
        const ShipRecord& ship = sector.Ships.at(k);
        if (Misnumbered(ObjectKind::Ship, k, ship.Number))
            return;
        switch (ship.OwnerKind) {
        case FreeShip:
            if (ship.Relation != InSpaceList)
                Add(SaveProblem::FreeShipRelation, ObjectKind::Ship, k, ship.Relation);
            break;
        case CarriedByShip:
            if (!IsShipList(ship.Relation))
                Add(SaveProblem::ShipListRelation, ObjectKind::Ship, k, ship.Relation);
            else if (!sector.Ships.Contains(ship.Owner))
                Add(SaveProblem::OwnerShipMissing, ObjectKind::Ship, k, ship.Owner);
            else if (!IsWrittenAtSectorLevel(sector.Ships.at(ship.Owner)))
                Add(SaveProblem::OwnerShipNotFree, ObjectKind::Ship, k, ship.Owner);
            break;
        case DockedAtStation:
            if (!IsShipList(ship.Relation))
                Add(SaveProblem::ShipListRelation, ObjectKind::Ship, k, ship.Relation);
            else if (!sector.Stations.Contains(ship.Owner))
                Add(SaveProblem::OwnerStationMissing, ObjectKind::Ship, k, ship.Owner);
            break;
        default:
            Add(SaveProblem::UnknownOwnerKind, ObjectKind::Ship, k, ship.OwnerKind);
            break;
        }
    }

    const Universe& universe_;
    std::vector<SaveFinding>& findings_;
    const SectorRecord* sector_ = nullptr;
};

} // namespace

int SettingValue(const GameSettings& s, SmallSetting setting) {
    switch (setting) {
    case SmallSetting::StartSectorX:
        return s.StartSectorX;
    case SmallSetting::StartSectorY:
        return s.StartSectorY;
    case SmallSetting::StartShipRace:
        return s.StartShipRace;
    case SmallSetting::StartShipType:
        return s.StartShipType;
    case SmallSetting::ShieldType:
        return s.ShieldType;
    case SmallSetting::ShieldCount:
        return s.ShieldCount;
    case SmallSetting::WeaponType:
        return s.WeaponType;
    }
    return 0;
}

std::vector<SaveFinding> FindSaveRefusals(const Universe& universe) {
    std::vector<SaveFinding> findings;
    RefusalFinder finder(universe, findings);
    for (const SectorRecord& sector : universe.Sectors)
        finder.Sector(sector);
    finder.Settings(universe.Settings);
    return findings;
}

LayoutCheck CheckSavableLayout(const Bytes& image) {
    const auto tail = TailOffset(image);
    if (!tail)
        return {LayoutProblem::NoHeader, 0};
    if (*tail < Layout::OverflowStart || *tail > image.size())
        return {LayoutProblem::TailOutside, *tail};
    if (image.size() - *tail != Layout::TailSize)
        return {LayoutProblem::TailLength, image.size() - *tail};
    return {};
}

namespace {

// Where every sector goes: the region while the sectors fit, leaving room for the jump out of it;
// behind the shipped end of the code from the first sector that does not.
struct GalaxyLayout {
    std::vector<std::size_t> SectorAt; // file offset of each sector's code
    std::size_t FirstOverflowing = 0;  // index of the first sector behind OverflowStart, or the count
    bool Overflowed = false;
    bool ExactFit = false;
    std::size_t ConstructorAt = 0;
    std::size_t End = 0; // behind the constructor and the jump that follows it, if any
};

GalaxyLayout PlaceSectors(const std::vector<std::size_t>& lengths, std::size_t constructor) {
    GalaxyLayout layout;
    Placement place;
    layout.SectorAt.reserve(lengths.size());
    layout.FirstOverflowing = lengths.size();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (!place.Fits(lengths[i], i + 1 == lengths.size(), constructor)) {
            layout.FirstOverflowing = i;
            place.Position = Layout::OverflowStart;
            place.Overflowed = true;
        }
        layout.SectorAt.push_back(place.Position);
        place.Position += lengths[i];
    }
    layout.Overflowed = place.Overflowed;
    layout.ExactFit = place.ExactFit && !place.Overflowed;
    layout.ConstructorAt = place.Position;
    layout.End = place.Position + constructor + (layout.ExactFit ? 0 : JumpSize);
    return layout;
}

template <class Writer> void EncodeConstructor(std::size_t sectorCount, Writer& out) {
    out.Constant(static_cast<std::int64_t>(sectorCount));
    out.Call();
}

} // namespace

Bytes BuildSavedImage(const Bytes& image, const Universe& universe) {
    const std::size_t tailOffset = std::min(TailOffset(image).value_or(image.size()), image.size());
    const std::size_t tailLength = image.size() - tailOffset;
    const std::size_t sectorCount = universe.Sectors.Count;
    const std::size_t constructor = ConstructorSize(sectorCount);

    // Room for the largest code the galaxy could take is reserved, not touched: the file is written
    // once, front to back, without moving.
    std::size_t largestSector = 0, allSectors = 0;
    for (const SectorRecord& sector : universe.Sectors) {
        const std::size_t bound = SectorCodeBound(sector);
        largestSector = std::max(largestSector, bound);
        allSectors += bound;
    }
    Bytes out;
    out.reserve(std::max(PresizedOutput, Layout::OverflowStart + allSectors + 4096 + tailLength));
    // Everything from OverflowStart on is written anew below; before it the image is kept.
    out.assign(image.begin(),
               image.begin() + static_cast<std::ptrdiff_t>(std::min(image.size(), Layout::OverflowStart)));
    out.resize(Layout::OverflowStart, 0);

    // Each sector is encoded into a small buffer that stays in the cache, then placed.
    Bytes scratch(largestSector);
    Placement place;
    for (std::size_t k = 1; k <= sectorCount; ++k) {
        ByteWriter writer(scratch.data());
        SectorEncoder<ByteWriter>(universe.Sectors.at(k), writer).Encode();
        const std::size_t length = writer.Size();
        if (!place.Fits(length, k == sectorCount, constructor)) {
            WriteJump(out, place.Position, Layout::OverflowStart);
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(place.Position + JumpSize),
                      out.begin() + static_cast<std::ptrdiff_t>(Layout::GalaxyContinue), 0);
            place.Position = Layout::OverflowStart;
            place.Overflowed = true;
        }
        if (out.size() < place.Position + length)
            out.resize(place.Position + length);
        std::memcpy(out.data() + place.Position, scratch.data(), length);
        place.Position += length;
    }
    // The constructor, or the music table: 200 tracks of 6 bytes, the row ends and the stores' slack.
    std::uint8_t code[2048];
    ByteWriter constructorWriter(code);
    EncodeConstructor(sectorCount, constructorWriter);
    if (out.size() < place.Position + constructor + JumpSize)
        out.resize(place.Position + constructor + JumpSize);
    std::memcpy(out.data() + place.Position, code, constructor);
    place.Position += constructor;
    if (!place.ExactFit || place.Overflowed) {
        WriteJump(out, place.Position, Layout::GalaxyContinue);
        place.Position += JumpSize;
    }

    const std::size_t musicAt = place.Overflowed ? place.Position : Layout::OverflowStart;
    ByteWriter music(code);
    EncodeMusicTable(universe, music);
    const std::size_t codeEnd = musicAt + music.Size() + JumpSize;
    out.resize(codeEnd + tailLength);
    WriteJump(out, Layout::MusicSwitch, musicAt);
    static constexpr std::uint16_t Fixed[] = {85, 3, 5, 4, 5, 6, 6, 3, 8, 8, 53};
    for (std::size_t i = 0; i < std::size(Fixed); ++i)
        WriteWord16(out, Layout::FixedSequence + 2 * i, Fixed[i]);
    std::memcpy(out.data() + musicAt, code, music.Size());
    WriteJump(out, musicAt + music.Size(), Layout::MusicReturn);
    WriteWord32(out, Layout::CodeLengthAt, static_cast<std::int32_t>((codeEnd - Layout::CodeStart) / 2));

    // The tail comes from the image the save started from: the new code may already cover its old place.
    std::memcpy(out.data() + codeEnd, image.data() + tailOffset, tailLength);
    PatchSettings(out, universe.Settings);
    return out;
}

std::size_t SectorCodeLength(const SectorRecord& sector) {
    ByteCounter counter;
    SectorEncoder<ByteCounter>(sector, counter).Encode();
    return counter.Size();
}

GalaxyCodeSize MeasureGalaxyCode(const Universe& universe) {
    std::vector<std::size_t> lengths;
    lengths.reserve(universe.Sectors.Count);
    for (const SectorRecord& sector : universe.Sectors)
        lengths.push_back(SectorCodeLength(sector));
    return MeasureGalaxyCode(universe, lengths);
}

GalaxyCodeSize MeasureGalaxyCode(const Universe& universe, const std::vector<std::size_t>& lengths) {
    GalaxyCodeSize size;
    for (const std::size_t length : lengths)
        size.CodeBytes += length;
    const std::size_t constructor = ConstructorSize(universe.Sectors.Count);
    size.CodeBytes += constructor;
    const GalaxyLayout layout = PlaceSectors(lengths, constructor);
    ByteCounter music;
    EncodeMusicTable(universe, music);
    size.Overflows = layout.Overflowed;
    if (layout.Overflowed) {
        size.OverflowBytes = layout.End - Layout::OverflowStart;
        size.RegionUsed = Layout::GalaxyRegionSize;
    } else {
        size.RegionUsed = layout.End - Layout::GalaxyStart;
    }
    size.FileSize = Layout::BaseSize + size.OverflowBytes + music.Size() + JumpSize;
    return size;
}

std::size_t RegionPercent(const GalaxyCodeSize& size) {
    const std::size_t region = std::max<std::size_t>(size.RegionBytes, 1);
    if (size.Overflows)
        return std::max<std::size_t>((size.CodeBytes * 100 + region - 1) / region, 101);
    return size.CodeBytes * 100 / region;
}

SaveResult SaveGameData(const std::string& path, Bytes& image, const Universe& universe) {
    SaveResult result;
    if (path.empty()) {
        result.Status = SaveNoFileName;
        return result;
    }
    result.Refusals = FindSaveRefusals(universe);
    if (!result.Refusals.empty()) {
        result.Status = SaveRefusedObjects;
        return result;
    }
    result.Layout = CheckSavableLayout(image);
    if (!result.Layout.Savable()) {
        result.Status = SaveUnsupportedLayout;
        return result;
    }
    Bytes saved = BuildSavedImage(image, universe);
    if (!WriteFileAtomically(path, saved, result.WriteError)) {
        result.Status = SaveWriteFailed;
        return result;
    }
    image = std::move(saved);
    return result;
}

} // namespace orrelis
