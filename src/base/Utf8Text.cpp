/*
 * Converts text between UTF-8 and UTF-16 and changes letter case one UTF-16 unit at a time. The
 * two whole-string case functions share one template, which maps pure ASCII bytes in place and
 * sends other text through both conversions. Each unit maps to exactly one unit, so a letter whose
 * upper case takes two letters, such as U+00DF, stays as it is.
 */
#include "base/Utf8Text.h"

#include "engine/Utf8.h"

namespace wl {

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (char32_t cp : DecodeUtf8(s)) {
        // Code points above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
        // upper ten bits give 0xD83D and lower ten bits 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A pair counts only as a high half directly followed by a low half; the length test comes
        // first so that a high half at the end doesn't read past the text.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The low half is used up here; without this step it would come out again as a lone
            // surrogate.
            ++i;
        } else if (cp >= 0xD800 && cp < 0xE000) {
            cp = 0xFFFD;  // a lone surrogate
        }
        AppendUtf8(out, cp);
    }
    return out;
}

namespace {
// Latin Extended-A pairs: upper at even code points except in the two odd-first runs.
bool OddFirstRun(char16_t c) {
    // In these runs the upper-case letter is odd: 0x0139 pairs with 0x013A, and 0x0179 with
    // 0x017A.
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
}
}  // namespace

char16_t ToUpperChar(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    // 0xF7 is the division sign, which sits among the letters and has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    if (c == 0xFF) return 0x178;
    // The excluded code points have no partner next to them, so the parity rule would turn them
    // into unrelated letters.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 &&
        c != 0x17F) {
        // 0x161 is odd in an even-first run, so it is lower case and becomes 0x160; 0x17E is even
        // in an odd-first run and becomes 0x17D.
        bool lower = OddFirstRun(c) ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? static_cast<char16_t>(c - 1) : c;
    }
    // Final sigma 0x3C2 shares its capital with 0x3C3, because 32 below it is no letter. Lowering
    // that capital gives 0x3C3, so the final form isn't restored.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : static_cast<char16_t>(c - 32);
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
    return c;
}

char16_t ToLowerChar(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    // Must stay ahead of the range below, where the even 0x178 would pass as an upper-case letter
    // and become 0x179.
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        bool upper = OddFirstRun(c) ? (c % 2 == 1) : (c % 2 == 0);
        return upper ? static_cast<char16_t>(c + 1) : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<char16_t>(c + 32);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
    return c;
}

namespace {
template <char16_t (*Map)(char16_t)>
std::string MapCase(std::string_view utf8) {
    bool ascii = true;
    for (char ch : utf8) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        // The pack is mostly ASCII: skip the round trip through UTF-16.
        std::string out(utf8);
        // Both mappers keep values below 0x80 below 0x80, so narrowing back to char loses nothing.
        for (char& ch : out) ch = static_cast<char>(Map(static_cast<char16_t>(ch)));
        return out;
    }
    std::u16string w = Utf8ToUtf16(utf8);
    for (char16_t& c : w) c = Map(c);
    return Utf16ToUtf8(w);
}
}  // namespace

std::string ToUpperUtf8(std::string_view utf8) {
    return MapCase<ToUpperChar>(utf8);
}
std::string ToLowerUtf8(std::string_view utf8) {
    return MapCase<ToLowerChar>(utf8);
}

}  // namespace wl
