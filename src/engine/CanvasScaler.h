#pragma once
// The reference size of a canvas, as a game engine's canvas scaler has it: the canvas is scaled so
// that its reference width (match 0) or height (match 1), or a log blend, fits the 1080 x 1920
// frame; its rect then covers the whole frame in its own units (e.g. a 1024-wide canvas).
#include "engine/Component.h"
#include "engine/Math.h"

namespace wl {

class CanvasScaler : public Component {
  public:
    CanvasScaler() = default;
    CanvasScaler(Vec2 referenceResolution, float matchWidthOrHeight)
        : reference_(referenceResolution), match_(matchWidthOrHeight) {}
    Vec2 referenceResolution() const { return reference_; }
    float matchWidthOrHeight() const { return match_; }
    void Set(Vec2 referenceResolution, float matchWidthOrHeight);
    // Canvas units to frame units for a frame of this size.
    float ScaleFactor(Vec2 frameSize) const;

  private:
    Vec2 reference_{1080, 1920};
    float match_ = 0;
};

}  // namespace wl
