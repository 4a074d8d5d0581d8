#include "platform/sdl/SdlGlyphRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Log.h"

namespace wl {

SdlGlyphRasterizer::~SdlGlyphRasterizer() {
    for (Font& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

TTF_Font* SdlGlyphRasterizer::Get(FontHandle font) const {
    if (font <= 0 || font > static_cast<int>(fonts_.size())) return nullptr;
    return fonts_[font - 1].font;
}

FontHandle SdlGlyphRasterizer::LoadFont(const std::string& fontBytes, int pixelSize) {
    if (fontBytes.empty() || pixelSize < 1) {
        LogError("glyphs: cannot load a font of " + std::to_string(fontBytes.size()) + " bytes at size " +
                 std::to_string(pixelSize));
        return 0;
    }
    if (TTF_WasInit() == 0) {
        LogError("glyphs: the font library is not running");
        return 0;
    }
    Font f;
    // A font opened at another size already holds these bytes: the sizes share one copy.
    for (const Font& other : fonts_)
        if (other.bytes && *other.bytes == fontBytes) {
            f.bytes = other.bytes;
            break;
        }
    if (!f.bytes) f.bytes = std::make_shared<const std::string>(fontBytes);
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes->data(), static_cast<int>(f.bytes->size()));
    f.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f.font) {
        LogError(std::string("glyphs: not a usable font: ") + TTF_GetError());
        return 0;
    }
    TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f.font, 1);
    fonts_.push_back(std::move(f));
    return static_cast<FontHandle>(fonts_.size());
}

FontMetrics SdlGlyphRasterizer::Metrics(FontHandle font) {
    TTF_Font* f = Get(font);
    if (!f) return {};
    return FontMetrics{static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
                       static_cast<float>(TTF_FontLineSkip(f))};
}

bool SdlGlyphRasterizer::HasGlyph(FontHandle font, char32_t codepoint) {
    TTF_Font* f = Get(font);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
}

bool SdlGlyphRasterizer::Rasterize(FontHandle font, char32_t codepoint, GlyphBitmap& out) {
    TTF_Font* f = Get(font);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint))) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0)
        return false;
    out = GlyphBitmap{};
    out.advance = static_cast<float>(advance);

    SDL_Surface* s =
        TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    if (!s) return true;  // a glyph without ink (a space) renders nothing
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;

    // The surface is a line box with the baseline at the ascent; keep only the inked part.
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        // A glyph reaching left of the pen is drawn shifted right by that much.
        const int penX = minx < 0 ? -minx : 0;
        out.bearingX = x0 - penX;
        // Likewise a glyph rising above the ascent (a capital with an accent, "É") is drawn
        // lower in its surface by that much, so the baseline is not at the ascent's row.
        const int penY = std::max(0, maxy - TTF_FontAscent(f));
        out.bearingY = TTF_FontAscent(f) + penY - y0;
        out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<std::size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

float SdlGlyphRasterizer::Kerning(FontHandle font, char32_t left, char32_t right) {
    TTF_Font* f = Get(font);
    if (!f) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

}  // namespace wl
