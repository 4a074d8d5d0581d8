#pragma once
// What the browser says of the player's wishes: less motion from the media query
// "prefers-reduced-motion: reduce"; the text scaling from the page's default font size against the
// usual 16 px. The look stays the game's own (no dark answer).
#include "platform/DesktopAppearance.h"

namespace wl {

class BrowserAppearance : public DesktopAppearance {
  public:
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override { done(std::nullopt); }
    void QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) override;
    void QueryTextScaling(std::function<void(std::optional<double>)> done) override;
};

}  // namespace wl
