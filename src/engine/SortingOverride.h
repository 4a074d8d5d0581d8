#pragma once
// Draws the node's subtree in its own layer: layers draw (and take touches) by increasing order,
// subtrees of equal order in tree order. Every canvas is a layer of order 0 unless it says so.
// A layer that is not touchable (a canvas without its own raycaster, in engine terms) still
// draws but lets touches through.
#include "engine/Component.h"

namespace wl {

class SortingOverride : public Component {
  public:
    explicit SortingOverride(int order = 0) : order_(order) {}
    int order() const { return order_; }
    void SetOrder(int order) { order_ = order; }
    bool touchable() const { return touchable_; }
    void SetTouchable(bool on) { touchable_ = on; }

  private:
    int order_;
    bool touchable_ = true;
};

}  // namespace wl
