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
// clang-format on
}  // namespace

void BrowserAppearance::QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) {
    const int answer = wl_prefers_reduced_motion();
    done(answer < 0 ? std::nullopt : std::optional<bool>(answer == 1));
}

}  // namespace wl
