#pragma once
// Persistent key-value store (ints, floats, strings). A key holds one kind of value; asking a key
// for another kind answers the default, as a game engine's preference store does.
#include <string>
#include <string_view>

namespace wl {

class PrefStore {
  public:
    virtual ~PrefStore() = default;
    virtual int GetInt(std::string_view key, int fallback = 0) = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) = 0;
    // Each write is durable on return (one transaction). A write that cannot reach the disk is
    // logged, kept in memory for the rest of the run, and reported by Healthy().
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // False once a write could not be stored on disk.
    virtual bool Healthy() const = 0;

    // Writes between BeginBatch and the matching EndBatch reach the disk together, in one
    // transaction, when the outermost batch ends: all of them or, after a crash, none. Reads see
    // them at once. Batches nest. A store without a disk behind it has nothing to group.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// A batch for the length of a scope (see BeginBatch).
class PrefBatch {
  public:
    explicit PrefBatch(PrefStore& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
    ~PrefBatch() { prefs_.EndBatch(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;

  private:
    PrefStore& prefs_;
};

}  // namespace wl
