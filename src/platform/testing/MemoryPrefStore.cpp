/*
 * Keeps two copies of the preferences: values_, which the getters read, and committed_, which
 * stands for the disk. A setter or delete calls Writing, changes values_, then calls Wrote, which
 * counts the write and either updates committed_ or, in a batch, notes the key in pending_.
 * EndBatch later copies the noted keys across. Restore bypasses this path, so it runs no hook and
 * counts no write.
 */
#include "platform/testing/MemoryPrefStore.h"

#include "platform/Log.h"

namespace wl {

int MemoryPrefStore::GetInt(std::string_view key, int fallback) {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A value stored under another type counts as absent: after SetFloat("a", 2), GetInt("a", 7)
    // returns 7, with no conversion.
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
    // The hook must run before values_ changes, so a test that stops here finds the store without
    // this write.
    Writing(key);
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote(key);
}

void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    Writing(key);
    values_.insert_or_assign(std::string(key), Value(value));
    Wrote(key);
}

void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    Writing(key);
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    Wrote(key);
}

bool MemoryPrefStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

void MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key is no write: the hook does not run and the count stays.
    if (it == values_.end()) return;
    Writing(key);
    values_.erase(it);
    Wrote(key);
}

void MemoryPrefStore::DeleteAll() {
    Writing({});
    values_.clear();
    pending_.clear();
    pendingClear_ = true;
    Wrote({}, true);
}

void MemoryPrefStore::Restore(const std::map<std::string, Value, std::less<>>& values) {
    values_ = values;
    committed_ = values;
    pending_.clear();
    pendingClear_ = false;
}

void MemoryPrefStore::EndBatch() {
    if (batchDepth_ == 0) {
        LogError("prefs: a batch was ended that was never begun");
        return;
    }
    // Only the outermost end commits: with two begins, the first EndBatch takes the depth from 2
    // to 1 and returns here.
    if (--batchDepth_ > 0) return;
    // The clear must precede the loop, or it would wipe the keys the batch wrote after its
    // DeleteAll.
    if (pendingClear_) committed_.clear();
    for (const auto& key : pending_) {
        // The key's current value is copied, not each write: setting 1 and then 2 commits 2 once.
        // A key no longer in values_ was deleted, so it is erased from committed_ as well.
        auto it = values_.find(key);
        if (it == values_.end()) {
            committed_.erase(key);
        } else {
            committed_.insert_or_assign(key, it->second);
        }
    }
    pending_.clear();
    pendingClear_ = false;
}

void MemoryPrefStore::Writing(std::string_view key) {
    if (beforeWrite) beforeWrite(writes_, key);
}

void MemoryPrefStore::Wrote(std::string_view key, bool cleared) {
    // A failing write is counted as well, which keeps the numbers given to beforeWrite
    // consecutive.
    ++writes_;
    if (failWrites_) {
        // healthy_ is still true only at the first failure, so repeated failures log one message.
        if (healthy_) LogError("prefs: write failed (simulated); the value is kept in memory only");
        healthy_ = false;
        return;
    }
    if (batchDepth_ > 0) {
        if (!cleared) pending_.emplace(key);
        return;
    }
    if (cleared) {
        committed_.clear();
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        committed_.erase(std::string(key));
    } else {
        committed_.insert_or_assign(std::string(key), it->second);
    }
}

}  // namespace wl
