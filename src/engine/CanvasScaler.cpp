#include "engine/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace wl {

void CanvasScaler::Set(Vec2 referenceResolution, float matchWidthOrHeight) {
    reference_ = referenceResolution;
    match_ = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactor(Vec2 frameSize) const {
    if (reference_.x <= 0 || reference_.y <= 0) return 1;
    // Blend in log space, so that halfway between two scales is their geometric mean.
    float logW = std::log2(frameSize.x / reference_.x);
    float logH = std::log2(frameSize.y / reference_.y);
    return std::pow(2.0f, logW + (logH - logW) * match_);
}

}  // namespace wl
