#pragma once
// The board counts and compares letters as UTF-16 code units, as its saved data was made with.
#include <string>
#include <string_view>

namespace wl {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// Upper case of the letters the game's alphabets use (ASCII and Latin-1/Latin Extended-A).
char16_t UpperLetter(char16_t c);
std::string UpperUtf8(std::string_view utf8);

}  // namespace wl
