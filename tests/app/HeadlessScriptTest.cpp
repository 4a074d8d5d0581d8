/*
 * Checks the script language of headless runs, the runner behind it and the command-line parser. A
 * script is parsed first and then run against FakeHost, which plays the game's part and records
 * what it is asked, so no window or real board is needed. Results are read from the return code,
 * from the host's log and step count, and from the error text, which has to name the offending
 * line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/HeadlessScript.h"
#include "platform/Window.h"

namespace wl {
namespace {

struct ParseCase {
    const char* line;
    bool ok;
    const char* errorPart;  // part of the message for a bad line
};

// The rows also fix some less obvious rules: blank and comment lines are accepted, key names are
// case-sensitive ("key up" passes, "key UP" does not), and tap coordinates may lie outside the
// frame, as in "tap -50 2000".
TEST(HeadlessScriptParse, AcceptsTheLanguageAndNamesTheBadLine) {
    const ParseCase cases[] = {
        {"wait 1.5", true, ""},
        {"tap 540 960", true, ""},
        {"drag 100 200 300 400", true, ""},
        {"drag 100 200 300 400 0.8", true, ""},
        {"back", true, ""},
        {"pause", true, ""},
        {"resume", true, ""},
        {"swipe LIGHT", true, ""},
        {"shot start", true, ""},
        {"dump state.json", true, ""},
        {"quit", true, ""},
        {"# a comment", true, ""},
        {"   ", true, ""},
        {"wait", false, "wait needs SECONDS"},
        {"wait -1", false, "wait needs SECONDS"},
        {"wait soon", false, "wait needs SECONDS"},
        {"tap 1", false, "tap needs X Y"},
        {"tap 1 2 3", false, "tap needs X Y"},
        {"drag 1 2 3", false, "drag needs"},
        {"back now", false, "takes no argument"},
        {"shot ../escape", false, "plain file name"},
        {"shot", false, "needs one argument"},
        {"jump 3", false, "unknown command \"jump\""},
        // numbers that a conversion to int or float would silently break
        {"wait 1e9", false, "wait needs SECONDS from 0 to 86400"},
        {"wait 1e16", false, "wait needs SECONDS"},
        {"wait inf", false, "wait needs SECONDS"},
        {"wait nan", false, "wait needs SECONDS"},
        {"drag 1 2 3 4 1e9", false, "drag duration must be from 0"},
        {"drag 1 2 1e30 4", false, "drag coordinates"},
        {"tap 1e40 1e40", false, "tap coordinates"},
        {"tap -inf 5", false, "tap needs X Y"},
        {"wait 86400", true, ""},
        {"tap -50 2000", true, ""},
        {"key up", true, ""},
        {"key shift-tab", true, ""},
        {"key h", true, ""},
        {"key", false, "key needs one key name"},
        {"key f13", false, "unknown key name"},
        {"key UP", false, "unknown key name"},
    };
    for (const ParseCase& c : cases) {
        std::string error;
        auto parsed = ParseHeadlessScript(std::string("wait 0\n") + c.line + "\n", error);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_NE(error.find("line 2"), std::string::npos) << error;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

// A huge line is named, not echoed whole.
TEST(HeadlessScriptParse, LongLinesAreCutInTheError) {
    std::string error;
    EXPECT_FALSE(ParseHeadlessScript("wait 0\njump " + std::string(10'000'000, 'x') + "\n", error));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The failure output is cut as well, or a broken message could print ten million letters.
    EXPECT_EQ(error.rfind("script line 2: unknown command", 0), 0u) << error.substr(0, 200);
    EXPECT_LT(error.size(), 400u);
}

// Records what the runner asks of the game.
class FakeHost : public HeadlessHost {
  public:
    std::vector<std::string> log;
    int steps = 0;
    // While false, WordPath and DumpJson fail with "no board"; a test sets it to stand for a game
    // in play.
    bool board = false;
    int quitAtStep = -1;  // the game closes itself on this step
    void Step(double) override {
        // The count goes up before the comparison, so 30 quits during the thirtieth step. The
        // default of -1 is never reached, as the first value compared is 1.
        if (++steps == quitAtStep) quit = true;
    }
    bool QuitRequested() const override { return quit; }
    bool quit = false;
    void PointerDown(float x, float y) override { log.push_back(Fmt("down", x, y)); }
    // Moves are counted and only the last is kept, so the log stays short enough to compare whole.
    void PointerMove(float x, float y) override { moves++, last = Fmt("move", x, y); }
    void PointerUp(float x, float y) override { log.push_back(Fmt("up", x, y)); }
    void Back() override { log.push_back("back"); }
    void Pause() override { log.push_back("pause"); }
    void Resume() override { log.push_back("resume"); }
    void Key(int code) override { log.push_back("key " + std::to_string(code)); }
    // Knows one word, GOD, and gives it fixed ends, (10, 20) and (30, 40), which the swipe test
    // then looks for in the log.
    bool WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                  std::string& error) override {
        if (!board) {
            error = "no board";
            return false;
        }
        if (word != "GOD") {
            error = "no such word";
            return false;
        }
        x1 = 10, y1 = 20, x2 = 30, y2 = 40;
        return true;
    }
    bool ButtonCentre(const std::string& name, float& x, float& y, std::string& error) override {
        if (name != "PlayButton") {
            error = "no visible button of that name";
            return false;
        }
        x = 540, y = 1200;
        return true;
    }
    bool Shot(const std::string& path, std::string&) override {
        // Writes a real file because the shot test looks for it on disk. An ofstream creates no
        // folders, so the file appears only if the runner has made the folder first.
        std::ofstream(path) << "png";
        log.push_back("shot");
        return true;
    }
    bool DumpJson(std::string& json, std::string& error) override {
        if (!board) {
            error = "no board";
            return false;
        }
        json = "{}";
        return true;
    }
    int moves = 0;
    std::string last;

  private:
    static std::string Fmt(const char* what, float x, float y) {
        // The cast drops the fraction, so 540.0f is logged as "540" and the expected strings stay
        // free of float formatting.
        return std::string(what) + " " + std::to_string(int(x)) + " " + std::to_string(int(y));
    }
};

// Parses and runs in one call. A script the parser refuses gives -1 and never reaches the host,
// which keeps it apart from the 1 these tests expect of a command that fails while running.
int RunScript(const std::string& script, FakeHost& host, std::string& error, const std::string& shots = "") {
    auto parsed = ParseHeadlessScript(script, error);
    if (!parsed) return -1;
    return RunHeadlessScript(*parsed, host, shots, error);
}

TEST(HeadlessScriptRun, WaitStepsSixtyFramesASecondAndQuitStops) {
    FakeHost host;
    std::string error;
    EXPECT_EQ(RunScript("wait 2\nquit\nwait 5\n", host, error), 0);
    // Two seconds at 60 steps each make 120. Had the wait after quit run as well, the count would
    // be 420.
    EXPECT_EQ(host.steps, 120);
}

// The game's own quit (back on home) ends the run with success wherever it comes: in the
// middle of a wait, or on a command's last frame; nothing after it runs.
TEST(HeadlessScriptRun, TheGamesOwnQuitEndsTheRunWithSuccess) {
    struct Case {
        const char* script;
        int quitAtStep, steps;
    };
    // The first game quits at step 30 of the 120 its wait asks for. In the second, back takes one
    // frame, and that frame is the quitting one. In the third, 60 steps of waiting are followed by
    // back's frame, step 61, and the tap is never sent. The host knows no NoSuchButton, so
    // reaching that press would fail the run instead of returning 0.
    for (const Case& c :
         {Case{"wait 2\nwait 5\npress NoSuchButton\n", 30, 30},
          Case{"back\nwait 5\npress NoSuchButton\n", 1, 1}, Case{"wait 1\nback\ntap 1 1\n", 61, 61}}) {
        FakeHost host;
        host.quitAtStep = c.quitAtStep;
        std::string error;
        EXPECT_EQ(RunScript(c.script, host, error), 0) << c.script << error;
        EXPECT_EQ(host.steps, c.steps) << c.script;
        EXPECT_TRUE(std::none_of(host.log.begin(), host.log.end(), [](const std::string& l) {
            return l.rfind("down", 0) == 0;
        })) << c.script;
    }
}

TEST(HeadlessScriptRun, DragPressesMovesToTheEndAndReleases) {
    FakeHost host;
    std::string error;
    ASSERT_EQ(RunScript("drag 100 200 300 400 0.5\n", host, error), 0);
    ASSERT_EQ(host.log.size(), 2u);
    EXPECT_EQ(host.log[0], "down 100 200");
    EXPECT_EQ(host.log[1], "up 300 400");
    EXPECT_EQ(host.last, "move 300 400");
    // Half a second at 60 frames a second gives 30 moves, the last of them already at the end
    // point when the release comes.
    EXPECT_EQ(host.moves, 30);
}

TEST(HeadlessScriptRun, KeySendsTheNamedKeysCode) {
    FakeHost host;
    std::string error;
    ASSERT_EQ(RunScript("key right\nkey enter\nkey h\n", host, error), 0) << error;
    // A letter key is sent as its character code: 'h' is 104 in ASCII. The other two are compared
    // through KeyCode, so their numbers may change without touching this test.
    EXPECT_EQ(host.log, (std::vector<std::string>{"key " + std::to_string(KeyCode::Right),
                                                  "key " + std::to_string(KeyCode::Enter), "key 104"}));
}

TEST(HeadlessScriptRun, PressTapsTheButtonsCentreOrFailsNamingTheLine) {
    FakeHost host;
    std::string error;
    ASSERT_EQ(RunScript("press PlayButton\n", host, error), 0) << error;
    EXPECT_EQ(host.log, (std::vector<std::string>{"down 540 1200", "up 540 1200"}));
    // The script parses, since the parser cannot know which buttons exist. The failure comes from
    // ButtonCentre during the run, hence 1, and the message has to carry both the line and the
    // button's name.
    EXPECT_EQ(RunScript("wait 1\npress NextButton\n", host, error), 1);
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("NextButton"), std::string::npos) << error;
    // A press without a name is already refused by the parser, hence -1 and not 1.
    EXPECT_EQ(RunScript("press\n", host, error), -1);
}

TEST(HeadlessScriptRun, SwipeAndDumpReportNoBoardUntilThereIsOne) {
    FakeHost host;
    std::string error;
    // The word is well formed, so the script parses; only the host can tell that there is no
    // board.
    EXPECT_EQ(RunScript("wait 1\nswipe GOD\n", host, error), 1);
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_NE(error.find("no board"), std::string::npos);
    EXPECT_EQ(RunScript("dump x.json\n", host, error), 1);
    EXPECT_NE(error.find("no board"), std::string::npos);

    host.board = true;
    EXPECT_EQ(RunScript("swipe GOD\n", host, error), 0);
    // The same host was used for the failed swipe above, so finding this press at the front also
    // shows that the failure sent no pointer event.
    EXPECT_EQ(host.log.front(), "down 10 20");
    EXPECT_EQ(host.log.back(), "up 30 40");
    EXPECT_EQ(RunScript("swipe LAMP\n", host, error), 1);
    EXPECT_NE(error.find("no such word"), std::string::npos);
}

TEST(HeadlessScriptRun, ShotNeedsAFolderAndWritesNamePng) {
    FakeHost host;
    std::string error;
    // With no folder given the shot fails, and the message points to the option that sets one.
    EXPECT_EQ(RunScript("shot a\n", host, error), 1);
    EXPECT_NE(error.find("--shots"), std::string::npos);
    std::string made = (std::filesystem::temp_directory_path() / "wl-shots-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer, and
    // `made` holds the real folder name only afterwards.
    ASSERT_TRUE(::mkdtemp(made.data()));
    const std::filesystem::path dir = made;
    // The "deep" folder does not exist yet; the runner has to create it before the host writes
    // a.png.
    EXPECT_EQ(RunScript("shot a\n", host, error, (dir / "deep").string()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "deep" / "a.png"));
    // The two checks before this are EXPECT, which carry on after a failure, so the folder is
    // removed either way.
    std::filesystem::remove_all(dir);
}

TEST(CommandLineParse, OptionsAndErrors) {
    std::string error;
    auto cl = ParseCommandLine({"--headless", "--seed", "42", "--size", "1200x1600", "--script", "s",
                                "--shots", "d", "--data-dir", "/tmp/x"},
                               error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->seed, 42u);
    EXPECT_EQ(cl->frameWidth, 1200);
    EXPECT_EQ(cl->frameHeight, 1600);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_FALSE(cl->verbose);
    EXPECT_FALSE(cl->version);
    EXPECT_FALSE(cl->developer) << "never in a normal start";
    EXPECT_FALSE(cl->stillBackgrounds) << "living scenes unless asked";
    cl = ParseCommandLine({"--verbose", "--version", "--developer", "--still-backgrounds"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->verbose);
    EXPECT_TRUE(cl->version);
    EXPECT_TRUE(cl->developer);
    EXPECT_TRUE(cl->stillBackgrounds);

    // Some of these are well formed and still refused: "10x10" reads as a size but is not an
    // accepted one, and a script needs --headless beside it.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},        {"--seed", "-3"},    {"--seed", "12abc"},
        {"--size", "100"}, {"--size", "10x10"}, {"--quit-after", "soon"},
        {"--bogus"},       {"--script", "s"},  // script without --headless
    };
    for (const auto& args : bad) EXPECT_FALSE(ParseCommandLine(args, error)) << args[0];
}

// Values that used to start a run that did something else than asked: hours of play, no frames at
// all, or saves in the home folders.
TEST(CommandLineParse, OutOfRangeAndEmptyValuesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // empty: accepted
    };
    // The upper end belongs to the range, so 86400 passes. "nan" has its own row because it
    // compares false with every number, so a test for "below 0 or above 86400" alone would let it
    // through.
    const Case cases[] = {
        {{"--quit-after", "86400"}, ""},
        {{"--quit-after", "0.5"}, ""},
        {{"--quit-after", "30000000"}, "from 0 to 86400"},
        {{"--quit-after", "1e12"}, "from 0 to 86400"},
        {{"--quit-after", "inf"}, "from 0 to 86400"},
        {{"--quit-after", "nan"}, "from 0 to 86400"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless", "--script", ""}, "--script needs a name"},
        {{"--pack", ""}, "--pack needs a name"},
        {{"--assets", ""}, "--assets needs a name"},
        {{"--server", "http://127.0.0.1:8080"}, ""},
        {{"--server", "12345"}, "http:// or https:// address with a host"},
        {{"--geo-url", "localhost"}, "http:// or https:// address with a host"},
        {{"--server", "https://"}, "no host"},
    };
    for (const Case& c : cases) {
        // The trace shows the option and its last argument, which tells apart the rows that share
        // an option.
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        std::string error;
        auto cl = ParseCommandLine(c.args, error);
        if (std::string(c.reason).empty()) {
            EXPECT_TRUE(cl) << error;
        } else {
            EXPECT_FALSE(cl);
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace wl
