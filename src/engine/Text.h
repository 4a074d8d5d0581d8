#pragma once
// A text in the node's rect: font by resource path and size in canvas units, colour, alignment,
// wrapping, line and letter spacing, overflow and best fit, with rich-text colour and size tags
// (TextLayout.h). CharacterQuads() gives the quad of every visible character in node space with
// its index into the plain (tag-stripped) text.
#include <array>
#include <string>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"

namespace wl {

class Font;

// Marks a subtree whose texts follow the stage's text scale (a dialog, a lesson's panel).
class FollowTextScale : public Component {};

struct CharQuad {
    int plainIndex = 0;  // code point index into plainText()
    char32_t ch = 0;
    std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right, node space
    Color color;                  // the effective colour: the tag's (alpha times the text's) or the text's
    int line = 0;
    Vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
};

class Text : public Graphic {
  public:
    Text() = default;
    Text(std::string fontPath, float size, std::string text = {}, Color color = Color::White());

    void SetText(std::string utf8);
    const std::string& text() const { return text_; }
    void SetFont(std::string resourcePath);
    const std::string& fontPath() const { return fontPath_; }
    void SetFontSize(float size);
    float fontSize() const { return settings_.fontSize; }
    void SetAlignment(TextAnchor a);
    TextAnchor alignment() const { return settings_.alignment; }
    void SetLineSpacing(float multiplier);
    void SetLetterSpacing(float units);
    void SetWrap(bool wrap);          // false: horizontal overflow
    void SetTruncate(bool truncate);  // true: vertical truncation
    // True: a text taller than its rect (after best fit) is cut after the last whole word that
    // leaves room for an ellipsis, which ends it. text() keeps the whole text; plainText() and
    // the quads are what is shown.
    void SetEllipsize(bool on);
    void SetRichText(bool rich);
    // Shrinks the size (down to minSize) until the text fits the rect; maxSize caps it.
    void SetBestFit(bool on, float minSize = 10, float maxSize = 300);
    // With best fit: a size that would break a word across lines does not fit either, so a long
    // word shrinks the text rather than being split (CJK text still breaks anywhere).
    void SetKeepWordsWhole(bool on);

    // Follows the stage's text scale (Stage::textScale): the text grows up to that many times its
    // size (with best fit, its largest size), to 72 units at most, as far as its rect allows, and
    // never below its own size.
    // A text also follows it when an ancestor carries a FollowTextScale.
    void SetFollowsTextScale(bool on);
    float appliedTextScale();  // the factor in effect (1 when the text does not follow)

    // The size `text` takes laid out with this text's settings at `fontSize` in a rect `width`
    // wide and unbounded below; `splitWord` (if given) tells whether a word had to break.
    Vec2 Measure(std::string_view text, float width, float fontSize, bool* splitWord = nullptr);

    std::string plainText();
    const std::vector<CharQuad>& CharacterQuads();
    int PlainToSource(int plainIndex);   // -1 when out of range
    int SourceToPlain(int sourceIndex);  // the first plain character at or after it; -1 if none
    Vec2 preferredSize();                // unwrapped text size
    int lineCount();
    float usedFontSize();  // after best fit

    void Populate(MeshSink& sink) override;
    GraphicKind kind() const override { return GraphicKind::Text; }
    // The glyph size drawn for a text size at a given number of output pixels per unit.
    static int RasterSize(int pixelSize, float pixelsPerUnit);

  protected:
    void OnCreate() override;

  private:
    void EnsureLayout();
    Font* ResolveFont();
    std::string text_;
    std::string fontPath_;
    Font* font_ = nullptr;
    bool fontResolved_ = false;
    TextSettings settings_;
    bool bestFit_ = false;
    bool ellipsize_ = false;
    bool keepWordsWhole_ = false;
    bool followsScale_ = false;
    float layoutScale_ = 1;  // the text scale the current layout was made for
    float minSize_ = 10, maxSize_ = 300;
    float usedSize_ = 0;
    bool layoutDirty_ = true;
    Vec2 layoutRectSize_{-1, -1};
    TextLayoutResult layout_;
    std::vector<CharQuad> quads_;
};

}  // namespace wl
