#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "TempDir.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

class DiskFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root.Path() + "/assets/Data/Bible");
        test::WriteFileBytes(root / "assets/Data/ws_config.json", "{}");
        test::WriteFileBytes(root / "assets/Data/b.txt", "b");
        test::WriteFileBytes(root / "assets/Data/a.txt", "a");
        test::WriteFileBytes(root / "assets/Data/Bible/bible_level_en.bytes", "zip");
        test::WriteFileBytes(root / "secret.txt", "outside");
        quiet = SetLogSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { SetLogSink(quiet); }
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
    EXPECT_EQ(files.ListAssets("Data"), (std::vector<std::string>{"a.txt", "b.txt", "ws_config.json"}));
    EXPECT_EQ(files.ListAssets("Data/"), files.ListAssets("Data"));
    EXPECT_TRUE(files.ListAssets("Nothing").empty());
}

TEST_F(DiskFilesTest, RefusesPathsThatLeaveTheirFolder) {
    DiskFiles files(root / "assets", root / "data");
    const std::string bad[] = {
        "/etc/passwd", "../secret.txt", "Data/../../secret.txt", "..",           "",
        "Data//a.txt", "./Data/a.txt",  "Data\\a.txt",           "Data/./a.txt", std::string("a\0b", 3)};
    for (const std::string& path : bad) {
        EXPECT_FALSE(files.ReadAsset(path)) << path;
        EXPECT_FALSE(files.AssetExists(path)) << path;
        EXPECT_FALSE(files.ReadData(path)) << path;
        EXPECT_FALSE(files.WriteData(path, "x")) << path;
        EXPECT_FALSE(files.DataExists(path)) << path;
        EXPECT_FALSE(files.RemoveData(path)) << path;
    }
    EXPECT_TRUE(files.ListAssets("../").empty());
    EXPECT_TRUE(files.ListAssets("/etc").empty());
    EXPECT_EQ(test::ReadFileBytes(root / "secret.txt"), "outside");
    EXPECT_TRUE(DataFolderNames().empty());
}

TEST_F(DiskFilesTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    DiskFiles files(root / "assets", root / "data");
    ASSERT_TRUE(files.WriteData("ws_config_online.json", "old contents, rather long"));
    ASSERT_TRUE(files.WriteData("ws_config_online.json", "new"));
    EXPECT_EQ(files.ReadData("ws_config_online.json"), "new");
    ASSERT_TRUE(files.WriteData("shots/level 3.png", std::string("\0\1\2", 3)));
    EXPECT_EQ(files.ReadData("shots/level 3.png"), std::string("\0\1\2", 3));
    ASSERT_TRUE(files.WriteData("empty.txt", ""));
    EXPECT_EQ(files.ReadData("empty.txt"), "");
    EXPECT_TRUE(files.DataExists("empty.txt"));
    EXPECT_EQ(DataFolderNames(),
              (std::vector<std::string>{"empty.txt", "shots", "shots/level 3.png", "ws_config_online.json"}));

    EXPECT_TRUE(files.RemoveData("empty.txt"));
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
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        bool wrote = files.WriteData("save.json", std::string(100000, 'x'));
        ::_exit(wrote ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write answered true";
    EXPECT_EQ(files.ReadData("save.json"), "{\"coins\": 100}");
    EXPECT_EQ(DataFolderNames(), (std::vector<std::string>{"save.json"}));
}

TEST_F(DiskFilesTest, UnusableDataFolderIsReportedNotFatal) {
    test::WriteFileBytes(root / "blocker", "x");
    std::string lines;
    SetLogSink([&](LogLevel, std::string_view line) { lines += std::string(line) + "\n"; });
    DiskFiles files(root / "assets", root / "blocker/data");
    EXPECT_FALSE(files.DataWritable());
    EXPECT_NE(lines.find("cannot create the data folder"), std::string::npos) << lines;
    EXPECT_FALSE(files.WriteData("a.txt", "x"));
    EXPECT_FALSE(files.ReadData("a.txt"));
    EXPECT_EQ(files.ReadAsset("Data/a.txt"), "a");  // assets still work
}

TEST(DefaultDataDir, FollowsTheBaseDirectoryRules) {
    const char* xdgOld = std::getenv("XDG_DATA_HOME");
    const char* homeOld = std::getenv("HOME");
    std::string xdgSaved = xdgOld ? xdgOld : "", homeSaved = homeOld ? homeOld : "";

    ::setenv("XDG_DATA_HOME", "/srv/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/srv/xdg/wordlamp");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // relative values are ignored
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/wordlamp");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/wordlamp");

    if (xdgOld)
        ::setenv("XDG_DATA_HOME", xdgSaved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (homeOld)
        ::setenv("HOME", homeSaved.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace wl
