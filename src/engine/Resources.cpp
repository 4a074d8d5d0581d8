/*
 * Turns extensionless asset paths into texts, sprites, sound clips and fonts. Sprites, clips and
 * fonts are looked up in their own map first; on a miss, Resolve finds the file, and its bytes
 * come through Read when they are worth keeping or straight from files_ when they are not.
 * Failures of these three kinds are stored as empty entries and answered from the map until
 * ForgetMissing drops them. Fonts and textures belong to this object, so the Font pointers it
 * hands out die with it.
 */
#include "engine/Resources.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"

namespace wl {

namespace {
const std::initializer_list<std::string_view> kAny = {".png", ".json", ".txt", ".bytes", ".wav",
                                                      ".ogg", ".ttf",  ".otf", ""};
}

Resources::Resources(Files* files, Renderer* renderer, GlyphRasterizer* glyphs, Audio* audio,
                     ImageDecoder* images)
    : files_(files), renderer_(renderer), glyphs_(glyphs), images_(images), audio_(audio) {}

Resources::~Resources() {
    // Fonts were built with renderer_, so they are destroyed here, ahead of the textures, rather
    // than after this body with the other members.
    fonts_.clear();
    if (renderer_)
        for (TextureId t : textures_) renderer_->DestroyTexture(t);
}

void Resources::ForgetMissing() {
    // Only the empty entries go, so pointers to loaded fonts stay valid. Clearing missing_ as well
    // lets a resource that is still absent be logged again.
    std::erase_if(bytes_, [](const auto& entry) { return !entry.second; });
    std::erase_if(sprites_, [](const auto& entry) { return !entry.second; });
    std::erase_if(clips_, [](const auto& entry) { return entry.second == 0; });
    std::erase_if(fonts_, [](const auto& entry) { return !entry.second; });
    missing_.clear();
}

void Resources::LogMissingOnce(std::string_view kind, std::string_view path) {
    // The kind is part of the key, so a path missing both as a sprite and as a text is logged once
    // for each.
    std::string key = std::string(kind) + ":" + std::string(path);
    if (missing_.count(key)) return;
    missing_.insert(key);
    LogWarning("missing " + std::string(kind) + " resource: " + std::string(path));
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> exts) {
    if (!files_ || path.empty()) return std::nullopt;
    // The order of exts decides when several files share a stem: with coin.png and coin.json both
    // present, kAny finds coin.png.
    for (std::string_view ext : exts) {
        std::string candidate(path);
        candidate += ext;
        if (files_->AssetExists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Read(std::string_view path,
                                           std::initializer_list<std::string_view> exts) {
    auto resolved = Resolve(path, exts);
    if (!resolved) return std::nullopt;
    // Keyed by the resolved file name, so "data" and "data.json" share one entry when they lead to
    // the same file. A path that resolves to nothing is not stored and is looked up again on the
    // next call; a file that exists but fails to read is stored as nullopt.
    auto it = bytes_.find(*resolved);
    if (it != bytes_.end()) return it->second;
    auto data = files_->ReadAsset(*resolved);
    bytes_[*resolved] = data;
    return data;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto d = Read(path, kAny);
    if (!d) LogMissingOnce("text", path);
    return d;
}

std::optional<std::string> Resources::LoadBytes(std::string_view path) {
    auto d = Read(path, kAny);
    if (!d) LogMissingOnce("binary", path);
    return d;
}

void Resources::SetSpriteBorder(std::string_view path, SpriteBorder border) {
    // Remembered even when the sprite is not loaded yet, as LoadSprite looks here before it tries
    // the sidecar.
    borders_[std::string(path)] = border;
    auto it = sprites_.find(path);
    if (it != sprites_.end() && it->second) {
        // The cached sprite is replaced by a copy instead of being edited, so holders of the old
        // SpritePtr keep the old border until they load the path again. Both use the same texture.
        auto copy = std::make_shared<Sprite>(*it->second);
        copy->border = border;
        it->second = copy;
    }
}

SpritePtr Resources::CreateSprite(const std::string& name, const RgbaImage& image, SpriteBorder border,
                                  bool smooth) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = image.width;
    s->height = image.height;
    s->border = border;
    // Opaque needs a full buffer of four bytes a pixel and an alpha of 255 throughout: a 2x2 image
    // needs 16 bytes, with alphas at 3, 7, 11 and 15.
    s->opaque = image.width > 0 && image.height > 0 &&
                image.pixels.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
    for (std::size_t i = 3; s->opaque && i < image.pixels.size(); i += 4) s->opaque = image.pixels[i] == 255;
    if (renderer_ && image.width > 0 && image.height > 0) {
        s->texture = renderer_->CreateTexture(image, smooth);
        // The id is kept until the destructor even if the name is later given to a new sprite, so
        // holders of the older one can go on drawing it.
        textures_.push_back(s->texture);
    }
    sprites_[name] = s;
    return s;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    SpritePtr result;
    // Decoded once into its texture: the file's bytes are not kept.
    auto resolved = Resolve(path, {".png", ""});
    auto bytes = resolved ? files_->ReadAsset(*resolved) : std::nullopt;
    if (!bytes) {
        LogMissingOnce("sprite", path);
    } else {
        std::string error;
        std::optional<RgbaImage> image;
        if (images_)
            image = images_->Decode(*bytes, &error);
        else
            error = "no picture decoder on this platform";
        if (!image) {
            LogError("sprite " + std::string(path) + " could not be decoded: " + error);
        } else {
            // A border from SetSpriteBorder wins, and the sidecar is then not read. An unreadable
            // sidecar leaves the default border and the sprite still loads.
            SpriteBorder border;
            if (auto b = borders_.find(path); b != borders_.end()) {
                border = b->second;
            } else if (auto side = Read(std::string(path) + ".border", {".json"})) {
                std::string jerr;
                auto json = JsonValue::Parse(*side, &jerr);
                JsonValue arr = json ? (*json)["border"] : JsonValue();
                if (!json || arr.Size() != 4) {
                    LogWarning("sprite border of " + std::string(path) + " unreadable, no slicing: " + jerr);
                } else {
                    border = {arr[std::size_t{0}].Float(), arr[1].Float(), arr[2].Float(), arr[3].Float()};
                }
            }
            sprites_.erase(std::string(path));
            return CreateSprite(std::string(path), *image, border, true);
        }
    }
    sprites_[std::string(path)] = result;
    return result;
}

ClipId Resources::LoadClip(std::string_view path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    ClipId id = 0;
    auto bytes = Read(path, {".wav", ".ogg", ""});
    // Without audio_ the id stays 0 with no log, and that 0 is cached too.
    if (!bytes)
        LogMissingOnce("audio", path);
    else if (audio_)
        id = audio_->LoadClip(std::string(path), *bytes);
    clips_[std::string(path)] = id;
    return id;
}

Font* Resources::LoadFont(std::string_view path) {
    auto it = fonts_.find(path);
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    // The font keeps its own bytes; a second copy in the byte cache would only double them.
    auto resolved = Resolve(path, {".ttf", ".otf", ""});
    auto bytes = resolved ? files_->ReadAsset(*resolved) : std::nullopt;
    if (!bytes)
        LogMissingOnce("font", path);
    else if (glyphs_)
        font = std::make_unique<Font>(std::string(path), std::move(*bytes), *glyphs_, renderer_);
    Font* raw = font.get();
    fonts_[std::string(path)] = std::move(font);
    // The loader owns a copy of the path, because the caller's string_view may be gone when it
    // runs.
    if (raw) raw->SetFallbackLoader([this, p = std::string(path)] { return FallbackFor(p); });
    return raw;
}

void Resources::SetFallbackFonts(std::vector<std::string> paths) {
    fallbackFonts_ = std::move(paths);
    std::vector<std::string> loaded;
    for (const auto& [path, font] : fonts_)
        if (font) loaded.push_back(path);
    for (const std::string& path : loaded)
        if (Font* f = LoadFont(path)) f->SetFallbackLoader([this, path] { return FallbackFor(path); });
}

Font* Resources::FallbackFor(std::string_view path) {
    // With fallbacks A, B, C, a font outside the list starts at index 0 and gets A, A gets B, and
    // C reaches index 3, past the end, which gives nullptr and stops the chain.
    auto it = std::find(fallbackFonts_.begin(), fallbackFonts_.end(), path);
    const std::size_t next =
        it == fallbackFonts_.end() ? 0 : static_cast<std::size_t>(it - fallbackFonts_.begin()) + 1;
    return next < fallbackFonts_.size() ? LoadFont(fallbackFonts_[next]) : nullptr;
}

}  // namespace wl
