#pragma once
// A font file with one glyph atlas for all its pixel sizes: glyphs are rasterised on first use into
// shared atlas pages (white RGB, coverage in alpha) that every text of that font draws from, at
// any size; a full page is followed by another. The first page is sized to the first glyphs (a
// font used for a few small labels keeps a small page), later ones are full size. Without a
// renderer (layout only) glyphs get metrics but no texture. A glyph the font lacks comes from its
// fallback font (at the same pixel size), so one text can mix scripts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "platform/GlyphRasterizer.h"
#include "platform/Renderer.h"

namespace wl {

struct AtlasGlyph {
    bool present = false;  // the font has it
    bool packed = false;   // its bitmap is in the atlas (glyphs only measured are not)
    float advance = 0;
    int bearingX = 0, bearingY = 0, width = 0, height = 0;
    TextureId texture = 0;
    Vec2 uvMin, uvMax;
};

class Font {
  public:
    static constexpr int kMaxPageSize = 1024;
    Font(std::string name, std::string fileBytes, GlyphRasterizer& rasterizer, Renderer* renderer);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool valid(int pixelSize);  // the rasterizer could open the file at this size
    FontMetrics Metrics(int pixelSize);
    // Measuring alone (layout) leaves the atlas alone; drawing packs the bitmap on first use.
    const AtlasGlyph& Glyph(char32_t codepoint, int pixelSize, bool forDrawing = false);
    // Where glyphs this font lacks are looked for (and that font's own fallback after it).
    void SetFallback(Font* fallback) {
        fallback_ = fallback == this ? nullptr : fallback;
        fallbackLoader_ = nullptr;
    }
    // The fallback is loaded only when a glyph is missing (a large font for one script stays on
    // the disk while no text needs it).
    void SetFallbackLoader(std::function<Font*()> loader) {
        fallback_ = nullptr;
        fallbackLoader_ = std::move(loader);
    }
    Font* fallback();
    float Kerning(char32_t left, char32_t right, int pixelSize);
    // Atlas pages holding glyphs of this size, and of every size.
    int PageCount(int pixelSize) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct Page {
        TextureId texture = 0;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };
    struct Face {
        FontHandle handle = 0;
        FontMetrics metrics;
        std::unordered_map<char32_t, AtlasGlyph> glyphs;
        std::unordered_map<uint64_t, float> kerning;  // the rasteriser's answers, by pair
        std::vector<float> asciiKerning;              // 128 x 128, NaN until asked (the common case)
        AtlasGlyph* ascii[128] = {};                  // into `glyphs` (its elements never move)
        std::vector<int> pages;                       // the atlas pages its glyphs are in
    };
    Face& FaceFor(int pixelSize);
    const AtlasGlyph& OwnGlyph(char32_t codepoint, int pixelSize, bool forDrawing);
    void Pack(Face& face, const GlyphBitmap& bitmap, AtlasGlyph& out);

    std::string name_;
    std::string bytes_;
    GlyphRasterizer& rasterizer_;
    Renderer* renderer_;
    std::map<int, Face> faces_;
    std::vector<Page> pages_;  // shared by every size
    int lastSize_ = -1;        // texts mostly ask for one size many times in a row
    Face* lastFace_ = nullptr;
    Font* fallback_ = nullptr;
    std::function<Font*()> fallbackLoader_;
    bool inFallback_ = false;  // a chain that leads back here ends here
};

}  // namespace wl
