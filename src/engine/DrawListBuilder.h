#pragma once
// Fills a DrawList from the drawing order: each graphic's triangles go from node space to output
// pixels (rotation and scale included), tinted by its canvas-group alpha and clipped by its masks
// and the letterboxed frame; consecutive triangles with the same texture and clip share a batch.
#include <optional>
#include <vector>

#include "engine/DrawList.h"
#include "engine/DrawOrder.h"
#include "engine/Graphic.h"

namespace wl {

class Stage;

class DrawListBuilder : public MeshSink {
  public:
    void Build(Stage& stage, const DrawOrder& order, Color clearColor, DrawList& out);
    void Add(TextureId texture, const MeshVertex* vertices, int vertexCount, const int* indices,
             int indexCount) override;
    float pixelsPerUnit() const override { return pixelsPerUnit_; }
    void Opaque(const Rect& local) override;

  private:
    DrawBatch& BatchFor(TextureId texture);
    Color Themed(Color c) const;
    const ColorRemap* remap_ = nullptr;
    ColorRole role_ = ColorRole::Auto;
    GraphicKind kind_ = GraphicKind::Fill;
    DrawList* out_ = nullptr;
    Affine2 toOutput_;
    float alpha_ = 1;
    float pixelsPerUnit_ = 1;
    std::optional<PixelRect> clip_;
    std::vector<PixelRect> pendingCovers_;  // claimed for the next Add
};

}  // namespace wl
