#pragma once
// The frame clock: every time the game reads comes from here, never from the wall clock.
#include <cstdint>

namespace wl {

struct FrameClock {
    float timeScale = 1;                   // scales deltaTime and time; 0 pauses scaled time
    float deltaTime = 0;                   // scaled seconds of the current frame
    float unscaledDeltaTime = 0;           // real seconds of the current frame
    double time = 0;                       // scaled seconds since the stage started
    double unscaledTime = 0;               // real seconds since the stage started
    uint64_t frameCount = 0;               // frames run so far, the current one included
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall counts as at most this much

    void Advance(double dt) {
        double real = dt < 0 ? 0 : dt;
        if (real > maximumDeltaTime) real = maximumDeltaTime;
        unscaledDeltaTime = static_cast<float>(real);
        deltaTime = static_cast<float>(real * timeScale);
        unscaledTime += real;
        time += real * timeScale;
        ++frameCount;
    }
    double Now(bool unscaled) const { return unscaled ? unscaledTime : time; }
};

}  // namespace wl
