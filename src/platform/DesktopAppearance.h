#pragma once
// Whether the desktop asks applications for a dark look, for less motion, or for larger text. Asked once, at
// the game's first start; the answer may come a little later (the desktop is asked through its own programs).
#include <functional>
#include <optional>

namespace wl {

class DesktopAppearance {
  public:
    virtual ~DesktopAppearance() = default;
    // `done` runs once: true for dark, false for light, nothing when the desktop has no
    // preference or cannot be asked.
    virtual void QueryPrefersDark(std::function<void(std::optional<bool>)> done) = 0;
    // `done` runs once: true when the desktop asks for less motion (animations turned off),
    // false when it allows them, nothing when it has no say.
    virtual void QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) { done(std::nullopt); }
    // `done` runs once: the factor the desktop scales its text by (1 the usual size), nothing
    // when it has no say.
    virtual void QueryTextScaling(std::function<void(std::optional<double>)> done) { done(std::nullopt); }
};

}  // namespace wl
