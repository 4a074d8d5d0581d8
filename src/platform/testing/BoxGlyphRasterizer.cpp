/*
 * Keeps a pixel size and the font's bytes for each loaded font and computes metrics and box
 * bitmaps from the size alone. The bytes are never parsed; they only tell fonts apart when a
 * codepoint is missing in one of them.
 */
#include "platform/testing/BoxGlyphRasterizer.h"

#include <cmath>

#include "platform/Log.h"

namespace wl {

FontHandle BoxGlyphRasterizer::LoadFont(const std::string& fontBytes, int pixelSize) {
    if (fontBytes.empty() || pixelSize < 1) {
        LogError("glyphs: cannot load a font of " + std::to_string(fontBytes.size()) + " bytes at size " +
                 std::to_string(pixelSize));
        return 0;
    }
    sizes_.push_back(pixelSize);
    bytes_.push_back(fontBytes);
    // The count after both pushes is the handle, so the first font gets 1 and 0 is left to mean
    // failure. sizes_ and bytes_ must grow together, as both are read at handle - 1.
    return static_cast<FontHandle>(sizes_.size());
}

FontMetrics BoxGlyphRasterizer::Metrics(FontHandle font) {
    if (!Valid(font)) return {};
    float s = static_cast<float>(sizes_[font - 1]);
    return FontMetrics{0.8f * s, 0.2f * s, 1.2f * s};
}

bool BoxGlyphRasterizer::HasGlyph(FontHandle font, char32_t codepoint) {
    if (!Valid(font)) return false;
    if (codepoint < 0x20 || codepoint == 0x7f || (codepoint >= 0x80 && codepoint < 0xa0)) return false;
    if (missing_.count(codepoint)) return false;
    auto it = missingIn_.find(bytes_[static_cast<std::size_t>(font - 1)]);
    return it == missingIn_.end() || it->second.count(codepoint) == 0;
}

bool BoxGlyphRasterizer::Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) {
    if (!HasGlyph(font, codepoint)) return false;
    ++rasterized_;
    float s = static_cast<float>(sizes_[font - 1]);
    // Drops whatever the caller's bitmap held before, since a space returns early with only its
    // advance set. At size 20 the advance is 12 and an inked glyph is a 12 x 16 box.
    out = GlyphBitmap{};
    out.advance = 0.6f * s;
    bool ink = !(codepoint == U' ' || codepoint == 0xa0 || codepoint == 0x3000);
    if (!ink) return true;
    out.width = static_cast<int>(std::lround(0.6f * s));
    out.height = static_cast<int>(std::lround(0.8f * s));
    out.bearingX = 0;
    out.bearingY = out.height;
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 255);
    return true;
}

}  // namespace wl
