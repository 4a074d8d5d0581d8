/*
 * Reaches localStorage through small JavaScript functions. Items fetches the matching pairs in one
 * call as JSON text and parses it; Set and Remove turn the script's 1 or 0 into a bool. Exceptions
 * are caught on the JavaScript side, so blocked or full storage shows up here as null or false.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace wl {

namespace {

// The matching items as one JSON object (malloc'ed UTF-8; the caller frees it); null without storage.
// clang-format off
EM_JS(char*, wl_storage_items, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var out = {};
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) out[k] = localStorage.getItem(k);
        }
        var text = JSON.stringify(out);
        // lengthBytesUTF8 does not count the terminating zero that stringToUTF8 writes.
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        return ptr;
    } catch (e) {
        console.error("storage: " + e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, wl_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.error("storage: " + e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, wl_storage_remove, (const char* key), {
    try {
        // Removing an absent key does not throw, so it counts as success.
        localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

std::map<std::string, std::string> BrowserStorage::Items(std::string_view prefix) {
    std::map<std::string, std::string> out;
    // The view need not end in a zero, so it is copied into a string that lives until the call is
    // over.
    char* text = wl_storage_items(std::string(prefix).c_str());
    if (!text) {
        LogError("prefs: the browser's storage cannot be read; progress of this visit will not be kept");
        return out;
    }
    // With exceptions off, bad text gives a discarded value, which is_object() turns away below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (!j.is_object()) return out;
    for (auto& [key, value] : j.items())
        if (value.is_string()) out[key] = value.get<std::string>();
    return out;
}

bool BrowserStorage::Set(const std::string& key, const std::string& value) {
    return wl_storage_set(key.c_str(), value.c_str()) != 0;
}

bool BrowserStorage::Remove(const std::string& key) {
    return wl_storage_remove(key.c_str()) != 0;
}

}  // namespace wl
