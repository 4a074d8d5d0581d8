/*
 * Exercises SqlitePrefStore against real files in a temporary folder, judging it by what a second
 * store opened on the same folder reads back. Some tests close the first store before that, while
 * others leave it open, so that a value counts as stored only once it is visible to another
 * connection. Process deaths, lost permissions and failing writes are staged in forked children,
 * which report through a pipe or an exit code and leave with _exit, so that no destructor tidies
 * up behind them. Log text is checked by replacing the log sink, so whoever replaces it has to do
 * so before opening the store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/SqlitePrefStore.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Collects log lines so a test can check that a failure was reported.
class LogCapture {
  public:
    // The sink holds this object's address, so the capture must stay where it was built and
    // outlive every line logged through it. Lines below Warning are dropped.
    LogCapture() {
        previous_ = SetLogSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) lines_ += std::string(line) + "\n";
        });
    }
    // Puts back the sink found at construction. Nested captures must therefore end in reverse
    // order, which scoping gives them.
    ~LogCapture() { SetLogSink(previous_); }
    const std::string& Lines() const { return lines_; }

  private:
    LogSink previous_;
    std::string lines_;
};

// Compares bytes because == would take -0.0f and 0.0f for equal and let a lost sign pass. Two NaNs
// count as the same whatever their bits, as == is false even for a NaN against itself.
bool SameFloat(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

TEST(SqlitePrefStore, ValuesSurviveReopen) {
    test::TempDir dir;
    // Values that a careless conversion would change: 0.1f and 1/3 need enough digits, -0.0f its
    // sign, denorm_min its tiny exponent. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    const std::vector<int> ints = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The length 3 is needed for "a\0b": built from the bare literal, the string would stop at the
    // zero byte and be just "a". The last entry would end the statement early if values were
    // pasted into the SQL text.
    const std::vector<std::string> strings = {"", "LIGHT,WATERS;3;1", "Ωμέγα 日本語", std::string("a\0b", 3),
                                              "x'); DROP TABLE prefs; --"};
    {
        // This store lives in its own block so that it is closed before the next one opens, and
        // the values checked below have to come from the file.
        SqlitePrefStore prefs(dir.Path());
        ASSERT_TRUE(prefs.Persistent());
        for (std::size_t i = 0; i < floats.size(); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < ints.size(); ++i) prefs.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) prefs.SetString("s" + std::to_string(i), strings[i]);
        prefs.SetString("odd key ' \" ;", "v");
        EXPECT_TRUE(prefs.Healthy());
    }
    SqlitePrefStore prefs(dir.Path());
    // The fallbacks 99.0f, 7 and "fallback" are not among the stored values, so a missing key
    // cannot pass for a stored one.
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_TRUE(SameFloat(prefs.GetFloat("f" + std::to_string(i), 99.0f), floats[i])) << "float " << i;
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(prefs.GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(prefs.GetString("s" + std::to_string(i), "fallback"), strings[i]) << "string " << i;
    EXPECT_EQ(prefs.GetString("odd key ' \" ;"), "v");
    EXPECT_TRUE(prefs.HasKey("s0"));  // an empty string is a stored value
}

TEST(SqlitePrefStore, AKeyHoldsOneKind) {
    test::TempDir dir;
    SqlitePrefStore prefs(dir.Path());
    prefs.SetInt("Coin", 12);
    prefs.SetFloat("Volume", 0.5f);
    prefs.SetString("Name", "12");

    // One row gives what each typed getter must return for a key. -1, -1.0f and "fb" are the
    // fallbacks passed in, so they stand for "not of this kind".
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // No conversion between kinds is expected: Coin = 12 read as a float gives -1.0f and not
    // 12.0f, and Name = "12" read as an int gives -1 although its text is a number.
    const Case cases[] = {{"Coin", 12, -1.0f, "fb"},
                          {"Volume", -1, 0.5f, "fb"},
                          {"Name", -1, -1.0f, "12"},
                          {"Missing", -1, -1.0f, "fb"}};
    // Takes the PrefStore base, so the same table can be run against the store that wrote the
    // values and against one that loaded them.
    auto check = [&](PrefStore& p, const char* label) {
        for (const Case& c : cases) {
            EXPECT_EQ(p.GetInt(c.key, -1), c.asInt) << c.key << " " << label;
            EXPECT_EQ(p.GetFloat(c.key, -1.0f), c.asFloat) << c.key << " " << label;
            EXPECT_EQ(p.GetString(c.key, "fb"), c.asString) << c.key << " " << label;
        }
    };
    check(prefs, "in memory");
    // The writing store is still open here, so this passes only if each Set had reached the
    // database by the time it returned, without waiting for a close.
    SqlitePrefStore fromDisk(dir.Path());
    check(fromDisk, "from disk");

    // Writing another kind replaces the kind.
    prefs.SetString("Coin", "many");
    SqlitePrefStore reopened(dir.Path());
    // The old int 12 must be gone and not merely hidden behind the string, hence the fallback -1.
    EXPECT_EQ(reopened.GetInt("Coin", -1), -1);
    EXPECT_EQ(reopened.GetString("Coin"), "many");
}

TEST(SqlitePrefStore, DeletesReachTheDisk) {
    test::TempDir dir;
    {
        SqlitePrefStore prefs(dir.Path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.DeleteKey("a");
        // Deleting a key that was never stored must be harmless: b is still read back as 2
        // afterwards.
        prefs.DeleteKey("never-there");
        EXPECT_FALSE(prefs.HasKey("a"));
    }
    {
        SqlitePrefStore prefs(dir.Path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        // A write straight after DeleteAll checks the order on disk: b has to vanish while c, set
        // later, stays.
        prefs.DeleteAll();
        prefs.SetInt("c", 3);
    }
    SqlitePrefStore prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
    EXPECT_TRUE(prefs.Healthy());
}

// The child writes keys and reports each one after the write returns; whatever it reported must
// be on disk, however the process ends.
void RunWriterAndKill(const std::string& folder, int reportedBeforeKill, bool killHard) {
    // The pipe carries the index of each finished pair of keys from child to parent. The ASSERTs
    // return from this helper alone, which is why it has to be void.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        SqlitePrefStore prefs(folder);
        // Has no end of its own: with killHard the child goes on writing until the signal comes,
        // so the file may hold more keys than were reported.
        for (int i = 0;; ++i) {
            prefs.SetInt("level_" + std::to_string(i), i * 7);
            // The letter follows the index, so a value stored under the wrong key is likely to
            // show: i = 27 gives 200 times 'b'.
            prefs.SetString("words_" + std::to_string(i), std::string(200, 'a' + i % 26));
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            // With reportedBeforeKill = 50 the child leaves after reporting i = 49, its fiftieth
            // report.
            if (!killHard && i + 1 == reportedBeforeKill) ::_exit(0);  // no destructor, no checkpoint
        }
    }
    ::close(pipeFds[1]);
    // read blocks until a report comes and returns 0 once the child is gone. That end of file can
    // arrive only because the parent closed its own copy of the write end first.
    int last = -1, got = 0;
    while (got < reportedBeforeKill && ::read(pipeFds[0], &last, sizeof last) == sizeof last) ++got;
    // The kill may land in the middle of a later write. The child is then reaped before anything
    // is asserted, so a failed check leaves no process behind and the store is opened after the
    // writer has ended.
    if (killHard) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_EQ(got, reportedBeforeKill);

    SqlitePrefStore prefs(folder);
    ASSERT_TRUE(prefs.Persistent());
    // Checks up to the last reported index, 299 after 300 reports. Later keys may or may not be
    // there and are not looked at.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(prefs.GetInt("level_" + std::to_string(i), -1), i * 7) << "key " << i;
        ASSERT_EQ(prefs.GetString("words_" + std::to_string(i)), std::string(200, 'a' + i % 26));
    }
}

TEST(SqlitePrefStore, CommittedValuesSurviveAKilledProcess) {
    test::TempDir dir;
    RunWriterAndKill(dir.Path(), 300, true);
}

TEST(SqlitePrefStore, CommittedValuesSurviveAnExitWithoutCleanUp) {
    test::TempDir dir;
    RunWriterAndKill(dir.Path(), 50, false);
}

TEST(SqlitePrefStore, UnusableFolderGivesAMemoryStore) {
    test::TempDir dir;
    // A file where the folder should be: nothing can be created there, not even by root.
    test::WriteFileBytes(dir / "blocker", "x");
    // Set up before the store, since the warning is expected from opening it.
    LogCapture log;
    SqlitePrefStore prefs(dir / "blocker/data");
    EXPECT_FALSE(prefs.Persistent());
    EXPECT_FALSE(prefs.Healthy());
    EXPECT_NE(log.Lines().find("memory only"), std::string::npos) << log.Lines();
    // Without a file the store still has to work for the session: set, read and delete all act on
    // memory.
    prefs.SetInt("Coin", 40);
    prefs.SetString("language", "de");
    EXPECT_EQ(prefs.GetInt("Coin"), 40);
    EXPECT_EQ(prefs.GetString("language"), "de");
    prefs.DeleteKey("Coin");
    EXPECT_FALSE(prefs.HasKey("Coin"));
}

// Runs in a child as an ordinary user, since permissions do not bind root (CI runs as root).
TEST(SqlitePrefStore, ReadOnlyFolderStillShowsSavedValues) {
    test::TempDir dir;
    const std::string data = dir / "data";
    {
        fs::create_directories(data);
        SqlitePrefStore prefs(data);
        prefs.SetInt("UnlockLevel", 57);
    }
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0555);
    ::chmod((data + "/prefs.db").c_str(), 0444);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process would no longer have the
        // right to change it. 99 lies outside the result bits, which add up to 15 at most, so it
        // can mean "could not switch".
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        std::string lines;
        SetLogSink([&](LogLevel, std::string_view l) { lines += std::string(l) + "\n"; });
        SqlitePrefStore prefs(data);
        // Each failed check sets its own bit, so one exit code can name several: 5 means the saved
        // value was not shown and the store still called itself healthy.
        int code = 0;
        if (prefs.GetInt("UnlockLevel") != 57) code |= 1;
        prefs.SetInt("UnlockLevel", 58);
        if (prefs.GetInt("UnlockLevel") != 58) code |= 2;
        if (prefs.Healthy()) code |= 4;
        if (lines.empty()) code |= 8;
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(data.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "cannot switch to an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: saved value not shown, 2: new value lost, 4: still healthy, 8: no log";
    SqlitePrefStore prefs(data);
    EXPECT_EQ(prefs.GetInt("UnlockLevel"), 57);  // the folder was read-only: nothing changed on disk
}

TEST(SqlitePrefStore, CorruptFileIsMovedAsideAndReplaced) {
    test::TempDir dir;
    std::string garbage;
    // 15 characters 3000 times make 45000 bytes, none of which begin like an SQLite header.
    for (int i = 0; i < 3000; ++i) garbage += "not a database ";
    test::WriteFileBytes(dir / "prefs.db", garbage);
    LogCapture log;
    {
        SqlitePrefStore prefs(dir.Path());
        EXPECT_TRUE(prefs.Persistent());
        EXPECT_TRUE(prefs.Healthy());
        ASSERT_FALSE(prefs.MovedAsidePath().empty());
        // rfind with position 0 can match only at the start, so this tests that the path begins
        // with the prefix; what follows the dash is left open.
        EXPECT_EQ(prefs.MovedAsidePath().rfind(dir / "prefs.db.corrupt-", 0), 0u) << prefs.MovedAsidePath();
        EXPECT_EQ(test::ReadFileBytes(prefs.MovedAsidePath()), garbage);  // kept as it was
        EXPECT_FALSE(prefs.HasKey("Coin"));
        prefs.SetInt("Coin", 5);
    }
    EXPECT_NE(log.Lines().find("damaged"), std::string::npos) << log.Lines();
    SqlitePrefStore prefs(dir.Path());
    // An empty path shows that the replacement is accepted as a sound store and is not moved aside
    // in its turn.
    EXPECT_TRUE(prefs.MovedAsidePath().empty());
    EXPECT_EQ(prefs.GetInt("Coin"), 5);
}

// A store whose prefs table was changed by hand or by another program: each used to leave the game
// "kept in memory only" on every start, never repaired. The file is kept aside, a new store made
// with what the old one still gave, and the next start is a normal one.
TEST(SqlitePrefStore, ATableOfAnotherShapeIsMovedAsideKeepingWhatItGives) {
    struct Case {
        const char* what;
        const char* sql;  // after a store of ours wrote Coin = 5 and Name = "Ann"
        bool valuesKept;
        const char* said;
    };
    // The unique index can be created because the two rows differ in kind, but it would refuse a
    // second int. Level = 3 below is such a write beside Coin = 5, so it succeeds only in a store
    // made anew. The view of nothing has no key column to read, hence no values kept.
    const Case cases[] = {
        {"no primary key",
         "CREATE TABLE t (key TEXT, kind INTEGER, value); INSERT INTO t SELECT * FROM prefs; DROP TABLE "
         "prefs;"
         "ALTER TABLE t RENAME TO prefs;",
         true, "columns key,kind,value,"},
        {"a view", "ALTER TABLE prefs RENAME TO old; CREATE VIEW prefs AS SELECT * FROM old;", true,
         "a view"},
        {"a view of nothing", "DROP TABLE prefs; CREATE VIEW prefs AS SELECT 1 AS x;", false, "a view"},
        {"a trigger that refuses writes",
         "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;", true, "a trigger"},
        {"an index that refuses writes", "CREATE UNIQUE INDEX one ON prefs(kind);", true, "an index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        {
            SqlitePrefStore prefs(dir.Path());
            prefs.SetInt("Coin", 5);
            prefs.SetString("Name", "Ann");
        }
        // A plain SQLite connection makes the change behind the store's back. It is opened after
        // the store has closed and is closed before the next one opens.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        LogCapture log;
        {
            SqlitePrefStore prefs(dir.Path());
            EXPECT_TRUE(prefs.Persistent());
            EXPECT_TRUE(prefs.Healthy());
            EXPECT_FALSE(prefs.MovedAsidePath().empty());
            EXPECT_EQ(prefs.GetInt("Coin"), c.valuesKept ? 5 : 0);
            EXPECT_EQ(prefs.GetString("Name"), c.valuesKept ? "Ann" : "");
            prefs.SetInt("Level", 3);  // writes get through now
        }
        EXPECT_NE(log.Lines().find(c.said), std::string::npos) << log.Lines();
        // Takes over the sink while log still exists, so it sees just the second start. Declared
        // later, it is destroyed first and hands the sink back to log.
        LogCapture again;
        SqlitePrefStore prefs(dir.Path());
        EXPECT_TRUE(prefs.MovedAsidePath().empty());
        EXPECT_EQ(prefs.GetInt("Coin"), c.valuesKept ? 5 : 0);
        EXPECT_EQ(prefs.GetInt("Level"), 3);
        EXPECT_EQ(again.Lines(), "");
    }
}

TEST(SqlitePrefStore, AnEmptyFileStartsANewStoreWithALine) {
    test::TempDir dir;
    test::WriteFileBytes(dir / "prefs.db", "");
    LogCapture log;
    // SQLite itself takes a zero-byte file for a new database and raises no error, so the store
    // has to notice the lost content on its own and say so.
    SqlitePrefStore prefs(dir.Path());
    EXPECT_TRUE(prefs.Persistent());
    EXPECT_NE(log.Lines().find("is empty (0 bytes)"), std::string::npos) << log.Lines();
}

TEST(SqlitePrefStore, DamagedPagesAreNoticedAtOpen) {
    test::TempDir dir;
    {
        SqlitePrefStore prefs(dir.Path());
        // 400 values of 100 characters are at least 40000 bytes, enough to spread over many pages
        // beyond the part left intact below.
        for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    // Closing checkpointed the log into the file; scribble over its second half, header intact.
    std::string bytes = test::ReadFileBytes(dir / "prefs.db");
    ASSERT_GT(bytes.size(), 8192u);
    // Overwrites bytes 4104, 4107, 4110 and so on to the end. The file still begins like a valid
    // database, so looking at the header alone would not reveal the damage.
    for (std::size_t i = 4096 + 8; i < bytes.size(); i += 3) bytes[i] = static_cast<char>(0xee);
    test::WriteFileBytes(dir / "prefs.db", bytes);

    SqlitePrefStore prefs(dir.Path());
    // Asked before any key is read: the damage must have been found by the constructor.
    EXPECT_FALSE(prefs.MovedAsidePath().empty());
    EXPECT_TRUE(prefs.Persistent());
    prefs.SetInt("after", 1);
    SqlitePrefStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

// A process whose file size limit stops every write behaves like one on a full disk.
TEST(SqlitePrefStore, FailedWriteIsKeptAndStoredLater) {
    test::TempDir dir;
    {
        SqlitePrefStore prefs(dir.Path());
        prefs.SetInt("Coin", 1);
    }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        SetLogSink([](LogLevel, std::string_view) {});
        // Opened before the limit is lowered, so that opening succeeds and the writes are what
        // fails. With SIGXFSZ ignored, a write over the limit returns an error instead of ending
        // the process.
        SqlitePrefStore prefs(dir.Path());
        struct rlimit original {};
        ::getrlimit(RLIMIT_FSIZE, &original);
        struct rlimit tiny = original;
        // Lowers just the soft limit. The hard one stays, so the process may raise the soft limit
        // again later without special rights.
        tiny.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        prefs.SetString("Words", std::string(100000, 'w'));
        prefs.SetInt("Coin", 2);
        int code = 0;
        // Both halves matter: the store must admit the failure, and still answer with the new
        // values from memory.
        if (prefs.Healthy()) code |= 1;
        if (prefs.GetInt("Coin") != 2 || prefs.GetString("Words").size() != 100000) code |= 2;
        ::setrlimit(RLIMIT_FSIZE, &original);
        prefs.SetInt("Later", 3);  // carries the two failed writes with it
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: still healthy after a failed write, 2: value lost in memory";
    // The child left through _exit, so Coin and Words can be here only if the write of Later
    // stored them at once.
    SqlitePrefStore prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("Coin"), 2);
    EXPECT_EQ(prefs.GetString("Words").size(), 100000u);
    EXPECT_EQ(prefs.GetInt("Later"), 3);
}

// A batch reaches the disk whole when the outermost batch ends: another connection (what a
// restart would read) sees none of it before and all of it after; reads inside see it at once.
TEST(SqlitePrefStore, BatchReachesTheDiskWhole) {
    test::TempDir dir;
    SqlitePrefStore prefs(dir.Path());
    prefs.SetInt("unlock", 1);
    prefs.SetString("found", "LIGHT");
    {
        PrefBatch outer(prefs);
        prefs.SetInt("unlock", 2);
        {
            // Ending this inner batch must change nothing on disk; only the end of outer may
            // commit.
            PrefBatch inner(prefs);
            prefs.DeleteKey("found");
            prefs.SetString("layout", "GOD,GOD,0,0,1");
        }
        EXPECT_EQ(prefs.GetInt("unlock"), 2);
        EXPECT_FALSE(prefs.HasKey("found"));
        // A second connection opened while the batch is pending must not be locked out, and must
        // read the last committed state.
        SqlitePrefStore disk(dir.Path());
        EXPECT_EQ(disk.GetInt("unlock"), 1) << "the inner batch must not commit";
        EXPECT_EQ(disk.GetString("found"), "LIGHT");
        EXPECT_FALSE(disk.HasKey("layout"));
    }
    SqlitePrefStore disk(dir.Path());
    EXPECT_EQ(disk.GetInt("unlock"), 2);
    EXPECT_FALSE(disk.HasKey("found"));
    EXPECT_EQ(disk.GetString("layout"), "GOD,GOD,0,0,1");
    EXPECT_TRUE(prefs.Healthy());
}

// Killed in the middle of a batch, the process leaves the store as it was before the batch.
TEST(SqlitePrefStore, KilledInsideABatchLeavesNoneOfIt) {
    test::TempDir dir;
    {
        SqlitePrefStore prefs(dir.Path());
        prefs.SetInt("unlock", 1);
        prefs.SetString("found", "LIGHT,WATERS");
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        SqlitePrefStore prefs(dir.Path());
        // Begun by hand and never ended, so the kill finds the batch still open.
        prefs.BeginBatch();
        prefs.SetInt("unlock", 2);
        prefs.DeleteKey("found");
        // Adds 100000 bytes of values, so that a large batch is pending when the process dies.
        for (int i = 0; i < 200; ++i) prefs.SetString("filler" + std::to_string(i), std::string(500, 'x'));
        // This byte tells the parent that every call of the batch has returned. The child then
        // sleeps, so the kill cannot come too early.
        char done = 1;
        if (::write(pipeFds[1], &done, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char done = 0;
    // Blocks until the batch is complete in the child. If the child died before that, read returns
    // 0 and the test stops here.
    ASSERT_EQ(::read(pipeFds[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    SqlitePrefStore prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("unlock"), 1);
    EXPECT_EQ(prefs.GetString("found"), "LIGHT,WATERS");
    EXPECT_FALSE(prefs.HasKey("filler0"));
}

// A full disk is reported with its own cause, also for the writes of several keys that follow
// (a batch, and the retry of the keys that failed before), never with the complaint of the
// rollback after it.
TEST(SqlitePrefStore, FullDiskIsLoggedWithItsCause) {
    test::TempDir dir;
    {
        SqlitePrefStore prefs(dir.Path());
        prefs.SetInt("Coin", 1);
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        std::string lines;
        // Collects the lines in the child's memory and sends them at the end. The file size limit
        // does not apply to pipes, so they get through.
        SetLogSink([&](LogLevel, std::string_view l) { lines += std::string(l) + "\n"; });
        SqlitePrefStore prefs(dir.Path());
        struct rlimit tiny {};
        ::getrlimit(RLIMIT_FSIZE, &tiny);
        tiny.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        prefs.SetString("Words", std::string(100000, 'w'));
        {
            // Two keys written as one batch must give one failure line and not one for each key.
            PrefBatch batch(prefs);
            prefs.SetInt("Coin", 2);
            prefs.SetInt("Level", 3);
        }
        prefs.SetInt("Coin", 4);
        // Drops the sink that refers to lines, so nothing is added to the string while it is being
        // sent.
        SetLogSink({});
        (void)!::write(pipeFds[1], lines.data(), lines.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string lines;
    char buf[4096];
    // Reads to end of file before waiting for the child. The other way round, a child with more
    // output than the pipe holds would block in write while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) lines.append(buf, static_cast<size_t>(n));
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    std::size_t failures = 0;
    for (std::size_t at = 0; (at = lines.find("cannot store", at)) != std::string::npos; ++at) ++failures;
    // One line for Words, one for the batch, one for Coin = 4, which also retries the keys still
    // unsaved.
    EXPECT_EQ(failures, 3u) << lines;
    EXPECT_EQ(lines.find("rollback"), std::string::npos) << lines;
    // "not an error" is SQLite's text for success. It would turn up if the message were fetched
    // after a later call had already replaced the real cause.
    EXPECT_EQ(lines.find("not an error"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"Level\""), std::string::npos) << lines;
}

}  // namespace
}  // namespace wl
