#pragma once
// Textured, coloured triangles into the frame, plus read-back. Coordinates are frame pixels,
// origin top-left, y downwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

using TextureId = uint32_t;  // 0 is "no texture": plain colour

struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, rows top to bottom, straight alpha
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual TextureId CreateTexture(const RgbaImage& image, bool smooth = true) = 0;
    virtual void UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;
    virtual void BeginFrame(uint8_t r, uint8_t g, uint8_t b) = 0;  // clears the whole output
    virtual void SetClip(std::optional<PixelRect> clip) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    virtual void EndFrame() = 0;  // presents (windowed) or keeps the frame for read-back
    // A renderer that keeps its finished frame (a window's) can draw parts of it again: while
    // KeepsFrame(), BeginKeptFrame starts a frame that leaves the last one as it was, and each
    // Area clears a rectangle to the colour and confines the draws that follow (clips included)
    // to it, until the next Area or EndFrame.
    virtual bool KeepsFrame() const { return false; }
    virtual void BeginKeptFrame() {}
    virtual void Area(const PixelRect& area, uint8_t r, uint8_t g, uint8_t b) {
        (void)area, (void)r, (void)g, (void)b;
    }
    // An Area whose pixels the draws that follow paint over entirely (an opaque backdrop): it
    // need not be cleared first.
    virtual void CoveredArea(const PixelRect& area) { Area(area, 0, 0, 0); }
    // Layers (a window's renderer): textures of the output's size holding the picture of a run
    // of draws, shown again with one copy. CreateLayer gives 0 when there are none; layers go
    // with DestroyTexture, and a new output size makes them stale (make new ones). Between
    // BeginLayer (which clears it) and EndLayer draws go into the layer, outside a frame;
    // DrawLayer shows it in the frame, within the current area and clip, as if its draws were
    // made there.
    virtual TextureId CreateLayer() { return 0; }
    virtual void BeginLayer(TextureId layer) { (void)layer; }
    virtual void EndLayer() {}
    virtual void DrawLayer(TextureId layer) { (void)layer; }
    // The last finished frame.
    virtual bool ReadPixels(RgbaImage& out) = 0;
};

// PNG files through the image library.
bool WritePng(const std::string& path, const RgbaImage& image);
std::optional<RgbaImage> DecodeImage(const std::string& fileBytes, std::string* error = nullptr);

}  // namespace wl
