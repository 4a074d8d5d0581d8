/*
 * Joins the game to the page's script, which owns the download queue. The constructor first
 * installs the delivery hook, then copies the page's address map into urls_. Request() only queues
 * a path, passing through the main thread when called from a worker, and the bytes come later
 * through the hook. FetchHere() skips the queue: it looks the address up in urls_ and returns the
 * bytes to its caller, blocking meanwhile.
 */
#include "platform/web/PageAssets.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

namespace wl {

namespace {

// clang-format off
EM_JS(void, wl_later_request, (const char* path), {
    if (window.wordlamp && window.wordlamp.later) window.wordlamp.later.request(UTF8ToString(path), true);
});

EM_JS(void, wl_later_start, (), {
    if (window.wordlamp && window.wordlamp.later) window.wordlamp.later.start();
});

EM_JS(void, wl_later_start_soon, (), {
    if (window.wordlamp && window.wordlamp.later) window.wordlamp.later.startSoon();
});

// The page's map of the assets fetched later, as JSON: [[path, served name, size], ...].
EM_JS(char*, wl_later_map, (), {
    var list = (window.wordlamp && window.wordlamp.files && window.wordlamp.files.later) || [];
    var text = JSON.stringify(list);
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

// How the page hands a downloaded asset to the game: copied into the game's memory.
EM_JS(void, wl_later_install, (), {
    Module.wlDeliver = function (path, bytes) {
        var size = lengthBytesUTF8(path) + 1;
        var name = _malloc(size);
        stringToUTF8(path, name, size);
        // At least one byte, so an empty asset still gets a real block.
        var ptr = _malloc(Math.max(1, bytes.length));
        // A fresh view, because the _malloc calls above may have grown the memory and left older
        // views stale.
        new Uint8Array(wasmMemory.buffer).set(bytes, ptr);
        _wl_later_landed(name, ptr, bytes.length);
        _free(ptr);
        _free(name);
    };
});

// A worker's own request, blocking (allowed off the page's thread).
EM_JS(char*, wl_later_fetch_here, (const char* address, int* size), {
    try {
        var url = UTF8ToString(address);
        var xhr = new XMLHttpRequest();
        xhr.open("GET", url, false);
        xhr.responseType = "arraybuffer";
        xhr.send(null);
        if (xhr.status !== 200) return 0;
        var bytes = new Uint8Array(xhr.response);
        // The spare byte keeps an empty body from looking like the 0 that means failure.
        var ptr = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, ptr);
        // HEAP32 counts in four-byte steps: an int at address 1024 is element 256.
        HEAP32[size >> 2] = bytes.length;
        return ptr;
    } catch (e) {
        console.error("assets: " + e);
        return 0;
    }
});
// clang-format on

void RequestOnPage(char* path) {
    wl_later_request(path);
    std::free(path);
}

}  // namespace

PageAssets::PageAssets() {
    wl_later_install();
    char* text = wl_later_map();
    // Parsing without exceptions turns bad text into a non-array, so urls_ stays empty and
    // FetchHere() finds nothing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!j.is_array()) return;
    for (const auto& row : j)
        if (row.is_array() && row.size() >= 2 && row[0].is_string() && row[1].is_string())
            urls_[row[0].get<std::string>()] = row[1].get<std::string>();
}

void PageAssets::Request(const std::string& path) {
    if (emscripten_is_main_runtime_thread()) {
        wl_later_request(path.c_str());
        return;
    }
    // The call runs later, when `path` may be gone, so it gets its own copy, which RequestOnPage()
    // frees.
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &RequestOnPage, strdup(path.c_str()));
}

bool PageAssets::MayWait() const {
    return !emscripten_is_main_runtime_thread();
}

std::optional<std::string> PageAssets::FetchHere(const std::string& path) {
    auto it = urls_.find(path);
    if (it == urls_.end()) return std::nullopt;
    int size = 0;
    char* bytes = wl_later_fetch_here(it->second.c_str(), &size);
    if (!bytes) return std::nullopt;
    std::string out(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return out;
}

void PageAssets::StartBackground() {
    wl_later_start();
}

void PageAssets::StartFirstLevel() {
    wl_later_start_soon();
}

}  // namespace wl
