#pragma once
// A preference store held in memory, for tests. It can be told to fail its writes, as a full
// disk would: the value still changes for the rest of the run and Healthy() turns false.
#include <map>
#include <string>
#include <variant>

#include "platform/PrefStore.h"

namespace wl {

class MemoryPrefStore : public PrefStore {
  public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int fallback = 0) override;
    float GetFloat(std::string_view key, float fallback = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Healthy() const override { return healthy_; }

    // From now on every write is reported as failed (and Healthy() turns false).
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    // Every stored key and value, for assertions and for carrying state into a "restarted" run.
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }
    int WriteCount() const { return writes_; }

  private:
    void Wrote();
    std::map<std::string, Value, std::less<>> values_;
    bool failWrites_ = false;
    bool healthy_ = true;
    int writes_ = 0;
};

}  // namespace wl
