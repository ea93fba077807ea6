#pragma once

#include <string>
#include <string_view>

namespace orrelis {

// Texts of the game's files are held as the bytes of the Windows-1251 code page; these two functions
// are the only conversions between those bytes and Unicode (as UTF-8).

// Every byte has a character; the one byte the code page leaves undefined (0x98) becomes U+FFFD.
std::string Cp1251ToUtf8(std::string_view cp1251);

// False when the text holds a character that the code page cannot hold (U+FFFD included) or is not
// valid UTF-8; `out` is then left unchanged.
bool Utf8ToCp1251(std::string_view utf8, std::string& out);

// The lower-case form of a text of the code page, byte for byte: Latin and Cyrillic capitals (Ё, Ґ, Є, І,
// Ї, Ў and the Serbian and Macedonian letters included) become their small letters; every other byte
// stays. Searches compare texts in this form, so that they ignore case.
std::string FoldCp1251Case(std::string_view cp1251);
char FoldCp1251Case(char byte);

} // namespace orrelis
