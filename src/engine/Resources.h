#pragma once
// Loads assets by path without extension from the asset tree ("Images/coin" finds
// "Images/coin.png"), each kind trying its own extensions first, then the exact path. Everything
// is cached. A missing or unreadable resource is logged once and answers empty / null.
// Sprite borders for nine-slicing come from a sidecar "<path>.border.json" ({"border": [left,
// bottom, right, top]} in pixels) or from SetSpriteBorder.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Font.h"
#include "engine/Sprite.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/GlyphRasterizer.h"
#include "platform/ImageDecoder.h"
#include "platform/Renderer.h"

namespace wl {

class Resources {
  public:
    // Any service may be null: what needs it then answers empty.
    Resources(Files* files, Renderer* renderer, GlyphRasterizer* glyphs, Audio* audio,
              ImageDecoder* images = nullptr);
    ~Resources();

    std::optional<std::string> LoadText(std::string_view path);
    std::optional<std::string> LoadBytes(std::string_view path);
    SpritePtr LoadSprite(std::string_view path);
    // A sprite from pixels made in code, cached under `name`.
    SpritePtr CreateSprite(const std::string& name, const RgbaImage& image, SpriteBorder border = {},
                           bool smooth = true);
    void SetSpriteBorder(std::string_view path, SpriteBorder border);
    ClipId LoadClip(std::string_view path);  // 0 when missing
    Font* LoadFont(std::string_view path);   // nullptr when missing
    // Fonts whose glyphs stand in for those another font lacks, in order (each falls back to the
    // next); every font loaded, before or after, falls back to the first.
    void SetFallbackFonts(std::vector<std::string> paths);
    // Forgets every resource that was missing when asked for, so that the next load reads the
    // files again (assets that arrive while the game runs, as in a browser's download).
    void ForgetMissing();
    // The asset path a resource path resolves to for a kind of extensions; nullopt when absent.
    std::optional<std::string> Resolve(std::string_view path, std::initializer_list<std::string_view> exts);

  private:
    std::optional<std::string> Read(std::string_view path, std::initializer_list<std::string_view> exts);
    void LogMissingOnce(std::string_view kind, std::string_view path);
    Font* FallbackFor(std::string_view path);
    Files* files_;
    Renderer* renderer_;
    GlyphRasterizer* glyphs_;
    ImageDecoder* images_;
    Audio* audio_;
    std::map<std::string, std::optional<std::string>, std::less<>> bytes_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::map<std::string, SpriteBorder, std::less<>> borders_;
    std::map<std::string, ClipId, std::less<>> clips_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
    std::vector<std::string> fallbackFonts_;
    std::set<std::string, std::less<>> missing_;
    std::vector<TextureId> textures_;
};

}  // namespace wl
