#pragma once
// Glyph bitmaps through SDL_ttf (FreeType), with light hinting and the font's kerning. Each
// font keeps its own copy of the file's bytes, which SDL_ttf reads from for the font's lifetime.
#include <memory>
#include <string>
#include <vector>

#include "platform/GlyphRasterizer.h"

struct _TTF_Font;

namespace wl {

class SdlGlyphRasterizer : public GlyphRasterizer {
  public:
    SdlGlyphRasterizer() = default;
    ~SdlGlyphRasterizer() override;
    SdlGlyphRasterizer(const SdlGlyphRasterizer&) = delete;
    SdlGlyphRasterizer& operator=(const SdlGlyphRasterizer&) = delete;

    FontHandle LoadFont(const std::string& fontBytes, int pixelSize) override;
    FontMetrics Metrics(FontHandle font) override;
    bool HasGlyph(FontHandle font, char32_t codepoint) override;
    bool Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) override;
    float Kerning(FontHandle font, char32_t left, char32_t right) override;

  private:
    struct Font {
        std::shared_ptr<const std::string> bytes;  // shared by every size of one font file
        _TTF_Font* font = nullptr;
    };
    _TTF_Font* Get(FontHandle font) const;
    std::vector<Font> fonts_;
};

}  // namespace wl
