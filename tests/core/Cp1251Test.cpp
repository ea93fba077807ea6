#include "core/Cp1251.h"

#include <gtest/gtest.h>

using namespace orrelis;

TEST(Cp1251, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        const std::string one(1, static_cast<char>(b));
        std::string back;
        ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8(one), back)) << b;
        EXPECT_EQ(back, one) << b;
    }
}

TEST(Cp1251, CyrillicAndTheUndefinedByte) {
    EXPECT_EQ(Cp1251ToUtf8("\xD1\xE5\xEA\xF2\xEE\xF0"), "Сектор");
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
    std::string out = "kept";
    EXPECT_FALSE(Utf8ToCp1251("\xEF\xBF\xBD", out)); // U+FFFD has no byte
    EXPECT_FALSE(Utf8ToCp1251("日本", out));
    EXPECT_FALSE(Utf8ToCp1251("\xD0", out)); // cut-off sequence
    EXPECT_EQ(out, "kept");
    ASSERT_TRUE(Utf8ToCp1251("Ворота №1", out));
    EXPECT_EQ(out, "\xC2\xEE\xF0\xEE\xF2\xE0 \xB9\x31");
}

namespace {
std::string Cp1251(std::string_view utf8) {
    std::string out;
    EXPECT_TRUE(Utf8ToCp1251(utf8, out)) << utf8;
    return out;
}
} // namespace

TEST(Cp1251, CaseFoldTakesEveryCapitalToItsSmallLetter) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ПУСТОШЬ Света", "пустошь света"},
        {"ЁЖ ЪЯ АБВ", "ёж ъя абв"},
        {"ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "ђѓљњќћџўјґєїіѕ"},
        {"Quick BROWN fox 42,7 №", "quick brown fox 42,7 №"},
        {"ёжик ђ «»—€", "ёжик ђ «»—€"}, // small letters and signs stay
    };
    for (auto [text, folded] : cases)
        EXPECT_EQ(Cp1251ToUtf8(FoldCp1251Case(Cp1251(text))), folded) << text;
    // Folding twice changes nothing, and no byte but a capital's changes.
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        const char once = FoldCp1251Case(static_cast<char>(b));
        EXPECT_EQ(FoldCp1251Case(once), once) << b;
        changed += once != static_cast<char>(b);
    }
    EXPECT_EQ(changed, 26 + 32 + 14 + 1); // Latin, А..Я, the 14 of Ѐ..Џ that the code page holds, Ґ
}

TEST(Cp1251, OnlyShortestWellFormedUtf8IsTaken) {
    const char* const refused[] = {
        "\xC0\x8A",         // an overlong line break
        "\xC1\xBF",         // overlong "?"
        "\xE0\x80\xAF",     // overlong "/"
        "\xF0\x80\x80\x41", // overlong "A"
        "\xED\xA0\x80",     // a surrogate half
        "\xF4\x90\x80\x80", // beyond U+10FFFF
    };
    for (const char* text : refused) {
        std::string out = "kept";
        EXPECT_FALSE(Utf8ToCp1251(text, out)) << text;
        EXPECT_EQ(out, "kept");
    }
}

// The undefined byte comes back as it was through its own code point, U+0098.
TEST(Cp1251, TheUndefinedByteRoundTripsThroughU0098) {
    EXPECT_EQ(Cp1251ToUtf8("a\x98z", UndefinedByte::SameCodePoint), "a\xC2\x98z");
    std::string back;
    ASSERT_TRUE(Utf8ToCp1251(Cp1251ToUtf8("a\x98z", UndefinedByte::SameCodePoint), back));
    EXPECT_EQ(back, "a\x98z");
}
