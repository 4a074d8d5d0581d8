/*
 * Lays out a text on demand and turns the result into glyph quads for drawing and character quads
 * for callers. The setters store a value and mark the layout dirty; the next getter or Populate()
 * runs EnsureLayout(), which picks a font size, calls LayoutText() and, where asked, shortens the
 * text to end in an ellipsis. A rect size or text scale other than the one the layout was made for
 * also renews it. Colour stays out of the layout and is applied when quads are read or drawn.
 * EnsureLayout() reads the node's rect, so those getters need a text that is attached to a node.
 */
#include "engine/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/Font.h"
#include "engine/Node.h"
#include "engine/Stage.h"

namespace wl {

Text::Text(std::string fontPath, float size, std::string text, Color color)
    : text_(std::move(text)), fontPath_(std::move(fontPath)) {
    settings_.fontSize = size;
    // color_ is inherited, so it cannot stand in the initialiser list.
    color_ = color;
}

void Text::OnCreate() {
    layoutDirty_ = true;
}

// Returns from the enclosing setter when the value is unchanged, which keeps the cached layout. It
// expands to several statements, so it must not be the body of an unbraced `if`.
#define WL_TEXT_SET(field, value) \
    if (field == value) return;   \
    field = value;                \
    layoutDirty_ = true

void Text::SetText(std::string utf8) {
    if (text_ == utf8) return;
    text_ = std::move(utf8);
    layoutDirty_ = true;
}
void Text::SetFont(std::string resourcePath) {
    if (fontPath_ == resourcePath) return;
    fontPath_ = std::move(resourcePath);
    // font_ still points at the old font until the next layout resolves the new path.
    fontResolved_ = false;
    layoutDirty_ = true;
}
void Text::SetFontSize(float size) {
    WL_TEXT_SET(settings_.fontSize, size);
}
void Text::SetAlignment(TextAnchor a) {
    WL_TEXT_SET(settings_.alignment, a);
}
void Text::SetLineSpacing(float m) {
    WL_TEXT_SET(settings_.lineSpacing, m);
}
void Text::SetLetterSpacing(float u) {
    WL_TEXT_SET(settings_.letterSpacing, u);
}
void Text::SetWrap(bool wrap) {
    WL_TEXT_SET(settings_.wrap, wrap);
}
void Text::SetTruncate(bool t) {
    WL_TEXT_SET(settings_.truncate, t);
}
void Text::SetKeepWordsWhole(bool on) {
    WL_TEXT_SET(keepWordsWhole_, on);
}
void Text::SetEllipsize(bool on) {
    WL_TEXT_SET(ellipsize_, on);
}
void Text::SetFollowsTextScale(bool on) {
    WL_TEXT_SET(followsScale_, on);
}
void Text::SetRichText(bool rich) {
    WL_TEXT_SET(settings_.richText, rich);
}
#undef WL_TEXT_SET

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    // Keeps 1 <= minimum <= maximum: a call with 20 and 10 gives the range 20 to 20.
    const float lo = std::max(1.0f, minSize), hi = std::max(lo, maxSize);
    if (bestFit_ == on && minSize_ == lo && maxSize_ == hi) return;  // the same fit: no new layout
    bestFit_ = on;
    minSize_ = lo;
    maxSize_ = hi;
    layoutDirty_ = true;
}

Font* Text::ResolveFont() {
    if (!fontResolved_) {
        // Set before the load, so a path that gave no font is not tried again at each layout;
        // SetFont() clears it.
        fontResolved_ = true;
        font_ = fontPath_.empty() ? nullptr : stage().resources().LoadFont(fontPath_);
    }
    return font_;
}

// EnsureLayout() compares this factor with the one it last used, so a change of the stage's scale
// or of an ancestor's marker needs no dirty flag.
float Text::appliedTextScale() {
    if (!node()) return 1;
    const float scale = stage().textScale();
    if (scale == 1) return 1;
    if (followsScale_ || node()->GetComponentInParent<FollowTextScale>()) return scale;
    return 1;
}

void Text::EnsureLayout() {
    Rect r = node()->rect();
    Vec2 size{r.w, r.h};
    const float scale = appliedTextScale();
    if (!layoutDirty_ && size == layoutRectSize_ && scale == layoutScale_) return;
    layoutDirty_ = false;
    layoutRectSize_ = size;
    layoutScale_ = scale;
    Font* font = ResolveFont();
    TextSettings st = settings_;
    // A scaled text is fitted between its own size and the scaled one; unscaled texts keep theirs.
    const bool fit = bestFit_ || scale != 1;
    // Without best fit the text's own size is the lower bound, so following the scale can enlarge
    // it but not shrink it.
    const float minSize = bestFit_ ? minSize_ : settings_.fontSize;
    // Texts already as large as a heading stay as they are; smaller ones grow up to that size.
    constexpr float kLargestGrownSize = 72;
    const float ownMax = bestFit_ ? maxSize_ : settings_.fontSize;
    // At scale 1.5 a size of 30 may grow to 45 and a size of 60 to 72, not 90; a size of 80 stays
    // at 80, because the outer max keeps the cap from reducing it.
    const float maxSize = scale == 1 ? ownMax : std::max(ownMax, std::min(ownMax * scale, kLargestGrownSize));
    if (fit && font) {
        // The largest whole size in [min, max] that fits the rect.
        int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
        // Stays in effect when no size fits, or when rounding leaves no whole size in the range:
        // the smallest size is used and the text overflows.
        int best = lo;
        // Binary search, which relies on a larger size not fitting where a smaller one failed. For
        // 30 to 45 it tries 37 first, then goes on in 38 to 45 or 30 to 36.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            st.fontSize = static_cast<float>(mid);
            LayoutText(font, text_, st, r, layout_);
            bool fits = layout_.usedSize.y <= r.h + 1e-3f && layout_.usedSize.x <= r.w + 1e-3f &&
                        !(keepWordsWhole_ && layout_.splitWord);
            if (fits)
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        st.fontSize = static_cast<float>(best);
    }
    usedSize_ = st.fontSize;
    // Needed after the search too, since layout_ holds the last size tried, which need not be the
    // best one.
    LayoutText(font, text_, st, r, layout_);
    // usedSize counts lines that truncation hid as well, so a text that is too tall is noticed
    // here even with truncate on.
    if (ellipsize_ && font && layout_.usedSize.y > r.h + 1e-3f) {
        // The longest run of whole words that fits with the ellipsis after it; cuts fall on
        // spaces outside tags, so a colour tag is never split.
        std::vector<std::size_t> cuts;
        bool inTag = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (st.richText && c == '<') inTag = true;
            if (st.richText && c == '>') inTag = false;
            // Cuts are byte offsets into the UTF-8 text. Space and newline are single bytes that
            // do not occur inside a longer sequence, so no character is cut in half.
            if (!inTag && (c == ' ' || c == '\n') && i > 0) cuts.push_back(i);
        }
        auto shortened = [this](std::size_t end) { return text_.substr(0, end) + "\u2026"; };
        auto fits = [&](std::size_t end) {
            LayoutText(font, shortened(end), st, r, layout_);
            return layout_.usedSize.y <= r.h + 1e-3f;
        };
        // For "one two three" the cuts are 3 and 7. If "one…" fits and "one two…" is too tall,
        // best stays at the first cut and the text ends after "one".
        int lo = 0, hi = static_cast<int>(cuts.size()) - 1, best = -1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(cuts[static_cast<std::size_t>(mid)]))
                best = mid, lo = mid + 1;
            else
                hi = mid - 1;
        }
        // Not even one word fits: the first word with its ellipsis, cut by the rect's bottom.
        const std::size_t end =
            best >= 0 ? cuts[static_cast<std::size_t>(best)] : (cuts.empty() ? text_.size() : cuts.front());
        LayoutText(font, shortened(end), st, r, layout_);
    }
    // Colours are left for CharacterQuads(). Hidden glyphs such as spaces and truncated lines get
    // no quad, so a position in quads_ is not a plain index.
    quads_.clear();
    for (const LaidGlyph& g : layout_.glyphs) {
        if (!g.visible) continue;
        CharQuad q;
        q.plainIndex = g.plainIndex;
        q.ch = g.ch;
        q.line = g.line;
        q.corners = {Vec2{g.box.x, g.box.y}, Vec2{g.box.x, g.box.yMax()}, Vec2{g.box.xMax(), g.box.yMax()},
                     Vec2{g.box.xMax(), g.box.y}};
        quads_.push_back(q);
    }
}

// Lays out into a local result, so the text's own layout and quads stay as they are. Runs inside a
// size tag keep the tag's size whatever `fontSize` is.
Vec2 Text::Measure(std::string_view text, float width, float fontSize, bool* splitWord) {
    TextSettings st = settings_;
    st.fontSize = fontSize;
    st.truncate = false;
    TextLayoutResult out;
    LayoutText(ResolveFont(), text, st, Rect{0, -1e6f, width, 1e6f}, out);
    if (splitWord) *splitWord = out.splitWord;
    return out.usedSize;
}

std::string Text::plainText() {
    EnsureLayout();
    return EncodeUtf8(layout_.chars);
}

const std::vector<CharQuad>& Text::CharacterQuads() {
    EnsureLayout();
    // Coloured at each call, so a change of color_ or its alpha shows without a new layout.
    for (CharQuad& q : quads_) {
        const LaidGlyph& g = layout_.glyphs[q.plainIndex];
        q.color = g.colored ? g.color.WithAlpha(g.color.a * color_.a) : color_;
    }
    return quads_;
}

// Source indexes count code points of the decoded text, tags included, not bytes. In
// "<size=40>Hi</size>" plain index 0 is the H at source index 9.
int Text::PlainToSource(int plainIndex) {
    EnsureLayout();
    if (plainIndex < 0 || plainIndex >= static_cast<int>(layout_.chars.size())) return -1;
    return layout_.chars[plainIndex].sourceIndex;
}

// An index inside a tag gives the first character after the tag. Source indexes rise along the
// plain text, so the first match is the nearest one.
int Text::SourceToPlain(int sourceIndex) {
    EnsureLayout();
    for (std::size_t i = 0; i < layout_.chars.size(); ++i)
        if (layout_.chars[i].sourceIndex >= sourceIndex) return static_cast<int>(i);
    return -1;
}

// The width is that of the longest line before wrapping, the height that of the lines as wrapped,
// both for the text as shown.
Vec2 Text::preferredSize() {
    EnsureLayout();
    return layout_.preferredSize;
}

int Text::lineCount() {
    EnsureLayout();
    return layout_.lineCount;
}

float Text::usedFontSize() {
    EnsureLayout();
    return usedSize_;
}

// Glyphs are rasterised near the size they have on screen, so text stays sharp at any window size;
// the scale is rounded to quarter octaves so that a text whose scale is tweened does not make a new
// atlas for every frame, and capped so that no glyph outgrows an atlas page.
int Text::RasterSize(int pixelSize, float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return pixelSize;
    // At 1.5 pixels per unit log2 is about 0.585, which rounds to 0.5; a size of 40 is then
    // rasterised at 40 * 1.414, or 57.
    float steps = std::round(std::log2(pixelsPerUnit) * 4) / 4;
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(pixelSize) * std::exp2(steps))), 6,
                      900);
}

void Text::Populate(MeshSink& sink) {
    if (color_.a <= 0) return;
    EnsureLayout();
    // EnsureLayout() has resolved font_ by now: the layout starts out dirty, and SetFont() makes
    // it dirty again.
    Font* font = font_;
    if (!font) return;
    float ppu = sink.pixelsPerUnit();
    // Within one percent of one pixel per unit, the layout's own glyph size is used without
    // rounding to a step.
    bool native = std::fabs(ppu - 1) < 0.01f;
    for (const LaidGlyph& g : layout_.glyphs) {
        if (!g.visible) continue;
        int ps = native ? g.pixelSize : RasterSize(g.pixelSize, ppu);
        const AtlasGlyph& ag = font->Glyph(g.ch, ps, true);
        if (!ag.texture || ag.width == 0) continue;
        // Brings the bitmap back to layout units: a glyph of size 40 rasterised at 57 is scaled by
        // 40 / 57, so the raster size affects sharpness but not placement.
        float k = static_cast<float>(g.pixelSize) / static_cast<float>(ps);
        float h = static_cast<float>(ag.height) * k;
        // bearingY measures from the baseline up to the bitmap's top, so taking off the height
        // gives the quad's bottom edge.
        Rect quad{g.origin.x + static_cast<float>(ag.bearingX) * k,
                  g.origin.y + static_cast<float>(ag.bearingY) * k - h, static_cast<float>(ag.width) * k, h};
        Color c = g.colored ? g.color.WithAlpha(g.color.a * color_.a) : color_;
        sink.Quad(ag.texture, quad, ag.uvMin, ag.uvMax, c);
    }
}

}  // namespace wl
