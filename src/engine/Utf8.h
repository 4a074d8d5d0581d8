#pragma once
// UTF-8 decoding and encoding shared by text layout and the game's string helpers. A malformed or
// truncated sequence decodes as U+FFFD for its first byte, and decoding goes on after it.
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);
// `s` with every byte that does not belong to a well-formed sequence (stray or truncated bytes,
// overlong forms, surrogates, code points past U+10FFFF) replaced by U+FFFD; `replaced` tells
// whether anything was. Outside text goes through this where it is read.
std::string ValidUtf8(std::string_view s, bool* replaced = nullptr);
// `s` cut to at most `maxBytes` without splitting a sequence.
std::string_view CutUtf8(std::string_view s, std::size_t maxBytes);

}  // namespace wl
