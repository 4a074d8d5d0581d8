#pragma once
// A deterministic fake font for tests: every glyph is a solid box, so text layout can be checked
// to the pixel. For pixel size s: advance 0.6 s, ascent 0.8 s, descent 0.2 s, line height 1.2 s.
// A glyph's box is round(0.6 s) wide and round(0.8 s) high, standing on the baseline at the pen
// position (bearingX 0, bearingY = height). Spaces have no ink; there is no kerning.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/GlyphRasterizer.h"

namespace wl {

class BoxGlyphRasterizer : public GlyphRasterizer {
  public:
    // Any non-empty bytes make a font; empty bytes or a size below 1 fail (logged), as a bad file would.
    FontHandle LoadFont(const std::string& fontBytes, int pixelSize) override;
    FontMetrics Metrics(FontHandle font) override;
    // Every codepoint except control characters and those marked missing.
    bool HasGlyph(FontHandle font, char32_t codepoint) override;
    bool Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) override;
    float Kerning(FontHandle, char32_t, char32_t) override { return 0; }

    void SetMissing(char32_t codepoint) { missing_.insert(codepoint); }
    // Missing only in the font made from these bytes (one font without a script another has).
    void SetMissingIn(const std::string& fontBytes, char32_t codepoint) {
        missingIn_[fontBytes].insert(codepoint);
    }
    int RasterizeCount() const { return rasterized_; }

  private:
    bool Valid(FontHandle font) const { return font > 0 && font <= static_cast<int>(sizes_.size()); }
    std::vector<int> sizes_;
    std::vector<std::string> bytes_;  // by handle - 1
    std::set<char32_t> missing_;
    std::map<std::string, std::set<char32_t>> missingIn_;
    int rasterized_ = 0;
};

}  // namespace wl
