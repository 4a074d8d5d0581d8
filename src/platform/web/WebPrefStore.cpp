/*
 * Keeps the preferences in a map in memory and mirrors them to the browser's storage as short
 * texts. Getters answer from cache_ alone; a change updates cache_, notes the key's name in dirty_
 * and, outside a batch, goes straight to Flush, which writes the present state of each dirty key.
 * A refused write leaves dirty_ and clearDirty_ as they are, so the next Flush tries the same work
 * again. A change of several items passes through a journal item, which Load replays if it is
 * still there at the next start.
 */
#include "platform/web/WebPrefStore.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/Log.h"

namespace wl {

std::string EncodePref(const std::variant<int, float, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) {
        // Nine significant digits bring every float back exactly.
        char text[32];
        // For example 0.1f is written as "f:0.100000001", which strtof reads back as the same
        // float.
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
        return std::string("f:") + text;
    }
    return "s:" + std::get<std::string>(value);
}

std::optional<std::variant<int, float, std::string>> DecodePref(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    // Only the first two characters are structure, so a text may hold colons itself: "s:a:b" gives
    // "a:b".
    std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int v = 0;
            auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
            // The number must use up the whole body: "i:12" gives 12, while "i:12x", "i:" and a
            // number too large for int are refused.
            if (ec != std::errc() || end != body.data() + body.size() || body.empty()) return std::nullopt;
            return v;
        }
        case 'f': {
            // strtof needs a terminating zero, which a string_view does not promise.
            std::string copy(body);
            char* end = nullptr;
            float v = std::strtof(copy.c_str(), &end);
            if (copy.empty() || end != copy.c_str() + copy.size()) return std::nullopt;
            return v;
        }
        case 's':
            return std::string(body);
        default:
            return std::nullopt;
    }
}

WebPrefStore::WebPrefStore(StringStorage& storage) : storage_(storage) {
    Load();
}

// Fills cache_ from the single items first, then lays an unfinished journal over it, since the
// journal holds the newer values.
void WebPrefStore::Load() {
    auto items = storage_.Items(kPrefix);
    const std::string prefix = kPrefix;
    for (auto& [key, text] : items) {
        auto value = DecodePref(text);
        if (!value) {
            LogWarning("prefs: stored item \"" + key + "\" is not a value of ours; ignored");
            continue;
        }
        // The cache is keyed without the prefix: "wordlamp/volume" becomes "volume". The journal's
        // own key does not begin with kPrefix, so it is never taken for a preference.
        cache_[key.substr(prefix.size())] = std::move(*value);
    }
    // A batch the page did not finish writing: it is whole in the journal.
    auto journal = storage_.Items(kJournal);
    auto it = journal.find(kJournal);
    if (it == journal.end()) return;
    // With exceptions turned off, broken text yields a discarded value, which fails the object
    // test below.
    nlohmann::json j = nlohmann::json::parse(it->second, nullptr, false);
    if (!j.is_object()) {
        LogError("prefs: the unfinished batch in the browser's storage is unreadable; its writes are lost");
        storage_.Remove(kJournal);
        return;
    }
    if (j.value("clear", false)) {
        // The names must be noted before the cache is emptied, or Flush would not know which items
        // to remove.
        for (auto& [key, value] : cache_) dirty_.insert(key);
        cache_.clear();
        clearDirty_ = true;
    }
    if (j.contains("set") && j["set"].is_object()) {
        for (auto& [key, text] : j["set"].items()) {
            if (!text.is_string()) continue;
            if (auto value = DecodePref(text.get<std::string>())) cache_[key] = std::move(*value);
            dirty_.insert(key);
        }
    }
    if (j.contains("delete") && j["delete"].is_array()) {
        for (auto& key : j["delete"]) {
            if (!key.is_string()) continue;
            cache_.erase(key.get<std::string>());
            dirty_.insert(key.get<std::string>());
        }
    }
    LogWarning("prefs: finishing a batch of " + std::to_string(dirty_.size()) +
               " writes the page left unfinished");
    // Flush journals the change again before applying it. The replay sets final values, not
    // differences, so being cut off and repeated does no harm.
    Flush();
}

// A value of another kind is not converted: a key stored as a float gives the fallback here.
int WebPrefStore::GetInt(std::string_view key, int fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float WebPrefStore::GetFloat(std::string_view key, float fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string WebPrefStore::GetString(std::string_view key, std::string_view fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void WebPrefStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void WebPrefStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void WebPrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool WebPrefStore::HasKey(std::string_view key) {
    return cache_.find(key) != cache_.end();
}

void WebPrefStore::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end())
        cache_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    Persist(key);
}

// An unknown key returns early and costs no storage write.
void WebPrefStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    Persist(key);
}

void WebPrefStore::DeleteAll() {
    for (auto& [key, value] : cache_) dirty_.insert(key);
    cache_.clear();
    clearDirty_ = true;
    if (batchDepth_ == 0) Flush();
}

// Batches nest: only the outermost end flushes, and an end without a begin is ignored.
void WebPrefStore::EndBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) Flush();
}

void WebPrefStore::Persist(std::string_view key) {
    dirty_.emplace(key);
    if (batchDepth_ == 0) Flush();
}

// The cache decides what is written: a dirty key missing from it was deleted. A key set and then
// deleted in one batch thus costs a single Remove.
bool WebPrefStore::WriteKey(const std::string& key) {
    auto it = cache_.find(key);
    const std::string item = kPrefix + key;
    return it == cache_.end() ? storage_.Remove(item) : storage_.Set(item, EncodePref(it->second));
}

void WebPrefStore::Flush() {
    if (dirty_.empty() && !clearDirty_) return;
    bool ok = true;
    // One item is written whole or not at all, so a lone key needs no journal. A clear may touch
    // many items even when few keys are dirty.
    const bool several = dirty_.size() > 1 || clearDirty_;
    if (several) {
        // Several items: first the whole change as one item, so a close half-way loses nothing.
        nlohmann::json j;
        j["clear"] = clearDirty_;
        j["set"] = nlohmann::json::object();
        j["delete"] = nlohmann::json::array();
        for (const std::string& key : dirty_) {
            auto it = cache_.find(key);
            if (it == cache_.end())
                j["delete"].push_back(key);
            else
                j["set"][key] = EncodePref(it->second);
        }
        // Without the replace handler, dump throws on text that is not valid UTF-8.
        ok = storage_.Set(kJournal, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    // After a clear, this also removes stored items that Load could not decode, which are in
    // neither cache_ nor dirty_.
    if (ok && clearDirty_) {
        for (auto& [key, text] : storage_.Items(kPrefix))
            if (cache_.find(key.substr(std::string(kPrefix).size())) == cache_.end())
                ok = storage_.Remove(key) && ok;
    }
    if (ok)
        for (const std::string& key : dirty_) ok = WriteKey(key) && ok;
    // The journal goes last, and only after every item was written; until then it is what a
    // restart recovers from.
    if (ok && several) ok = storage_.Remove(kJournal);
    if (ok) {
        dirty_.clear();
        clearDirty_ = false;
        if (failing_) LogWarning("prefs: the browser's storage takes writes again; the held ones are saved");
        failing_ = false;
        return;
    }
    if (!failing_)
        LogError(
            "prefs: the browser's storage refused a write (full, or switched off); the values are kept "
            "for this visit and written again with the next change");
    // failing_ keeps the error to one log line per run of failures and is reset by a good flush;
    // healthy_ stays false from here on.
    failing_ = true;
    healthy_ = false;
}

}  // namespace wl
