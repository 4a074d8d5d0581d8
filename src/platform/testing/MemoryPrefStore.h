#pragma once
// A preference store held in memory, for tests. It can be told to fail its writes, as a full
// disk would: the value still changes for the rest of the run and Healthy() turns false. It also
// keeps what a disk would hold (Committed()): every write outside a batch at once, a batch's
// writes when the outermost batch ends, so a test can stop the game anywhere and restart it on
// exactly what a real store would have kept.
#include <functional>
#include <map>
#include <set>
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
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

    // From now on every write is reported as failed (and Healthy() turns false).
    void SetFailWrites(bool fail) { failWrites_ = fail; }
    // Every stored key and value, for assertions and for carrying state into a "restarted" run.
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }
    // What a disk would hold now: the open batch's writes are not in it.
    const std::map<std::string, Value, std::less<>>& Committed() const { return committed_; }
    // Replaces everything, written or committed, with `values` (a restart on a saved store).
    void Restore(const std::map<std::string, Value, std::less<>>& values);
    int WriteCount() const { return writes_; }
    bool InBatch() const { return batchDepth_ > 0; }
    // Called before each write with its 0-based number and key (empty for DeleteAll); a test may
    // end the process there.
    std::function<void(int, std::string_view)> beforeWrite;

  private:
    void Writing(std::string_view key);
    void Wrote(std::string_view key, bool cleared = false);
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, Value, std::less<>> committed_;
    std::set<std::string, std::less<>> pending_;  // keys the open batch wrote
    bool pendingClear_ = false;
    int batchDepth_ = 0;
    bool failWrites_ = false;
    bool healthy_ = true;
    int writes_ = 0;
};

}  // namespace wl
