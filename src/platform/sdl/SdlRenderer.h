#pragma once
// Drawing through SDL_Renderer: all shapes as textured, coloured triangles with straight alpha
// blending. In a window the frame is drawn into a texture of the window's size and then shown,
// so the last frame can be read back at any time. Headless, SDL's software renderer draws into
// memory; the same calls then give the same bytes on every run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace wl {

class SdlWindow;

// Whether an OpenGL driver's name (GL_RENDERER) is one that draws on the processor.
bool IsSoftwareGl(const std::string& glRenderer);
// The threads Mesa's software rasteriser is given for a window of that many pixels: about one a
// kPixelsPerGlThread, so a frame drawn whole still keeps 60 a second, at least two.
constexpr int kPixelsPerGlThread = 400000;
int SoftwareGlThreads(int windowPixels);

class SdlRenderer : public Renderer {
  public:
    // Accelerated when the system has it; null (logged) when no renderer can be made.
    static std::unique_ptr<SdlRenderer> ForWindow(SdlWindow& window, bool vsync = true);
    // A frame of `width` x `height` pixels in memory.
    static std::unique_ptr<SdlRenderer> Headless(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    TextureId CreateTexture(const RgbaImage& image, bool smooth = true) override;
    void UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    // In a window: its current size, so a frame after a resize is laid out for the new size.
    int OutputWidth() const override;
    int OutputHeight() const override;
    void BeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(std::optional<PixelRect> clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    // In a window: the frame texture of the window's current size, once drawn.
    bool KeepsFrame() const override;
    void BeginKeptFrame() override;
    void Area(const PixelRect& area, uint8_t r, uint8_t g, uint8_t b) override;
    void CoveredArea(const PixelRect& area) override;
    TextureId CreateLayer() override;
    void BeginLayer(TextureId layer) override;
    void EndLayer() override;
    void DrawLayer(TextureId layer) override;
    bool ReadPixels(RgbaImage& out) override;
    // In a window: what the window was last given to show (the drawing surface behind the frame
    // texture), to check that presenting parts of the frame shows the whole of it.
    bool ReadShownPixels(RgbaImage& out);
    // Whether presenting waits for the display's refresh (as SDL reports it; SDL_RENDER_VSYNC=0
    // turns it off).
    bool Vsync() const;
    // Pixels written so far (clears, triangles and copies within their clip, the copy that
    // shows the frame): the frames' fill, for measuring overdraw.
    double pixelsFilled() const { return filled_; }

  private:
    static constexpr int kLargeTexture = 512;
    bool CopyQuad(SDL_Texture* t, int tw, int th, const Vertex* vertices, const int* six);
    void DrawGeometry(SDL_Texture* t, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    SdlRenderer() = default;
    bool MakeFrameTarget();
    // Fills split_ with the triangles cut small enough for the software rasterizer; false when
    // none needs cutting.
    bool SplitLargeTriangles(SDL_Texture* texture, const int* indices, int count);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless: the frame's memory
    SDL_Texture* target_ = nullptr;   // windowed: the frame, shown at EndFrame
    SdlWindow* window_ = nullptr;
    int width_ = 0, height_ = 0;  // of the frame (memory or window texture)
    bool frameDone_ = false;
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
    std::vector<SDL_Vertex> scratch_;
    std::vector<SDL_Vertex> split_;
    void ApplyClip();
    std::optional<PixelRect> clip_;  // what is clipped to: the draw's clip within the area
    std::optional<PixelRect> drawClip_, area_;
    // Software OpenGL draws into memory that it keeps from frame to frame, so a frame drawn in
    // parts is shown by copying those parts alone; a GPU's surfaces get the whole frame.
    bool softwareGl_ = false;
    bool keptFrame_ = false;  // this frame began with BeginKeptFrame
    std::vector<PixelRect> areas_;
    std::optional<PixelRect> areaOutsideLayer_;
    double filled_ = 0;
    void CountFill(double area) { filled_ += area; }
    double ClippedArea(const SDL_Vertex* vertices, const int* indices, int count) const;
};

}  // namespace wl
