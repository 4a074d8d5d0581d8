#pragma once
// Finding and marking target words in the passage text. One rule everywhere (box, colouring,
// un-colouring, hint colour): the first occurrence that stands as a whole word outside the colour
// tags, else the first occurrence outside tags, so "ART" never lands inside "HEART" or a tag.
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

class PassageMarkup {
  public:
    static constexpr std::string_view kClose = "</Color>";
    static constexpr size_t kOpenLength = 17;  // "<Color=#" + 8 hex digits + ">"

    static std::string OpenTag(std::string_view hex8) { return "<Color=#" + std::string(hex8) + ">"; }
    // Byte offset of the word in `text`, or npos.
    static size_t FindWord(std::string_view text, std::string_view word);
    // Wraps the word in colour tags; false (text unchanged) when it is not found.
    static bool ColorWord(std::string& text, std::string_view word, std::string_view hex8);
    // Removes the tags around the word; false when the word is not found or not tagged.
    static bool UncolorWord(std::string& text, std::string_view word);
    // Turns the word's tag colour to white; false when the word is not found or not tagged.
    static bool WhitenWord(std::string& text, std::string_view word);
    // Whether the word found in `text` sits inside a colour tag pair.
    static bool IsTagged(std::string_view text, size_t at, size_t length);
    // Number of code points before a byte offset.
    static int CodePointIndex(std::string_view text, size_t byteOffset);
};

}  // namespace wl
