/*
 * Runs DiskFiles on real files in a fresh temporary folder, with read-only assets on one side and
 * a writable data folder on the other, and checks what comes back against what is really on the
 * disk. The DiskFiles constructor makes the data folder, so a test builds that object before it
 * looks into the folder. The log sink and the environment belong to the whole process, so tests
 * that change them put the old values back, and the file size limit is lowered only in a forked
 * child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "TempDir.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Leaves the data folder unmade, so that a test can see what DiskFiles itself creates there and
// with which permissions.
class DiskFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root.Path() + "/assets/Data/Bible");
        test::WriteFileBytes(root / "assets/Data/ws_config.json", "{}");
        test::WriteFileBytes(root / "assets/Data/b.txt", "b");
        test::WriteFileBytes(root / "assets/Data/a.txt", "a");
        test::WriteFileBytes(root / "assets/Data/Bible/bible_level_en.bytes", "zip");
        // This file sits directly above both folders, so "../secret.txt" names something real from
        // either of them. A path check that let it through would then read "outside" instead of
        // failing merely because nothing was there.
        test::WriteFileBytes(root / "secret.txt", "outside");
        quiet = SetLogSink([](LogLevel, std::string_view) {});
    }
    // Also drops a sink that a test put in and left there, such as one that writes to the test's
    // own local string.
    void TearDown() override { SetLogSink(quiet); }
    // Lists folders as well as files, relative to the data folder, so a stray temporary or an
    // unwanted folder shows up by name. The iterator throws if the folder does not exist, so a
    // DiskFiles on root/data has to be built first. Directory order is unspecified, hence the
    // sort.
    std::vector<std::string> DataFolderNames() {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root.Path() + "/data"))
            names.push_back(e.path().lexically_relative(root.Path() + "/data").string());
        std::sort(names.begin(), names.end());
        return names;
    }
    test::TempDir root;
    LogSink quiet;
};

TEST_F(DiskFilesTest, ReadsAndListsAssets) {
    DiskFiles files(root / "assets", root / "data/deep/er");
    EXPECT_TRUE(fs::is_directory(root / "data/deep/er"));  // made with its parents
    EXPECT_TRUE(files.DataWritable());
    EXPECT_EQ(files.ReadAsset("Data/ws_config.json"), "{}");
    EXPECT_TRUE(files.AssetExists("Data/Bible/bible_level_en.bytes"));
    EXPECT_FALSE(files.AssetExists("Data/Bible"));  // a folder is not an asset
    EXPECT_FALSE(files.ReadAsset("Data/missing.json"));
    EXPECT_FALSE(files.ReadAsset("Data/Bible"));
    // Only plain files are named, in sorted order: the Bible folder inside Data is left out.
    EXPECT_EQ(files.ListAssets("Data"), (std::vector<std::string>{"a.txt", "b.txt", "ws_config.json"}));
    EXPECT_EQ(files.ListAssets("Data/"), files.ListAssets("Data"));
    // A missing folder gives an empty list, the same answer as a folder with nothing in it.
    EXPECT_TRUE(files.ListAssets("Nothing").empty());
}

// A piece of an asset, for files read a record at a time; asking past the end is no answer,
// never a short one.
TEST_F(DiskFilesTest, ReadsPiecesOfAnAsset) {
    test::WriteFileBytes(root / "assets/Data/index.bytes", "0123456789");
    DiskFiles files(root / "assets", root / "data");
    struct Case {
        uint64_t offset;
        std::size_t length;
        std::optional<std::string> bytes;
    } cases[] = {{0, 4, "0123"},       {6, 4, "6789"},        {10, 0, ""},
                 {7, 4, std::nullopt}, {11, 0, std::nullopt}, {uint64_t{1} << 40, 1, std::nullopt}};
    // The file has 10 bytes. 6+4 ends exactly at 10 and is answered, while 7+4 would need an
    // eleventh byte and is refused whole. Zero bytes at offset 10 is still an empty answer, but at
    // 11 the start itself is past the end. The offset 2^40 cut to 32 bits would become 0 and
    // wrongly answer "0".
    for (const auto& c : cases)
        EXPECT_EQ(files.ReadAssetRange("Data/index.bytes", c.offset, c.length), c.bytes)
            << c.offset << "+" << c.length;
    EXPECT_FALSE(files.ReadAssetRange("Data/missing.bytes", 0, 1));
}

TEST_F(DiskFilesTest, RefusesPathsThatLeaveTheirFolder) {
    DiskFiles files(root / "assets", root / "data");
    // Several of these, such as "Data//a.txt" and "./Data/a.txt", would reach a real asset if
    // handed to the system, so they must be refused for their form and not for a missing file. The
    // length 3 on the last one keeps its zero byte; without it the string would end after "a".
    const std::string bad[] = {
        "/etc/passwd", "../secret.txt", "Data/../../secret.txt", "..",           "",
        "Data//a.txt", "./Data/a.txt",  "Data\\a.txt",           "Data/./a.txt", std::string("a\0b", 3)};
    for (const std::string& path : bad) {
        EXPECT_FALSE(files.ReadAsset(path)) << path;
        EXPECT_FALSE(files.ReadAssetRange(path, 0, 1)) << path;
        EXPECT_FALSE(files.AssetExists(path)) << path;
        EXPECT_FALSE(files.ReadData(path)) << path;
        EXPECT_FALSE(files.WriteData(path, "x")) << path;
        EXPECT_FALSE(files.DataExists(path)) << path;
        EXPECT_FALSE(files.RemoveData(path)) << path;
    }
    EXPECT_TRUE(files.ListAssets("../").empty());
    EXPECT_TRUE(files.ListAssets("/etc").empty());
    EXPECT_EQ(test::ReadFileBytes(root / "secret.txt"), "outside");
    // The refused writes must not leave anything behind either, not even a parent folder made
    // before the path was turned down.
    EXPECT_TRUE(DataFolderNames().empty());
}

TEST_F(DiskFilesTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    DiskFiles files(root / "assets", root / "data");
    ASSERT_TRUE(files.WriteData("ws_config_online.json", "old contents, rather long"));
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first one behind "new".
    ASSERT_TRUE(files.WriteData("ws_config_online.json", "new"));
    EXPECT_EQ(files.ReadData("ws_config_online.json"), "new");
    // The shots folder does not exist yet, so the write has to make it. The explicit length
    // carries the leading zero byte, which would otherwise end the string at once.
    ASSERT_TRUE(files.WriteData("shots/level 3.png", std::string("\0\1\2", 3)));
    EXPECT_EQ(files.ReadData("shots/level 3.png"), std::string("\0\1\2", 3));
    // An empty file is a real file: reading it gives an empty string, while reading a missing one
    // gives no value, as the checks after the removal show.
    ASSERT_TRUE(files.WriteData("empty.txt", ""));
    EXPECT_EQ(files.ReadData("empty.txt"), "");
    EXPECT_TRUE(files.DataExists("empty.txt"));
    EXPECT_EQ(DataFolderNames(),
              (std::vector<std::string>{"empty.txt", "shots", "shots/level 3.png", "ws_config_online.json"}));

    EXPECT_TRUE(files.RemoveData("empty.txt"));
    // Removing reports whether there was something to remove, so the second call answers false.
    EXPECT_FALSE(files.RemoveData("empty.txt"));
    EXPECT_FALSE(files.DataExists("empty.txt"));
    EXPECT_FALSE(files.ReadData("empty.txt"));

    // A folder in the way: the write fails and the folder is untouched.
    fs::create_directories(root / "data/taken");
    EXPECT_FALSE(files.WriteData("taken", "x"));
    EXPECT_TRUE(fs::is_directory(root / "data/taken"));
}

// With a file size limit the write fails half-way, as on a full disk: the old file must stay whole.
TEST_F(DiskFilesTest, FailedWriteKeepsTheOldFile) {
    DiskFiles files(root / "assets", root / "data");
    ASSERT_TRUE(files.WriteData("save.json", "{\"coins\": 100}"));
    // A resource limit holds for a whole process, so the failing write runs in a child and the
    // test program keeps its own limit.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the write
    // call fail with an error, which is what a full disk looks like to the code under test.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The 100000 bytes below go well past 4096, so the write
        // cannot finish.
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The result travels back as the exit status, 0 when the write was refused. Leaving by
        // _exit skips destructors and exit handlers, so the child does not run the fixture's
        // clean-up on files the parent has yet to check.
        bool wrote = files.WriteData("save.json", std::string(100000, 'x'));
        ::_exit(wrote ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if a signal ended the child, in which case the exit status below would mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write answered true";
    EXPECT_EQ(files.ReadData("save.json"), "{\"coins\": 100}");
    // The half-written temporary must be gone as well, not only the old contents kept.
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"save.json"}));
}

TEST_F(DiskFilesTest, UnusableDataFolderIsReportedNotFatal) {
    // A plain file where a parent folder is needed makes creation fail for every user, even root,
    // whom permission bits would not stop.
    test::WriteFileBytes(root / "blocker", "x");
    std::string lines;
    // Goes in before DiskFiles is built, because the constructor is what reports the folder.
    SetLogSink([&](LogLevel, std::string_view line) { lines += std::string(line) + "\n"; });
    DiskFiles files(root / "assets", root / "blocker/data");
    EXPECT_FALSE(files.DataWritable());
    // The slash binds tighter than the plus, so the full path is joined first and then appended to
    // the message.
    EXPECT_NE(lines.find("cannot create the folder " + root / "blocker/data"), std::string::npos) << lines;
    EXPECT_FALSE(files.WriteData("a.txt", "x"));
    EXPECT_FALSE(files.ReadData("a.txt"));
    EXPECT_EQ(files.ReadAsset("Data/a.txt"), "a");  // assets still work
}

TEST_F(DiskFilesTest, MakesMissingFoldersOwnerOnlyAndLeavesExistingOnesAlone) {
    // The mask keeps the nine read, write and execute bits and drops the set-id and sticky bits,
    // which a parent folder can pass on.
    auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::all; };
    fs::create_directories(root / "data");
    // Set outright and not left to creation, so the umask of whoever runs the tests has no say in
    // the starting mode of 0755.
    fs::permissions(root / "data", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    DiskFiles files(root / "assets", root / "data/wordlamp/player");
    ASSERT_TRUE(files.DataWritable());
    EXPECT_EQ(mode(root / "data"), static_cast<fs::perms>(0755));
    // Each folder made on the way gets 0700, not just the last one; a folder that a later write
    // makes follows the same rule.
    EXPECT_EQ(mode(root / "data/wordlamp"), fs::perms::owner_all);
    EXPECT_EQ(mode(root / "data/wordlamp/player"), fs::perms::owner_all);
    ASSERT_TRUE(files.WriteData("shots/one.png", "png"));
    EXPECT_EQ(mode(root / "data/wordlamp/player/shots"), fs::perms::owner_all);
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. The loop below sets each variable once
        // per case, and saving again would record the previous case's value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // Copied into a string because the pointer from getenv may stop being valid once the
            // variable is changed. No value means the variable was not set, which is different
            // from set but empty.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Variables that were unset before are removed again, not left behind as empty strings.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DefaultPlayerFolders, FollowTheBaseDirectoryRules) {
    struct Case {
        const char* label;
        const char *data, *config, *cache;  // the XDG variables; null: unset
        PlayerFolders want;
    };
    // Each folder is decided separately: an absolute value is used with "/wordlamp" added, while
    // an unset, empty or relative one falls back to the usual place under HOME. In the last case
    // only the config folder moves.
    const Case cases[] = {
        {"all set", "/srv/d", "/srv/c", "/srv/k", {"/srv/d/wordlamp", "/srv/c/wordlamp", "/srv/k/wordlamp"}},
        {"unset",
         nullptr,
         nullptr,
         nullptr,
         {"/home/player/.local/share/wordlamp", "/home/player/.config/wordlamp",
          "/home/player/.cache/wordlamp"}},
        {"relative values are ignored",
         "rel/d",
         "rel/c",
         "",
         {"/home/player/.local/share/wordlamp", "/home/player/.config/wordlamp",
          "/home/player/.cache/wordlamp"}},
        {"each on its own",
         nullptr,
         "/etc-like/c",
         nullptr,
         {"/home/player/.local/share/wordlamp", "/etc-like/c/wordlamp", "/home/player/.cache/wordlamp"}},
    };
    ScopedEnv env;
    env.Set("HOME", "/home/player");
    for (const Case& c : cases) {
        // All three are set or unset in every round, so nothing carries over from the case before
        // or from the machine running the test.
        env.Set("XDG_DATA_HOME", c.data);
        env.Set("XDG_CONFIG_HOME", c.config);
        env.Set("XDG_CACHE_HOME", c.cache);
        PlayerFolders got = DefaultPlayerFolders();
        EXPECT_EQ(got.data, c.want.data) << c.label;
        EXPECT_EQ(got.config, c.want.config) << c.label;
        EXPECT_EQ(got.cache, c.want.cache) << c.label;
    }
}

}  // namespace
}  // namespace wl

namespace wl {
namespace {

// Files of every kind the game reads, made larger than their kind may be (sparse, so the test
// writes nothing): each is refused with one line naming it, not read into gigabytes of memory,
// and a file at its limit still reads.
TEST(DiskFilesLimits, FilesOverTheirKindsLimitAreRefusedWithALine) {
    test::TempDir root;
    fs::create_directories(root.Path() + "/assets/Data");
    fs::create_directories(root.Path() + "/assets/AudioClip");
    struct Case {
        const char* path;
        std::uintmax_t size;
        bool read;
    };
    constexpr std::uintmax_t MiB = 1024 * 1024;
    // The limit is inclusive: 4 MiB is 4194304 bytes and reads, one byte more is refused. The 3
    // GiB sizes do not fit a signed 32-bit number, so a size narrowed to one would turn negative
    // and slip under the limit.
    const Case cases[] = {
        {"Data/ws_config.json", 3 * 1024 * MiB, false},
        {"Data/ws_config.json", 4 * MiB + 1, false},
        {"Data/ws_config.json", 4 * MiB, true},
        {"AudioClip/background_music.ogg", 3 * 1024 * MiB, false},
        {"AudioClip/background_music.ogg", 32 * MiB, true},
        {"Data/chapters.bytes", 16 * MiB + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " of " + std::to_string(c.size));
        const fs::path file = root / ("assets/" + std::string(c.path));
        { std::ofstream(file.string()).flush(); }
        // Growing the file this way leaves a hole that reads as zeros. The file was just truncated
        // to nothing, so a path used by several cases starts afresh each time.
        fs::resize_file(file, c.size);
        std::vector<std::string> lines;
        LogSink previous = SetLogSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
        DiskFiles files(root.Path() + "/assets", root.Path() + "/data");
        auto bytes = files.ReadAsset(c.path);
        // Put back before the checks, since the sink refers to this round's own list of lines.
        SetLogSink(previous);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(bytes->size(), c.size);
            EXPECT_TRUE(lines.empty());
        } else {
            // Stops here if the count is wrong, because the checks below index the first line.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.path), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("more than the"), std::string::npos) << lines[0];
        }
    }
}

}  // namespace
}  // namespace wl
