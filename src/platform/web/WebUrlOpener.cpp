#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace wl {

namespace {

// clang-format off
EM_JS(int, wl_open_url, (const char* url), {
    try {
        // noopener: the opened page gets no handle on the game's page.
        var w = window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        console.error("links: " + e);
        return 0;
    }
});
// clang-format on

}  // namespace

void WebUrlOpener::OpenUrl(const std::string& url, std::function<void(bool)> done) {
    if (!IsOpenableUrl(url)) {
        LogError("links: refused to open \"" + url + "\"");
        if (done) done(false);
        return;
    }
    const bool opened = wl_open_url(url.c_str()) != 0;
    if (done) done(opened);
}

}  // namespace wl
