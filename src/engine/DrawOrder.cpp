/*
 * Walks each live canvas depth first and turns the node tree into one flat draw list. Visit passes
 * a Context down by value, so what a node imposes reaches its subtree but not its siblings, and it
 * files graphics into numbered layers. Collect then sorts the layer indices and joins their items.
 * The list is a snapshot, so Collect must run again after the tree changes.
 */
#include "engine/DrawOrder.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"

namespace wl {

namespace {
// A rotated node gets the upright box around its four corners, so a rotated mask clips to more
// than its own shape.
Rect WorldBounds(const Node* n) {
    auto c = n->WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void DrawOrder::Collect(Stage& stage) {
    // Layers are emptied rather than destroyed, which keeps their item storage for the next call;
    // used_ tells how many are live.
    for (int i = 0; i < used_; ++i) layers_[i].items.clear();
    used_ = 0;
    for (int i = 0; i < stage.canvasCount(); ++i) {
        Node* root = stage.canvas(i);
        if (!root->activeInHierarchy() || root->destroyed()) continue;
        Visit(root, {1, true, true, false, {}}, -1, false);
    }
    sorted_.resize(used_);
    for (int i = 0; i < used_; ++i) sorted_[i] = i;
    // Indices follow the order of opening, so a stable sort keeps equal orders in tree order.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [this](int a, int b) { return layers_[a].order < layers_[b].order; });
    items_.clear();
    for (int i : sorted_) items_.insert(items_.end(), layers_[i].items.begin(), layers_[i].items.end());
}

void DrawOrder::Visit(Node* node, Context ctx, int layer, bool isLayerRoot) {
    if (!node->activeInHierarchy() || node->destroyed()) return;
    if (!isLayerRoot) {
        auto* so = (node->kinds_ & Node::kSorting) ? node->GetComponent<SortingOverride>() : nullptr;
        if (layer < 0 || (so && so->isActiveAndEnabled())) {
            if (used_ == static_cast<int>(layers_.size())) layers_.emplace_back();
            Layer& l = layers_[used_];
            l.order = so && so->isActiveAndEnabled() ? so->order() : 0;
            if (so && so->isActiveAndEnabled() && !so->touchable()) ctx.touchable = false;
            l.sequence = used_;
            int index = used_++;
            // The true flag stops the node from opening a layer again without end. The recursion
            // may grow layers_, so l must not be used after it.
            Visit(node, ctx, index, true);
            return;
        }
    }
    for (int i = 0; (node->kinds_ & Node::kGroup) && i < node->componentCount(); ++i) {
        Component* c = node->component(i);
        if (auto* g = dynamic_cast<CanvasGroup*>(c); g && g->isActiveAndEnabled()) {
            if (g->ignoreParentGroups()) ctx.alpha = 1, ctx.touchable = true, ctx.interactable = true;
            // Alphas multiply: 0.5 above and 0.4 here give 0.2.
            ctx.alpha *= g->alpha();
            ctx.touchable = ctx.touchable && g->blocksRaycasts();
            ctx.interactable = ctx.interactable && g->interactable();
        }
    }
    Graphic* g = node->graphic();
    if (g && g->isActiveAndEnabled())
        layers_[layer].items.push_back(
            {node, g, ctx.alpha, ctx.touchable, ctx.interactable, ctx.clipped, ctx.clip});
    if (auto* m = (node->kinds_ & Node::kMask) ? node->GetComponent<RectMask>() : nullptr;
        m && m->isActiveAndEnabled()) {
        // Done after the node's own graphic is filed, so a mask clips its children but not itself.
        Rect b = WorldBounds(node);
        ctx.clip = ctx.clipped ? Rect::Intersect(ctx.clip, b) : b;
        ctx.clipped = true;
    }
    for (int i = 0; i < node->childCount(); ++i) Visit(node->child(i), ctx, layer, false);
}

}  // namespace wl
