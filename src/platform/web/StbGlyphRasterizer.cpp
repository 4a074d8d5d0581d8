/*
 * Turns a font file into metrics, kerning and coverage bitmaps through stb_truetype. LoadFont
 * parses the file once for a pixel size and keeps the parsed state, the scale and the rounded
 * metrics under a new handle. The other calls look that handle up through Find and work from the
 * stored scale, so a size is fixed for the life of its handle. An unknown handle, such as the 0 of
 * a failed load, gives empty metrics, false or zero kerning.
 */
#include "platform/web/StbGlyphRasterizer.h"

#include <stb/stb_truetype.h>

#include <cmath>

#include "platform/Log.h"

namespace wl {

struct StbGlyphRasterizer::Font {
    std::shared_ptr<const std::string> bytes;  // stb reads the file in place: kept alive here
    stbtt_fontinfo info{};
    // Pixels per font unit: a font of 1000 units to the em at 20 pixels gets 0.02.
    float scale = 1;
    FontMetrics metrics;
};

// Constructor and destructor are defined here because deleting a Font through unique_ptr needs its
// complete type.
StbGlyphRasterizer::StbGlyphRasterizer() = default;
StbGlyphRasterizer::~StbGlyphRasterizer() = default;

FontHandle StbGlyphRasterizer::LoadFont(const std::string& fontBytes, int pixelSize) {
    if (fontBytes.empty() || pixelSize < 1) {
        LogError("glyphs: no font bytes or a pixel size of " + std::to_string(pixelSize));
        return 0;
    }
    // Fonts come in a few sizes each: the file is shared between the sizes of one file.
    std::shared_ptr<const std::string> bytes;
    // Compares whole contents, so loading one file at two sizes keeps a single copy of its bytes.
    for (auto& [handle, f] : fonts_)
        if (*f->bytes == fontBytes) bytes = f->bytes;
    if (!bytes) bytes = std::make_shared<const std::string>(fontBytes);
    auto font = std::make_unique<Font>();
    font->bytes = bytes;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, data, offset)) {
        LogError("glyphs: the font file (" + std::to_string(fontBytes.size()) + " bytes) does not open");
        return 0;
    }
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    // The OS/2 table's typographic metrics where the font has them, as FreeType reports them.
    if (!stbtt_GetFontVMetricsOS2(&font->info, &ascent, &descent, &gap) || ascent == 0)
        stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    int hheaAscent = 0, hheaDescent = 0, hheaGap = 0;
    stbtt_GetFontVMetrics(&font->info, &hheaAscent, &hheaDescent, &hheaGap);
    // The font's descent is negative below the baseline and is stored positive. With 800, -200, a
    // gap of 90 and scale 0.02 this gives 16, 4 and 21.8 rounded up to 22.
    font->metrics.ascent = std::ceil(hheaAscent * font->scale);
    font->metrics.descent = std::ceil(-hheaDescent * font->scale);
    font->metrics.lineHeight = std::ceil((hheaAscent - hheaDescent + hheaGap) * font->scale);
    const FontHandle id = next_++;
    fonts_[id] = std::move(font);
    return id;
}

StbGlyphRasterizer::Font* StbGlyphRasterizer::Find(FontHandle font) {
    auto it = fonts_.find(font);
    return it == fonts_.end() ? nullptr : it->second.get();
}

FontMetrics StbGlyphRasterizer::Metrics(FontHandle font) {
    Font* f = Find(font);
    return f ? f->metrics : FontMetrics{};
}

bool StbGlyphRasterizer::HasGlyph(FontHandle font, char32_t codepoint) {
    Font* f = Find(font);
    return f && stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint)) != 0;
}

bool StbGlyphRasterizer::Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) {
    Font* f = Find(font);
    if (!f) return false;
    const int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    // Glyph 0 is the font's missing-glyph shape, so it counts as not found.
    if (glyph == 0) return false;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, glyph, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the baseline with y downwards: y0 = -12 and y1 = 3 give a height of
    // 15 and a bearingY of 12. A space has an empty box but still succeeds with its advance.
    stbtt_GetGlyphBitmapBox(&f->info, glyph, f->scale, f->scale, &x0, &y0, &x1, &y1);
    out.advance = advance * f->scale;
    out.width = x1 > x0 ? x1 - x0 : 0;
    out.height = y1 > y0 ? y1 - y0 : 0;
    out.bearingX = x0;
    out.bearingY = -y0;  // stb's boxes grow downwards from the baseline
    out.alpha.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    if (out.width > 0 && out.height > 0)
        stbtt_MakeGlyphBitmap(&f->info, out.alpha.data(), out.width, out.height, out.width, f->scale,
                              f->scale, glyph);
    return true;
}

float StbGlyphRasterizer::Kerning(FontHandle font, char32_t left, char32_t right) {
    Font* f = Find(font);
    if (!f) return 0;
    return stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right)) *
           f->scale;
}

}  // namespace wl
