#pragma once
// The preference store on disk: one SQLite database "prefs.db" in the data folder, in WAL mode,
// every write its own transaction. All values are also held in memory, so reads never touch the
// disk. A database that cannot be opened leaves a memory-only store (the game still runs, nothing
// is saved); a corrupt file, or one whose prefs table has another shape (no primary key, a view, a
// trigger), is moved aside to "prefs.db.corrupt-<time>", never deleted, and a
// fresh one is made. A write that fails is logged and kept in memory, and is written again with
// the next write that gets through. A batch (PrefStore::BeginBatch) is one transaction.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace wl {

class SqlitePrefStore : public PrefStore {
  public:
    // Normal survives a crash of the game; Full also a power cut, at the price of a sync per write.
    enum class Durability { Normal, Full };

    explicit SqlitePrefStore(const std::string& dataDir, Durability durability = Durability::Normal);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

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
    void BeginBatch() override;
    void EndBatch() override;

    // False when the store runs in memory only (the database could not be opened).
    bool Persistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Where a corrupt database was moved to at start-up (empty when none was).
    const std::string& MovedAsidePath() const { return movedAside_; }

  private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult { Ok, Corrupt, BadSchema, Failed };

    OpenResult OpenDatabase(Durability durability, std::string& problem);
    bool LoadAll(std::string& problem);
    // True when the prefs table is not the one this store makes; `shape` says how (empty when the
    // check itself failed).
    bool SchemaProblem(std::string& shape);
    void LoadReadOnly();
    void MoveAside();
    void CloseDatabase();
    void Set(std::string_view key, Value value);
    // Marks `key` as not on disk yet and, outside a batch, flushes.
    void Persist(std::string_view key);
    // Writes every key not on disk yet (the open batch's and earlier failed ones) in one transaction.
    void Flush();
    bool WriteKey(const std::string& key);  // fills problem_ when it fails
    bool Exec(const char* sql);             // fills problem_ when it fails

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value, std::less<>> cache_;
    std::set<std::string, std::less<>> dirty_;  // keys whose cached state is not on disk yet
    bool clearDirty_ = false;                   // a DeleteAll has not reached the disk
    bool failing_ = false;                      // the last flush failed
    int batchDepth_ = 0;
    std::string problem_;  // SQLite's description of the last failed statement
    bool healthy_ = true;
};

}  // namespace wl
