#pragma once
// UTF-8 decoding and encoding shared by text layout and the game's string helpers. A malformed or
// truncated sequence decodes as U+FFFD for its first byte, and decoding goes on after it.
#include <string>
#include <string_view>

namespace wl {

std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace wl
