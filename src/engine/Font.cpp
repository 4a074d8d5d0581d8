/*
 * Serves glyph metrics, kerning and atlas positions, caching the rasterizer's answers per pixel
 * size. Calls go through FaceFor to find or open the size; Glyph then asks OwnGlyph and, if the
 * font lacks the character, the fallback font. OwnGlyph rasterises on demand and hands bitmaps to
 * Pack, which fills shelves on the last atlas page. Faces and glyph entries are not erased while
 * the font lives, so references to them stay valid. The renderer, when given, must outlive the
 * font, because the destructor returns the textures to it.
 */
#include "engine/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace wl {

namespace {
constexpr int kPad = 1;  // transparent gap between glyphs so smooth sampling does not bleed
}

Font::Font(std::string name, std::string fileBytes, GlyphRasterizer& rasterizer, Renderer* renderer)
    : name_(std::move(name)), bytes_(std::move(fileBytes)), rasterizer_(rasterizer), renderer_(renderer) {}

Font::~Font() {
    if (!renderer_) return;
    for (auto& page : pages_)
        if (page.texture) renderer_->DestroyTexture(page.texture);
}

Font::Face& Font::FaceFor(int pixelSize) {
    // Sizes below 1 share the face of size 1. This also keeps the initial lastSize_ of -1 from
    // matching while lastFace_ is still null.
    pixelSize = std::max(1, pixelSize);
    if (pixelSize == lastSize_) return *lastFace_;
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) {
        lastSize_ = pixelSize;
        lastFace_ = &it->second;
        return it->second;
    }
    // The entry is made before loading and stays if loading fails, so a bad size is logged once
    // and later calls just see handle 0. Map elements do not move, which keeps lastFace_ valid as
    // sizes are added.
    Face& f = faces_[pixelSize];
    lastSize_ = pixelSize;
    lastFace_ = &f;
    f.handle = rasterizer_.LoadFont(bytes_, pixelSize);
    if (f.handle == 0)
        LogError("font " + name_ + " could not be opened at size " + std::to_string(pixelSize));
    else
        f.metrics = rasterizer_.Metrics(f.handle);
    return f;
}

bool Font::valid(int pixelSize) {
    return FaceFor(pixelSize).handle != 0;
}

FontMetrics Font::Metrics(int pixelSize) {
    return FaceFor(pixelSize).metrics;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    Face& f = FaceFor(pixelSize);
    if (!f.handle) return 0;
    if (left < 128 && right < 128) {
        // The table is 16384 floats, so it is allocated only when a size first needs kerning. The
        // pair (65, 86) sits at 65 * 128 + 86 = 8406.
        if (f.asciiKerning.empty()) f.asciiKerning.assign(128 * 128, std::numeric_limits<float>::quiet_NaN());
        float& k = f.asciiKerning[left * 128 + right];
        if (std::isnan(k)) k = rasterizer_.Kerning(f.handle, left, right);
        return k;
    }
    // The left character fills the high 32 bits, so a pair and its reverse get separate entries.
    uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = f.kerning.find(key);
    if (it != f.kerning.end()) return it->second;
    float k = rasterizer_.Kerning(f.handle, left, right);
    f.kerning.emplace(key, k);
    return k;
}

Font* Font::fallback() {
    if (fallbackLoader_) {
        // The loader is taken out and cleared before it runs, so it runs once even if it returns
        // null or calls back into this method.
        auto loader = std::move(fallbackLoader_);
        fallbackLoader_ = nullptr;
        Font* f = loader();
        fallback_ = f == this ? nullptr : f;
    }
    return fallback_;
}

int Font::PageCount(int pixelSize) const {
    // Looks the size up directly, since FaceFor would open a face just to count its pages.
    auto it = faces_.find(std::max(1, pixelSize));
    return it == faces_.end() ? 0 : static_cast<int>(it->second.pages.size());
}

const AtlasGlyph& Font::Glyph(char32_t codepoint, int pixelSize, bool forDrawing) {
    const AtlasGlyph& own = OwnGlyph(codepoint, pixelSize, forDrawing);
    if (own.present || inFallback_) return own;
    Font* fallbackFont = fallback();
    if (!fallbackFont) return own;
    // If fonts A and B fall back to each other, B's request returns to A while this flag is set,
    // and A answers with its own missing glyph instead of recursing again.
    inFallback_ = true;
    const AtlasGlyph& other = fallbackFont->Glyph(codepoint, pixelSize, forDrawing);
    inFallback_ = false;
    return other.present ? other : own;
}

const AtlasGlyph& Font::OwnGlyph(char32_t codepoint, int pixelSize, bool forDrawing) {
    Face& f = FaceFor(pixelSize);
    // An entry can be reused unless it has been only measured and is now wanted for drawing. In
    // that case the code below rasterises it again and fills the same entry, so references handed
    // out earlier see the texture too.
    auto done = [&](const AtlasGlyph& g) { return !forDrawing || g.packed || !g.present || !renderer_; };
    if (codepoint < 128 && f.ascii[codepoint] && done(*f.ascii[codepoint])) return *f.ascii[codepoint];
    auto it = f.glyphs.find(codepoint);
    if (it != f.glyphs.end() && done(it->second)) return it->second;
    // The new entry starts as not present and stays so on the early returns below, which remembers
    // a missing glyph without asking the rasterizer again.
    AtlasGlyph& g = f.glyphs[codepoint];
    if (codepoint < 128) f.ascii[codepoint] = &g;
    if (!f.handle || !rasterizer_.HasGlyph(f.handle, codepoint)) return g;
    GlyphBitmap bmp;
    if (!rasterizer_.Rasterize(f.handle, codepoint, bmp)) return g;
    g.present = true;
    g.advance = bmp.advance;
    g.bearingX = bmp.bearingX;
    g.bearingY = bmp.bearingY;
    g.width = bmp.width;
    g.height = bmp.height;
    if (forDrawing && renderer_) {
        g.packed = true;  // also for empty bitmaps (spaces): nothing to pack, nothing to retry
        // The size test keeps Pack from reading past the end of the coverage data.
        if (bmp.width > 0 && bmp.height > 0 &&
            bmp.alpha.size() >= static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height))
            Pack(f, bmp, g);
    }
    return g;
}

void Font::Pack(Face& face, const GlyphBitmap& bmp, AtlasGlyph& out) {
    if (bmp.width + 2 * kPad > kMaxPageSize || bmp.height + 2 * kPad > kMaxPageSize) {
        LogWarning("glyph too large for the atlas in font " + name_);
        return;
    }
    auto newPage = [&] {
        // The first page has room for a few hundred glyphs of the first size asked for; once a
        // font needs a second one it is in wide use, and its pages are full size.
        int want = pages_.empty() ? std::max(bmp.width, bmp.height) * 14 : kMaxPageSize, size = 128;
        while (size < want && size < kMaxPageSize) size *= 2;
        RgbaImage blank;
        blank.width = blank.height = size;
        blank.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
        // Transparent texels are white too, so filtering at a glyph's edge does not mix in black.
        for (std::size_t i = 0; i < blank.pixels.size(); i += 4)
            blank.pixels[i] = blank.pixels[i + 1] = blank.pixels[i + 2] = 255;
        Page p;
        p.size = size;
        p.texture = renderer_->CreateTexture(blank, true);
        pages_.push_back(p);
    };
    if (pages_.empty()) newPage();
    Page* page = &pages_.back();
    if (page->shelfX + bmp.width + 2 * kPad > page->size) {  // next shelf
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // The width is tested again because a small first page may be narrower than the glyph even on
    // an empty shelf. A further page has the maximum size, which the check at the top has shown to
    // be enough.
    if (page->shelfY + bmp.height + 2 * kPad > page->size || bmp.width + 2 * kPad > page->size) {
        newPage();
        // Adding a page may move the vector's storage, so the pointer is fetched again.
        page = &pages_.back();
    }
    const int pageIndex = static_cast<int>(pages_.size()) - 1;
    // Glyphs go only to the last page, so page numbers never fall and comparing with the last
    // entry is enough to avoid duplicates.
    if (face.pages.empty() || face.pages.back() != pageIndex) face.pages.push_back(pageIndex);
    int x = page->shelfX + kPad, y = page->shelfY + kPad;
    std::vector<uint8_t> rgba(static_cast<std::size_t>(bmp.width) * bmp.height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(bmp.width) * bmp.height; ++i) {
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = bmp.alpha[i];
    }
    renderer_->UpdateTexture(page->texture, {x, y, bmp.width, bmp.height}, rgba.data());
    // The right-hand gap is left to the next glyph's own padding: a 10 pixel glyph at x = 1 ends
    // at 11, and the next starts at 12.
    page->shelfX = x + bmp.width;
    page->shelfHeight = std::max(page->shelfHeight, bmp.height + 2 * kPad);
    float inv = 1.0f / static_cast<float>(page->size);
    out.texture = page->texture;
    out.uvMin = {static_cast<float>(x) * inv, static_cast<float>(y) * inv};
    out.uvMax = {static_cast<float>(x + bmp.width) * inv, static_cast<float>(y + bmp.height) * inv};
}

}  // namespace wl
