/*
 * Parses rich-text tags into characters with a colour and a size, then places them as glyphs in a
 * rect. LayoutText() works in passes that build on one another: ParseRichText() gives the
 * characters, the next pass measures advances and font metrics, a greedy one breaks lines, soft
 * hyphens at line breaks become hyphens, and the last ones measure the lines and place them by the
 * alignment. Characters, glyphs, advances and metrics share one index, the plain index, so they
 * must keep the same length and order. Positions are in the rect's space, with y up.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/Font.h"
#include "engine/Utf8.h"

namespace wl {

namespace {
// Larger sizes are not text a player could read, and would make enormous glyph bitmaps.
constexpr float kMaxTagSize = 1000;

// Case-insensitive match of ASCII `word` at `pos`.
bool MatchAt(const std::u32string& s, std::size_t pos, std::string_view word) {
    // `word` must be given in lower case, since only the text's side is lowered.
    if (pos + word.size() > s.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char32_t c = s[pos + i];
        // The range test comes first because std::tolower is defined only for unsigned char values
        // and EOF.
        if (c >= 0x80 || std::tolower(static_cast<int>(c)) != word[i]) return false;
    }
    return true;
}

// The value between `=` and `>` with optional quotes; false when there is no closing '>'.
bool TagValue(const std::u32string& s, std::size_t start, std::string& value, std::size_t& end) {
    std::size_t close = s.find(U'>', start);
    // A value over 32 characters is not taken as a tag, so a stray '<' does not swallow text up to
    // a distant '>'.
    if (close == std::u32string::npos || close - start > 32) return false;
    value.clear();
    for (std::size_t i = start; i < close; ++i) {
        if (s[i] >= 0x80) return false;
        value += static_cast<char>(s[i]);
    }
    // Quotes are removed only as a matching pair: "40" in quotes gives 40, while a single quote
    // mark stays in the value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    end = close + 1;
    return true;
}
}  // namespace

std::string EncodeUtf8(const std::vector<RichChar>& chars) {
    std::string out;
    out.reserve(chars.size());
    for (auto& c : chars) AppendUtf8(out, c.ch);
    return out;
}

std::vector<RichChar> ParseRichText(std::string_view source, float baseSize, bool rich) {
    std::u32string s = DecodeUtf8(source);
    std::vector<RichChar> out;
    out.reserve(s.size());
    // Colours and sizes nest on separate stacks, so the innermost open tag of each kind applies
    // and the two kinds may overlap without closing in order.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::string value;
    for (std::size_t i = 0; i < s.size();) {
        // A tag that is unknown, malformed or closes nothing falls through to the code below and
        // is shown as plain text.
        if (rich && s[i] == U'<') {
            std::size_t end = 0;
            if (MatchAt(s, i + 1, "color=") && TagValue(s, i + 7, value, end)) {
                Color c;
                if (Color::ParseHex(value, c) && !value.empty() && value[0] == '#') {
                    colors.push_back(c);
                    i = end;
                    continue;
                }
            } else if (MatchAt(s, i + 1, "size=") && TagValue(s, i + 6, value, end)) {
                char* stop = nullptr;
                float v = std::strtof(value.c_str(), &stop);
                // The whole value must be a number: "40px" stops at the p and is refused, as are
                // zero, negative and oversized values.
                if (!value.empty() && stop && *stop == '\0' && v > 0 && v <= kMaxTagSize) {
                    sizes.push_back(v);
                    i = end;
                    continue;
                }
            } else if (MatchAt(s, i + 1, "/color>") && !colors.empty()) {
                colors.pop_back();
                // Skips the '<' and the seven characters of "/color>".
                i += 8;
                continue;
            } else if (MatchAt(s, i + 1, "/size>") && !sizes.empty()) {
                sizes.pop_back();
                i += 7;
                continue;
            }
        }
        RichChar rc;
        rc.ch = s[i];
        rc.sourceIndex = static_cast<int>(i);
        rc.colored = !colors.empty();
        if (rc.colored) rc.color = colors.back();
        // A tag's size is absolute, so a best-fit search that varies the base size leaves tagged
        // runs as they are.
        rc.size = sizes.empty() ? baseSize : sizes.back();
        out.push_back(rc);
        ++i;
    }
    return out;
}

namespace {
struct Line {
    int begin = 0, end = 0;  // glyph range [begin, end)
    float width = 0;         // without trailing spaces
    float ascent = 0, descent = 0, height = 0;
};

constexpr char32_t kSoftHyphen = 0x00AD;

// Characters a line may break after and that may hang past the right edge. A no-break space is not
// among them, so it offers no place to break.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}
}  // namespace

void LayoutText(Font* font, std::string_view source, const TextSettings& st, Rect rect,
                TextLayoutResult& out) {
    out.chars = ParseRichText(source, st.fontSize, st.richText);
    // The result object is reused from one trial layout to the next, so what the last one left is
    // cleared first.
    out.glyphs.clear();
    out.lineCount = 0;
    out.splitWord = false;
    out.preferredSize = {};
    out.usedSize = {};
    // Without a font the plain characters are still available, but there are no glyphs and no
    // lines.
    if (!font) return;
    const int n = static_cast<int>(out.chars.size());
    out.glyphs.resize(n);
    std::vector<float> advance(n);
    std::vector<FontMetrics> metrics(n);
    float hardLine = 0, unwrappedWidth = 0;
    int lastSize = -1;
    FontMetrics lastMetrics;
    for (int i = 0; i < n; ++i) {
        const RichChar& rc = out.chars[i];
        LaidGlyph& g = out.glyphs[i];
        g.ch = rc.ch;
        g.plainIndex = i;
        // Glyph sizes are whole numbers of at least 1, so a size of 20.4 is measured as 20.
        g.pixelSize = std::max(1, static_cast<int>(std::lround(rc.size)));
        g.colored = rc.colored;
        g.color = rc.color;
        // Metrics are fetched once per run of equal sizes rather than per character.
        if (g.pixelSize != lastSize) {
            lastSize = g.pixelSize;
            lastMetrics = font->Metrics(g.pixelSize);
        }
        metrics[i] = lastMetrics;
        if (rc.ch == U'\n') {
            hardLine = 0;
            continue;
        }
        if (rc.ch == kSoftHyphen) {
            // Takes no room inside a line; shown as a hyphen only where a line breaks at it.
            g.visible = false;
            advance[i] = 0;
            continue;
        }
        const AtlasGlyph& ag = font->Glyph(rc.ch, g.pixelSize);
        g.visible = ag.present && !IsSpace(rc.ch) && rc.ch != U'\r';
        advance[i] = (ag.present ? ag.advance : 0) + st.letterSpacing;
        // Kerning goes into the left glyph's advance, and only between neighbours of one size on
        // the same hard line.
        if (i > 0 && out.chars[i - 1].ch != U'\n' && out.glyphs[i - 1].pixelSize == g.pixelSize)
            advance[i - 1] += font->Kerning(out.chars[i - 1].ch, rc.ch, g.pixelSize);
        hardLine += advance[i];
        unwrappedWidth = std::max(unwrappedWidth, hardLine);
    }

    auto hyphenAdvance = [&](int i) {
        const AtlasGlyph& h = font->Glyph(U'-', out.glyphs[i].pixelSize);
        return h.present ? h.advance : 0.0f;
    };
    // Lines: greedy, breaking after the last space (or soft hyphen) that keeps the line inside
    // the width.
    std::vector<Line> lines;
    // A rect without width turns wrapping off; otherwise each character would get a line of its
    // own.
    bool wrap = st.wrap && rect.w > 0;
    int start = 0;
    // Runs once even for an empty text, which so gets one empty line with a height.
    while (start <= n) {
        Line line;
        line.begin = start;
        float x = 0;
        int lastBreak = -1;  // index after a space where the line may end
        int i = start;
        for (; i < n; ++i) {
            char32_t c = out.chars[i].ch;
            if (c == U'\n') break;
            // Spaces do not cause a break but hang past the edge. `i > start` leaves at least one
            // character on a line, so the loop moves on even when a glyph is wider than the rect.
            if (wrap && !IsSpace(c) && x + advance[i] > rect.w + 1e-3f && i > start) {
                // With advances of 10 and a width of 45, "ab cdef" overflows at d (50); i goes
                // back to 3, just after the space, and "cdef" starts the next line. With no break
                // to go back to, the line ends in mid-word, and splitWord is set if both
                // neighbours lie below the CJK range.
                if (lastBreak > start)
                    i = lastBreak;
                else if (c < 0x2E80 && out.chars[i - 1].ch < 0x2E80)
                    out.splitWord = true;
                break;
            }
            x += advance[i];
            if (IsSpace(c)) lastBreak = i + 1;
            // Counts as a break only if the hyphen that would appear there still fits.
            if (c == kSoftHyphen && x + hyphenAdvance(i) <= rect.w + 1e-3f) lastBreak = i + 1;
        }
        line.end = i;
        lines.push_back(line);
        // The newline belongs to neither line's range, so its glyph is placed separately at the
        // end.
        if (i < n && out.chars[i].ch == U'\n') {
            start = i + 1;
            if (start == n) {  // a final newline opens an empty last line
                lines.push_back({n, n});
                break;
            }
        } else {
            start = i;
            if (i >= n) break;
        }
    }

    // Leaves out the last line, where a soft hyphen ends the text rather than a broken line. It
    // must run before the widths are summed, as it changes an advance. out.chars keeps the soft
    // hyphen, so the plain text is unchanged.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        const int last = lines[k].end - 1;
        if (last < lines[k].begin || out.chars[last].ch != kSoftHyphen) continue;
        out.glyphs[last].ch = U'-';
        out.glyphs[last].visible = font->Glyph(U'-', out.glyphs[last].pixelSize).present;
        advance[last] = hyphenAdvance(last) + st.letterSpacing;
    }

    // Gives empty lines the height of the base size, as they have no glyph to take it from.
    FontMetrics base = font->Metrics(std::max(1, static_cast<int>(std::lround(st.fontSize))));
    for (Line& l : lines) {
        float w = 0, trimmed = 0;
        for (int i = l.begin; i < l.end; ++i) {
            w += advance[i];
            // Trailing spaces stay out of the width, so they do not shift centred or right-aligned
            // lines.
            if (!IsSpace(out.chars[i].ch)) trimmed = w;
            const FontMetrics& m = metrics[i];
            // The largest glyph sets the line's measures, so one word in a bigger size moves the
            // whole line.
            l.ascent = std::max(l.ascent, m.ascent);
            l.descent = std::max(l.descent, m.descent);
            l.height = std::max(l.height, m.lineHeight);
        }
        if (l.end == l.begin) l.ascent = base.ascent, l.descent = base.descent, l.height = base.lineHeight;
        l.width = trimmed;
    }

    // Baselines from the top, then the block is placed by the vertical alignment.
    std::vector<float> baseline(lines.size());
    float y = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Line spacing stretches the step down to a line, not the space above the first. With
        // ascent 30, descent 10, height 40 and spacing 1, two lines have baselines at -30 and -70,
        // and the total is 80.
        y = k == 0 ? -lines[0].ascent : y - lines[k].height * st.lineSpacing;
        baseline[k] = y;
    }
    float total = lines.empty() ? 0 : -(baseline.back() - lines.back().descent);
    // Relies on TextAnchor listing its values row by row from the top left: 5 gives column 2 and
    // row 1, the middle right.
    int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + rect.h * 0.5f + total * 0.5f : rect.y + total;

    float maxWidth = 0;
    int kept = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        float base_y = top + baseline[k];
        // Only the rect's bottom edge is tested, and a line that crosses it is hidden whole. Its
        // glyphs keep their places and still count in usedSize, which the ellipsis check in Text
        // relies on.
        bool dropped = st.truncate && base_y - l.descent < rect.y - 1e-3f;
        if (!dropped) ++kept;
        float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - l.width) * 0.5f : rect.xMax() - l.width;
        maxWidth = std::max(maxWidth, l.width);
        for (int i = l.begin; i < l.end; ++i) {
            LaidGlyph& g = out.glyphs[i];
            g.line = static_cast<int>(k);
            g.origin = {x, base_y};
            const FontMetrics& m = metrics[i];
            // The box spans the advance and the font's full ascent and descent rather than the
            // inked shape, without the letter spacing after it.
            g.box = {x, base_y - m.descent, advance[i] - st.letterSpacing, m.ascent + m.descent};
            if (dropped) g.visible = false;
            x += advance[i];
        }
        // Gives the newline a line and a position at the end of its line, so a lookup by plain
        // index finds a place for it too.
        if (l.end < n && out.chars[l.end].ch == U'\n') {
            LaidGlyph& nl = out.glyphs[l.end];
            nl.line = static_cast<int>(k);
            nl.origin = {x, base_y};
            nl.visible = false;
        }
    }
    out.lineCount = st.truncate ? kept : static_cast<int>(lines.size());
    out.usedSize = {maxWidth, total};
    out.preferredSize = {unwrappedWidth, total};
}

}  // namespace wl
