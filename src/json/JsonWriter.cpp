#include "json/JsonWriter.h"

#include <cassert>
#include <charconv>
#include <cstring>
#include <ostream>

namespace orrelis {

namespace {

// The digits of `value` at `at` (room for 20 characters). Most of a dump's numbers have one to three
// digits: those are written from a table of digit pairs, the rest by the general conversion.
char* PutInt(char* at, long long value) {
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    const auto u = static_cast<unsigned long long>(value);
    if (u < 10) {
        *at = static_cast<char>('0' + u);
        return at + 1;
    }
    if (u < 100) {
        std::memcpy(at, Pairs + 2 * u, 2);
        return at + 2;
    }
    if (u < 1000) {
        *at = static_cast<char>('0' + u / 100);
        std::memcpy(at + 1, Pairs + 2 * (u % 100), 2);
        return at + 3;
    }
    return std::to_chars(at, at + 20, value).ptr;
}

} // namespace

JsonWriter::JsonWriter(std::ostream& out, int indent) : out_(out), indent_(indent) {}

JsonWriter::~JsonWriter() {
    Flush();
}

void JsonWriter::Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

// Room for `size` bytes at the end of the buffer; the callers write runs of a bounded size and take a
// slower path for anything longer than the buffer.
char* JsonWriter::Reserve(std::size_t size) {
    assert(size <= buffer_.size());
    if (buffer_.size() - used_ < size)
        Flush();
    return buffer_.data() + used_;
}

void JsonWriter::Put(std::string_view text) {
    if (text.size() > buffer_.size()) {
        Flush();
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        return;
    }
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    used_ += text.size();
}

void JsonWriter::Put(char c) {
    *Reserve(1) = c;
    ++used_;
}

void JsonWriter::NewLine() {
    if (indent_ < 0)
        return;
    Put('\n');
    for (std::size_t k = 0, n = empty_.size() * std::size_t(indent_); k < n; ++k)
        Put(' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
    } else if (!empty_.empty()) {
        if (!empty_.back())
            Put(',');
        empty_.back() = 0;
        NewLine();
    }
    if (!space_.empty()) {
        Put(space_);
        space_ = {};
    }
}

JsonWriter& JsonWriter::Open(char bracket) {
    BeforeValue();
    Put(bracket);
    empty_.push_back(1);
    return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty)
        NewLine();
    Put(bracket);
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    PutQuoted(name);
    Put(indent_ < 0 ? std::string_view(":") : std::string_view(": "));
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::PlainMember(std::string_view name, long long value) {
    if (name.size() + 28 > buffer_.size())
        return Key(name).Int(value);
    BeforeValue();
    char* at = Reserve(name.size() + 28);
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '"';
    *at++ = ':';
    if (indent_ >= 0)
        *at++ = ' ';
    at = std::to_chars(at, at + 24, value).ptr;
    used_ = std::size_t(at - buffer_.data());
    return *this;
}

JsonWriter& JsonWriter::PlainObject(const PlainKey* keys, const long long* values, std::size_t count) {
    if (indent_ >= 0 || 2 + count * (1 + PlainKey::Room + 20) > buffer_.size()) {
        BeginObject();
        for (std::size_t k = 0; k < count; ++k)
            PlainMember(keys[k].Name(), values[k]);
        return EndObject();
    }
    BeforeValue();
    char* at = Reserve(2 + count * (1 + PlainKey::Room + 20));
    *at++ = '{';
    for (std::size_t k = 0; k < count; ++k) {
        *at = ',';
        at += k > 0;
        std::memcpy(at, keys[k].Text.data(), PlainKey::Room);
        at += keys[k].Size;
        at = PutInt(at, values[k]);
    }
    *at++ = '}';
    used_ = std::size_t(at - buffer_.data());
    return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
    BeforeValue();
    char* at = Reserve(24);
    used_ += std::size_t(std::to_chars(at, at + 24, value).ptr - at);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    Put(std::string_view("null"));
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    PutQuoted(utf8);
    return *this;
}

void JsonWriter::PutQuoted(std::string_view utf8) {
    Put('"');
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const auto c = static_cast<unsigned char>(utf8[k]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        Put(utf8.substr(plain, k - plain));
        plain = k + 1;
        switch (c) {
        case '"':
            Put("\\\"");
            break;
        case '\\':
            Put("\\\\");
            break;
        case '\b':
            Put("\\b");
            break;
        case '\f':
            Put("\\f");
            break;
        case '\n':
            Put("\\n");
            break;
        case '\r':
            Put("\\r");
            break;
        case '\t':
            Put("\\t");
            break;
        default: {
            static const char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            Put(std::string_view(escaped, sizeof escaped));
        }
        }
    }
    Put(utf8.substr(plain));
    Put('"');
}

JsonWriter& JsonWriter::Space(std::string_view whitespace) {
    space_ = whitespace;
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view text) {
    Put(text);
    return *this;
}

} // namespace orrelis
