/*
 * Converts text between UTF-8 and UTF-16 and upper-cases it letter by letter. UpperUtf8 goes
 * through both conversions, because UpperLetter works on single UTF-16 units; characters beyond
 * U+FFFF travel as surrogate pairs, which it leaves unchanged. Malformed UTF-8 does not stop the
 * reading: U+FFFD takes the place of a byte that starts no complete sequence.
 */
#include "board/TextUtf16.h"

namespace wl {

std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    // Enough for any input: one to three bytes become one unit, and four bytes become two.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(u'\uFFFD');  // stray continuation byte
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // Catches a sequence cut short by the end of the text or by a byte that is not
            // 10xxxxxx.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each following byte adds six bits: 0xC3 0xA9 starts as 3, then (3 << 6) | 0x29 gives
            // 0xE9.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Only the lead byte is passed over, so a good character right after a broken sequence
            // is still read.
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper and lower ten bits give the pair 0xD83D 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high unit forms a pair only with a low unit right after it; the extra ++i then keeps
        // the low one from being written again.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

char16_t UpperLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 32;
    // 0xF7 is the division sign, which sits among the lower-case letters.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    // The capital of this letter lies outside Latin-1, so no fixed shift reaches it.
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower on even/odd code points, shifted in two runs.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
        // Here odd is lower case: 0x101 gives 0x100. The four exceptions do not have their capital
        // one place below.
        if (c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) return (c % 2 == 1) ? c - 1 : c;
    }
    // 0x3C2 is the final sigma; no letter lies 32 below it, so it stays as it is.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    // This run has its capitals 80 lower: 0x451 gives 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

std::string UpperUtf8(std::string_view utf8) {
    std::u16string w = ToUtf16(utf8);
    for (auto& c : w) c = UpperLetter(c);
    return ToUtf8(w);
}

}  // namespace wl
