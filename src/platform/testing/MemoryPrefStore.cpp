#include "platform/testing/MemoryPrefStore.h"

#include "platform/Log.h"

namespace wl {

int MemoryPrefStore::GetInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float MemoryPrefStore::GetFloat(std::string_view key, float fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void MemoryPrefStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote();
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote();
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Wrote();
}

bool MemoryPrefStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Wrote();
}

void MemoryPrefStore::DeleteAll() {
    values_.clear();
    Wrote();
}

void MemoryPrefStore::Wrote() {
    ++writes_;
    if (failWrites_) {
        if (healthy_) LogError("prefs: write failed (simulated); the value is kept in memory only");
        healthy_ = false;
    }
}

}  // namespace wl
