#pragma once

#include <string>
#include <string_view>

namespace orrelis {

// Texts of the game's files are held as the bytes of the Windows-1251 code page; these two functions
// are the only conversions between those bytes and Unicode (as UTF-8).

// The one byte that the code page leaves undefined (0x98).
constexpr char UndefinedCp1251Byte = '\x98';

// What the undefined byte becomes in Unicode: U+FFFD where it is shown (the editor's fields), or the
// C1 control U+0098 of the same number where it must come back as it was (dump --texts), which
// Utf8ToCp1251 maps back to 0x98.
enum class UndefinedByte { Replacement, SameCodePoint };

// Every byte has a character.
std::string Cp1251ToUtf8(std::string_view cp1251, UndefinedByte undefined = UndefinedByte::Replacement);

// False when the text holds a character that the code page cannot hold (U+FFFD included) or is not
// valid UTF-8 (overlong forms, surrogates and code points above U+10FFFF included); `out` is then left
// unchanged. U+0098 becomes the byte 0x98.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// The lower-case form of a text of the code page, byte for byte: Latin and Cyrillic capitals (Ё, Ґ, Є, І,
// Ї, Ў and the Serbian and Macedonian letters included) become their small letters; every other byte
// stays. Searches compare texts in this form, so that they ignore case.
std::string FoldCp1251Case(std::string_view cp1251);
char FoldCp1251Case(char byte);

} // namespace orrelis
