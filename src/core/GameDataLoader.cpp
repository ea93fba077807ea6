#include "core/GameDataLoader.h"

#include "core/FileIo.h"
#include "core/GameDataLayout.h"
#include "core/SideBySide.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace orrelis {

namespace {

// Room for the largest sector the tables allow: at most 750 objects (500 ships and 250 wares) wait on
// the pending-member stack, and one owner's lists bring them all onto the list stack with two entries
// per list; the operand stack holds one call's operands at a time in any file the editor writes.
constexpr std::size_t StackCapacity = 2000;

struct ListEntry {
    std::uint16_t Value = 0; // object number, member count or list code
    std::uint8_t Tag = 0;    // 1 = object, 0 = header
};

// A stack with a fixed capacity whose push and pop report overruns instead of making them.
template <class T> class BoundedStack {
public:
    bool Push(T value) {
        if (size_ >= StackCapacity)
            return false;
        items_[size_++] = value;
        return true;
    }
    bool Pop(T& value) {
        if (size_ == 0)
            return false;
        value = items_[--size_];
        return true;
    }
    void Clear() { size_ = 0; }
    std::size_t Size() const { return size_; }

    // Direct access for the walk, which keeps the operand stack's top in a register (Operands).
    T* Items() { return items_.data(); }
    std::size_t& SizeRef() { return size_; }

private:
    std::array<T, StackCapacity> items_;
    std::size_t size_ = 0;
};

// The operand stack as the walk holds it: its entries from Base to Top, the two pointers in registers
// while calls are performed.
struct Operands {
    std::int32_t* const Base;
    std::int32_t* Top;

    std::size_t Size() const { return static_cast<std::size_t>(Top - Base); }
    void Clear() { Top = Base; }
    bool Pop(std::int32_t& value) {
        if (Top == Base)
            return false;
        value = *--Top;
        return true;
    }
    // Pops the operands of a call in the order given (the reverse of the file order).
    template <class... Fields> bool PopInto(Fields&... fields) {
        constexpr std::size_t n = sizeof...(Fields);
        if (Size() < n)
            return false;
        std::size_t i = 0;
        ((fields = static_cast<std::remove_reference_t<Fields>>(Top[-1 - static_cast<std::ptrdiff_t>(i++)])),
         ...);
        Top -= n;
        return true;
    }
};

enum class InstructionKind { Push, Call, Jump, Unknown };

struct Instruction {
    InstructionKind Kind = InstructionKind::Unknown;
    std::int32_t Operand = 0; // the pushed value or the jump's word address
};

// How much of an image that another thread is still reading is in place: the count of its first bytes
// that are there, and whether more will come. The reader publishes; the loader waits.
class Arrivals {
public:
    void Publish(std::size_t bytes, bool last) {
        word_.store(bytes | (last ? Last : 0), std::memory_order_release);
        word_.notify_all();
    }
    // Waits until `end` bytes are there or no more will come; returns how many are there and whether
    // that is all. The reader keeps up with the walk, so a wait is short: it spins for a while first,
    // as a thread put to sleep can take a tenth of a millisecond to wake.
    std::size_t WaitFor(std::size_t end, bool& last) const {
        const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        std::uint64_t word = word_.load(std::memory_order_acquire);
        for (unsigned turn = 1; (word & ~Last) < end && !(word & Last); ++turn) {
            if (turn % 64 != 0 || std::chrono::steady_clock::now() < spinUntil)
                std::this_thread::yield();
            else
                word_.wait(word, std::memory_order_acquire);
            word = word_.load(std::memory_order_acquire);
        }
        last = (word & Last) != 0;
        return static_cast<std::size_t>(word & ~Last);
    }

private:
    static constexpr std::uint64_t Last = std::uint64_t{1} << 63;
    std::atomic<std::uint64_t> word_{0};
};

// The walk's status when the image ended before it was all there: the file became shorter while it was
// read, and the caller loads what was read instead.
constexpr int ImageCut = -1;
// The walk's status when it closed the sector that the caller asked for.
constexpr int ReachedSector = -2;

// Where a walk puts what it reads: the whole galaxy (`Galaxy`), or, for a caller that needs one sector,
// the settings and the first sector at `StopAt` alone (`Sector`, into which every sector before it is
// read in turn, so that the walk writes to the memory of one sector instead of a galaxy's).
struct LoadTarget {
    Universe* Galaxy = nullptr;
    GameSettings* Settings = nullptr;
    SectorRecord* Sector = nullptr; // with StopAt, instead of Galaxy
    std::optional<GridCell> StopAt;
};

class Loader {
public:
    // The first `there` bytes of the image are in place; `arrivals` says when more are (it is null when
    // all are).
    Loader(const Bytes& image, const LoadTarget& target, const Arrivals* arrivals, std::size_t there)
        : image_(image), data_(image.data()), size_(image.size()), universe_(target.Galaxy),
          settings_(*target.Settings), single_(target.Sector), fetchLimit_(image.size() / 2 + 1),
          arrivals_(arrivals), there_(there), stopAt_(target.StopAt) {}

    int Run() {
        // Reset in place: a Universe is megabytes, too big for a temporary on the stack.
        if (universe_) {
            universe_->Sectors.Clear();
            universe_->Modified = false;
        }
        settings_ = GameSettings{};
        bool musicTable = false;
        if (size_ < Layout::SettingsEnd) {
            report_.Problem = LoadProblem::EndsInSettings;
            report_.Offset = size_;
            report_.Value = static_cast<std::int64_t>(size_);
            return Stop(LoadBadInstruction);
        }
        position_ = Layout::GalaxyStart;
        operands_.Clear();
        BeginSector();
        int status = 0;
        while (status == 0) {
            status = Walk();
            if (status == 0)
                status = Step();
        }
        // A walk that stopped at the sector asked for has all it needs but the settings.
        const bool reached = status == ReachedSector;
        if (reached)
            status = LoadComplete;
        // The walk does not use the settings: they are read after it, so that it can begin on the first
        // bytes read, before the reader has come to the end of the settings.
        if (status != ImageCut && !Have(Layout::SettingsEnd))
            status = ImageCut;
        if (status != ImageCut)
            ReadSettings(musicTable);
        if (status == LoadComplete && musicTable && !reached)
            status = ApplyMusicTable();
        // A single sector that was not there: the record holds the last one walked, which is not it.
        if (single_ && !reached)
            single_->Number = 0;
        return Stop(status);
    }

    const LoadReport& Report() const { return report_; }

private:
    // Whether the image's first `end` bytes (at most all of them) are there, after waiting for them
    // while they are read; false when the image ended first.
    bool Have(std::size_t end) {
        end = std::min(end, size_);
        return end <= there_ || Await(end);
    }
    bool Await(std::size_t end) {
        bool last = false;
        there_ = arrivals_->WaitFor(end, last);
        return there_ >= end;
    }

    // A small constant: the word minus 9, kept to its low 8 bits.
    bool ReadSmall(std::size_t offset, std::uint8_t& value) const {
        const auto word = ReadWord16(image_, offset);
        if (!word)
            return false;
        value = static_cast<std::uint8_t>(*word - 9);
        return true;
    }

    // The image holds every setting (checked against Layout::SettingsEnd before).
    bool ReadSettings(bool& musicTable) {
        GameSettings& s = settings_;
        const auto debug = ReadWord16(image_, Layout::DebugModeAt);
        const auto paranid = ReadWord16(image_, Layout::ParanidNamesSwitch);
        const auto music = ReadWord16(image_, Layout::MusicSwitch);
        const auto gateDistance = ReadWord32(image_, Layout::GateDistanceAt);
        if (!debug || !paranid || !music || !gateDistance)
            return false;
        s.DebugMode = *debug != Opcode::SmallFirst;
        s.ParanidNamesJoined = static_cast<std::uint16_t>(*paranid) != Layout::ParanidNamesApart;
        musicTable = *music != Opcode::SmallFirst;
        s.GateDistance = *gateDistance;
        return ReadSmall(Layout::StartSectorXAt, s.StartSectorX) &&
               ReadSmall(Layout::StartSectorYAt, s.StartSectorY) &&
               ReadSmall(Layout::StartShipRaceAt, s.StartShipRace) &&
               ReadSmall(Layout::StartShipTypeAt, s.StartShipType) &&
               ReadSmall(Layout::ShieldTypeAt, s.ShieldType) &&
               ReadSmall(Layout::ShieldCountAt, s.ShieldCount) &&
               ReadSmall(Layout::WeaponTypeAt, s.WeaponType);
    }

    // Fetches the instruction at the read position and advances past it; Unknown (with the position left
    // on the word) for a word outside the subset, a read past the end or a walk longer than the image.
    Instruction Fetch() {
        if (fetches_++ >= fetchLimit_)
            return {};
        const std::size_t size = size_;
        if (position_ >= size || size - position_ < 2)
            return {};
        const std::uint8_t* p = data_ + position_;
        const std::uint32_t opcode = Word16At(p);
        if (opcode - Opcode::SmallFirst <= std::uint32_t{Opcode::SmallLast - Opcode::SmallFirst}) {
            position_ += 2;
            return {InstructionKind::Push, static_cast<std::int32_t>(opcode - Opcode::SmallFirst)};
        }
        if (opcode == Opcode::Call) {
            position_ += 2;
            return {InstructionKind::Call, 0};
        }
        const std::size_t left = size - position_ - 2;
        if (opcode == Opcode::Push16) {
            if (left < 2)
                return {};
            position_ += 4;
            return {InstructionKind::Push, static_cast<std::int16_t>(Word16At(p + 2))};
        }
        if (opcode == Opcode::Push32 || opcode == Opcode::Jump) {
            if (left < 4)
                return {};
            position_ += 6;
            return {opcode == Opcode::Jump ? InstructionKind::Jump : InstructionKind::Push,
                    static_cast<std::int32_t>(Word32At(p + 2))};
        }
        return {};
    }

    // Takes the run of pushes at `p` onto `top`, up to `limit`, and returns the word that ended it: a
    // call, a jump, a word outside the subset, or a push past the limit. Each push takes one fetch, one
    // stack entry and at most 6 bytes; the caller has made sure that `limit` keeps to all three.
    static std::uint32_t PushRun(const std::uint8_t*& p, std::int32_t*& top, std::int32_t* const limit) {
        while (top != limit) {
            // The word as a load of its two bytes gives it on this machine, so that no swap is needed to
            // tell the instructions apart: a small constant (0x0009 to 0x0028) less the first one has
            // only the bits of 0 to 31 set.
            std::uint16_t stored;
            std::memcpy(&stored, p, sizeof stored);
            const std::uint32_t small = std::uint32_t{stored} - Stored(Opcode::SmallFirst);
            if ((small & ~Stored(Opcode::SmallLast - Opcode::SmallFirst)) == 0) {
                *top++ = static_cast<std::int32_t>(std::endian::native == std::endian::little ? small >> 8
                                                                                              : small);
                p += 2;
            } else if (stored == Stored(Opcode::Push32)) {
                // Coordinates come three at a time.
                do {
                    *top++ = static_cast<std::int32_t>(Word32At(p + 2));
                    p += 6;
                } while (top != limit && Word16At(p) == Opcode::Push32);
            } else if (stored == Stored(Opcode::Push16)) {
                *top++ = static_cast<std::int16_t>(Word16At(p + 2));
                p += 4;
            } else {
                return Word16At(p);
            }
        }
        return 0;
    }
    // A 16-bit word as a load of its two big-endian bytes gives it on this machine.
    static constexpr std::uint32_t Stored(std::uint32_t word) {
        return std::endian::native == std::endian::little ? ((word & 0xFF) << 8) | (word >> 8) : word;
    }

    // Most of the galaxy code is pushes and calls. This loop takes them with the read position and the
    // operand stack in registers, and performs each call where it stands. It leaves everything else (a
    // jump, a word outside the subset, the last bytes of the image and the last fetch of the walk) to
    // Step, which makes every check. Returns 0 to go on with Step, or the status that a call ended the
    // walk with.
    int Walk() {
        const std::uint8_t* p = data_ + position_;
        Operands ops = OperandView();
        std::int32_t* const stackEnd = ops.Base + StackCapacity;
        int status = 0;
        // Far from the end of the bytes that are there and of the walk's length, a run of pushes can
        // only be stopped by the stack's capacity: at most StackCapacity pushes of 6 bytes each, and a
        // walk without a jump takes at most a fetch per word. There a run needs no other bound.
        const std::size_t margin = 6 * StackCapacity + 8;
        if (fetches_ + (size_ - position_) / 2 + 1 < fetchLimit_) {
            for (;;) {
                const std::uint8_t* const farEnd = there_ > margin ? data_ + there_ - margin : data_;
                while (p < farEnd) {
                    std::int32_t* top = ops.Top;
                    const std::uint32_t opcode = PushRun(p, top, stackEnd);
                    fetches_ += static_cast<std::size_t>(top - ops.Top);
                    ops.Top = top;
                    if (opcode != Opcode::Call || top == stackEnd)
                        break;
                    status = PerformCallAt(p, ops);
                    if (status != 0)
                        break;
                }
                // On while more bytes come in; the last ones go to the careful turns below.
                if (status != 0 || p < farEnd || there_ == size_ ||
                    !Have(static_cast<std::size_t>(p - data_) + margin + margin))
                    break;
            }
        }
        while (status == 0) {
            // Each push takes one fetch, one stack entry and at most 6 bytes: this many need no check.
            const std::size_t at = static_cast<std::size_t>(p - data_);
            if (!Have(at + 6)) {
                status = ImageCut;
                break;
            }
            const std::size_t fetchesLeft = fetchLimit_ - std::min(fetches_, fetchLimit_);
            const std::size_t bytesLeft = there_ - std::min(at, there_);
            const std::size_t room = std::min({fetchesLeft, StackCapacity - ops.Size(), bytesLeft / 6});
            if (room == 0)
                break;
            std::int32_t* top = ops.Top;
            std::int32_t* const limit = top + room;
            const std::uint32_t opcode = PushRun(p, top, limit);
            fetches_ += static_cast<std::size_t>(top - ops.Top);
            ops.Top = top;
            if (top == limit)
                continue; // a bound was reached: the next turn says which
            if (opcode != Opcode::Call || fetches_ >= fetchLimit_)
                break;
            // The call lies inside the image (`room` left 6 bytes at p); a list constructor reads the
            // list code after it.
            status = Have(static_cast<std::size_t>(p - data_) + 8) ? PerformCallAt(p, ops) : ImageCut;
        }
        position_ = static_cast<std::size_t>(p - data_);
        operands_.SizeRef() = ops.Size();
        return status;
    }

    // The call at `p`, as Step performs it, with the 8 bytes from `p` on there; `p` moves on past it,
    // and past the list code that a list constructor reads.
    [[gnu::always_inline]] int PerformCallAt(const std::uint8_t*& p, Operands& ops) {
        at_ = static_cast<std::size_t>(p - data_);
        ++fetches_;
        position_ = at_ + 2;
        const int status = PerformCall(ops);
        p = data_ + position_;
        return status;
    }

    Operands OperandView() { return {operands_.Items(), operands_.Items() + operands_.Size()}; }

    int Step() {
        // The instruction at the read position, with its operand, if the image has them.
        if (!Have(position_ + 6))
            return ImageCut;
        at_ = position_;
        const Instruction in = Fetch();
        switch (in.Kind) {
        case InstructionKind::Push:
            return operands_.Push(in.Operand) ? 0 : Overflow(LoadStack::Operands, operands_.Size());
        case InstructionKind::Jump:
            position_ = static_cast<std::size_t>(static_cast<std::int64_t>(in.Operand) * 2 + 8);
            // A target outside the image would fail at the next fetch; it is named here.
            if (in.Operand < 0 || position_ >= size_ || size_ - position_ < 2) {
                report_.Problem = LoadProblem::JumpOutside;
                report_.Offset = at_;
                report_.Value = in.Operand;
                return LoadBadInstruction;
            }
            return 0;
        case InstructionKind::Call: {
            Operands ops = OperandView();
            const int status = PerformCall(ops);
            operands_.SizeRef() = ops.Size();
            return status;
        }
        case InstructionKind::Unknown:
            break;
        }
        return Unfetchable(at_);
    }

    // Why the instruction at `at` could not be fetched: the walk's length, the end of the image, or a
    // word outside the subset.
    int Unfetchable(std::size_t at) {
        report_.Offset = at;
        if (fetches_ > fetchLimit_) {
            report_.Problem = LoadProblem::EndlessWalk;
            report_.Value = static_cast<std::int64_t>(fetchLimit_ - 1);
        } else if (PastEnd(at)) {
            report_.Problem = LoadProblem::EndsInCode;
            report_.Value = static_cast<std::int64_t>(size_);
        } else {
            report_.Problem = LoadProblem::UnknownInstruction;
            report_.Value = Word16At(data_ + at);
        }
        return LoadBadInstruction;
    }

    int Overflow(LoadStack stack, std::size_t entries) {
        report_.Problem = LoadProblem::StackFull;
        report_.Offset = at_;
        report_.Stack = stack;
        report_.Value = static_cast<std::int64_t>(entries);
        return LoadBadInstruction;
    }
    int Underflow(LoadStack stack) {
        report_.Problem = LoadProblem::StackEmpty;
        report_.Offset = at_;
        report_.Stack = stack;
        return LoadBadInstruction;
    }
    int Problem(LoadProblem problem, std::int64_t value = 0, std::int64_t other = 0) {
        report_.Problem = problem;
        report_.Offset = at_;
        report_.Value = value;
        report_.Other = other;
        return LoadBadInstruction;
    }
    // The next entry of the working sector's table, after the one check of its capacity; nullptr, with the
    // problem reported, when the table is full.
    template <class TableType> auto* NewEntry(TableType& table, ObjectKind kind) {
        using Record = std::remove_reference_t<decltype(table.AppendUnchecked())>;
        if (table.Full()) {
            report_.Object = kind;
            Problem(LoadProblem::TableFull, static_cast<std::int64_t>(TableType::capacity));
            return static_cast<Record*>(nullptr);
        }
        return &table.AppendUnchecked();
    }

    int Stop(int status) {
        report_.Status = status;
        report_.Sector = closed_ + std::size_t{status != LoadComplete};
        return status;
    }

    // The working sector is stored when the next one is begun, so the sector opened after the last
    // call 1 is never stored: the end marker drops it.
    // The working sector is built in the table's next free entry (or a spare one when the table is
    // full, for the sector after the last that the end marker drops), so that no record of megabyte
    // tables is copied; for a single sector, always in its record. Only the fields are reset: entries
    // past the counts are unused.
    // The caller empties the operand stack.
    void BeginSector() {
        pending_.Clear();
        lists_.Clear();
        fresh_ = true;
        working_ = single_                 ? single_
                   : closed_ >= MaxSectors ? spare_.get()
                                           : &universe_->Sectors.Items[closed_];
        SectorRecord& w = *working_;
        static const SectorRecord defaults = NewSectorRecord();
        w.Number = static_cast<std::uint8_t>(closed_ + 1);
        w.X = defaults.X, w.Y = defaults.Y, w.Texture = defaults.Texture, w.MusicTrack = defaults.MusicTrack;
        w.ShowOnMap = defaults.ShowOnMap;
        w.GateUp = w.GateRight = w.GateDown = w.GateLeft = false;
        w.Suns.Clear(), w.Planets.Clear(), w.Asteroids.Clear(), w.Stations.Clear(), w.Ships.Clear(),
            w.Wares.Clear();
    }

    // Performs the call at at_ (the read position is past it) on the operands in `ops`. Inlined into the
    // walk, so that `ops` stays in registers.
    [[gnu::always_inline]] int PerformCall(Operands& ops) {
        // The argument count on top; alone, it is the end marker or a list constructor.
        if (ops.Size() < 2) {
            std::int32_t memberCount = 0;
            if (!ops.Pop(memberCount))
                return Underflow(LoadStack::Operands);
            if (fresh_)
                return LoadComplete;
            return ConstructList(ops, memberCount);
        }
        const std::int32_t argumentCount = ops.Top[-1];
        const std::int32_t callNumber = ops.Top[-2];
        ops.Top -= 2;
        fresh_ = false;
        switch (callNumber) {
        case 1:
            return CloseSector(ops);
        case 2:
            return CreateTexture(ops);
        case 3:
            return CreateSun(ops);
        case 4:
            return CreatePlanet(ops);
        case 5:
        case 6:
            return CreateStation(ops, callNumber, argumentCount);
        case 7:
            return CreateShip(ops, argumentCount);
        case 17:
            return CreateAsteroid(ops);
        default:
            if (callNumber >= 8 && callNumber <= 16)
                return CreateWare(ops, callNumber);
            report_.Problem = LoadProblem::BadCallNumber;
            report_.Offset = at_;
            report_.Value = callNumber;
            return LoadBadCall;
        }
    }

    // The list constructor: its members wait on the pending-member stack; they move to the list stack
    // with their count, and the next instruction must push the list code.
    int ConstructList(Operands& ops, std::int32_t memberCount) {
        for (std::int32_t i = 0; i < memberCount; ++i) {
            ListEntry e;
            if (!pending_.Pop(e))
                return Underflow(LoadStack::Members);
            if (!lists_.Push(e))
                return Overflow(LoadStack::Lists, lists_.Size());
        }
        if (!lists_.Push({static_cast<std::uint16_t>(memberCount), 0}))
            return Overflow(LoadStack::Lists, lists_.Size());
        const std::size_t codeAt = position_;
        const Instruction code = Fetch();
        switch (code.Kind) {
        case InstructionKind::Push:
            if (!lists_.Push({static_cast<std::uint16_t>(code.Operand), 0}))
                return Overflow(LoadStack::Lists, lists_.Size());
            ops.Clear();
            pending_.Clear();
            return 0;
        case InstructionKind::Call:
            report_.Problem = LoadProblem::ListCodeIsCall;
            report_.Offset = codeAt;
            return LoadStoppedAtCall;
        case InstructionKind::Jump:
            report_.Problem = LoadProblem::ListCodeIsJump;
            report_.Offset = codeAt;
            return LoadStoppedAtJump;
        case InstructionKind::Unknown:
            break;
        }
        return Unfetchable(codeAt);
    }

    int CloseSector(Operands& ops) {
        std::int32_t gateBits = 0;
        if (!ops.PopInto(working_->X, working_->Y) || !ops.Pop(gateBits))
            return Underflow(LoadStack::Operands);
        working_->MusicTrack = static_cast<std::uint16_t>((working_->X + working_->Y) % 11 + 19);
        SetGateBits(*working_, gateBits);
        if (closed_ >= MaxSectors)
            return Problem(LoadProblem::TooManySectors, MaxSectors);
        ++closed_;
        if (universe_)
            ++universe_->Sectors.Count;
        ops.Clear();
        if (stopAt_ && working_->X == stopAt_->X && working_->Y == stopAt_->Y)
            return ReachedSector;
        BeginSector();
        return 0;
    }

    int CreateTexture(Operands& ops) {
        if (!ops.PopInto(working_->Texture))
            return Underflow(LoadStack::Operands);
        lists_.Clear();
        return 0;
    }

    int CreateSun(Operands& ops) {
        SunRecord* sun = NewEntry(working_->Suns, ObjectKind::Sun);
        if (!sun)
            return LoadBadInstruction;
        if (!ops.PopInto(sun->X, sun->Z, sun->Y, sun->ColorRed, sun->ColorGreen, sun->ColorBlue))
            return Underflow(LoadStack::Operands);
        lists_.Clear();
        return 0;
    }

    int CreatePlanet(Operands& ops) {
        PlanetRecord* planet = NewEntry(working_->Planets, ObjectKind::Planet);
        if (!planet)
            return LoadBadInstruction;
        if (!ops.PopInto(planet->X, planet->Z, planet->Y, planet->View2, planet->View1))
            return Underflow(LoadStack::Operands);
        lists_.Clear();
        return 0;
    }

    int CreateAsteroid(Operands& ops) {
        AsteroidRecord* a = NewEntry(working_->Asteroids, ObjectKind::Asteroid);
        if (!a)
            return LoadBadInstruction;
        if (!ops.PopInto(a->X, a->Z, a->Y, a->View, a->Resource, a->Yield))
            return Underflow(LoadStack::Operands);
        lists_.Clear();
        return 0;
    }

    int CreateStation(Operands& ops, std::int32_t callNumber, std::int32_t argumentCount) {
        StationRecord* st = NewEntry(working_->Stations, ObjectKind::Station);
        if (!st)
            return LoadBadInstruction;
        if (!ops.PopInto(st->X, st->Z, st->Y, st->StationClass, st->Race, st->StationType))
            return Underflow(LoadStack::Operands);
        st->CallKind = static_cast<std::uint8_t>(callNumber);
        if (const int status = TakeLists(static_cast<std::int64_t>(argumentCount) - 7, st->Number, true))
            return status;
        lists_.Clear();
        return 0;
    }

    int CreateShip(Operands& ops, std::int32_t argumentCount) {
        ShipRecord* ship = NewEntry(working_->Ships, ObjectKind::Ship);
        if (!ship)
            return LoadBadInstruction;
        std::uint8_t type = 0, race = 0;
        if (!ops.PopInto(ship->X, ship->Z, ship->Y, type, race, ship->FirstTypeFlag))
            return Underflow(LoadStack::Operands);
        ship->ShipType = type;
        ship->Race = race;
        ship->ShownRace = ShownRaceOf(type, race);
        ship->Owner = working_->Number;
        ship->OwnerKind = FreeShip;
        ship->Relation = InSpaceList;
        if (argumentCount == 7)
            return pending_.Push({ship->Number, 1}) ? 0 : Overflow(LoadStack::Members, pending_.Size());
        return TakeLists(static_cast<std::int64_t>(argumentCount) - 7, ship->Number, false);
    }

    int CreateWare(Operands& ops, std::int32_t callNumber) {
        WareRecord* ware = NewEntry(working_->Wares, ObjectKind::Ware);
        if (!ware)
            return LoadBadInstruction;
        if (!ops.PopInto(ware->WareIndex))
            return Underflow(LoadStack::Operands);
        ware->Owner = 0;
        ware->WareClass = static_cast<std::uint8_t>(callNumber);
        ware->Relation = Resources2List;
        return pending_.Push({ware->Number, 1}) ? 0 : Overflow(LoadStack::Members, pending_.Size());
    }

    // Attaches the members of the owner's lists. `n` counts the list stack entries that the owner's
    // argument count reserves (two per list); entries tagged as objects between lists are skipped.
    // Returns 0 or the failing status.
    int TakeLists(std::int64_t n, std::uint16_t owner, bool ownerIsStation) {
        while (n != 0) {
            ListEntry code;
            if (!lists_.Pop(code))
                return Underflow(LoadStack::Lists);
            --n;
            if (code.Tag != 0)
                continue;
            ListEntry count;
            if (!lists_.Pop(count))
                return Underflow(LoadStack::Lists);
            --n;
            for (std::uint16_t i = 0; i < count.Value; ++i) {
                ListEntry member;
                if (!lists_.Pop(member))
                    return Underflow(LoadStack::Lists);
                if (const int status = Attach(member.Value, code.Value, owner, ownerIsStation))
                    return status;
            }
        }
        return 0;
    }

    // A member number between the table's count and its capacity names an unused entry: attaching it
    // changes nothing visible, but it must not reach past the table.
    int Attach(std::uint16_t member, std::uint16_t listCode, std::uint16_t owner, bool ownerIsStation) {
        // The whole 16-bit code decides the kind of member; Relation keeps its low 8 bits.
        const auto relation = static_cast<std::uint8_t>(listCode);
        const bool wareList =
            listCode == Resources2List || listCode == ProductsList || listCode == Resources1List;
        const std::size_t capacity = ownerIsStation && wareList ? MaxWares : MaxShips;
        if (member == 0 || member > capacity) {
            report_.Object = ownerIsStation && wareList ? ObjectKind::Ware : ObjectKind::Ship;
            return member == 0
                       ? Problem(LoadProblem::ListMemberZero)
                       : Problem(LoadProblem::ListMemberBeyond, member, static_cast<std::int64_t>(capacity));
        }
        if (ownerIsStation && wareList) {
            WareRecord& ware = working_->Wares.at(member);
            ware.Owner = owner;
            ware.Relation = relation;
            return 0;
        }
        ShipRecord& ship = working_->Ships.at(member);
        ship.Owner = owner;
        ship.OwnerKind = ownerIsStation ? DockedAtStation : CarriedByShip;
        ship.Relation = relation;
        return 0;
    }

    // The table lists the tracks of all 200 cells, the last cell first, each row closed by two words.
    int ApplyMusicTable() {
        if (!Have(size_))
            return ImageCut;
        const auto address = ReadWord32(image_, Layout::MusicTableAddressAt); // inside the settings
        if (!address)
            return LoadBadInstruction;
        position_ = *address < 0 ? image_.size()
                                 : static_cast<std::size_t>(static_cast<std::int64_t>(*address) * 2 + 8);
        for (int y = GridRows - 1; y >= 0; --y) {
            for (int x = GridColumns - 1; x >= 0; --x) {
                const std::size_t at = position_;
                const Instruction in = Fetch();
                if (in.Kind != InstructionKind::Push) {
                    // Any other instruction ends the table; one that cannot be read fails the load.
                    if (!PastEnd(at))
                        return LoadComplete;
                    report_.Problem = LoadProblem::EndsInMusicTable;
                    report_.Offset = at;
                    report_.Value = static_cast<std::int64_t>(size_);
                    return LoadBadInstruction;
                }
                if (const std::size_t k = universe_ ? SectorNumberAt(*universe_, x, y) : 0)
                    universe_->Sectors.at(k).MusicTrack = static_cast<std::uint16_t>(in.Operand);
            }
            position_ += 4;
        }
        return LoadComplete;
    }

    // True when the instruction at `at` (with its operand) does not lie wholly inside the image.
    bool PastEnd(std::size_t at) const {
        const auto word = ReadWord16(image_, at);
        if (!word)
            return true;
        const auto opcode = static_cast<std::uint16_t>(*word);
        const std::size_t operand = opcode == Opcode::Push16                               ? 2
                                    : (opcode == Opcode::Push32 || opcode == Opcode::Jump) ? 4
                                                                                           : 0;
        return at + 2 + operand > image_.size();
    }

    const Bytes& image_;
    const std::uint8_t* const data_;
    const std::size_t size_;
    Universe* const universe_; // null when the walk reads a single sector
    GameSettings& settings_;
    SectorRecord* const single_;
    std::size_t closed_ = 0; // sectors closed so far
    std::size_t position_ = 0;
    std::size_t at_ = 0; // where the instruction being performed begins
    std::size_t fetches_ = 0;
    const std::size_t fetchLimit_;
    bool fresh_ = true;
    // Together about 40 KB: the loader object lives on the heap.
    BoundedStack<std::int32_t> operands_;
    BoundedStack<ListEntry> pending_;
    BoundedStack<ListEntry> lists_;
    std::unique_ptr<SectorRecord> spare_ = std::make_unique<SectorRecord>();
    SectorRecord* working_ = nullptr;
    LoadReport report_;
    const Arrivals* const arrivals_;
    std::size_t there_; // the image's first bytes that are known to be there
    const std::optional<GridCell> stopAt_;
};

// The first bytes that LoadGameData reads itself: those before the galaxy code and its first 128 KiB.
constexpr std::size_t FirstPart = Layout::GalaxyStart + (std::size_t{128} << 10);

// `there` of the image's first bytes are in place; `arrivals` (when given) says when more are.
int Load(const Bytes& image, const LoadTarget& target, LoadReport* report, const Arrivals* arrivals,
         std::size_t there) {
    const auto loader = std::make_unique<Loader>(image, target, arrivals, there);
    const int status = loader->Run();
    if (report)
        *report = loader->Report();
    return status;
}

} // namespace

int LoadGameDataImage(const Bytes& image, Universe& universe, LoadReport* report) {
    return Load(image, {&universe, &universe.Settings, nullptr, std::nullopt}, report, nullptr, image.size());
}

namespace {

// LoadGameData, or with a cell to stop at LoadGameDataUpToSector and LoadSectorOfGameData.
int LoadFile(const std::string& path, const LoadTarget& target, Bytes& image, std::string* error,
             LoadReport* report) {
    const std::optional<GridCell> stopAt = target.StopAt;
    const auto unreadable = [&](std::string why) {
        if (error)
            *error = std::move(why);
        if (report)
            *report = {LoadUnreadable, LoadProblem::Unreadable};
        return LoadUnreadable;
    };
    // A folder opens as a stream on some systems but has no bytes to read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return unreadable(path + " is a folder, not a data file");
    FileReader file;
    FileError failure;
    if (!file.Open(path, image, failure, Layout::MaxFileSize)) // the buffer is not zeroed (Bytes' allocator)
        return unreadable(DescribeFileError(failure));
    // This thread reads the first bytes of the galaxy code while a second one starts and reads the rest;
    // the walk then goes over the bytes that are there as the rest comes in.
    const std::size_t first = std::min(file.Size(), FirstPart);
    Arrivals arrivals;
    FileError rest;
    bool restRead = false;
    // A walk that has its sector lets the reader stop at the next block; `read` counts the bytes read.
    std::atomic<bool> enough{false};
    std::size_t read = first;
    const auto readRest = [&] {
        constexpr std::size_t Block = std::size_t{1} << 20;
        const auto arrived = [&](std::size_t n) { arrivals.Publish(n, false); };
        restRead = true;
        for (std::size_t at = first; restRead && at < file.Size() && file.Present() >= at && !enough;
             at = read) {
            read = stopAt ? std::min(file.Size(), at + Block) : file.Size();
            restRead = file.ReadPart(at, read, rest, arrived);
        }
        restRead = restRead && (enough || file.ReadGrowth(rest));
        arrivals.Publish(file.Present(), true);
    };
    int status = ImageCut;
    bool firstRead = false;
    const auto walkFirst = [&] {
        firstRead = file.ReadPart(0, first, failure, [](std::size_t) {});
        // A file that lost bytes while it was read is not walked here: the walk would reach bytes never read.
        status = firstRead && file.Present() >= first ? Load(image, target, report, &arrivals, first) : ImageCut;
        enough = stopAt && status != ImageCut;
    };
    // A file no longer than the first part has no rest to read beside the walk, only what it grew by.
    if (first < file.Size())
        SideBySide(2, [&](std::size_t part) { part == 0 ? walkFirst() : readRest(); });
    else
        readRest(), walkFirst();
    bool changed = false;
    if (enough)
        image.resize(std::min(read, file.Present())); // the rest was not read
    else
        changed = file.Finish();
    if (!firstRead || !restRead)
        return unreadable(DescribeFileError(firstRead ? rest : failure));
    // A file that changed its length while it was read is loaded as it was read.
    if (changed || status == ImageCut)
        status = Load(image, target, report, nullptr, image.size());
    return status;
}

} // namespace

int LoadGameData(const std::string& path, Bytes& image, Universe& universe, std::string* error,
                 LoadReport* report) {
    return LoadFile(path, {&universe, &universe.Settings, nullptr, std::nullopt}, image, error, report);
}

int LoadGameDataUpToSector(const std::string& path, GridCell stopAt, Bytes& image, Universe& universe,
                           std::string* error, LoadReport* report) {
    return LoadFile(path, {&universe, &universe.Settings, nullptr, stopAt}, image, error, report);
}

int LoadSectorOfGameData(const std::string& path, GridCell cell, Bytes& image, GameSettings& settings,
                         SectorRecord& sector, std::string* error, LoadReport* report) {
    return LoadFile(path, {nullptr, &settings, &sector, cell}, image, error, report);
}

} // namespace orrelis
