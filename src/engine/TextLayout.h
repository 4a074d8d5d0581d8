#pragma once
// Rich-text parsing and line layout for Text. Tags (any letter case, nested): <color=#RRGGBB>,
// <color=#RRGGBBAA>, </color>, <size=N>, </size>; anything else is literal text, and so is a tag
// that does not parse. Indices count Unicode code points. Layout is in the text's own space: the
// rect is the node's, y up; wrapping breaks at spaces (or inside a word longer than the line).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Utf8.h"

namespace wl {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct RichChar {
    char32_t ch = 0;
    int sourceIndex = 0;   // code point index in the source text
    bool colored = false;  // inside a colour tag: `color` replaces the text's colour
    Color color;
    float size = 0;
};

// The plain characters of `source` with their tag colour and size; tags are consumed when `rich`.
std::vector<RichChar> ParseRichText(std::string_view source, float baseSize, bool rich);
std::string EncodeUtf8(const std::vector<RichChar>& chars);

struct TextSettings {
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;    // multiplies the line height
    float letterSpacing = 0;  // extra units after every character
    bool wrap = true;         // false: lines overflow the rect horizontally
    bool truncate = false;    // true: lines that do not fit the rect's height are dropped
    bool richText = true;
};

struct LaidGlyph {
    char32_t ch = 0;
    int plainIndex = 0;
    int line = 0;
    int pixelSize = 0;  // the size the glyph was measured at
    Vec2 origin;        // pen position on the baseline, text space
    Rect box;           // the glyph's cell: advance wide, ascent + descent high
    bool colored = false;
    Color color;           // the tag colour when colored
    bool visible = false;  // not whitespace and present in the font
};

struct TextLayoutResult {
    std::vector<RichChar> chars;    // plain characters
    std::vector<LaidGlyph> glyphs;  // one per plain character (newlines included, invisible)
    int lineCount = 0;
    // A line had to break inside a word of a script that spaces its words (CJK text breaks
    // anywhere and never counts).
    bool splitWord = false;
    Vec2 preferredSize;  // of the text unwrapped
    Vec2 usedSize;       // of the laid-out lines
};

// Lays `source` out in `rect` with `font`. A null font lays nothing out.
void LayoutText(Font* font, std::string_view source, const TextSettings& settings, Rect rect,
                TextLayoutResult& out);

}  // namespace wl
