#pragma once
// Keeps the node's rect at an aspect ratio (width / height): one side drives the other, or the
// rect fits inside (or envelopes) the parent's rect, centred.
#include "engine/Component.h"

namespace wl {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectFitter : public Component {
  public:
    AspectFitter() = default;
    AspectFitter(AspectMode mode, float ratio) : mode_(mode), ratio_(ratio) {}
    void SetAspectMode(AspectMode m) { mode_ = m; }
    void SetAspectRatio(float ratio) { ratio_ = ratio; }
    void ApplyLayout() override;

  protected:
    bool wantsLayout() const override { return true; }

  private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace wl
