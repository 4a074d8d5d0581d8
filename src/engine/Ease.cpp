/*
 * Maps linear progress to eased progress with one closed formula per curve, holding no state.
 * Evaluate settles both ends first, so the formulas see only progress strictly between 0 and 1 and
 * need not hit the ends exactly. In-out curves join two half-size pieces at t = 0.5, where both
 * give 0.5. Bounce and elastic shapes come from the local helpers.
 */
#include "engine/Ease.h"

#include <cmath>

namespace wl {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness. Since n is d squared, the first reaches 1 at t = 1/d; the
// others are centred on 1.5/d, 2.25/d and 2.625/d and lifted so that they meet at 1. At 2/d, for
// example, the offset is 0.5/d, giving 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1: the phase shift is a quarter period.
float InElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = period / 4;
    t -= 1;
    // With t shifted to end at 0, the sine ends at -1 and the leading minus turns that into 1. The
    // envelope starts at 2^-10, about 0.001, rather than 0, hence the early return at the start.
    return -(std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period));
}

float OutElastic(float t, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    float s = period / 4;
    // The envelope decays from 1. At t = 0 the sine is -1, so the sum starts at 0; near t = 1 a
    // ripple of about 0.001 may remain, which the early return cuts off.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // Shifts the second half to run from -1 to 0, so the cube climbs from 0.5 to 1. The
            // quartic, quintic and circular in-out cases use the same shift.
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 2 * t - 2;
            return 1 - 0.5f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InExpo:
            // Tends to 2^-10 near the start, so there is a tiny step from the exact 0 returned
            // above.
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
            return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InBack:
            // Negative while t is below kBack / (kBack + 1), about 0.63: this is the pull back
            // before the move.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            // The larger factor, about 2.59, makes up for each half being drawn at half height.
            float s = kBack * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InElastic:
            return InElastic(t, 0.3f);
        case Ease::OutElastic:
            return OutElastic(t, 0.3f);
        case Ease::InOutElastic: {
            // Penner's in-out form stretches the period by 1.5 over the doubled time.
            constexpr float p = 0.45f;
            float s = p / 4;
            // u runs from -1 to 1. At u = 0 the sine is -1 in both branches, so each gives 0.5 and
            // the halves meet.
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / p);
            return std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * kPi / p) * 0.5f + 1;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce at half scale. At t = 0.25, OutBounce(0.5) is 0.765625, so the
            // result is about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
    }
    return t;
}

}  // namespace wl
