#pragma once

// JSON written straight to a stream as it is produced: no document tree, numbers by std::to_chars,
// strings escaped once on their way into the output buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

namespace orrelis {

// A member name that needs no escaping, with its quotes and the colon after it, padded so that it is
// copied in one move of a fixed size: the field names of a dump.
struct PlainKey {
    static constexpr std::size_t Room = 24;
    std::array<char, Room> Text{}; // "name":
    std::uint8_t Size = 0;

    static constexpr PlainKey Of(std::string_view name) {
        if (name.size() + 3 > Room)
            throw "a plain key's name is too long"; // at compile time: the names are constants
        PlainKey key;
        key.Text[0] = '"';
        for (std::size_t k = 0; k < name.size(); ++k)
            key.Text[k + 1] = name[k];
        key.Text[name.size() + 1] = '"';
        key.Text[name.size() + 2] = ':';
        key.Size = static_cast<std::uint8_t>(name.size() + 3);
        return key;
    }
    std::string_view Name() const { return {Text.data() + 1, Size - std::size_t{3}}; }
};

class JsonWriter {
public:
    // With `indent` < 0 the output is compact ({"a":1,"b":[]}); otherwise every member and element
    // stands on a line of its own, `indent` spaces deeper per level, with ": " after each key.
    explicit JsonWriter(std::ostream& out, int indent = -1);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    JsonWriter& Key(std::string_view name);
    JsonWriter& Int(long long value);
    JsonWriter& Null();
    // `utf8` is valid UTF-8; quotes, backslashes and control characters are escaped.
    JsonWriter& String(std::string_view utf8);

    JsonWriter& Member(std::string_view name, long long value) { return Key(name).Int(value); }
    JsonWriter& Member(std::string_view name, std::string_view utf8) { return Key(name).String(utf8); }
    JsonWriter& Member(std::string_view name, const char* utf8) { return Key(name).String(utf8); }

    // Whitespace of a layout of its own (a dump's line breaks): put before the next key or value, after
    // its separator. `whitespace` must outlive that call.
    JsonWriter& Space(std::string_view whitespace);
    // Member(name, value) for a name that needs no escaping, as the model's field names: the dump's
    // fast path.
    JsonWriter& PlainMember(std::string_view name, long long value);

    // An object of `count` integer members whose names need no escaping, in one go: the records of a
    // dump, which are most of its bytes.
    JsonWriter& PlainObject(const PlainKey* keys, const long long* values, std::size_t count);

    // Text put into the output as it is, outside any container.
    JsonWriter& Raw(std::string_view text);

    // Hands the buffered output to the stream.
    void Flush();

private:
    JsonWriter& Open(char bracket);
    JsonWriter& Close(char bracket);
    void BeforeValue();
    void NewLine();
    char* Reserve(std::size_t size);
    void Put(std::string_view text);
    void Put(char c);
    void PutQuoted(std::string_view utf8);

    std::ostream& out_;
    int indent_;
    bool afterKey_ = false;
    std::string_view space_;
    std::vector<char> empty_; // per open container: no member or element yet (not vector<bool>: hot)
    std::array<char, 1 << 16> buffer_;
    std::size_t used_ = 0;
};

} // namespace orrelis
