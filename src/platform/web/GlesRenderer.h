#pragma once
// Drawing through WebGL (OpenGL ES 2 as Emscripten offers it): one shader for coloured, textured
// triangles in frame pixels, straight-alpha blending as the desktop's renderer does, clip
// rectangles as scissor boxes. Triangles of the same texture and clip are gathered and drawn in
// one call. Read-back reads the frame just drawn (before the browser presents it).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Renderer.h"

namespace wl {

class GlesRenderer : public Renderer {
  public:
    // `canvasSelector` names the page's canvas ("#canvas"). Ok() is false without WebGL.
    explicit GlesRenderer(const std::string& canvasSelector);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;
    bool Ok() const { return context_ != 0 && program_ != 0; }

    TextureId CreateTexture(const RgbaImage& image, bool smooth = true) override;
    void UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    int OutputWidth() const override;
    int OutputHeight() const override;
    void BeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(std::optional<PixelRect> clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    bool ReadPixels(RgbaImage& out) override;

  private:
    struct Texture {
        unsigned gl = 0;
        int width = 0, height = 0;
    };
    void Flush();
    bool Compile();

    std::string canvas_;
    int context_ = 0;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    int viewportUniform_ = -1;
    int width_ = 0, height_ = 0;  // of the frame being drawn
    std::map<TextureId, Texture> textures_;
    TextureId next_ = 1;
    // The batch being gathered.
    TextureId batchTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace wl
