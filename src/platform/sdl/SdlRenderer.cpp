/*
 * Draws coloured and textured triangles with SDL and keeps the finished frame readable. A frame
 * goes from BeginFrame, or BeginKeptFrame with its areas, through clip and triangle calls to
 * EndFrame, which shows it. With a window, the drawing lands in a texture that EndFrame copies to
 * the window; headless, it lands straight in a surface, and a null window pointer is what tells
 * the two modes apart. Two clips, the caller's and the current area's, are merged into one that
 * both SDL and the fill count use. Large textured work is copied or cut up on its way to SDL.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlWindow.h"

namespace wl {

namespace {

// ABGR8888 is stored R, G, B, A in memory on little-endian machines (SDL_PIXELFORMAT_RGBA32),
// so our RGBA bytes go in and come out unchanged.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGBA32;

// SDL keeps one last-error text per thread, so this has to run right after the failing call,
// before another SDL call can replace the text.
void LogSdl(const std::string& what) {
    LogError("renderer: " + what + ": " + SDL_GetError());
}

// The OpenGL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)") when SDL draws through
// OpenGL; empty otherwise. Asked right after the renderer is made, its context current.
std::string OpenGlRendererName(const std::string& sdlRenderer) {
    // A prefix test: "opengl" and "opengles2" both pass, while a name such as "software" gives an
    // empty result and no OpenGL call is made.
    if (sdlRenderer.rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // The function is looked up at run time, so the program need not link to OpenGL itself. Both
    // the lookup and the call may give null, and either ends as an empty name.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

}  // namespace

// Looks for a known name anywhere in the lower-cased text, so "llvmpipe (LLVM 15.0.6, 256 bits)"
// matches in spite of its version details. An empty name, as given for a renderer that is not
// OpenGL, is false.
bool IsSoftwareGl(const std::string& glRenderer) {
    std::string lower;
    // tolower is undefined for negative values, and a plain char above 127 can be negative, hence
    // the step through unsigned char.
    for (char c : glRenderer) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

int SoftwareGlThreads(int windowPixels) {
    // Rounds up, then clamps. 640x480 is 307200 pixels, giving 1 and so 2 threads; 1280x720 is
    // 921600, giving 3; 3840x2160 is 8294400, giving 21 and so 8.
    return std::clamp((windowPixels + kPixelsPerGlThread - 1) / kPixelsPerGlThread, 2, 8);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SdlWindow& window, bool vsync) {
    if (!window.Ok()) return nullptr;
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // lets the destructor free whatever has been made so far.
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Not owned. The other methods test this pointer to tell a windowed renderer from a headless
    // one.
    r->window_ = &window;
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Mesa's software rasteriser starts a thread per processor and wakes them all for every
    // batch of drawing: with a small window and a few small rectangles a frame, the wake-ups
    // cost more than the pixels (on a 15-core machine, half the game's time). It reads the count
    // when OpenGL starts, inside SDL_CreateRenderer; the player's own setting wins, and the
    // programs the game starts later do not inherit ours. Other drivers ignore the variable.
    constexpr const char* kGlThreads = "LP_NUM_THREADS";
    const bool ownThreads = std::getenv(kGlThreads) == nullptr;
    // ownThreads is remembered from before the variable is set, because afterwards getenv could
    // not tell our value from the player's and the removal below might drop theirs.
    if (ownThreads)
        ::setenv(kGlThreads,
                 std::to_string(SoftwareGlThreads(window.DrawableWidth() * window.DrawableHeight())).c_str(),
                 0);
    r->renderer_ = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED | flags);
    // A second try without asking for acceleration, so SDL may settle for its software renderer.
    // The thread variable is still set at this point, as this attempt may start OpenGL too.
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window.Handle(), -1, flags);
    // Comes before the failure check so that the variable is removed on both outcomes.
    if (ownThreads) ::unsetenv(kGlThreads);
    if (!r->renderer_) {
        LogSdl("cannot make a renderer for the window");
        return nullptr;
    }
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, softwareGl_ stays false and EndFrame copies whole
    // frames, which is correct for any driver, just slower on some.
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) {
        const std::string gl = OpenGlRendererName(info.name);
        r->softwareGl_ = IsSoftwareGl(gl);
        LogInfo(std::string("renderer: using ") + info.name + (gl.empty() ? "" : " (" + gl + ")") +
                ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : " without vsync") +
                (r->softwareGl_ ? "; frames drawn in parts are shown in parts" : ""));
    }
    // Making the target here also sets width_ and height_, so CreateLayer can work before the
    // first BeginFrame.
    if (!r->MakeFrameTarget()) return nullptr;
    return r;
}

// Builds a renderer whose frame is the surface itself: window_ and target_ stay null, so
// BeginFrame binds no target, EndFrame only flushes, and ReadPixels copies from the surface
// memory.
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

// The order matters. Destroying an SDL renderer also frees its textures, so they have to go before
// it, and the software renderer draws into the surface, so the surface goes last.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Makes the frame texture match the window's output size. An unchanged size keeps the texture and
// its pixels, which drawing a frame in parts depends on; a new size replaces it.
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
    // The frame replaces what the window held instead of blending with it, so alpha values left in
    // the frame do not affect what is shown.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    width_ = w;
    height_ = h;
    // The new texture holds no finished frame. Until the next EndFrame, KeepsFrame says no and
    // ReadPixels refuses.
    frameDone_ = false;
    return true;
}

// Asks SDL for the current size, which may differ from width_ after a resize until BeginFrame
// remakes the target. A failed or zero answer, and headless use, fall back to the size of the
// frame.
int SdlRenderer::OutputWidth() const {
    int w = 0, h = 0;
    if (window_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) return w;
    return width_;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    if (window_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) return h;
    return height_;
}

bool SdlRenderer::Vsync() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

// Returns 0 on failure. Real ids start at 1, and DrawTriangles takes 0 to mean no texture. Ids
// count upwards and are not handed out again after DestroyTexture, so an old id does not reach a
// newer picture.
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

// The bytes in rgba are the area alone, tightly packed: area.w * 4 bytes a row for area.h rows,
// not a pointer into a full-size picture. An unknown id or null data is ignored without a log
// line.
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

// Layers are kept in the same map, so they are freed here as well. An unknown id, such as 0, does
// nothing.
void SdlRenderer::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

void SdlRenderer::BeginFrame(uint8_t r, uint8_t g, uint8_t b) {
    keptFrame_ = false;
    if (window_) {
        MakeFrameTarget();
        // SDL's clip rectangle goes with the render target, so the target is bound first and the
        // clip lifted after it.
        SDL_SetRenderTarget(renderer_, target_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = drawClip_ = area_ = std::nullopt;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
    // Multiplied as double, so a large frame cannot overflow int.
    CountFill(static_cast<double>(width_) * height_);
}

void SdlRenderer::SetClip(std::optional<PixelRect> clip) {
    drawClip_ = clip;
    ApplyClip();
}

// Works out clip_ from the caller's clip and the current area and hands it to SDL. With a clip
// covering x 10 to 110 and an area covering x 50 to 90, the result starts at 50 and is 40 wide.
// Rectangles that do not meet give a size of zero, not a negative one. ClippedArea and DrawLayer
// read clip_ later, so it has to agree with what SDL was told.
void SdlRenderer::ApplyClip() {
    clip_ = drawClip_;
    if (area_) {
        if (!clip_) {
            clip_ = area_;
        } else {
            const int x0 = std::max(clip_->x, area_->x), y0 = std::max(clip_->y, area_->y);
            const int x1 = std::min(clip_->x + clip_->w, area_->x + area_->w);
            const int y1 = std::min(clip_->y + clip_->h, area_->y + area_->h);
            clip_ = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    }
    if (!clip_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty rectangle must clip everything away, not switch clipping off.
    SDL_Rect rect{clip_->x, clip_->y, std::max(0, clip_->w), std::max(0, clip_->h)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// True when the frame texture holds a finished frame of the size the window has now. Headless it
// is false.
bool SdlRenderer::KeepsFrame() const {
    return window_ && target_ && frameDone_ && OutputWidth() == width_ && OutputHeight() == height_;
}

// Nothing is cleared: the last frame's pixels stay where no area is drawn. This relies on
// KeepsFrame being true beforehand. The list of areas starts empty, since EndFrame may copy just
// those.
void SdlRenderer::BeginKeptFrame() {
    SDL_SetRenderTarget(renderer_, target_);
    keptFrame_ = true;
    areas_.clear();
    drawClip_ = area_ = std::nullopt;
    ApplyClip();
}

void SdlRenderer::Area(const PixelRect& area, uint8_t r, uint8_t g, uint8_t b) {
    // Set before ApplyClip, so that the fill and the drawing that follows stay inside this area.
    // The previous area's clip is dropped, as areas replace one another and do not nest.
    area_ = area;
    areas_.push_back(area);
    drawClip_ = std::nullopt;
    ApplyClip();
    SDL_Rect rect{area.x, area.y, std::max(0, area.w), std::max(0, area.h)};
    // Without blending the colour overwrites the old pixels outright. Blending is put back
    // afterwards for later draws.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    CountFill(static_cast<double>(rect.w) * rect.h);
}

// Like Area but without the fill: the old pixels remain until the caller's drawing covers them.
// The rectangle still has to be listed, or EndFrame might not copy it to the window.
void SdlRenderer::CoveredArea(const PixelRect& area) {
    area_ = area;
    areas_.push_back(area);
    drawClip_ = std::nullopt;
    ApplyClip();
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
            // Indices are checked before any vertex is read through them. A single bad one drops
            // the whole call, so no part of the shape is drawn.
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                LogError("renderer: triangle index " + std::to_string(indices[i]) + " out of range");
                return;
            }
        }
    }
    // SDL 2.26's software renderer crashes drawing geometry with large textures (a full-screen
    // picture), while its copy path is sound. Axis-aligned quads of such textures are copied;
    // everything else goes through the geometry path as before.
    int tw = 0, th = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Six indices make one quad, so other index counts go to the geometry path. One side over the
    // limit is enough: a 513x16 texture is tried as copies, a 512x512 one is not.
    if (t && indices && indexCount % 6 == 0 && (tw > kLargeTexture || th > kLargeTexture)) {
        std::vector<int> rest;
        for (int q = 0; q < indexCount; q += 6) {
            // CopyQuad answers false before drawing anything, so a refused quad can be passed on
            // without being drawn twice.
            if (!CopyQuad(t, tw, th, vertices, indices + q))
                rest.insert(rest.end(), indices + q, indices + q + 6);
        }
        if (rest.empty()) return;
        DrawGeometry(t, vertices, vertexCount, rest.data(), static_cast<int>(rest.size()));
        return;
    }
    DrawGeometry(t, vertices, vertexCount, indices, indexCount);
}

// Draws a quad as a plain copy when its two triangles form an upright rectangle of one colour.
// True means the quad is dealt with, even if nothing was visible; false means nothing was drawn
// and the caller must use the geometry path.
bool SdlRenderer::CopyQuad(SDL_Texture* t, int tw, int th, const Vertex* vertices, const int* six) {
    // The four distinct corners of the two triangles.
    int corner[4];
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        bool seen = false;
        for (int k = 0; k < n; ++k) seen = seen || corner[k] == six[i];
        if (!seen) {
            // A fifth distinct index means that the triangles do not share an edge, so they are
            // not one quad.
            if (n == 4) return false;
            corner[n++] = six[i];
        }
    }
    if (n != 4) return false;
    const Vertex& a = vertices[corner[0]];
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (int k = 1; k < 4; ++k) {
        const Vertex& v = vertices[corner[k]];
        // A copy takes one tint for the whole rectangle, so corners of different colours, a
        // gradient, cannot be copied.
        if (v.r != a.r || v.g != a.g || v.b != a.b || v.a != a.a) return false;
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // Every corner must sit on the rectangle's corners, with the texture coordinates following
    // the axes (a flip is allowed, a turn is not).
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    for (int k = 0; k < 4; ++k) {
        const Vertex& v = vertices[corner[k]];
        bool left = v.x == x0, right = v.x == x1, top = v.y == y0, bottom = v.y == y1;
        if (!(left || right) || !(top || bottom) || x0 == x1 || y0 == y1) return false;
        auto pin = [](bool& have, float& slot, float value) {
            if (have && slot != value) return false;
            have = true;
            slot = value;
            return true;
        };
        // Both left corners must agree on u and both right ones on u too, and likewise top and
        // bottom on v. A picture turned by 90 degrees has a different u at top left and bottom
        // left, so the second of them fails here.
        if (!pin(left ? haveU0 : haveU1, left ? u0 : u1, v.u)) return false;
        if (!pin(top ? haveV0 : haveV1, top ? v0 : v1, v.v)) return false;
    }
    int flip = SDL_FLIP_NONE;
    // A source rectangle cannot have a negative width, so a mirrored picture is swapped and
    // flagged. With u 1 on the left and 0 on the right, the source becomes 0 to 1 with a
    // horizontal flip.
    if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (v0 > v1) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)),
                 static_cast<int>(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;  // nothing of the texture to show
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    {
        const SDL_Vertex box[4] = {
            {{x0, y0}, {}, {}}, {{x1, y0}, {}, {}}, {{x1, y1}, {}, {}}, {{x0, y1}, {}, {}}};
        static constexpr int kBoxTriangles[6] = {0, 1, 2, 0, 2, 3};
        CountFill(ClippedArea(box, kBoxTriangles, 6));
    }
    SDL_SetTextureColorMod(t, a.r, a.g, a.b);
    SDL_SetTextureAlphaMod(t, a.a);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The tint belongs to the texture, not to the call, so it is reset or it would colour later
    // copies of the same texture.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    return true;
}

void SdlRenderer::DrawGeometry(SDL_Texture* t, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    // A member buffer, so its memory is reused from call to call. SplitLargeTriangles reads the
    // converted vertices from here, so they have to be filled in first.
    scratch_.resize(static_cast<std::size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i].position = SDL_FPoint{v.x, v.y};
        scratch_[i].color = SDL_Color{v.r, v.g, v.b, v.a};
        scratch_[i].tex_coord = SDL_FPoint{v.u, v.v};
    }
    CountFill(ClippedArea(scratch_.data(), indices, indices ? indexCount : vertexCount));
    // Triangles without a texture have no texel product to overflow and skip the cutting. The cut
    // list holds three vertices per triangle and is drawn without indices.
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

// Averages position, colour and texture coordinates alike, so the halves look like the uncut
// triangle. Colour sums are made in int and round up: 0 and 255 give 128.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return SDL_Vertex{{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
                      {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                       mid(a.color.a, b.color.a)},
                      {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// The cross product is the doubled area in pixels, and half-pixel steps on both axes make it four
// times larger. Legs of 1024 and 1024 with 256 texels give 1048576 * 4 * 256 = 1073741824, which
// just reaches the limit and is cut.
double RasterProduct(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double texels) {
    const double cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (b.position.y - a.position.y) * (c.position.x - a.position.x);
    return std::abs(cross) * 4 * texels;
}

double Length2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const double dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Each cut halves the product. Half of a 1920x1080 screen with 2048 texels gives about 17 billion,
// and four rounds bring it to about 1.06 billion, under the limit, in 16 pieces. Cutting the
// longest edge keeps the pieces from becoming slivers. The depth limit ends the recursion whatever
// the coordinates are.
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

// The area of a triangle inside a rectangle: the triangle clipped edge by edge (a polygon of at
// most seven corners), then the shoelace sum.
double TriangleAreaIn(const SDL_FPoint (&corners)[3], float x0, float y0, float x1, float y1) {
    SDL_FPoint a[9], b[9];
    int n = 3;
    for (int i = 0; i < 3; ++i) a[i] = corners[i];
    auto clip = [&](auto inside, auto cross) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint p = a[i], q = a[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) b[m++] = p;
            // An edge that crosses the line adds the crossing point. Its ends lie on different
            // sides, so their coordinates differ and the division in the crossing formula is not
            // by zero.
            if (pin != qin) b[m++] = cross(p, q);
        }
        n = m;
        std::copy(b, b + m, a);
    };
    auto atX = [](float x) {
        return [x](SDL_FPoint p, SDL_FPoint q) {
            return SDL_FPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
        };
    };
    auto atY = [](float y) {
        return [y](SDL_FPoint p, SDL_FPoint q) {
            return SDL_FPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
        };
    };
    clip([x0](SDL_FPoint p) { return p.x >= x0; }, atX(x0));
    clip([x1](SDL_FPoint p) { return p.x <= x1; }, atX(x1));
    clip([y0](SDL_FPoint p) { return p.y >= y0; }, atY(y0));
    clip([y1](SDL_FPoint p) { return p.y <= y1; }, atY(y1));
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = a[i], q = a[(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    // The sum's sign depends on the direction of the corners, hence abs. The triangle (0,0),
    // (10,0), (0,10) cut at x = 5 leaves a doubled area of 75, so 37.5. A triangle wholly outside
    // has no corners left and gives 0.
    return std::abs(twice) * 0.5;
}

}  // namespace

// Adds up the pixels the triangles cover within the frame and clip_. Overlapping triangles count
// separately, which is what measuring overdraw needs. Null indices mean that the vertices are
// taken in order, three at a time.
double SdlRenderer::ClippedArea(const SDL_Vertex* vertices, const int* indices, int count) const {
    float x0 = 0, y0 = 0, x1 = static_cast<float>(width_), y1 = static_cast<float>(height_);
    if (clip_) {
        x0 = std::max(x0, static_cast<float>(clip_->x));
        y0 = std::max(y0, static_cast<float>(clip_->y));
        x1 = std::min(x1, static_cast<float>(clip_->x + clip_->w));
        y1 = std::min(y1, static_cast<float>(clip_->y + clip_->h));
    }
    if (x1 <= x0 || y1 <= y0) return 0;
    double area = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_FPoint t[3] = {vertices[indices ? indices[i] : i].position,
                                 vertices[indices ? indices[i + 1] : i + 1].position,
                                 vertices[indices ? indices[i + 2] : i + 2].position};
        area += TriangleAreaIn(t, x0, y0, x1, y1);
    }
    return area;
}

bool SdlRenderer::SplitLargeTriangles(SDL_Texture* texture, const int* indices, int count) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    const double texels = std::max(w, h);
    auto vertex = [&](int i) -> const SDL_Vertex& {
        return scratch_[static_cast<std::size_t>(indices ? indices[i] : i)];
    };
    bool large = false;
    // The first pass stops at the first triangle that is too large; when there is none, the caller
    // keeps its shorter indexed list.
    for (int i = 0; i + 2 < count && !large; i += 3)
        large = RasterProduct(vertex(i), vertex(i + 1), vertex(i + 2), texels) >= kRasterLimit;
    if (!large) return false;
    split_.clear();
    // Small triangles are copied into the list too, because it replaces the whole draw, and their
    // order is kept so that later ones still lie on top.
    for (int i = 0; i + 2 < count; i += 3)
        Subdivide(vertex(i), vertex(i + 1), vertex(i + 2), texels, split_, 0);
    return true;
}

void SdlRenderer::EndFrame() {
    clip_ = drawClip_ = area_ = std::nullopt;
    if (window_) {
        // The frame texture has to be unbound before it can be copied, and the copy then goes to
        // the window.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (softwareGl_ && keptFrame_) {
            // Frame and window have the same size here, so one rectangle serves as both source and
            // destination. The rest of the window keeps what earlier frames put there.
            for (const PixelRect& a : areas_) {
                const SDL_Rect rect{a.x, a.y, a.w, a.h};
                SDL_RenderCopy(renderer_, target_, &rect, &rect);
                CountFill(static_cast<double>(a.w) * a.h);
            }
        } else {
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
            CountFill(static_cast<double>(width_) * height_);
        }
        keptFrame_ = false;
        SDL_RenderPresent(renderer_);
    } else {
        // The software renderer batches its work; flushing puts the frame in the surface.
        SDL_RenderFlush(renderer_);
    }
    frameDone_ = true;
}

// Makes a transparent drawing surface of the frame's present size. It is not resized along with
// the window, so the caller needs a new one after a resize. Returns 0 when headless or when the
// renderer cannot do it.
TextureId SdlRenderer::CreateLayer() {
    if (!window_ || width_ <= 0 || height_ <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!t) {
        LogSdl("cannot make a layer");
        return 0;
    }
    // A layer holds its draws composed over transparency, that is with their colours already
    // multiplied by their coverage: it is shown by adding it over what lies beneath.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // A colour of 200 at alpha 128 is stored in the layer as about 100. Shown over 50, the layer
    // adds its 100 to 50 * 127 / 255, about 25, giving 125. Ordinary blending would multiply by
    // alpha a second time and come out too dark.
    if (SDL_SetTextureBlendMode(t, premultiplied) != 0) {
        SDL_DestroyTexture(t);
        return 0;  // a renderer without that blend: no layers
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    const TextureId id = nextTexture_++;
    textures_[id] = t;
    return id;
}

void SdlRenderer::BeginLayer(TextureId layer) {
    auto it = textures_.find(layer);
    if (it == textures_.end()) return;
    // There is room for one saved area, so layers cannot be nested. The area is lifted because the
    // layer is drawn whole, whatever part of the frame is being redrawn.
    areaOutsideLayer_ = area_;
    area_ = drawClip_ = std::nullopt;
    SDL_SetRenderTarget(renderer_, it->second);
    ApplyClip();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    CountFill(static_cast<double>(width_) * height_);
}

void SdlRenderer::EndLayer() {
    // Goes back to the frame texture and the saved area, but the caller's clip from before the
    // layer is not restored and has to be set again.
    SDL_SetRenderTarget(renderer_, target_);
    area_ = areaOutsideLayer_;
    areaOutsideLayer_ = std::nullopt;
    drawClip_ = std::nullopt;
    ApplyClip();
}

void SdlRenderer::DrawLayer(TextureId layer) {
    auto it = textures_.find(layer);
    if (it == textures_.end()) return;
    // Drops the caller's clip but keeps the area, so in a kept frame the layer appears only inside
    // the part being redrawn.
    drawClip_ = std::nullopt;
    ApplyClip();
    SDL_RenderCopy(renderer_, it->second, nullptr, nullptr);
    const double w = clip_ ? clip_->w : width_, h = clip_ ? clip_->h : height_;
    CountFill(w * h);
}

bool SdlRenderer::ReadShownPixels(RgbaImage& out) {
    if (!window_ || !frameDone_) return false;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // The bound target is put back afterwards, so a call in the middle of a frame does not send
    // the remaining drawing to the window.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, kFormat, out.pixels.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) LogSdl("cannot read the shown frame back");
    return rc == 0;
}

// Copies the last finished frame into out, as tightly packed rows. Before the first EndFrame it
// returns false and leaves out untouched.
bool SdlRenderer::ReadPixels(RgbaImage& out) {
    if (!frameDone_) return false;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (surface_) {
        SDL_LockSurface(surface_);
        const auto* src = static_cast<const uint8_t*>(surface_->pixels);
        // Copied row by row because a surface row may be padded: pitch can be larger than width_ *
        // 4, while the output has no gaps.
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
