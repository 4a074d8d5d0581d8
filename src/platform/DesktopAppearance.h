#pragma once
// Whether the desktop asks applications for a dark look. Asked once, at the game's first start;
// the answer may come a little later (the desktop is asked through its own programs).
#include <functional>
#include <optional>

namespace wl {

class DesktopAppearance {
  public:
    virtual ~DesktopAppearance() = default;
    // `done` runs once: true for dark, false for light, nothing when the desktop has no
    // preference or cannot be asked.
    virtual void QueryPrefersDark(std::function<void(std::optional<bool>)> done) = 0;
};

}  // namespace wl
