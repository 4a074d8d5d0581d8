#include "platform/web/BrowserAppearance.h"

#include <emscripten.h>

namespace wl {

namespace {
// clang-format off
// 1: reduce, 0: no preference, -1: the browser cannot tell.
EM_JS(int, wl_prefers_reduced_motion, (), {
    if (!window.matchMedia) return -1;
    var q = window.matchMedia('(prefers-reduced-motion: reduce)');
    if (q.media === 'not all') return -1;
    return q.matches ? 1 : 0;
});
// The root element's font size in CSS pixels (the browser's default, which the player sets in its
// font settings, unless the page sets one of its own); 0 when the browser cannot tell.
EM_JS(double, wl_root_font_px, (), {
    if (!window.getComputedStyle || !document.documentElement) return 0;
    var px = parseFloat(window.getComputedStyle(document.documentElement).fontSize);
    return isFinite(px) && px > 0 ? px : 0;
});
// clang-format on
constexpr double kUsualFontPx = 16;
}  // namespace

void BrowserAppearance::QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) {
    const int answer = wl_prefers_reduced_motion();
    done(answer < 0 ? std::nullopt : std::optional<bool>(answer == 1));
}

void BrowserAppearance::QueryTextScaling(std::function<void(std::optional<double>)> done) {
    const double px = wl_root_font_px();
    done(px > 0 ? std::optional<double>(px / kUsualFontPx) : std::nullopt);
}

}  // namespace wl
