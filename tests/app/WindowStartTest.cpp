// The game binary started for a window as a user would: where there is no display it stops at
// once with one line; without a sound device it says so in one line of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wl {
namespace {

struct GameRun {
    int code = -1;
    std::vector<std::string> lines;  // of stderr
};

class WindowStart : public ::testing::Test {
  protected:
    void SetUp() override {
        game_ = std::string(WL_BINARY_DIR) + "/wordlamp";
        if (!std::filesystem::exists(game_)) GTEST_SKIP() << "wordlamp is not built at " << game_;
        std::string pattern = "/tmp/wordlamp-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    // `env` is what `env` takes before the command: -u NAME and NAME=value.
    GameRun Run(const std::string& env, const std::string& args) {
        const std::string err = dir_ + "/stderr.txt";
        // No display variable of the test's own session may leak in; the time-out only guards
        // against a start that hangs.
        const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER " +
                                env + " timeout 60 '" + game_ + "' --data-dir '" + dir_ + "/data' " + args +
                                " 2>'" + err + "' >/dev/null";
        GameRun r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        for (std::string line; std::getline(in, line);) r.lines.push_back(line);
        return r;
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::ostringstream out;
        for (const auto& l : lines) out << l << "\n";
        return out.str();
    }
    std::string game_, dir_;
};

TEST_F(WindowStart, WithoutADisplayItStopsAtOnceWithOneLine) {
    struct Case {
        const char* what;
        const char* env;
        const char* reason;
    };
    const Case cases[] = {
        {"no display variable", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"a display that is not there", "DISPLAY=:4321", "cannot be opened (DISPLAY=:4321)"},
        {"a Wayland socket without its folder", "-u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-9",
         "cannot be opened (WAYLAND_DISPLAY=wayland-9)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // --quit-after: a start that ran on unseen would end with 0 instead of hanging the test.
        GameRun r = Run(c.env, "--quit-after 2");
        EXPECT_EQ(r.code, 1);
        ASSERT_EQ(r.lines.size(), 1u) << Joined(r.lines);
        EXPECT_EQ(r.lines[0].rfind("wordlamp: no display", 0), 0u) << r.lines[0];
        EXPECT_NE(r.lines[0].find(c.reason), std::string::npos) << r.lines[0];
        EXPECT_NE(r.lines[0].find("--headless"), std::string::npos) << r.lines[0];
    }
}

TEST_F(WindowStart, AChosenVideoDriverWinsAndAMissingSoundCardIsOneLine) {
    // ALSA pointed at a card that is not there, on any machine: it complains on its own before
    // SDL gives up on the device.
    const std::string conf = dir_ + "/asound.conf";
    std::ofstream(conf) << "pcm.!default { type hw card \"nosuchcard\" }\n";
    GameRun r = Run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + conf + "'",
                    "--quit-after 0.5");
    EXPECT_EQ(r.code, 0) << Joined(r.lines);
    int soundLines = 0;
    for (const auto& line : r.lines) {
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        if (line.find("sound") != std::string::npos || line.find("audio") != std::string::npos) ++soundLines;
    }
    EXPECT_EQ(soundLines, 1) << Joined(r.lines);
}

}  // namespace
}  // namespace wl
