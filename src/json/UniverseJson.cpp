#include "json/UniverseJson.h"

#include "core/ByteBuffer.h"
#include "core/RecordFields.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>
#include <type_traits>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orrelis {

namespace {

namespace od = simdjson::ondemand;

// The members of each record are those of core/RecordFields.h, in the order the dump writes them; the
// reader takes them in any order.

template <class Fields> constexpr auto NamesOf(const Fields& fields) {
    return std::apply([](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.Name...}; },
                      fields);
}
template <class Fields> constexpr auto KeysOf(const Fields& fields) {
    return std::apply([](const auto&... f) { return std::array<PlainKey, sizeof...(f)>{PlainKey::Of(f.Name)...}; },
                      fields);
}

template <class Record, class Fields> void WriteFields(JsonWriter& w, const Record& r, const Fields& fields) {
    std::apply([&](const auto&... f) { (w.PlainMember(f.Name, static_cast<long long>(r.*f.Member)), ...); },
               fields);
}

template <const auto& Fields, class Record> void WriteRecord(JsonWriter& w, const Record& r) {
    static constexpr auto keys = KeysOf(Fields);
    const auto values = std::apply(
        [&](const auto&... f) {
            return std::array<long long, sizeof...(f)>{static_cast<long long>(r.*f.Member)...};
        },
        Fields);
    w.PlainObject(keys.data(), values.data(), keys.size());
}

// ---- Reading ----

// Where a value stands in the document, as a chain of the enclosing places on the reader's stack; turned
// into text ("Sectors[3].Ships[17].Race") only for a message.
struct Place {
    const Place* Parent = nullptr;
    std::string_view Name; // a member name; empty for the document itself
    std::size_t Entry = 0; // 1-based entry number of an array member, 0 for none

    std::string Text() const {
        std::string text = Parent ? Parent->Text() : std::string();
        if (!text.empty() && !Name.empty())
            text += '.';
        text += Name;
        if (Entry != 0)
            text += "[" + std::to_string(Entry) + "]";
        return text;
    }
};

// The values a field of type T takes: a bool's are 0 and 1.
template <class T> constexpr long long FieldMin = std::is_same_v<T, bool> ? 0 : std::numeric_limits<T>::min();
template <class T> constexpr long long FieldMax = std::is_same_v<T, bool> ? 1 : std::numeric_limits<T>::max();

// Members the model does not know may hold anything, up to this depth.
constexpr int MaxUnusedDepth = 64;

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool Fail(const Place& at, const std::string& what) {
        const std::string place = at.Text();
        error_ = place.empty() ? what : place + ": " + what;
        return false;
    }
    bool Broken(const Place& at, simdjson::error_code code) {
        return Fail(at, std::string("not valid JSON here (") + simdjson::error_message(code) + ")");
    }

    template <class T> bool Integer(od::value value, T& field, const Place& at) {
        constexpr long long lo = FieldMin<T>, hi = FieldMax<T>;
        std::int64_t v = 0;
        if (const auto code = value.get_int64().get(v); code != simdjson::SUCCESS)
            return NotAnInteger(value, code, at, lo, hi);
        if (v < lo || v > hi)
            return Fail(at, std::to_string(v) + " is outside " + Range(lo, hi));
        field = static_cast<T>(v);
        return true;
    }

    // Reads the members of `object` in document order: member k of `names` by `take(k, value, place)`,
    // any other member skipped. A member given twice is refused, and so is a missing one among the first
    // `required` names.
    template <std::size_t N, class Take>
    bool Object(od::object object, const Place& at, const std::array<std::string_view, N>& names,
                std::size_t required, Take take) {
        static_assert(N <= 32);
        std::uint32_t seen = 0;
        std::vector<std::string> others; // members the model does not know, for the duplicate check
        std::size_t next = 0;            // the dump's order makes the member after the last the likely one
        for (auto member : object) {
            od::field field;
            if (const auto code = std::move(member).get(field); code != simdjson::SUCCESS)
                return Broken(at, code);
            const od::raw_json_string key = field.key();
            std::size_t k = N;
            for (std::size_t tried = 0; tried < N; ++tried) {
                const std::size_t candidate = (next + tried) % N;
                if (key.unsafe_is_equal(names[candidate])) {
                    k = candidate;
                    break;
                }
            }
            if (k == N) {
                // An escaped key, or one the model does not know.
                std::string_view unescaped;
                if (const auto code = field.unescaped_key().get(unescaped); code != simdjson::SUCCESS)
                    return Broken(at, code);
                for (std::size_t candidate = 0; candidate < N && k == N; ++candidate)
                    if (unescaped == names[candidate])
                        k = candidate;
                if (k == N) {
                    for (const std::string& other : others)
                        if (other == unescaped)
                            return Fail(Place{&at, other}, "given twice");
                    others.emplace_back(unescaped);
                    if (!Check(field.value(), Place{&at, others.back()}))
                        return false;
                    continue;
                }
            }
            const Place place{&at, names[k]};
            if (seen & (1u << k))
                return Fail(place, "given twice");
            seen |= 1u << k;
            next = k + 1;
            if (!take(k, field.value(), place))
                return false;
        }
        for (std::size_t k = 0; k < required; ++k)
            if (!(seen & (1u << k)))
                return Fail(Place{&at, names[k]}, "missing");
        return true;
    }

    template <const auto& Fields, class Record, std::size_t... I>
    bool FieldAt(std::size_t k, od::value value, Record& record, const Place& at, std::index_sequence<I...>) {
        bool ok = true;
        ((k == I ? (ok = Integer(value, record.*std::get<I>(Fields).Member, at), 0) : 0), ...);
        return ok;
    }
    // Field k of `Fields` from `value` into `record`.
    template <const auto& Fields, class Record>
    bool Field(std::size_t k, od::value value, Record& record, const Place& at) {
        return FieldAt<Fields>(k, value, record, at,
                               std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
    }

    // `value` (a value or a whole document) as an object.
    template <class Source> bool AsObject(Source& value, od::object& object, const Place& at) {
        if (const auto code = value.get_object().get(object); code != simdjson::SUCCESS)
            return NotA(code, at, "an object");
        return true;
    }

    // A record of the fields `Fields`, every one of them required.
    template <const auto& Fields, class Record, class Source>
    bool Entry(Source& value, Record& record, const Place& at) {
        od::object object;
        if (!AsObject(value, object, at))
            return false;
        static constexpr auto names = NamesOf(Fields);
        return Object(object, at, names, names.size(), [&](std::size_t k, od::value v, const Place& p) {
            return Field<Fields>(k, v, record, p);
        });
    }

    // Reads the array at `at` into `table`, checking capacity and numbering.
    template <class TableType, class ReadEntry>
    bool Table(od::value value, TableType& table, const Place& at, ReadEntry readEntry) {
        od::array array;
        if (const auto code = value.get_array().get(array); code != simdjson::SUCCESS)
            return NotA(code, at, "an array");
        table.Clear();
        std::size_t k = 0;
        for (auto element : array) {
            od::value item;
            if (const auto code = std::move(element).get(item); code != simdjson::SUCCESS)
                return Broken(at, code);
            if (++k > TableType::capacity)
                continue; // counted for the message below
            const Place entry{at.Parent, at.Name, k};
            auto* record = table.Append({});
            if (!readEntry(item, *record, entry))
                return false;
            if (record->Number != k)
                return Fail(Place{&entry, "Number"},
                            std::to_string(record->Number) + ", but it is entry " + std::to_string(k));
        }
        if (k > TableType::capacity)
            return Fail(at, std::to_string(k) + " entries, at most " + std::to_string(TableType::capacity));
        return true;
    }

    // Checks a value that the model does not use (a member it does not know), so that a broken document
    // is refused wherever it breaks.
    template <class Source> bool Check(Source&& value, const Place& at, int depth = 0) {
        if (depth > MaxUnusedDepth)
            return Fail(at, "nested more than " + std::to_string(MaxUnusedDepth) + " levels deep");
        od::json_type type{};
        if (const auto code = value.type().get(type); code != simdjson::SUCCESS)
            return Broken(at, code);
        simdjson::error_code code = simdjson::SUCCESS;
        switch (type) {
        case od::json_type::object: {
            od::object object;
            // An object or array that did not open has no members to walk (its begin() would be
            // undefined).
            if ((code = value.get_object().get(object)) != simdjson::SUCCESS)
                break;
            for (auto member = object.begin(); code == simdjson::SUCCESS && member != object.end();
                 ++member) {
                od::field field;
                std::string_view key;
                code = (*member).get(field);
                if (code == simdjson::SUCCESS)
                    code = field.unescaped_key().get(key);
                if (code == simdjson::SUCCESS && !Check(field.value(), at, depth + 1))
                    return false;
            }
            break;
        }
        case od::json_type::array: {
            od::array array;
            if ((code = value.get_array().get(array)) != simdjson::SUCCESS)
                break;
            for (auto element = array.begin(); code == simdjson::SUCCESS && element != array.end();
                 ++element) {
                od::value item;
                code = (*element).get(item);
                if (code == simdjson::SUCCESS && !Check(item, at, depth + 1))
                    return false;
            }
            break;
        }
        case od::json_type::string:
            code = value.get_string().error();
            break;
        case od::json_type::number:
            code = value.get_double().error();
            break;
        case od::json_type::boolean:
            code = value.get_bool().error();
            break;
        case od::json_type::null:
            code = value.is_null().error();
            break;
        }
        return code == simdjson::SUCCESS || Broken(at, code);
    }

    bool NotA(simdjson::error_code code, const Place& at, const char* what) {
        if (code == simdjson::INCORRECT_TYPE)
            return Fail(at, std::string("not ") + what);
        return Broken(at, code);
    }

private:
    static std::string Range(long long lo, long long hi) {
        return std::to_string(lo) + ".." + std::to_string(hi);
    }

    bool NotAnInteger(od::value value, simdjson::error_code code, const Place& at, long long lo,
                      long long hi) {
        od::number_type type{};
        if (value.get_number_type().get(type) == simdjson::SUCCESS &&
            type != od::number_type::floating_point_number) {
            std::string_view token = value.raw_json_token();
            while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' ||
                                      token.back() == '\t'))
                token.remove_suffix(1);
            return Fail(at, std::string(token) + " is outside " + Range(lo, hi));
        }
        if (code == simdjson::INCORRECT_TYPE || code == simdjson::NUMBER_ERROR ||
            code == simdjson::NUMBER_OUT_OF_RANGE)
            return Fail(at, "not an integer");
        return Broken(at, code);
    }

    std::string& error_;
};

constexpr std::array<std::string_view, 19> SectorMemberNames = {
    "Number",    "X",        "Y",        "Texture",  "MusicTrack", "ShowOnMap", "GateUp",
    "GateRight", "GateDown", "GateLeft", "Suns",     "Planets",    "Asteroids", "Stations",
    "Ships",     "Wares",    "Name",     "GateText", "Description"};
constexpr std::size_t SectorFieldCount = std::tuple_size_v<decltype(SectorFields)>;
constexpr std::size_t SectorRequired = SectorFieldCount + TableNames.size();
static_assert(NamesOf(SectorFields)[SectorFieldCount - 1] == SectorMemberNames[SectorFieldCount - 1]);
static_assert(SectorMemberNames[SectorFieldCount] == TableNames[0]);

// A text member (into `text` when the texts are read): a string, or any other valid JSON value, which
// the texts' own check refuses later. Broken JSON is refused here, read or not.
bool ReadText(Reader& r, od::value value, JsonText* text, const Place& at) {
    std::string_view s;
    const simdjson::error_code code = value.get_string().get(s);
    if (code != simdjson::SUCCESS && code != simdjson::INCORRECT_TYPE)
        return r.Broken(at, code);
    if (code == simdjson::INCORRECT_TYPE && !r.Check(value, at))
        return false;
    if (text) {
        text->Given = true;
        text->IsString = code == simdjson::SUCCESS;
        if (text->IsString)
            text->Utf8.assign(s);
    }
    return true;
}

// Object table `table` (its position in TableNames) of a sector.
bool ReadTable(Reader& r, std::size_t table, od::value v, SectorRecord& s, const Place& p) {
    switch (table) {
    case 0:
        return r.Table(v, s.Suns, p, [&](od::value o, SunRecord& x, const Place& e) {
            return r.Entry<SunFields>(o, x, e);
        });
    case 1:
        return r.Table(v, s.Planets, p, [&](od::value o, PlanetRecord& x, const Place& e) {
            return r.Entry<PlanetFields>(o, x, e);
        });
    case 2:
        return r.Table(v, s.Asteroids, p, [&](od::value o, AsteroidRecord& x, const Place& e) {
            return r.Entry<AsteroidFields>(o, x, e);
        });
    case 3:
        return r.Table(v, s.Stations, p, [&](od::value o, StationRecord& x, const Place& e) {
            return r.Entry<StationFields>(o, x, e);
        });
    case 4:
        return r.Table(v, s.Ships, p, [&](od::value o, ShipRecord& x, const Place& e) {
            return r.Entry<ShipFields>(o, x, e);
        });
    default:
        return r.Table(v, s.Wares, p, [&](od::value o, WareRecord& x, const Place& e) {
            return r.Entry<WareFields>(o, x, e);
        });
    }
}

bool ReadSector(Reader& r, od::object object, SectorRecord& s, JsonSectorTexts* texts, const Place& at) {
    return r.Object(
        object, at, SectorMemberNames, SectorRequired, [&](std::size_t k, od::value v, const Place& p) {
            if (k < SectorFieldCount)
                return r.Field<SectorFields>(k, v, s, p);
            const std::size_t member = k - SectorFieldCount;
            if (member < TableNames.size())
                return ReadTable(r, member, v, s, p);
            switch (member - TableNames.size()) {
            case 0:
                return ReadText(r, v, texts ? &texts->Name : nullptr, p);
            case 1:
                return ReadText(r, v, texts ? &texts->GateText : nullptr, p);
            default:
                return ReadText(r, v, texts ? &texts->Description : nullptr, p);
            }
        });
}

// The outer layers of the document ({"Settings": ..., "Sectors": [...]}) are walked by this scanner, and
// the settings, each sector and each other member's value are handed to simdjson as documents of their
// own: simdjson's index then covers one sector at a time instead of the whole input, where for a
// maximal galaxy it would outgrow the file. The scanner only finds where a value ends; simdjson checks
// what is inside it.
//
// It walks a whole document that the caller holds, or one that a JsonPieces reader gives piece by piece
// into a window of the scanner's own: the window holds the value being walked and what follows it, so
// that a dump of megabytes is read through a few megabytes of memory that stay in the caches, and
// checked for UTF-8 as it comes. A value that the window cannot hold grows it.
class OuterScanner {
public:
    // Over `text`, which is followed by simdjson's padding.
    explicit OuterScanner(std::string_view text) : text_(text) {}
    // Over the document that `read` gives.
    explicit OuterScanner(const JsonPieces& read) : read_(&read), window_(WindowBytes) { Fill(); }

    // Where the scanner stands, in bytes from the start of the document.
    std::size_t Offset() const { return base_ + at_; }
    // The end of the padding after the text at hand: values handed out by Value() may be parsed up to it.
    const char* PaddedEnd() const { return text_.data() + text_.size() + simdjson::SIMDJSON_PADDING; }
    // For a document read in pieces: reads what is left of it, so that a failure to read any of it and
    // a byte that is not UTF-8 anywhere in it are known. False when reading failed.
    bool ReadToTheEnd() {
        std::size_t shift = 0;
        while (More(validated_, shift)) {
        }
        return !readFailed_;
    }
    // For a document read in pieces, after ReadToTheEnd: whether every byte of it is UTF-8.
    bool WholeUtf8() const { return utf8_; }

    bool AtEnd() {
        SkipSpace();
        return at_ >= text_.size();
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }
    bool AtString() {
        SkipSpace();
        return at_ < text_.size() && text_[at_] == '"';
    }
    // The text from the next value on, as far as the text at hand goes (for a document read in pieces, at
    // least a piece of it where the document goes on); valid up to the next call.
    std::string_view Ahead() {
        SkipSpace();
        std::size_t shift = 0;
        while (text_.size() - at_ < PieceBytes && More(at_, shift)) {
        }
        return text_.substr(at_);
    }
    // Steps over the first `bytes` of Ahead().
    void Skip(std::size_t bytes) { at_ += bytes; }

    // The text of the next value: a string, a bracketed value with everything nested in it, or a bare
    // word (number, true, false, null); false when there is none. The text stays valid up to the next
    // call of the scanner.
    bool Value(std::string_view& value) {
        SkipSpace();
        std::size_t start = at_;
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        // The walk goes on from `from` when the window had to read more.
        std::size_t from = start;
        BracketWalk walk;
        bool complete = false;
        for (;;) {
            const char* const end = text_.data() + text_.size();
            if (c == '"') {
                // Past the end when the text ends inside the string.
                const char* const text = text_.data() + start + 1;
                at_ = std::size_t(StringEnd(std::max(text, text_.data() + from), text, end) - text_.data());
                complete = at_ <= text_.size();
            } else if (c == '{' || c == '[') {
                const char* const closed = walk.End(text_.data() + from, end);
                // Where it failed: the end of the text, or one past it when the text ends inside a string.
                at_ = closed ? std::size_t(closed - text_.data()) : text_.size() + (walk.InString ? 1 : 0);
                complete = closed != nullptr;
            } else {
                at_ = from;
                while (at_ < text_.size() && !std::strchr(",:{}[]\" \t\r\n", text_[at_]))
                    ++at_;
                complete = at_ < text_.size();
            }
            from = text_.size();
            const std::size_t stringStart =
                walk.StringStart ? std::size_t(walk.StringStart - text_.data()) : 0;
            std::size_t shift = 0;
            if (complete || !More(start, shift))
                break;
            start -= shift, from -= shift;
            if (walk.StringStart)
                walk.StringStart = text_.data() + (stringStart - shift);
        }
        // A bare word may end with the document; a string or a bracketed value must be closed.
        if ((!complete && (c == '"' || c == '{' || c == '[')) || at_ == start)
            return false;
        value = text_.substr(start, at_ - start);
        return true;
    }

private:
    void SkipSpace() {
        std::size_t shift = 0;
        do {
            while (at_ < text_.size() &&
                   (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
                ++at_;
        } while (at_ >= text_.size() && More(at_, shift));
    }

    // Reads more of a document read in pieces into the window, after the text at hand. The text from
    // `keep` on (the value being walked) stays; when the window is full, it is moved to the window's
    // start, by `shift` bytes, which the place here follows and the caller's places must (the window
    // grows when the text to keep fills it). False when nothing more comes: the document ended, or
    // reading it failed.
    bool More(std::size_t keep, std::size_t& shift) {
        shift = 0;
        if (!read_ || ended_)
            return false;
        if (text_.size() + simdjson::SIMDJSON_PADDING == window_.size()) {
            // Bytes not yet checked for UTF-8 are kept too.
            shift = std::min(keep, validated_);
            const std::size_t kept = text_.size() - shift;
            std::memmove(window_.data(), window_.data() + shift, kept);
            base_ += shift, at_ -= shift, validated_ -= shift;
            if (kept + simdjson::SIMDJSON_PADDING == window_.size())
                window_.resize(2 * window_.size());
            text_ = std::string_view(window_.data(), kept);
        }
        return Fill();
    }
    // Reads the next piece after the text at hand, checks it for UTF-8 up to its last whole character
    // and pads it: false at the end.
    bool Fill() {
        const std::size_t size = text_.size();
        const std::size_t room = std::min(PieceBytes, window_.size() - simdjson::SIMDJSON_PADDING - size);
        const std::ptrdiff_t got = (*read_)(window_.data() + size, room);
        ended_ = got <= 0;
        readFailed_ = got < 0;
        const std::size_t filled = size + (got > 0 ? std::size_t(got) : 0);
        std::fill_n(window_.data() + filled, simdjson::SIMDJSON_PADDING, '\0');
        text_ = std::string_view(window_.data(), filled);
        // A piece is checked up to the last character that starts in its last four bytes, which may be
        // cut; the rest goes with the next piece.
        std::size_t checked = filled;
        if (!ended_)
            for (std::size_t back = 1; back <= 4 && back <= filled - validated_; ++back)
                if ((static_cast<unsigned char>(window_[filled - back]) & 0xc0) != 0x80) {
                    checked = filled - back;
                    break;
                }
        if (utf8_ && !simdjson::validate_utf8(window_.data() + validated_, checked - validated_))
            utf8_ = false;
        validated_ = checked;
        return !ended_;
    }

    // After the closing quote of the string whose text starts at `text`, looked for from `p` on; past
    // `end` when it has none.
    static const char* StringEnd(const char* p, const char* text, const char* end) {
        while (p < end) {
            const char* quote = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
            if (!quote)
                return end + 1;
            std::size_t backslashes = 0;
            while (quote - backslashes > text && quote[-1 - std::ptrdiff_t(backslashes)] == '\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                return quote + 1;
            p = quote + 1;
        }
        return end + 1;
    }

    // The walk over a bracketed value. Where the machine has SSE2 (every x86-64 does) it takes 64 bytes
    // at a time as bit masks: the quotes give the bytes inside strings (a running XOR of the quote bits),
    // the brackets outside them are counted, and only a block that may close the value is looked at
    // bracket by bracket. A block whose quotes may be escaped (it holds a backslash, or the block before
    // ends in one) and the last bytes of the text go byte by byte.
    struct BracketWalk {
        std::size_t Depth = 0;
        bool InString = false;
        const char* StringStart = nullptr;

        // After the bracket that closes the value opened at `p`; nullptr when the text ends first.
        const char* End(const char* p, const char* end) {
#ifdef __SSE2__
            for (; end - p >= 64; p += 64) {
                const Masks m(p);
                // A quote at the start of the block may be escaped by the end of the one before.
                if (m.Backslashes != 0 || (InString && p[-1] == '\\')) {
                    if (const char* closed = EndByByte(p, p + 64))
                        return closed;
                    continue;
                }
                const std::uint64_t inside = PrefixXor(m.Quotes) ^ (InString ? ~std::uint64_t{0} : 0);
                const std::uint64_t opens = m.Opens & ~inside, closes = m.Closes & ~inside;
                if (InString != (inside >> 63 != 0)) {
                    InString = !InString;
                    // No backslash in this block: an escape in the next one starts after it.
                    StringStart = p + 64;
                }
                const std::size_t closeCount = BitCount(closes);
                if (closeCount < Depth) {
                    Depth = Depth + BitCount(opens) - closeCount;
                    continue;
                }
                for (std::uint64_t bits = opens | closes; bits != 0; bits &= bits - 1) {
                    const int at = std::countr_zero(bits);
                    if (opens >> at & 1)
                        ++Depth;
                    else if (--Depth == 0)
                        return p + at + 1;
                }
            }
#endif
            return EndByByte(p, end);
        }

    private:
        const char* EndByByte(const char* p, const char* end) {
            for (; p < end; ++p)
                if (Structural[static_cast<unsigned char>(*p)] && Closes(p))
                    return p + 1;
            return nullptr;
        }

#ifdef __SSE2__
        // The bytes of a block of 64 that are quotes, opening or closing brackets and backslashes, one
        // bit each.
        struct Masks {
            std::uint64_t Quotes = 0, Opens = 0, Closes = 0, Backslashes = 0;
            explicit Masks(const char* p) {
                for (int part = 0; part < 4; ++part) {
                    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
                    const auto bits = [&block, part](char c, char d) {
                        const __m128i is = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(c)),
                                                        _mm_cmpeq_epi8(block, _mm_set1_epi8(d)));
                        return std::uint64_t(unsigned(_mm_movemask_epi8(is))) << (16 * part);
                    };
                    Quotes |= bits('"', '"');
                    Opens |= bits('{', '[');
                    Closes |= bits('}', ']');
                    Backslashes |= bits('\\', '\\');
                }
            }
        };
        // std::popcount without POPCNT, which x86-64 does not promise, is a call into the runtime.
        static std::size_t BitCount(std::uint64_t bits) {
            bits -= bits >> 1 & 0x5555555555555555;
            bits = (bits & 0x3333333333333333) + (bits >> 2 & 0x3333333333333333);
            bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
            return std::size_t((bits * 0x0101010101010101) >> 56);
        }
        // Bit i set when an odd number of the bits 0..i of `bits` are.
        static std::uint64_t PrefixXor(std::uint64_t bits) {
            for (int shift = 1; shift < 64; shift *= 2)
                bits ^= bits << shift;
            return bits;
        }
#endif

        // Takes the quote or bracket at `at`; true when it closes the value.
        bool Closes(const char* at) {
            const char d = *at;
            if (InString) {
                if (d == '"') {
                    std::size_t backslashes = 0;
                    while (at - backslashes > StringStart && at[-1 - std::ptrdiff_t(backslashes)] == '\\')
                        ++backslashes;
                    InString = backslashes % 2 != 0;
                }
                return false;
            }
            if (d == '"') {
                InString = true;
                StringStart = at + 1;
                return false;
            }
            if (d == '{' || d == '[') {
                ++Depth;
                return false;
            }
            return --Depth == 0;
        }

        // The characters that the walk stops at.
        static constexpr auto Structural = [] {
            std::array<bool, 256> table{};
            for (unsigned char c : std::string_view("\"{}[]"))
                table[c] = true;
            return table;
        }();
    };

    // The first window (whole large pages with its padding), and the most read into it at once, so that
    // what was read is walked and parsed while it is still in the caches.
    static constexpr std::size_t WindowBytes = LargeBlockBytes;
    static constexpr std::size_t PieceBytes = std::size_t{256} << 10;

    std::string_view text_; // the text at hand: the whole document, or what the window holds
    std::size_t at_ = 0;    // in text_
    // For a document read in pieces: the window and where its text starts in the document, how far its
    // text has been checked for UTF-8, and what came of the reading.
    const JsonPieces* read_ = nullptr;
    std::vector<char, DefaultInitAllocator<char>> window_;
    std::size_t base_ = 0, validated_ = 0;
    bool ended_ = false, readFailed_ = false, utf8_ = true;
};

// A sector in the form that the dump writes, read straight from its text: the fields and then the
// object tables, each member in the model's order and given once, every value a plain integer within its
// field's range (no fraction, exponent, leading zero or minus zero), the entries numbered from 1 and
// within the table's capacity, spaces anywhere between. Such a text is valid JSON and reads as the
// general reader reads it; any other (texts, escapes, members the model does not know, another order,
// whatever is broken) is left to the general reader, which reads all valid JSON and words the refusals.
class PlainSector {
public:
    // Over a text that starts with the sector.
    explicit PlainSector(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    // Reads the sector at the start of the text into `s`, a fresh record; false, with `s` partly read,
    // when it is not in the dump's form or the text ends first.
    bool Read(SectorRecord& s) {
        bool ok = Take('{') && Members<SectorFields>(s);
        ForEachObjectTable(
            s, [&]<const auto & Fields>(ObjectKind kind, auto& table, FieldsTag<Fields>) {
                ok = ok && Take(',') && Key(TableName(kind)) && Table<Fields>(table);
            });
        return ok && Take('}');
    }
    // The length of the sector's text, after Read.
    std::size_t Length() const { return std::size_t(p_ - begin_); }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\t' || *p_ == '\r'))
            ++p_;
    }
    bool Take(char c) {
        SkipSpace();
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    // "name" and the colon after it. Always inlined, so that with a name known when the code is compiled
    // the comparison is a few loads.
    [[gnu::always_inline]] bool Key(std::string_view name) {
        SkipSpace();
        if (std::size_t(end_ - p_) < name.size() + 2 || *p_ != '"' ||
            std::memcmp(p_ + 1, name.data(), name.size()) != 0 || p_[name.size() + 1] != '"')
            return false;
        p_ += name.size() + 2;
        return Take(':');
    }
    template <class T> bool Integer(T& field) {
        SkipSpace();
        const char* p = p_;
        const bool negative = p < end_ && *p == '-';
        p += negative;
        const char* const digits = p;
        long long v = 0;
        for (; p < end_ && *p >= '0' && *p <= '9'; ++p) {
            if (p - digits == 18)
                return false; // far beyond any field's range
            v = v * 10 + (*p - '0');
        }
        if (p == digits || (*digits == '0' && (p - digits > 1 || negative)) ||
            (p < end_ && (*p == '.' || *p == 'e' || *p == 'E')))
            return false;
        v = negative ? -v : v;
        if (v < FieldMin<T> || v > FieldMax<T>)
            return false;
        field = static_cast<T>(v);
        p_ = p;
        return true;
    }
    // The members of `Fields` in their order, the first of them opening the members of the object.
    template <const auto& Fields, class Record> bool Members(Record& r) {
        return MembersAt<Fields>(
            r, std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(Fields)>>>());
    }
    template <const auto& Fields, class Record, std::size_t... I>
    bool MembersAt(Record& r, std::index_sequence<I...>) {
        return (((I == 0 || Take(',')) && Key(std::get<I>(Fields).Name) &&
                 Integer(r.*std::get<I>(Fields).Member)) &&
                ...);
    }
    template <const auto& Fields, class TableType> bool Table(TableType& table) {
        if (!Take('['))
            return false;
        table.Clear();
        if (Take(']'))
            return true;
        do {
            if (table.Count == TableType::capacity)
                return false;
            auto& record = table.AppendUnchecked();
            if (!Take('{') || !Members<Fields>(record) || !Take('}') || record.Number != table.Count)
                return false;
        } while (Take(','));
        return Take(']');
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
};

// The sectors' array, each sector a document of its own.
template <class Parse>
bool ReadSectors(Reader& r, OuterScanner& scan, Parse& parse, Universe& universe, JsonCellTexts* texts,
                 const Place& at) {
    if (!scan.Take('['))
        return r.Fail(at, "not an array");
    universe.Sectors.Clear();
    std::size_t k = 0;
    for (bool first = true; !scan.Take(']'); first = false) {
        if (!first && !scan.Take(','))
            return r.Fail(at, "not valid JSON: ',' or ']' expected after entry " + std::to_string(k) +
                                  " at byte " + std::to_string(scan.Offset()));
        // A sector in the dump's form is read as it is found, where the window holds all of it; any other
        // is found first and then read by the general reader.
        SectorRecord* sector = nullptr;
        if (k < MaxSectors) {
            sector = &universe.Sectors.AppendUnchecked();
            PlainSector plain(scan.Ahead());
            if (plain.Read(*sector)) {
                scan.Skip(plain.Length());
                ++k;
                if (texts)
                    texts->emplace_back();
            } else {
                universe.Sectors.Remove(universe.Sectors.Count);
                sector = nullptr;
            }
        }
        if (!sector) {
            std::string_view text;
            if (!scan.Value(text))
                return r.Fail(Place{at.Parent, at.Name, k + 1},
                              "not valid JSON: no complete value before byte " +
                                  std::to_string(scan.Offset()));
            if (++k > MaxSectors)
                continue; // counted for the message below
            sector = &universe.Sectors.AppendUnchecked();
            JsonSectorTexts* sectorTexts = texts ? &texts->emplace_back() : nullptr;
            if (!PlainSector(text).Read(*sector)) {
                *sector = SectorRecord{};
                const Place entry{at.Parent, at.Name, k};
                od::document document;
                if (const auto code = parse(text, document); code != simdjson::SUCCESS)
                    return r.Broken(entry, code);
                od::object object;
                if (!r.AsObject(document, object, entry))
                    return false;
                if (!ReadSector(r, object, *sector, sectorTexts, entry))
                    return false;
            }
        }
        if (sector->Number != k) {
            const Place entry{at.Parent, at.Name, k};
            return r.Fail(Place{&entry, "Number"},
                          std::to_string(sector->Number) + ", but it is entry " + std::to_string(k));
        }
    }
    if (k > MaxSectors)
        return r.Fail(at, std::to_string(k) + " entries, at most " + std::to_string(MaxSectors));
    return true;
}

// The object tables of a sector as members of the object being written, one record per line.
void WriteObjectTables(JsonWriter& w, const SectorRecord& s) {
    ForEachObjectTable(s, [&]<const auto & Fields>(ObjectKind kind, const auto& table, FieldsTag<Fields>) {
        w.Space("\n ").Key(TableName(kind)).Space(" ").BeginArray();
        for (const auto& record : table)
            WriteRecord<Fields>(w.Space("\n  "), record);
        w.EndArray();
    });
}

// The objects' owners point inside them, as a copy of the sector editor makes them: a paste renumbers
// them by where the objects land, so an owner outside would land on an object of the target sector.
bool CheckObjectOwners(Reader& r, const SectorRecord& s, const Place& root) {
    const auto outside = [&](const char* table, std::size_t entry, std::uint16_t owner, std::size_t count,
                             const char* owners) {
        const Place at{&root, table, entry};
        return r.Fail(Place{&at, "Owner"}, std::to_string(owner) + ", but the objects hold " +
                                                std::to_string(count) + " " + owners);
    };
    for (const WareRecord& ware : s.Wares)
        if (ware.Owner < 1 || ware.Owner > s.Stations.Count)
            return outside("Wares", ware.Number, ware.Owner, s.Stations.Count, "stations");
    for (const ShipRecord& ship : s.Ships) {
        if (ship.OwnerKind == DockedAtStation && (ship.Owner < 1 || ship.Owner > s.Stations.Count))
            return outside("Ships", ship.Number, ship.Owner, s.Stations.Count, "stations");
        if (ship.OwnerKind == CarriedByShip && (ship.Owner < 1 || ship.Owner > s.Ships.Count))
            return outside("Ships", ship.Number, ship.Owner, s.Ships.Count, "ships");
    }
    return true;
}

} // namespace

std::string ObjectsJson(const ObjectClipboard& objects) {
    std::ostringstream out;
    {
        JsonWriter w(out);
        w.BeginObject();
        WriteObjectTables(w, objects.Objects);
        w.EndObject().Raw("\n");
    }
    return std::move(out).str();
}

bool ObjectsFromJson(std::string_view json, ObjectClipboard& objects, std::string& error) {
    Reader r(error);
    const Place root;
    if (json.size() > MaxJsonInputBytes)
        return r.Fail(root, std::to_string(json.size()) + " bytes, more than the limit of " +
                                MaxJsonInputText + " for a JSON input");
    if (!simdjson::validate_utf8(json))
        return r.Fail(root, "not valid JSON: not UTF-8");
    const simdjson::padded_string padded(json);
    OuterScanner scan(padded);
    std::string_view value;
    if (!scan.Value(value))
        return r.Fail(root, "not valid JSON: no complete value before byte " + std::to_string(scan.Offset()));
    if (!scan.AtEnd())
        return r.Fail(root, "not valid JSON: more after the objects");
    od::parser parser;
    od::document document;
    // What follows the value in the padded copy serves as its padding.
    const std::size_t room =
        padded.size() + simdjson::SIMDJSON_PADDING - std::size_t(value.data() - padded.data());
    if (const auto code = parser.iterate(value.data(), value.size(), room).get(document);
        code != simdjson::SUCCESS)
        return r.Broken(root, code);
    od::object object;
    if (!r.AsObject(document, object, root))
        return false;
    auto read = std::make_unique<SectorRecord>();
    // Members besides the tables are checked and left: a whole sector of a dump gives its objects.
    if (!r.Object(object, root, TableNames, TableNames.size(),
                  [&](std::size_t k, od::value v, const Place& p) { return ReadTable(r, k, v, *read, p); }))
        return false;
    if (!CheckObjectOwners(r, *read, root))
        return false;
    objects.Objects = *read;
    return true;
}

void WriteUniverseJson(std::ostream& out, const Universe& universe, int status, const SectorJsonHook& hook) {
    JsonWriter w(out);
    w.Raw("{\"status\": ").Int(status).Raw(",\n\"Settings\": ");
    WriteRecord<SettingsFields>(w, universe.Settings);
    w.Raw(",\n\"Sectors\": [");
    const char* sectorSeparator = "\n";
    for (const SectorRecord& s : universe.Sectors) {
        w.Raw(sectorSeparator);
        sectorSeparator = ",\n";
        w.BeginObject();
        WriteFields(w, s, SectorFields);
        if (hook)
            hook(s, w);
        WriteObjectTables(w, s);
        w.EndObject();
    }
    w.Raw("\n]}\n");
}

namespace {

// The universe from the document that `scan` walks.
bool ReadUniverse(Reader& r, OuterScanner& scan, Universe& universe, JsonCellTexts* texts) {
    const Place root;
    od::parser parser(MaxJsonInputBytes);
    // A part of the text at hand as a document of its own; what follows it serves as its padding.
    auto parse = [&](std::string_view part, od::document& document) {
        return parser.iterate(part.data(), part.size(), std::size_t(scan.PaddedEnd() - part.data()))
            .get(document);
    };
    auto broken = [&](const char* what) {
        return r.Fail(root,
                      std::string("not valid JSON: ") + what + " at byte " + std::to_string(scan.Offset()));
    };
    if (!scan.Take('{'))
        return scan.AtEnd() ? broken("no value") : r.Fail(root, "the universe is not a JSON object");
    if (texts)
        texts->clear();
    bool settingsSeen = false, sectorsSeen = false;
    std::vector<std::string> others;
    for (bool first = true; !scan.Take('}'); first = false) {
        if (!first && !scan.Take(','))
            return broken("',' or '}' expected");
        std::string_view rawName;
        if (!scan.AtString() || !scan.Value(rawName))
            return broken("a member name expected");
        // The scanner only finds where the name ends: the parser checks it (escapes, control characters,
        // UTF-8).
        std::string_view name;
        od::document document;
        if (parse(rawName, document) != simdjson::SUCCESS || document.get_string().get(name) != simdjson::SUCCESS)
            return broken("a member name expected");
        const std::string memberName(name);
        if (!scan.Take(':'))
            return broken("':' expected");
        const Place place{&root, memberName};
        bool& seen = memberName == "Settings" ? settingsSeen : sectorsSeen;
        if (memberName == "Settings" || memberName == "Sectors") {
            if (seen)
                return r.Fail(place, "given twice");
            seen = true;
        } else {
            for (const std::string& other : others)
                if (other == memberName)
                    return r.Fail(place, "given twice");
            others.push_back(memberName);
        }
        if (memberName == "Sectors") {
            if (!ReadSectors(r, scan, parse, universe, texts, place))
                return false;
            continue;
        }
        std::string_view value;
        if (!scan.Value(value))
            return broken("a value expected");
        if (const auto code = parse(value, document); code != simdjson::SUCCESS)
            return r.Broken(place, code);
        if (!(memberName == "Settings" ? r.Entry<SettingsFields>(document, universe.Settings, place)
                                       : r.Check(document, place)))
            return false;
    }
    if (!scan.AtEnd())
        return r.Fail(root, "not valid JSON: more after the universe's object");
    if (!settingsSeen)
        return r.Fail(Place{&root, "Settings"}, "missing");
    if (!sectorsSeen)
        return r.Fail(Place{&root, "Sectors"}, "missing");
    return true;
}

} // namespace

bool UniverseFromJson(std::string_view json, Universe& universe, JsonCellTexts* texts, std::string& error) {
    Reader r(error);
    if (!simdjson::validate_utf8(json))
        return r.Fail(Place{}, "not valid JSON: not UTF-8");
    OuterScanner scan(json);
    return ReadUniverse(r, scan, universe, texts);
}

bool UniverseFromJson(const JsonPieces& read, Universe& universe, JsonCellTexts* texts, std::string& error) {
    Reader r(error);
    OuterScanner scan(read);
    const bool ok = ReadUniverse(r, scan, universe, texts);
    // Whatever the document holds, a byte that is not UTF-8 anywhere in it is what is said of it, as
    // when the document is checked whole before it is read.
    if (!scan.ReadToTheEnd())
        return false;
    if (!scan.WholeUtf8())
        return r.Fail(Place{}, "not valid JSON: not UTF-8");
    return ok;
}

} // namespace orrelis
