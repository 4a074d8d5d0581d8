/*
 * Recomputes the node's size from its ratio on each layout pass, reading either its own rect or
 * the parent's. A ratio of zero or less, or an empty parent, leaves the node as it was.
 */
#include "engine/AspectFitter.h"

#include "engine/Node.h"

namespace wl {

void AspectFitter::ApplyLayout() {
    if (mode_ == AspectMode::None || ratio_ <= 0) return;
    Node* n = node();
    Rect r = n->rect();
    switch (mode_) {
        case AspectMode::WidthControlsHeight:
            n->SetSize({r.w, r.w / ratio_});
            break;
        case AspectMode::HeightControlsWidth:
            n->SetSize({r.h * ratio_, r.h});
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (!n->parent()) return;
            Vec2 ps = n->parent()->size();
            if (ps.x <= 0 || ps.y <= 0) return;
            // For a 1080 x 1920 parent and ratio 1, 0.5625 < 1 makes width the limit: fitting
            // gives 1080 x 1080, enveloping flips the choice and gives 1920 x 1920.
            bool widthLimited = ps.x / ps.y < ratio_;
            if (mode_ == AspectMode::EnvelopeParent) widthLimited = !widthLimited;
            Vec2 size = widthLimited ? Vec2{ps.x, ps.x / ratio_} : Vec2{ps.y * ratio_, ps.y};
            // Centred on the parent, whatever the anchors were.
            n->SetAnchors({0, 0}, {1, 1});
            n->SetSizeDelta(size - ps);
            // Cancels the shift an off-centre pivot would cause; a pivot of 0.5 needs none.
            n->SetAnchoredPosition(
                {(n->pivot().x - 0.5f) * (size.x - ps.x), (n->pivot().y - 0.5f) * (size.y - ps.y)});
            break;
        }
        case AspectMode::None:
            break;
    }
}

}  // namespace wl
