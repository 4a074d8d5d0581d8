#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace wl {

namespace {

// ABGR8888 is stored R, G, B, A in memory on little-endian machines (SDL_PIXELFORMAT_RGBA32),
// so our RGBA bytes go in and come out unchanged.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

void LogSdl(const std::string& what) {
    LogError("renderer: " + what + ": " + SDL_GetError());
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, bool vsync) {
    if (!window.Ok()) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = &window;
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    r->renderer_ = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | flags);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window.Handle(), -1, flags);
    if (!r->renderer_) {
        LogSdl("cannot make a renderer for the window");
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) LogInfo(std::string("renderer: using ") + info.name);
    if (!r->MakeFrameTarget()) return nullptr;
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Headless(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogError("renderer: a headless frame needs a size, not " + std::to_string(width) + "x" +
                 std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (!r->surface_) {
        LogSdl("cannot make the frame");
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        LogSdl("cannot make the software renderer");
        return nullptr;
    }
    r->width_ = width;
    r->height_ = height;
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderer::MakeFrameTarget() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        // A minimised window can report no size; keep drawing into the frame we have.
        if (!target_) LogSdl("cannot read the window's size");
        return target_ != nullptr;
    }
    if (target_ && w == width_ && h == height_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
        LogSdl("cannot make the frame texture");
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    width_ = w;
    height_ = h;
    frameDone_ = false;
    return true;
}

TextureId SdlRenderer::CreateTexture(const RgbaImage& image, bool smooth) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        LogError("renderer: texture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                 " with " + std::to_string(image.pixels.size()) + " bytes refused");
        return 0;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
        LogSdl("cannot make a texture of " + std::to_string(image.width) + "x" +
               std::to_string(image.height));
        return 0;
    }
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    TextureId id = nextTexture_++;
    textures_[id] = t;
    return id;
}

void SdlRenderer::UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !rgba) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 || area.x + area.w > w ||
        area.y + area.h > h) {
        LogError("renderer: update outside texture " + std::to_string(id) + " refused");
        return;
    }
    SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateTexture(it->second, &rect, rgba, area.w * 4);
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderer::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    if (window_) {
        MakeFrameTarget();
        SDL_SetRenderTarget(renderer_, target_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty rectangle must clip everything away, not switch clipping off.
    SDL_Rect rect{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    SDL_Texture* t = nullptr;
    if (texture != 0) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) return;
        t = it->second;
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                LogError("renderer: triangle index " + std::to_string(indices[i]) + " out of range");
                return;
            }
        }
    }
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i].position = SDL_FPoint{v.x, v.y};
        scratch_[i].color = SDL_Color{v.r, v.g, v.b, v.a};
        scratch_[i].tex_coord = SDL_FPoint{v.u, v.v};
    }
    if (t && SplitLargeTriangles(t, indices, indices ? indexCount : vertexCount)) {
        if (SDL_RenderGeometry(renderer_, t, split_.data(), static_cast<int>(split_.size()), nullptr, 0) != 0)
            LogSdl("cannot draw triangles");
        return;
    }
    if (SDL_RenderGeometry(renderer_, t, scratch_.data(), vertexCount,
                           indices && indexCount > 0 ? indices : nullptr, indices ? indexCount : 0) != 0)
        LogSdl("cannot draw triangles");
}

namespace {

// SDL's software rasterizer multiplies a textured triangle's doubled area, counted in half
// pixels, by texel coordinates in 32 bits: a large picture (a full-screen scene, a scaled-up
// sprite) overflows it, and it reads outside the texture and crashes. Triangles whose product
// could reach that are cut in halves along their longest edge until it fits, with a margin.
constexpr double kRasterLimit = 1 << 30;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                      {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                       mid(a.color.a, b.color.a)},
                      {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

double RasterProduct(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double texels) {
    const double cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (b.position.y - a.position.y) * (c.position.x - a.position.x);
    return std::abs(cross) * 4 * texels;
}

double Length2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const double dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double texels,
               std::vector<SDL_Vertex>& out, int depth) {
    if (depth >= 16 || RasterProduct(a, b, c, texels) < kRasterLimit) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    // Halve the longest edge; the corner opposite it goes to both halves.
    const double ab = Length2(a, b), bc = Length2(b, c), ca = Length2(c, a);
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Midpoint(a, b);
        Subdivide(a, m, c, texels, out, depth + 1);
        Subdivide(m, b, c, texels, out, depth + 1);
    } else if (bc >= ca) {
        const SDL_Vertex m = Midpoint(b, c);
        Subdivide(b, m, a, texels, out, depth + 1);
        Subdivide(m, c, a, texels, out, depth + 1);
    } else {
        const SDL_Vertex m = Midpoint(c, a);
        Subdivide(c, m, b, texels, out, depth + 1);
        Subdivide(m, a, b, texels, out, depth + 1);
    }
}

}  // namespace

bool SdlRenderer::SplitLargeTriangles(SDL_Texture* texture, const int* indices, int count) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    const double texels = std::max(w, h);
    auto vertex = [&](int i) -> const SDL_Vertex& {
        return scratch_[static_cast<std::size_t>(indices ? indices[i] : i)];
    };
    bool large = false;
    for (int i = 0; i + 2 < count && !large; i += 3)
        large = RasterProduct(vertex(i), vertex(i + 1), vertex(i + 2), texels) >= kRasterLimit;
    if (!large) return false;
    split_.clear();
    for (int i = 0; i + 2 < count; i += 3)
        Subdivide(vertex(i), vertex(i + 1), vertex(i + 2), texels, split_, 0);
    return true;
}

void SdlRenderer::EndFrame() {
    if (window_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    } else {
        // The software renderer batches its work; flushing puts the frame in the surface.
        SDL_RenderFlush(renderer_);
    }
    frameDone_ = true;
}

bool SdlRenderer::ReadPixels(RgbaImage& out) {
    if (!frameDone_) return false;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (surface_) {
        SDL_LockSurface(surface_);
        const auto* src = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < height_; ++y)
            std::memcpy(&out.pixels[static_cast<std::size_t>(y) * width_ * 4], src + y * surface_->pitch,
                        static_cast<std::size_t>(width_) * 4);
        SDL_UnlockSurface(surface_);
        return true;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, kFormat, out.pixels.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        LogSdl("cannot read the frame back");
        return false;
    }
    return true;
}

}  // namespace wl
