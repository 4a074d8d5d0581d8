#pragma once
// Glyphs through stb_truetype: a font file's outlines to coverage bitmaps at an em size in pixels.
#include <map>
#include <memory>

#include "platform/GlyphRasterizer.h"

namespace wl {

class StbGlyphRasterizer : public GlyphRasterizer {
  public:
    StbGlyphRasterizer();
    ~StbGlyphRasterizer() override;
    FontHandle LoadFont(const std::string& fontBytes, int pixelSize) override;
    FontMetrics Metrics(FontHandle font) override;
    bool HasGlyph(FontHandle font, char32_t codepoint) override;
    bool Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) override;
    float Kerning(FontHandle font, char32_t left, char32_t right) override;

  private:
    struct Font;
    Font* Find(FontHandle font);
    std::map<FontHandle, std::unique_ptr<Font>> fonts_;
    FontHandle next_ = 1;
};

}  // namespace wl
