#include "core/Cp1251.h"

#include <array>
#include <cstdint>

namespace orrelis {

namespace {

constexpr char32_t Undefined = 0xFFFD;

// Characters of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char32_t, 64> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, Undefined, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

char32_t CharOfByte(std::uint8_t b) {
    if (b < 0x80)
        return b;
    if (b >= 0xC0)
        return 0x0410 + (b - 0xC0);
    return HighHalf[b - 0x80];
}

bool ByteOfChar(char32_t c, char& byte) {
    if (c == 0x98) {
        byte = UndefinedCp1251Byte;
        return true;
    }
    if (c < 0x80) {
        byte = static_cast<char>(c);
        return true;
    }
    if (c >= 0x0410 && c <= 0x044F) {
        byte = static_cast<char>(0xC0 + (c - 0x0410));
        return true;
    }
    for (std::size_t i = 0; i < HighHalf.size(); ++i)
        if (HighHalf[i] == c && c != Undefined) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; false on a malformed one.
bool NextUtf8(std::string_view s, std::size_t& i, char32_t& c) {
    const auto lead = static_cast<std::uint8_t>(s[i]);
    int extra = 0;
    if (lead < 0x80) {
        c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        c = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        c = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        c = lead & 0x07;
        extra = 3;
    } else {
        return false;
    }
    if (i + extra >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (b & 0x3F);
    }
    // The shortest form only (C0 8A is no line break), no surrogate halves, nothing beyond U+10FFFF.
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < Smallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return false;
    i += 1 + extra;
    return true;
}

// The small letter of a capital that the code page holds; every other character is its own.
char32_t SmallLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0x0410 && c <= 0x042F))
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    if (c == 0x0490)
        return 0x0491;
    return c;
}

struct CaseFoldTable {
    std::array<char, 256> Small{};
    CaseFoldTable() {
        for (int b = 0; b < 256; ++b) {
            char small = static_cast<char>(b);
            if (!ByteOfChar(SmallLetter(CharOfByte(static_cast<std::uint8_t>(b))), small))
                small = static_cast<char>(b);
            Small[b] = small;
        }
    }
};

const CaseFoldTable& CaseFold() {
    static const CaseFoldTable table;
    return table;
}

} // namespace

char FoldCp1251Case(char byte) {
    return CaseFold().Small[static_cast<std::uint8_t>(byte)];
}

std::string FoldCp1251Case(std::string_view cp1251) {
    const CaseFoldTable& table = CaseFold();
    std::string out(cp1251.size(), '\0');
    for (std::size_t i = 0; i < cp1251.size(); ++i)
        out[i] = table.Small[static_cast<std::uint8_t>(cp1251[i])];
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251, UndefinedByte undefined) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (char ch : cp1251)
        AppendUtf8(out, ch == UndefinedCp1251Byte && undefined == UndefinedByte::SameCodePoint
                            ? char32_t(0x98)
                            : CharOfByte(static_cast<std::uint8_t>(ch)));
    return out;
}

bool Utf8ToCp1251(std::string_view utf8, std::string& out) {
    std::string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        char byte = 0;
        if (!NextUtf8(utf8, i, c) || !ByteOfChar(c, byte))
            return false;
        result += byte;
    }
    out = std::move(result);
    return true;
}

} // namespace orrelis
