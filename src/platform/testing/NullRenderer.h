#pragma once
// A renderer that draws nothing and records each frame's draw calls, for tests of what the
// engine sends. Textures keep only their sizes; read-back answers a frame of the clear colour.
#include <map>
#include <optional>
#include <vector>

#include "platform/Renderer.h"

namespace wl {

class NullRenderer : public Renderer {
  public:
    struct DrawCall {
        TextureId texture = 0;
        int vertexCount = 0;
        int indexCount = 0;
        std::optional<PixelRect> clip;
        std::vector<Vertex> vertices;  // kept only while KeepVertices is on
        std::vector<int> indices;
        int area = -1;       // a kept frame's area the call was confined to (-1: a whole frame)
        bool layer = false;  // DrawLayer of the layer `texture`
    };
    struct TextureInfo {
        int width = 0, height = 0;
        bool smooth = true;
        int updates = 0;
    };

    explicit NullRenderer(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void SetOutputSize(int width, int height);
    // Copying every vertex costs time in benchmarks; tests of exact geometry turn it on (default).
    void SetKeepVertices(bool keep) { keepVertices_ = keep; }

    TextureId CreateTexture(const RgbaImage& image, bool smooth = true) override;
    void UpdateTexture(TextureId id, const PixelRect& area, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    int OutputWidth() const override { return width_; }
    int OutputHeight() const override { return height_; }
    void BeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void SetClip(std::optional<PixelRect> clip) override { clip_ = clip; }
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void EndFrame() override;
    bool ReadPixels(RgbaImage& out) override;
    // Off by default: as a window's renderer, keep finished frames and draw parts of them.
    void SetKeepsFrame(bool keeps) { keeps_ = keeps; }
    bool KeepsFrame() const override {
        return keeps_ && frames_ > 0 && keptW_ == width_ && keptH_ == height_;
    }
    void BeginKeptFrame() override;
    void Area(const PixelRect& area, uint8_t r, uint8_t g, uint8_t b) override;
    void CoveredArea(const PixelRect& area) override;
    // Of the last finished frame's areas, those that were not cleared first.
    const std::vector<PixelRect>& LastCoveredAreas() const { return lastCovered_; }
    // Layers, only while the renderer keeps frames: each build records the draws into it.
    TextureId CreateLayer() override;
    void BeginLayer(TextureId layer) override;
    void EndLayer() override;
    void DrawLayer(TextureId layer) override;
    int LayerBuilds() const { return layerBuilds_; }
    const std::vector<DrawCall>& LayerCalls(TextureId layer) const { return layerCalls_.at(layer); }
    // The last finished frame's areas; empty when it was drawn whole.
    const std::vector<PixelRect>& LastAreas() const { return lastAreas_; }

    // Calls of the frame being drawn, and of the last finished one.
    const std::vector<DrawCall>& Calls() const { return current_; }
    const std::vector<DrawCall>& LastFrame() const { return last_; }
    int FramesFinished() const { return frames_; }
    const std::map<TextureId, TextureInfo>& Textures() const { return textures_; }
    const TextureInfo* Texture(TextureId id) const;
    // Draws of a texture id to a missing texture, and updates outside a texture's bounds.
    int Misuses() const { return misuses_; }

  private:
    int width_, height_;
    bool keepVertices_ = true;
    std::map<TextureId, TextureInfo> textures_;
    TextureId nextTexture_ = 1;
    std::optional<PixelRect> clip_;
    std::vector<DrawCall> current_, last_;
    uint8_t clear_[3] = {0, 0, 0};
    uint8_t lastClear_[3] = {0, 0, 0};
    int frames_ = 0;
    int misuses_ = 0;
    bool keeps_ = false;
    int keptW_ = 0, keptH_ = 0;
    std::vector<PixelRect> areas_, lastAreas_, covered_, lastCovered_;
    std::map<TextureId, std::vector<DrawCall>> layerCalls_;
    TextureId inLayer_ = 0;
    int layerBuilds_ = 0;
};

}  // namespace wl
