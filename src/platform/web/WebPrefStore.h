#pragma once
// The preference store in the browser's storage: one item a key, under "wordlamp/" + key, its
// kind and value as text ("i:12", "f:0.5", "s:text"), the kinds the desktop's SQLite store keeps.
// Every write outside a batch is its own item write, durable on return. A batch is written as one
// journal item first, then applied and the journal removed; a page closed half-way finds the
// journal at the next start and applies it again, so a batch lands whole or not at all. A write
// the storage refuses is logged, kept in memory and written again with the next write that gets
// through; Healthy() turns false.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/PrefStore.h"
#include "platform/web/StringStorage.h"

namespace wl {

class WebPrefStore : public PrefStore {
  public:
    explicit WebPrefStore(StringStorage& storage);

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
    // Whether writes are being refused right now (values held in memory, waiting).
    bool Failing() const { return failing_; }
    // Writes the held values again; true when nothing is left waiting.
    bool Retry() {
        if (batchDepth_ == 0) Flush();
        return !failing_;
    }
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

    static constexpr const char* kPrefix = "wordlamp/";
    static constexpr const char* kJournal = "wordlamp-journal";

  private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Set(std::string_view key, Value value);
    void Persist(std::string_view key);
    void Flush();
    bool WriteKey(const std::string& key);

    StringStorage& storage_;
    std::map<std::string, Value, std::less<>> cache_;
    std::set<std::string, std::less<>> dirty_;
    bool clearDirty_ = false;
    int batchDepth_ = 0;
    bool failing_ = false;
    bool healthy_ = true;
};

// The text of one stored value, and back (nullopt: not a value this store wrote).
std::string EncodePref(const std::variant<int, float, std::string>& value);
std::optional<std::variant<int, float, std::string>> DecodePref(std::string_view text);

}  // namespace wl
