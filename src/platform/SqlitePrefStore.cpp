/*
 * Loads a whole SQLite table of typed values into cache_ when constructed, answers reads from that
 * map alone, and writes changes back key by key. A change goes to cache_ first, then its key goes
 * into dirty_, and Flush makes the table agree with cache_: at once outside a batch, or when the
 * outermost batch ends. The constructor decides which file is used: it opens and checks the
 * database, moves an unusable one aside and opens a new one, or falls back to memory. A null db_
 * marks that last state. No member is guarded by a lock, so calls from several threads need one
 * outside.
 */
#include "platform/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace wl {

namespace {

// These numbers are stored in the kind column and decide how LoadAll reads a row, so renumbering
// them would misread existing databases.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// Extended result codes keep the primary code in the low byte. SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff gives 11, which is SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// True for anything stat can reach, a folder included; a failure of stat for whatever reason
// counts as absent.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// UTC in whole seconds without colons, which makes it fit for a file name. Two calls within one
// second give the same text, which MoveAside allows for.
std::string TimeStamp() {
    using namespace std::chrono;
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    LocalDateTime t = UtcFromUnixMs(ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace

// Tries the file as it is, then at most replaces it by a new one, and otherwise goes on in memory.
// It does not throw for a bad database: the outcome shows in Healthy(), Persistent() and
// MovedAsidePath().
SqlitePrefStore::SqlitePrefStore(const std::string& dataDir, Durability durability) {
    path_ = dataDir;
    // "/data" and "/data/" both give "/data/prefs.db"; an empty dataDir gives "prefs.db" in the
    // working directory.
    if (!path_.empty() && path_.back() != '/') path_.push_back('/');
    path_ += "prefs.db";

    // This has to come before OpenDatabase, whose setup statements write to the file, after which
    // its size no longer tells that it was empty.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        LogWarning("prefs: " + path_ +
                   " is empty (0 bytes), so nothing was saved in it; starting a new store");

    std::string problem;
    OpenResult result = OpenDatabase(durability, problem);
    if (result == OpenResult::BadSchema) {
        // The table is not ours any more (a view, no primary key, a trigger): what it still
        // gives is carried into a new store and the old file kept aside, as a damaged one is.
        LogError("prefs: " + path_ + " has a prefs table of another shape (" + problem + ")");
        // The connection must be closed before the rename, or SQLite would go on working with the
        // moved file and its log.
        CloseDatabase();
        MoveAside();
        if (!movedAside_.empty()) {
            LogError("prefs: that file was kept as " + movedAside_ + "; starting a new one with the " +
                     std::to_string(cache_.size()) + " values it gave");
            // cache_ holds what OpenDatabase could read from the old table. It is set aside here
            // because opening the new file loads into cache_ as well.
            auto kept = std::move(cache_);
            cache_.clear();
            result = OpenDatabase(durability, problem);
            if (result == OpenResult::Ok) {
                for (auto& [key, value] : kept) {
                    // Each value is put in memory and marked dirty, so the single Flush below
                    // stores them all in the new file in one transaction.
                    cache_.insert_or_assign(key, std::move(value));
                    dirty_.insert(key);
                }
                Flush();
            } else {
                // The new file could not be opened either, so the rescued values at least stay
                // readable in memory.
                cache_ = std::move(kept);
            }
        } else {
            // With the old file still in place a second open would meet the same table, so this
            // goes on to the read-only fallback below.
            result = OpenResult::Failed;
        }
    }
    if (result == OpenResult::Corrupt) {
        LogError("prefs: " + path_ + " is damaged (" + problem + ")");
        CloseDatabase();
        MoveAside();
        if (!movedAside_.empty()) {
            LogError("prefs: the damaged file was kept as " + movedAside_ + "; starting a new one");
            // LoadAll may have stored some rows before it met the damage; they must not mix with
            // the new store.
            cache_.clear();
            result = OpenDatabase(durability, problem);
        } else {
            result = OpenResult::Failed;
        }
    }
    if (result != OpenResult::Ok) {
        // Once a file was moved aside, path_ no longer names the one with the progress, and
        // reading it would replace values kept in cache_. So the file is read only when nothing
        // was moved.
        CloseDatabase();
        // Whatever can still be read is better than defaults: the player sees their progress.
        if (!FileExists(path_) || movedAside_.empty()) LoadReadOnly();
        LogError("prefs: cannot use " + path_ + " (" + problem +
                 "); preferences are kept in memory only and will not be saved");
        healthy_ = false;
    }
}

SqlitePrefStore::~SqlitePrefStore() {
    // A batch still open here was cut short by an error; what it wrote is what memory holds.
    if (batchDepth_ > 0) {
        // Flush itself does not look at the depth; zeroing it just leaves the batch closed.
        batchDepth_ = 0;
        Flush();
    }
    CloseDatabase();
}

// Can be called in any state and more than once: finalizing a null statement does nothing, and the
// pointers are nulled afterwards. The null db_ is also what turns Flush into a memory-only
// operation.
void SqlitePrefStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens or creates the file, checks its shape, loads cache_ and prepares the two write statements,
// in that order. On any result but Ok, db_ may still be open and the caller has to call
// CloseDatabase.
SqlitePrefStore::OpenResult SqlitePrefStore::OpenDatabase(Durability durability, std::string& problem) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it holds the better
        // message; without one only the code can be described.
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another connection's lock is waited for up to 2000 ms before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
        nullptr,  // the shape of an existing table is checked here
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
    };
    // The null entry stands before CREATE TABLE because IF NOT EXISTS accepts whatever is already
    // called prefs, whatever its columns.
    for (const char* sql : setup) {
        if (!sql) {
            std::string shape;
            if (!SchemaProblem(shape)) continue;
            if (shape.empty()) {  // the check itself could not run: the file is unreadable
                problem = sqlite3_errmsg(db_);
                return IsCorruption(sqlite3_errcode(db_)) ? OpenResult::Corrupt : OpenResult::Failed;
            }
            problem = shape;
            std::string unread;
            // A load that broke off midway is dropped whole, so the new store starts with all the
            // readable values or none.
            if (!LoadAll(unread)) cache_.clear();
            return OpenResult::BadSchema;
        }
        char* err = nullptr;
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            problem = err ? err : sqlite3_errstr(rc);
            sqlite3_free(err);
            return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    }
    // journal_mode answers the mode it got; a folder without shared memory support stays in
    // rollback mode, which is still durable, so that is not an error.
    if (!LoadAll(problem)) return OpenResult::Corrupt;
    // ON CONFLICT(key) needs a unique constraint on key, or the statement cannot be prepared; this
    // is one reason SchemaProblem insists on the primary key. One statement thus serves new and
    // existing keys.
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &remove_, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

// Looks first at the objects in the database, then at the table's columns. A database without a
// prefs table passes, since CREATE TABLE comes next.
bool SqlitePrefStore::SchemaProblem(std::string& shape) {
    shape.clear();
    bool bad = false;
    // Answers true only when the statement ran to its end. rc is set back to SQLITE_OK after each
    // row to keep the loop going, so a failed prepare or step leaves another code.
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            row(stmt);
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    };
    auto text = [](sqlite3_stmt* stmt, int column) {
        const unsigned char* t = sqlite3_column_text(stmt, column);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    bool table = false;
    // Anything on the prefs table but its own key index, or a trigger anywhere, can change or
    // refuse our writes; a view of that name has no key at all.
    if (!query("SELECT type, name, tbl_name FROM sqlite_master", [&](sqlite3_stmt* stmt) {
            const std::string type = text(stmt, 0), name = text(stmt, 1), on = text(stmt, 2);
            if (type == "table" && name == "prefs") {
                table = true;
            } else if (type == "trigger") {
                // With several such objects the last one found is the one reported.
                shape = "a trigger \"" + ClipForLog(name, 60) + "\"";
            } else if (name == "prefs" || (on == "prefs" && name != "sqlite_autoindex_prefs_1")) {
                shape = (type == "index" ? "an " : "a ") + type + " \"" + ClipForLog(name, 60) + "\"";
            }
        }))
        return true;
    // Reached with an empty shape only if nothing was wrong, so a missing table answers false
    // here.
    if (!shape.empty() || !table) return !shape.empty();
    std::string columns;
    if (!query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* stmt) {
            // Column 1 of table_info is the name and column 5 is nonzero for a primary key part.
            // The store's own table gives "key*,kind,value,"; without the primary key it would be
            // "key,kind,value,". Extra, missing or reordered columns differ too, while declared
            // types are not compared.
            columns += text(stmt, 1) + (sqlite3_column_int(stmt, 5) ? "*" : "") + ",";
        }))
        return true;
    if (columns != "key*,kind,value,") {
        shape = "columns " + ClipForLog(columns, 120) + " where key (its primary key), kind, value belong";
        bad = true;
    }
    return bad;
}

// Adds the rows to cache_ without clearing it first. After a failure cache_ may hold part of the
// table.
bool SqlitePrefStore::LoadAll(std::string& problem) {
    // quick_check reads every page, so damage anywhere shows now and not at a later write.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        // An intact database answers with the single row "ok"; otherwise the first row describes a
        // problem, and its first line is enough for the log.
        const unsigned char* text = sqlite3_column_text(check, 0);
        if (!text || std::strcmp(reinterpret_cast<const char*>(text), "ok") != 0) {
            problem = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
            problem = problem.substr(0, problem.find('\n'));
            sqlite3_finalize(check);
            return false;
        }
    } else {
        problem = sqlite3_errmsg(db_);
        sqlite3_finalize(check);
        return false;
    }
    sqlite3_finalize(check);

    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        // The length comes from SQLite and not from a terminating zero, so keys with embedded
        // zeros survive. A NULL gives length 0 and an empty string.
        std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        switch (sqlite3_column_int(all, 1)) {
            case kInt:
                cache_[key] = Value(sqlite3_column_int(all, 2));
                break;
            case kFloat:
                // NULL is how SQLite keeps a NaN.
                cache_[key] = Value(sqlite3_column_type(all, 2) == SQLITE_NULL
                                        ? std::nanf("")
                                        : static_cast<float>(sqlite3_column_double(all, 2)));
                break;
            case kString: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(all, 2));
                cache_[key] =
                    Value(std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 2))));
                break;
            }
            default:
                // The row stays in the table, but HasKey answers false for it.
                LogWarning("prefs: key \"" + key + "\" has an unknown kind; ignored");
                break;
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        sqlite3_finalize(all);
        return false;
    }
    sqlite3_finalize(all);
    return true;
}

// Fills cache_ from a file that cannot be used for writing, then closes it again, so later changes
// stay in memory.
void SqlitePrefStore::LoadReadOnly() {
    if (!FileExists(path_)) return;
    // immutable=1: no -shm or -wal file is needed, which a read-only folder could not hold.
    std::string uri = "file:" + path_ + "?immutable=1";
    // SQLITE_OPEN_URI is what makes SQLite read the "file:" form and its immutable parameter
    // instead of taking it as a plain file name.
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        std::string problem;
        cache_.clear();
        if (LoadAll(problem)) {
            LogWarning("prefs: read " + std::to_string(cache_.size()) + " saved values from " + path_);
        } else {
            cache_.clear();
        }
    }
    CloseDatabase();
}

// Needs the database closed. movedAside_ is set only after the rename worked, and the constructor
// takes a nonempty value as the sign of success.
void SqlitePrefStore::MoveAside() {
    std::string base = path_ + ".corrupt-" + TimeStamp();
    std::string target = base;
    // rename would replace an existing target, so a taken name gets "-1", then "-2" and so on.
    for (int i = 1; FileExists(target); ++i) target = base + "-" + std::to_string(i);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        LogError("prefs: cannot move the damaged " + path_ + " aside: " + std::strerror(errno));
        return;
    }
    movedAside_ = target;
    // The log belongs to the damaged file; replayed into a new one it would damage that too.
    std::string wal = path_ + "-wal";
    // SQLite looks for a log under the database's name plus "-wal", so the moved pair still
    // belongs together.
    if (FileExists(wal)) std::rename(wal.c_str(), (target + "-wal").c_str());
    ::unlink((path_ + "-shm").c_str());
}

// The stored type must match exactly, with no conversion: after SetFloat("x", 1.0f), GetInt("x",
// 7) answers 7 although HasKey("x") is true. The other getters follow the same rule.
int SqlitePrefStore::GetInt(std::string_view key, int fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SqlitePrefStore::GetFloat(std::string_view key, float fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view fallback) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    return cache_.find(key) != cache_.end();
}

void SqlitePrefStore::SetInt(std::string_view key, int value) {
    Set(key, Value(value));
}
void SqlitePrefStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(value));
}
void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::string(value)));
}

// Memory is changed before Persist because WriteKey takes the value from cache_. The new value may
// have another type than the old one, and an unchanged value is written again.
void SqlitePrefStore::Set(std::string_view key, Value value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    Persist(key);
}

// Persist runs even for a key not in cache_: its row may exist on disk with an unknown kind that
// LoadAll skipped, and deleting an absent row is no error.
void SqlitePrefStore::DeleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    Persist(key);
}

void SqlitePrefStore::DeleteAll() {
    cache_.clear();
    // Earlier marks are no longer needed, since a flush with clearDirty_ empties the table and
    // writes the whole of cache_, including values set later in the same batch.
    dirty_.clear();
    clearDirty_ = true;
    if (batchDepth_ == 0) Flush();
}

// Batches nest: after two calls the first EndBatch only lowers the depth to 1, and the second one
// flushes. Reads in between already see the new values.
void SqlitePrefStore::BeginBatch() {
    ++batchDepth_;
}

void SqlitePrefStore::EndBatch() {
    if (batchDepth_ == 0) {
        LogError("prefs: a batch was ended that was never begun");
        return;
    }
    if (--batchDepth_ == 0) Flush();
}

// Brings one row in line with cache_: a key missing there is deleted, a present one inserted or
// updated. This is why a dirty key needs no note of what happened to it.
bool SqlitePrefStore::WriteKey(const std::string& key) {
    auto it = cache_.find(key);
    sqlite3_stmt* stmt = it == cache_.end() ? remove_ : upsert_;
    sqlite3_reset(stmt);
    // Parameters keep their values across a reset. Clearing them makes sure that an unbound value,
    // as for a NaN, is NULL and not the previous key's.
    sqlite3_clear_bindings(stmt);
    // SQLITE_STATIC makes no copy, so the key and value must stay unchanged until the bindings are
    // cleared below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != cache_.end()) {
        const Value& v = it->second;
        if (const int* i = std::get_if<int>(&v)) {
            sqlite3_bind_int(stmt, 2, kInt);
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&v)) {
            // A double holds every float exactly; a NaN is left NULL (SQLite would do that anyway).
            sqlite3_bind_int(stmt, 2, kFloat);
            if (!std::isnan(*f)) sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_int(stmt, 2, kString);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) problem_ = sqlite3_errmsg(db_);
    // Resetting ends the statement's hold on the database, and clearing drops the pointers into
    // the key and the cached string.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePrefStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem_ = sqlite3_errmsg(db_);
    return false;
}

void SqlitePrefStore::Persist(std::string_view key) {
    dirty_.emplace(key);
    if (batchDepth_ == 0) Flush();
}

// Tries to write all outstanding changes at once. The marks are cleared only after success, so a
// failed flush leaves them for the next one, and that one writes old and new changes together.
void SqlitePrefStore::Flush() {
    if (!db_) {
        // Memory only: there is no disk to bring up to date.
        dirty_.clear();
        clearDirty_ = false;
        return;
    }
    if (dirty_.empty() && !clearDirty_) return;
    bool ok = false;
    if (dirty_.size() == 1 && !clearDirty_) {
        // The common case: one statement in autocommit mode is one transaction.
        ok = WriteKey(*dirty_.begin());
    } else if (Exec("BEGIN IMMEDIATE")) {
        // The DELETE shares the transaction with the rows that follow, so a failure midway leaves
        // the old table as it was.
        ok = !clearDirty_ || Exec("DELETE FROM prefs");
        if (clearDirty_) {
            // dirty_ is not needed here: keys removed since the clear are absent from cache_ and
            // already gone from the table.
            for (auto it = cache_.begin(); ok && it != cache_.end(); ++it) ok = WriteKey(it->first);
        } else {
            for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) ok = WriteKey(*it);
        }
        ok = ok && Exec("COMMIT");
        if (!ok) {
            // A failed statement may have ended the transaction already; the cause is kept in
            // problem_, not the rollback's own complaint.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (ok) {
        dirty_.clear();
        clearDirty_ = false;
        if (failing_) LogInfo("prefs: earlier unsaved values are stored now");
        failing_ = false;
        return;
    }
    // One error line per run of failures, not one per write.
    std::string keys;
    // Lists the waiting keys as "a", "b"; after a DeleteAll the whole store is named instead.
    for (const auto& k : dirty_) keys += (keys.empty() ? "\"" : ", \"") + k + "\"";
    const std::string line = "prefs: cannot store " +
                             (clearDirty_ ? std::string("the cleared store") : keys) + ": " + problem_ +
                             "; kept in memory";
    if (failing_) {
        LogDebug(ClipForLog(line));
    } else {
        LogError(ClipForLog(line));
    }
    failing_ = true;
    // Unlike failing_, this is not set back by a later successful flush, so Healthy() stays false
    // for the rest of the store's life.
    healthy_ = false;
}

}  // namespace wl
