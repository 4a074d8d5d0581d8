#pragma once
// Font files to glyph bitmaps and metrics. The glyph atlas and all text layout are the engine's.
#include <cstdint>
#include <string>
#include <vector>

namespace wl {

using FontHandle = int;  // 0 is "no font"

struct FontMetrics {
    float ascent = 0;      // pixels above the baseline
    float descent = 0;     // pixels below the baseline (positive)
    float lineHeight = 0;  // recommended baseline-to-baseline distance
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int bearingX = 0;  // from the pen position to the bitmap's left edge
    int bearingY = 0;  // from the baseline up to the bitmap's top edge
    float advance = 0;
    std::vector<uint8_t> alpha;  // width * height coverage values
};

class GlyphRasterizer {
  public:
    virtual ~GlyphRasterizer() = default;
    // `fontBytes` is a TTF/OTF file; `pixelSize` the em size in pixels. 0 on failure (logged).
    virtual FontHandle LoadFont(const std::string& fontBytes, int pixelSize) = 0;
    virtual FontMetrics Metrics(FontHandle font) = 0;
    virtual bool HasGlyph(FontHandle font, char32_t codepoint) = 0;
    virtual bool Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) = 0;
    virtual float Kerning(FontHandle font, char32_t left, char32_t right) = 0;
};

}  // namespace wl
