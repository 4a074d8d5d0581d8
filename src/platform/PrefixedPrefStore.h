#pragma once
// A view of a preference store under a key prefix: a collection of levels of its own keeps its
// progress apart from the shipped one's, while the keys named as shared (sound, music, language,
// ...) stay the player's own everywhere.
#include <set>
#include <string>

#include "platform/PrefStore.h"

namespace wl {

class PrefixedPrefStore : public PrefStore {
  public:
    PrefixedPrefStore(PrefStore& base, std::string prefix, std::set<std::string, std::less<>> shared)
        : base_(base), prefix_(std::move(prefix)), shared_(std::move(shared)) {}

    int GetInt(std::string_view key, int fallback = 0) override { return base_.GetInt(Key(key), fallback); }
    float GetFloat(std::string_view key, float fallback = 0.0f) override {
        return base_.GetFloat(Key(key), fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) override {
        return base_.GetString(Key(key), fallback);
    }
    void SetInt(std::string_view key, int value) override { base_.SetInt(Key(key), value); }
    void SetFloat(std::string_view key, float value) override { base_.SetFloat(Key(key), value); }
    void SetString(std::string_view key, std::string_view value) override {
        base_.SetString(Key(key), value);
    }
    bool HasKey(std::string_view key) override { return base_.HasKey(Key(key)); }
    void DeleteKey(std::string_view key) override { base_.DeleteKey(Key(key)); }
    // The store cannot list its keys, and wiping the base would take the shipped collection's
    // progress with it: refused, and logged.
    void DeleteAll() override;
    bool Healthy() const override { return base_.Healthy(); }
    void BeginBatch() override { base_.BeginBatch(); }
    void EndBatch() override { base_.EndBatch(); }

    std::string Key(std::string_view key) const {
        return shared_.count(key) ? std::string(key) : prefix_ + std::string(key);
    }

  private:
    PrefStore& base_;
    std::string prefix_;
    std::set<std::string, std::less<>> shared_;
};

}  // namespace wl
