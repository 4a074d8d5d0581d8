#pragma once
// Named easing curves (Penner's formulas): Back overshoot 1.70158, Elastic period 0.3 and
// amplitude 1.
namespace wl {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress t in [0, 1] to eased progress (0 at 0 and 1 at 1; Back and Elastic overshoot).
float Evaluate(Ease ease, float t);

}  // namespace wl
