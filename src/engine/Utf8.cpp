/*
 * Converts between UTF-8 bytes and code points, and cleans or shortens UTF-8 text without leaving
 * half a character. DecodeUtf8 and ValidUtf8 both walk the input by sequence length and move on by
 * a single byte after a bad one, so good text behind an error is kept. ValidUtf8 leaves the
 * judgement to SequenceLength.
 */
#include "engine/Utf8.h"

namespace wl {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each turn adds one code point and uses at least one byte, so this is always enough room.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {  // a stray byte stands for itself
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is given up: E2 41 42 decodes as U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The caller passes a code point no higher than U+10FFFF; it is not checked here. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {
// Length of the well-formed sequence at s[i], or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = at(0);
    // C0 and C1 could only begin overlong forms, and F5 and up would pass U+10FFFF.
    std::size_t len = c < 0x80                   ? 1
                      : (c >= 0xC2 && c <= 0xDF) ? 2
                      : (c >= 0xE0 && c <= 0xEF) ? 3
                      : (c >= 0xF0 && c <= 0xF4) ? 4
                                                 : 0;
    // This must come before the loop, which reads up to s[i + len - 1].
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((at(k) & 0xC0) != 0x80) return 0;
    // E0 9F BF would be U+07FF, which fits in two bytes.
    if (c == 0xE0 && at(1) < 0xA0) return 0;  // overlong
    if (c == 0xED && at(1) > 0x9F) return 0;  // surrogate
    if (c == 0xF0 && at(1) < 0x90) return 0;  // overlong
    if (c == 0xF4 && at(1) > 0x8F) return 0;  // past U+10FFFF
    return len;
}
}  // namespace

std::string ValidUtf8(std::string_view s, bool* replaced) {
    if (replaced) *replaced = false;
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = SequenceLength(s, i);
        if (len == 0) {
            // One bad byte becomes three, so the result can be longer than the input. A cut-off E2
            // 82 at the end gives two replacements.
            out += "\xEF\xBF\xBD";
            if (replaced) *replaced = true;
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

std::string_view CutUtf8(std::string_view s, std::size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[cut] is the first byte left out; while it is a continuation byte, the cut would split a
    // sequence. For 61 E2 82 AC and a limit of 3, the cut moves back to 1 and leaves 61.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return s.substr(0, cut);
}

}  // namespace wl
