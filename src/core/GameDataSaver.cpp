#include "core/GameDataSaver.h"

#include <algorithm>
#include <array>
#include <cstring>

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

// Appends instructions to a byte buffer, or only counts them when no buffer is given, so that the
// lengths of the galaxy code come from the very code that writes it.
class CodeWriter {
public:
    explicit CodeWriter(Bytes* out) : out_(out) {}

    void Constant(std::int64_t value) {
        const auto v = static_cast<std::int32_t>(value);
        if (!out_) {
            size_ += ConstantSize(v);
            return;
        }
        if (v >= 0 && v <= 31) {
            Word(Opcode::SmallFirst + v);
        } else if (v >= -32768 && v <= 32767) {
            Word(Opcode::Push16);
            Word(v);
        } else {
            Word(Opcode::Push32);
            Word(v >> 16);
            Word(v);
        }
    }
    void Call() {
        if (out_)
            Word(Opcode::Call);
        else
            size_ += CallSize;
    }
    void Word(std::int32_t w) {
        if (out_) {
            out_->push_back(static_cast<std::uint8_t>(w >> 8));
            out_->push_back(static_cast<std::uint8_t>(w));
        } else {
            size_ += 2;
        }
    }
    std::size_t Size() const { return out_ ? out_->size() : size_; }

private:
    Bytes* out_;
    std::size_t size_ = 0;
};

bool IsShipList(std::uint8_t relation) { return relation == OnBoardList || relation == InSpaceList; }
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
            const int list = ware.Relation == Resources2List ? 0
                             : ware.Relation == ProductsList ? 1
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
    template <std::size_t N> static void Push(std::uint16_t& head, std::array<std::uint16_t, N>& next, std::size_t k) {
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

class SectorEncoder {
public:
    SectorEncoder(const SectorRecord& sector, CodeWriter& out) : sector_(sector), lists_(sector), out_(out) {}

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
            Values(station.StationType, station.Race, station.StationClass, station.Y, station.Z, station.X,
                   station.CallKind, 7 + 2 * lists);
            out_.Call();
            ++objects;
        }
        for (const AsteroidRecord& a : sector_.Asteroids) {
            Values(a.Yield, a.Resource, a.View, a.Y, a.Z, a.X, 17, 7);
            out_.Call();
            ++objects;
        }
        for (const PlanetRecord& p : sector_.Planets) {
            Values(p.View1, p.View2, p.Y, p.Z, p.X, 4, 6);
            out_.Call();
            ++objects;
        }
        for (const SunRecord& s : sector_.Suns) {
            Values(s.ColorBlue, s.ColorGreen, s.ColorRed, s.Y, s.Z, s.X, 3, 7);
            out_.Call();
            ++objects;
        }
        Values(sector_.Texture, 2, 2);
        out_.Call();
        // Call 1 closes the sector; its argument count covers the results of the calls above.
        Values(GateBits(sector_), sector_.Y, sector_.X, 1, 4 + objects + 1);
        out_.Call();
    }

private:
    template <class... V> void Values(V... values) { (out_.Constant(static_cast<std::int64_t>(values)), ...); }

    void Ship(const ShipRecord& ship, int lists) {
        Values(ship.FirstTypeFlag, ship.Race, ship.ShipType, ship.Y, ship.Z, ship.X, 7, 7 + 2 * lists);
        out_.Call();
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
            Values(ware.WareIndex, ware.WareClass, 2);
            out_.Call();
        }
        Close(members, WareListCodes[list]);
        return 1;
    }
    void Close(int members, std::uint8_t code) {
        out_.Constant(members);
        out_.Call();
        out_.Constant(code);
    }

    const SectorRecord& sector_;
    SectorLists lists_;
    CodeWriter& out_;
};

std::size_t ConstructorSize(std::size_t sectorCount) { return ConstantSize(sectorCount) + CallSize; }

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

void WriteBytes(Bytes& out, std::size_t at, const Bytes& code) {
    if (out.size() < at + code.size())
        out.resize(at + code.size());
    std::memcpy(out.data() + at, code.data(), code.size());
}

// Every cell's track, the last cell first, each row closed by its count and a call; the words 43, 3, 44
// end the table as the game expects.
void EncodeMusicTable(const Universe& universe, CodeWriter& out) {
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

void PatchByte(Bytes& out, std::size_t at, int value) { out[at] = static_cast<std::uint8_t>(value); }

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

std::string CellText(int x, int y) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return "(" + two(y) + "-" + two(x) + ")";
}

const char* KindWord(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Sun:
        return "солнце";
    case ObjectKind::Planet:
        return "планета";
    case ObjectKind::Asteroid:
        return "астероид";
    case ObjectKind::Station:
        return "станция";
    case ObjectKind::Ship:
        return "корабль";
    case ObjectKind::Ware:
        return "товар";
    }
    return "";
}

} // namespace

std::vector<SaveFinding> FindUnsavableObjects(const Universe& universe) {
    std::vector<SaveFinding> findings;
    for (const SectorRecord& sector : universe.Sectors) {
        auto add = [&](ObjectKind kind, std::size_t number, std::string reason) {
            findings.push_back({sector.Number, sector.X, sector.Y, kind, number, std::move(reason)});
        };
        // Owners are found by number: a record out of its place would take another's members.
        auto misnumbered = [&](ObjectKind kind, std::size_t k, std::size_t number) {
            if (number != k)
                add(kind, k, "номер " + std::to_string(number) + " не совпадает с местом в таблице");
            return number != k;
        };
        for (std::size_t k = 1; k <= sector.Stations.Count; ++k) {
            const StationRecord& st = sector.Stations.at(k);
            if (misnumbered(ObjectKind::Station, k, st.Number))
                continue;
            if (st.CallKind != 5 && st.CallKind != 6)
                add(ObjectKind::Station, k, "вид вызова " + std::to_string(st.CallKind) + " (нужен 5 или 6)");
        }
        for (std::size_t k = 1; k <= sector.Ships.Count; ++k) {
            const ShipRecord& ship = sector.Ships.at(k);
            if (misnumbered(ObjectKind::Ship, k, ship.Number))
                continue;
            const std::string relation = std::to_string(ship.Relation);
            switch (ship.OwnerKind) {
            case FreeShip:
                if (ship.Relation != InSpaceList)
                    add(ObjectKind::Ship, k, "свободный корабль со связью " + relation + " (нужна 9)");
                break;
            case CarriedByShip: {
                if (!IsShipList(ship.Relation))
                    add(ObjectKind::Ship, k, "связь " + relation + " не задаёт список кораблей (нужна 2 или 9)");
                else if (!sector.Ships.Contains(ship.Owner))
                    add(ObjectKind::Ship, k, "корабль-владелец " + std::to_string(ship.Owner) + " не существует");
                else if (!IsWrittenAtSectorLevel(sector.Ships.at(ship.Owner)))
                    add(ObjectKind::Ship, k,
                        "корабль-владелец " + std::to_string(ship.Owner) +
                            " сам находится на борту или у станции и не может нести корабли");
                break;
            }
            case DockedAtStation:
                if (!IsShipList(ship.Relation))
                    add(ObjectKind::Ship, k, "связь " + relation + " не задаёт список кораблей (нужна 2 или 9)");
                else if (!sector.Stations.Contains(ship.Owner))
                    add(ObjectKind::Ship, k, "станция-владелец " + std::to_string(ship.Owner) + " не существует");
                break;
            default:
                add(ObjectKind::Ship, k, "неизвестный вид владельца " + std::to_string(ship.OwnerKind));
                break;
            }
        }
        for (std::size_t k = 1; k <= sector.Wares.Count; ++k) {
            const WareRecord& ware = sector.Wares.at(k);
            if (misnumbered(ObjectKind::Ware, k, ware.Number))
                continue;
            if (ware.WareClass < 8 || ware.WareClass > 16)
                add(ObjectKind::Ware, k, "класс товара " + std::to_string(ware.WareClass) + " (нужен 8..16)");
            else if (!IsWareList(ware.Relation))
                add(ObjectKind::Ware, k,
                    "связь " + std::to_string(ware.Relation) + " не задаёт список товаров (нужна 1, 7 или 8)");
            else if (!sector.Stations.Contains(ware.Owner))
                add(ObjectKind::Ware, k, "станция-владелец " + std::to_string(ware.Owner) + " не существует");
        }
        // Suns, planets and asteroids are written whatever they hold; only their numbering matters.
        for (std::size_t k = 1; k <= sector.Suns.Count; ++k)
            misnumbered(ObjectKind::Sun, k, sector.Suns.at(k).Number);
        for (std::size_t k = 1; k <= sector.Planets.Count; ++k)
            misnumbered(ObjectKind::Planet, k, sector.Planets.at(k).Number);
        for (std::size_t k = 1; k <= sector.Asteroids.Count; ++k)
            misnumbered(ObjectKind::Asteroid, k, sector.Asteroids.at(k).Number);
    }
    return findings;
}

std::string DescribeFinding(const SaveFinding& f) {
    return "Сектор " + CellText(f.SectorX, f.SectorY) + ", " + KindWord(f.Kind) + " " +
           std::to_string(f.ObjectNumber) + ": " + f.Reason;
}

std::string CheckSavableLayout(const Bytes& image) {
    const auto tail = TailOffset(image);
    if (!tail)
        return "в заголовке файла нет длины кода";
    if (*tail < Layout::OverflowStart || *tail > image.size())
        return "начало данных по заголовку (" + std::to_string(*tail) + ") лежит вне файла или раньше " +
               std::to_string(Layout::OverflowStart);
    if (image.size() - *tail != Layout::TailSize)
        return "блок данных в конце файла длиной " + std::to_string(image.size() - *tail) + " байт, а не " +
               std::to_string(Layout::TailSize);
    return {};
}

Bytes BuildSavedImage(const Bytes& image, const Universe& universe) {
    const std::size_t tailOffset = TailOffset(image).value_or(image.size());
    Bytes out;
    out.reserve(std::max(PresizedOutput, image.size()));
    out = image;
    // Only a checked image is expected here; a short one still must not be written past its end.
    if (out.size() < Layout::SettingsEnd)
        out.resize(Layout::SettingsEnd);

    const std::size_t sectorCount = universe.Sectors.Count;
    const std::size_t constructor = ConstructorSize(sectorCount);
    Placement place;
    Bytes code;
    for (std::size_t k = 1; k <= sectorCount; ++k) {
        code.clear();
        CodeWriter writer(&code);
        SectorEncoder(universe.Sectors.at(k), writer).Encode();
        if (!place.Fits(code.size(), k == sectorCount, constructor)) {
            WriteJump(out, place.Position, Layout::OverflowStart);
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(place.Position + JumpSize),
                      out.begin() + static_cast<std::ptrdiff_t>(Layout::GalaxyContinue), 0);
            place.Position = Layout::OverflowStart;
            place.Overflowed = true;
        }
        WriteBytes(out, place.Position, code);
        place.Position += code.size();
    }
    code.clear();
    CodeWriter constructorWriter(&code);
    constructorWriter.Constant(static_cast<std::int64_t>(sectorCount));
    constructorWriter.Call();
    WriteBytes(out, place.Position, code);
    place.Position += code.size();
    if (!place.ExactFit || place.Overflowed) {
        WriteJump(out, place.Position, Layout::GalaxyContinue);
        place.Position += JumpSize;
    }

    if (!place.Overflowed)
        place.Position = Layout::OverflowStart;
    const std::size_t musicTable = place.Position;
    WriteJump(out, Layout::MusicSwitch, musicTable);
    static constexpr std::uint16_t Fixed[] = {85, 3, 5, 4, 5, 6, 6, 3, 8, 8, 53};
    for (std::size_t i = 0; i < std::size(Fixed); ++i)
        WriteWord16(out, Layout::FixedSequence + 2 * i, Fixed[i]);
    code.clear();
    CodeWriter musicWriter(&code);
    EncodeMusicTable(universe, musicWriter);
    WriteBytes(out, musicTable, code);
    place.Position = musicTable + code.size();
    WriteJump(out, place.Position, Layout::MusicReturn);
    place.Position += JumpSize;
    WriteWord32(out, Layout::CodeLengthAt, static_cast<std::int32_t>((place.Position - Layout::CodeStart) / 2));

    // The tail comes from the image the save started from: the new code may already cover its old place.
    const std::size_t tailLength = image.size() - std::min(tailOffset, image.size());
    out.resize(place.Position + tailLength);
    std::memcpy(out.data() + place.Position, image.data() + (image.size() - tailLength), tailLength);
    PatchSettings(out, universe.Settings);
    return out;
}

GalaxyCodeSize MeasureGalaxyCode(const Universe& universe) {
    GalaxyCodeSize size;
    const std::size_t sectorCount = universe.Sectors.Count;
    const std::size_t constructor = ConstructorSize(sectorCount);
    Placement place;
    std::size_t overflow = 0;
    std::size_t total = 0;
    for (std::size_t k = 1; k <= sectorCount; ++k) {
        CodeWriter counter(nullptr);
        SectorEncoder(universe.Sectors.at(k), counter).Encode();
        const std::size_t length = counter.Size();
        total += length;
        if (!place.Fits(length, k == sectorCount, constructor)) {
            place.Position = Layout::OverflowStart;
            place.Overflowed = true;
        }
        if (place.Overflowed)
            overflow += length;
        place.Position += length;
    }
    total += constructor;
    CodeWriter music(nullptr);
    EncodeMusicTable(universe, music);
    size.CodeBytes = total;
    size.Overflows = place.Overflowed;
    if (place.Overflowed) {
        size.OverflowBytes = overflow + constructor + JumpSize;
        size.RegionUsed = Layout::GalaxyRegionSize;
    } else {
        size.RegionUsed = place.Position + constructor - Layout::GalaxyStart + (place.ExactFit ? 0 : JumpSize);
    }
    size.FileSize = Layout::BaseSize + size.OverflowBytes + music.Size() + JumpSize;
    return size;
}

SaveResult SaveGameData(const std::string& path, Bytes& image, const Universe& universe) {
    if (path.empty())
        return {SaveNoFileName, "не задано имя файла"};
    const std::vector<SaveFinding> findings = FindUnsavableObjects(universe);
    if (!findings.empty()) {
        std::string message = "Файл не сохранён: эти объекты нельзя записать в файл ресурсов.";
        for (const SaveFinding& f : findings)
            message += "\n" + DescribeFinding(f);
        return {SaveRefusedObjects, message};
    }
    if (const std::string layout = CheckSavableLayout(image); !layout.empty())
        return {SaveUnsupportedLayout, "Файл не сохранён: открытый файл ресурсов другого формата: " + layout};
    Bytes saved = BuildSavedImage(image, universe);
    std::string error;
    if (!WriteFileAtomically(path, saved, &error))
        return {SaveWriteFailed, "Файл не сохранён: " + path + ": " + error};
    image = std::move(saved);
    return {};
}

} // namespace orrelis
