/*
 * Finds a word in passage text that may carry colour tags, and adds, removes or whitens the tags
 * around it. The three editing methods start from FindWord, which masks the tag bytes first, so
 * they agree on which occurrence is meant. Offsets are bytes of the UTF-8 text; CodePointIndex
 * turns one into a count of characters.
 */
#include "board/PassageMarkup.h"

#include <vector>

namespace wl {

namespace {

// Bytes from 0x80 up belong to multi-byte UTF-8 characters, so an accented letter beside a match
// counts as part of a word.
bool IsWordByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool StartsWith(std::string_view s, size_t at, std::string_view p) {
    return at + p.size() <= s.size() && s.compare(at, p.size(), p) == 0;
}

// Byte ranges of the colour tags in the text.
std::vector<bool> TagMask(std::string_view text) {
    std::vector<bool> mask(text.size(), false);
    for (size_t i = 0; i < text.size(); ++i) {
        size_t len = 0;
        if (StartsWith(text, i, PassageMarkup::kClose)) {
            len = PassageMarkup::kClose.size();
        } else if (StartsWith(text, i, "<Color=#") && i + PassageMarkup::kOpenLength <= text.size() &&
                   text[i + PassageMarkup::kOpenLength - 1] == '>') {
            len = PassageMarkup::kOpenLength;
        }
        for (size_t k = 0; k < len; ++k) mask[i + k] = true;
        // The loop's own ++i makes the last step: a 17-byte tag at 0 leaves i at 16, and the scan
        // goes on at 17.
        if (len) i += len - 1;
    }
    return mask;
}

}  // namespace

size_t PassageMarkup::FindWord(std::string_view text, std::string_view word) {
    // A word with a tag's brackets could make or break tags around it: it is never marked.
    if (word.empty() || word.find_first_of("<>") != std::string_view::npos) return std::string_view::npos;
    std::vector<bool> mask = TagMask(text);
    size_t fallback = std::string_view::npos;
    // Moving on by one byte, not by the word's length, keeps overlapping occurrences in play.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        bool inTag = false;
        for (size_t k = 0; k < word.size() && !inTag; ++k) inTag = mask[at + k];
        if (inTag) continue;
        // A tag byte next to the word counts as a boundary, so a word that is already coloured
        // still matches as a whole word.
        bool startOk = at == 0 || mask[at - 1] || !IsWordByte(static_cast<unsigned char>(text[at - 1]));
        size_t end = at + word.size();
        bool endOk = end >= text.size() || mask[end] || !IsWordByte(static_cast<unsigned char>(text[end]));
        if (startOk && endOk) return at;
        if (fallback == std::string_view::npos) fallback = at;
    }
    return fallback;
}

bool PassageMarkup::IsTagged(std::string_view text, size_t at, size_t length) {
    return at >= kOpenLength && StartsWith(text, at - kOpenLength, "<Color=#") && text[at - 1] == '>' &&
           StartsWith(text, at + length, kClose);
}

bool PassageMarkup::ColorWord(std::string& text, std::string_view word, std::string_view hex8) {
    size_t at = FindWord(text, word);
    if (at == std::string::npos) return false;
    // The closing tag goes in first, because inserting the opening one shifts the word and all
    // after it.
    text.insert(at + word.size(), kClose);
    text.insert(at, OpenTag(hex8));
    return true;
}

bool PassageMarkup::UncolorWord(std::string& text, std::string_view word) {
    size_t at = FindWord(text, word);
    if (at == std::string::npos || !IsTagged(text, at, word.size())) return false;
    // Back to front again: cutting the opening tag first would move the closing one away from this
    // offset.
    text.erase(at + word.size(), kClose.size());
    text.erase(at - kOpenLength, kOpenLength);
    return true;
}

bool PassageMarkup::WhitenWord(std::string& text, std::string_view word) {
    size_t at = FindWord(text, word);
    if (at == std::string::npos || !IsTagged(text, at, word.size())) return false;
    // The eight digits end just before the '>': with the word at 17 they fill 8 to 15, and 17 - 9
    // is 8.
    text.replace(at - 9, 8, "FFFFFFFF");
    return true;
}

int PassageMarkup::CodePointIndex(std::string_view text, size_t byteOffset) {
    int n = 0;
    // Continuation bytes (10xxxxxx) are not counted, so a two-byte letter adds one.
    for (size_t i = 0; i < byteOffset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace wl
