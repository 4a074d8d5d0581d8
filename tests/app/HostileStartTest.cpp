// The game binary started headless in the ways a careless script or a second window starts it:
// stop signals end the run cleanly, a second game on one data folder is turned away, and a script
// or pack that is no file is named and refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ZipWriter.h"

extern char** environ;

namespace wl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class HostileStart : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::string(WL_BINARY_DIR) + "/wordlamp";
        if (!fs::exists(game_)) GTEST_SKIP() << "wordlamp is not built at " << game_;
        std::string pattern = "/tmp/wordlamp-hostile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Starts the game with `args`; stderr goes to `errName` in the test folder.
    pid_t Start(std::vector<std::string> args, const std::string& errName) {
        args.insert(args.begin(), game_);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        const std::string err = dir_ + "/" + errName;
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, game_.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0);
        running_.push_back(pid);
        return pid;
    }
    // The exit status, or -1 when it has not ended within `limit` (or ended by a signal).
    int Wait(pid_t pid, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                std::erase(running_, pid);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    int Run(std::vector<std::string> args, const std::string& errName = "err.txt") {
        return Wait(Start(std::move(args), errName), 60s);
    }
    std::string Err(const std::string& errName = "err.txt") {
        std::ifstream in(dir_ + "/" + errName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Data() const { return dir_ + "/data"; }
    // A run that would go on for a virtual day: long enough to be stopped from outside.
    std::vector<std::string> LongRun() const {
        return {"--headless", "--seed", "1", "--data-dir", Data(), "--quit-after", "86400"};
    }
    // Until the game has made its store: it has passed the lock and started.
    bool WaitForStart() {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(Data() + "/prefs.db")) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    std::string game_, dir_;
    std::vector<pid_t> running_;
};

TEST_F(HostileStart, StopSignalsEndAHeadlessRunCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        pid_t game = Start(LongRun(), "err.txt");
        ASSERT_TRUE(WaitForStart());
        std::this_thread::sleep_for(300ms);
        ::kill(game, signal);
        EXPECT_EQ(Wait(game, 10s), 0) << Err();
        EXPECT_NE(Err().find(signal == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT"),
                  std::string::npos)
            << Err();
    }
}

TEST_F(HostileStart, ASecondGameOnTheSameDataFolderIsTurnedAway) {
    pid_t first = Start(LongRun(), "first.txt");
    ASSERT_TRUE(WaitForStart());
    // (A window start takes the same path after its display opened.)
    EXPECT_EQ(Run({"--headless", "--data-dir", Data(), "--quit-after", "1"}, "second.txt"), 1)
        << Err("second.txt");
    EXPECT_NE(Err("second.txt").find("Wordlamp is already running with this data folder"), std::string::npos)
        << Err("second.txt");
    ::kill(first, SIGTERM);
    ASSERT_EQ(Wait(first, 10s), 0) << Err("first.txt");
    // The lock went with the first game.
    EXPECT_EQ(Run({"--headless", "--data-dir", Data(), "--quit-after", "1"}, "third.txt"), 0)
        << Err("third.txt");
}

TEST_F(HostileStart, AScriptOrPackThatIsNoFileIsNamed) {
    fs::create_directories(dir_ + "/folder");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--script", dir_ + "/folder"}, "is a folder, not a file"},
        {{"--pack", dir_ + "/folder"}, "is a folder, not a file"},
        {{"--script", "/dev/zero"}, "larger than the 4 MiB"},
        {{"--script", dir_ + "/missing.txt"}, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args = {"--headless", "--data-dir", Data()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 1) << Err();
        EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
    }
}

// A good server on this machine that answers after `delayMs`: a headless run used to time out on
// its fast virtual clock before the answer came, and played on the packed default.
TEST_F(HostileStart, AHeadlessRunWaitsForThePendingConfigurationInRealTime) {
    struct Case {
        int delayMs;
        double coins;  // the served start balance, or the packed one after the time-out
        bool timedOut;
    };
    // (The time-out itself, said when it fires, is the configuration's own test.)
    for (const Case& c : {Case{400, 123, false}, Case{1500, 123, false}}) {
        SCOPED_TRACE(c.delayMs);
        httplib::Server server;
        server.Get(
            "/WordServer/tarnwicksearch_bible.json", [&](const httplib::Request&, httplib::Response& res) {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
                res.set_content(R"({"init_coins":123,"hint_coins":11,"fan_coins":7})", "application/json");
            });
        const int port = server.bind_to_any_port("127.0.0.1");
        std::thread listening([&] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
        const std::string data = dir_ + "/data-" + std::to_string(c.delayMs);
        std::ofstream(dir_ + "/script.txt") << "wait 4\nback\nwait 1\ndump " << dir_ << "/state.json\n";
        const int code = Run({"--headless", "--seed", "1", "--data-dir", data, "--server",
                              "http://127.0.0.1:" + std::to_string(port), "--script", dir_ + "/script.txt"});
        server.stop();
        listening.join();
        EXPECT_EQ(code, 0) << Err();
        std::ifstream in(dir_ + "/state.json");
        std::stringstream state;
        state << in.rdbuf();
        EXPECT_NE(state.str().find("\"coins\": " + std::to_string(static_cast<int>(c.coins))),
                  std::string::npos)
            << state.str().substr(0, 400);
        EXPECT_EQ(Err().find("configuration download timed out after 3 s") != std::string::npos, c.timedOut)
            << Err();
    }
}

// The built assets' real folder (the sanitizer build links its assets to the plain build's): the
// tests damage copies of it, never it.
std::string ShippedAssets() {
    return fs::canonical(std::string(WL_BINARY_DIR) + "/assets").string();
}

// All key/value rows of the store, as text, to compare before and after.
std::string StoreRows(const std::string& path) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT key || '=' || quote(value) FROM prefs ORDER BY key",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "") + "\n";
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// A level pack that cannot be read used to start a blank game ("Level -", an empty board). The run
// stops with status 1 naming the file, and the player's store is as it was.
TEST_F(HostileStart, LevelsThatCannotBeReadStopTheRunAndLeaveProgressAlone) {
    ASSERT_EQ(Run({"--headless", "--seed", "1", "--data-dir", Data(), "--quit-after", "3"}), 0) << Err();
    const std::string before = StoreRows(Data() + "/prefs.db");
    ASSERT_NE(before.find("IsFirstIn"), std::string::npos) << before;
    const std::string pack = "Data/Bible/bible_level_en.bytes";
    const std::string shipped = ShippedAssets() + "/" + pack;
    const auto size = fs::file_size(shipped);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;  // given the copy's pack path
    };
    const Case cases[] = {
        {"missing", [](const std::string& p) { fs::remove(p); }},
        {"truncated", [size](const std::string& p) { fs::resize_file(p, size / 2); }},
        {"zeroed",
         [size](const std::string& p) {
             std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
         }},
        {"an empty asset folder",
         [this](const std::string&) {
             fs::remove_all(dir_ + "/assets");
             fs::create_directories(dir_ + "/assets");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string assets = dir_ + "/assets";
        fs::remove_all(assets);
        ASSERT_EQ(std::system(("cp -rL '" + ShippedAssets() + "' '" + assets + "'").c_str()), 0);
        ASSERT_FALSE(fs::is_symlink(assets + "/" + pack)) << "a copy, not the shipped file";
        c.damage(assets + "/" + pack);
        EXPECT_EQ(
            Run({"--headless", "--seed", "1", "--data-dir", Data(), "--assets", assets, "--quit-after", "3"}),
            1)
            << Err();
        EXPECT_NE(Err().find("The game's levels could not be read (" + assets + "/" + pack +
                             "); reinstall Wordlamp"),
                  std::string::npos)
            << Err();
        EXPECT_EQ(StoreRows(Data() + "/prefs.db"), before);
    }
}

// Side files the game can play without, removed from a copy of the assets: each absence is said
// once, where it used to pass without a word.
TEST_F(HostileStart, MissingSideFilesAreSaid) {
    const std::string assets = dir_ + "/assets";
    // A tree of links to the files: removing one removes the link, never the shipped file.
    ASSERT_EQ(std::system(("cp -rs '" + ShippedAssets() + "' '" + assets + "'").c_str()), 0);
    for (const char* gone : {"Data/Dictionary/en_meanings.bytes", "Localization/English/Play.json"})
        ASSERT_TRUE(fs::remove(assets + "/" + gone)) << gone;
    std::ofstream(dir_ + "/script.txt") << "wait 4\nshot home\n";
    EXPECT_EQ(Run({"--headless", "--seed", "1", "--data-dir", Data(), "--assets", assets, "--script",
                   dir_ + "/script.txt", "--shots", dir_ + "/shots"}),
              0)
        << Err();
    const std::string err = Err();
    for (const char* said : {"meanings file Data/Dictionary/en_meanings.bytes is missing",
                             "Localization/English/Play.json (English texts) is missing"})
        EXPECT_NE(err.find(said), std::string::npos) << said << "\n" << err;
}

}  // namespace
}  // namespace wl
