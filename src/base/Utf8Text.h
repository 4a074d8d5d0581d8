#pragma once
// UTF-8 / UTF-16 conversion and the letter case folding the content needs (Latin, Greek and
// Cyrillic letters of the interface languages; other characters are kept).
#include <string>
#include <string_view>

namespace wl {

std::u16string Utf8ToUtf16(std::string_view utf8);  // malformed bytes become U+FFFD
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string ToUpperUtf8(std::string_view utf8);
std::string ToLowerUtf8(std::string_view utf8);
char16_t ToUpperChar(char16_t c);
char16_t ToLowerChar(char16_t c);

}  // namespace wl
