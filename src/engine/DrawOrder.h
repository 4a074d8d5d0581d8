#pragma once
// The graphics of the stage in drawing order: canvases and sorting-override subtrees are layers
// sorted by order (ties in tree order), nodes within a layer in tree order, children after their
// parent. Each item carries what its ancestors impose: the canvas-group alpha, whether touches
// reach it and the clip of the rect masks above it. Shared by drawing and touch routing.
#include <vector>

#include "engine/Math.h"

namespace wl {

class Graphic;
class Node;
class Stage;

struct DrawItem {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
    float alpha = 1;        // product of the canvas groups above
    bool touchable = true;  // no canvas group above blocks raycasts
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // world space, when clipped
};

class DrawOrder {
  public:
    void Collect(Stage& stage);
    const std::vector<DrawItem>& items() const { return items_; }

  private:
    struct Context {
        float alpha;
        bool touchable, interactable, clipped;
        Rect clip;
    };
    struct Layer {
        int order;
        int sequence;
        std::vector<DrawItem> items;
    };
    void Visit(Node* node, Context ctx, int layer, bool isLayerRoot);
    std::vector<Layer> layers_;
    int used_ = 0;
    std::vector<int> sorted_;
    std::vector<DrawItem> items_;
};

}  // namespace wl
