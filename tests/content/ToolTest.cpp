// wordlamp-tool as a content author runs it: JSON on stdout, exit 0, or one clear line and 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"

namespace wl {
namespace {

// code starts at -1 and stays there when the process didn't end by a normal exit, so a killed
// command satisfies neither the checks for 0 nor those for 1.
struct ToolRun {
    int code = -1;
    std::string out, err;
};

class Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        tool = std::string(WL_BINARY_DIR) + "/wordlamp-tool";
        // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so a build
        // without the tool reports skips instead of failures.
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << "wordlamp-tool is not built at " << tool;
        // A tiny asset tree on disk: three levels and an English catalogue over them.
        auto root = assets.path();
        // An ofstream doesn't create missing directories, so the tree has to exist before the
        // archives are written into it.
        std::filesystem::create_directories(root / "Data/Bible");
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before Exec starts another process. A pack line holds the reference,
        // the text and the words, split by '#', with ';' between words.
        std::ofstream(root / "Data/Bible/bible_level_en.bytes", std::ios::binary)
            << test::MakeZip({{"b.txt",
                               "Genesis 1:1#In the beginning God#God\nGenesis 1:2#And the earth#earth\n"
                               "Exodus 3:14#I AM THAT I AM#AM;THAT\n"}});
        // The two series take 2 + 1 levels, which matches the three pack lines: Dawn covers levels
        // 1 to 2 and Fire covers level 3.
        std::ofstream(root / "Data/chapters.bytes", std::ios::binary) << test::MakeZip(
            {{"chapters_en.json",
              R"([{"package_name":"Start","chapters":[{"name":"Dawn","levels":2,"fill_color":"ca45e6"},{"name":"Fire","levels":1}]}])"}});
        std::ofstream(root / "LocalizationConfig.json") << R"({"EN":"English"})";
    }
    // The args go into the shell command unquoted so that "level 3" becomes two arguments, while
    // the paths are quoted to survive spaces. Standard output comes back through the pipe and
    // standard error through a file, because popen carries a single stream.
    ToolRun Exec(const std::string& args) {
        std::string errFile = (scratch.path() / "err.txt").string();
        std::string cmd =
            "'" + tool + "' --assets '" + assets.path().string() + "' " + args + " 2>'" + errFile + "'";
        ToolRun r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
        // pclose waits for the command to end, so the exit status is final and the error file is
        // fully written before it's read below.
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        r.err.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }
    std::string tool;
    // The error file has its own directory, so it never appears inside the asset tree that the
    // tool reads.
    test::ScratchDir assets, scratch;
};

TEST_F(Tool, LevelsAndOneLevelAsJson) {
    ToolRun levels = Exec("levels");
    ASSERT_EQ(levels.code, 0) << levels.err;
    auto j = nlohmann::json::parse(levels.out);
    EXPECT_EQ(j["count"], 3);
    ASSERT_EQ(j["sections"].size(), 2u);
    EXPECT_EQ(j["sections"][0]["name"], "GENESIS");
    // Section starts count from 0: the two Genesis lines are 0 and 1, so Exodus starts at 2. The
    // level command counts from 1, which makes the same line "level 3" below.
    EXPECT_EQ(j["sections"][1]["start"], 2);

    ToolRun level = Exec("level 3");
    ASSERT_EQ(level.code, 0) << level.err;
    auto l = nlohmann::json::parse(level.out);
    EXPECT_EQ(l["name"], "EXODUS 3:14");
    EXPECT_EQ(l["words"], nlohmann::json::array({"AM", "THAT"}));
    // Dawn uses up levels 1 and 2, so level 3 is the first of Fire.
    EXPECT_EQ(l["series"], "Fire");
}

TEST_F(Tool, CatalogueWithRangesAndColours) {
    ToolRun r = Exec("catalogue en");
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    auto series = j["chapters"][0]["series"];
    EXPECT_EQ(series[0]["first"], 1);
    EXPECT_EQ(series[0]["last"], 2);
    EXPECT_EQ(series[1]["first"], 3);
    // Fire has no fill_color in the catalogue written by SetUp, so this value checks what the tool
    // supplies when the colour is absent.
    EXPECT_EQ(series[1]["theme_color"], "f255be");
}

TEST_F(Tool, HashOfAText) {
    ToolRun r = Exec("hash abc");
    EXPECT_EQ(r.code, 0);
    // The whole output is compared, so the number must come in decimal with one newline and no
    // label around it.
    EXPECT_EQ(r.out, "1099313834\n");
}

// Each case must exit with exactly 1, which tells a reported failure from a crash. The message is
// matched as a part of standard error, so the wording around it may change. "zz" is refused as a
// language, while "de" gets as far as the catalogue, which this tree holds in English alone.
TEST_F(Tool, FailuresExitOneWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"level 9", "no level 9"},
        {"level x", "level needs one level number"},
        {"catalogue zz", "language"},
        {"catalogue de", "no catalogue"},
        {"frobnicate", "unknown command"},
        {"hash", "hash needs one text"},
        {"check", "check found"},                      // the tiny tree is far from complete content
        {"layout 4294967297", "no level 4294967297"},  // not level 1 after narrowing
        {"layout -1", "no level -1"},
    };
    for (const auto& c : cases) {
        ToolRun r = Exec(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

// A pack line whose bytes are not UTF-8 is shown with replacement characters; no command aborts.
TEST_F(Tool, TextThatIsNotUtf8NeverAbortsACommand) {
    // Truncating replaces the archive from SetUp and leaves the rest of the tree alone. The first
    // line breaks UTF-8 in three places: a stray byte in the reference, a lead byte followed by a
    // space in the text, and two invalid bytes as a word.
    std::ofstream(assets.path() / "Data/Bible/bible_level_en.bytes", std::ios::binary | std::ios::trunc)
        << test::MakeZip({{"b.txt",
                           "Gen\xff 1:1#In the \xc3 beginning God#God;\xfe\xfe\n"
                           "Genesis 1:2#And the earth#earth\nExodus 3:14#I AM THAT I AM#AM;THAT\n"}});
    for (const char* args : {"level 1", "layout 1 --seed 3", "levels", "check"}) {
        ToolRun r = Exec(args);
        // Either exit code is accepted because check may rightly find faults in this tree; an
        // abort would give neither value.
        EXPECT_TRUE(r.code == 0 || r.code == 1) << args << ": " << r.err;
        // The C++ runtime writes a line with "terminate" when an exception goes uncaught, so this
        // catches an abort by its message as well.
        EXPECT_EQ(r.err.find("terminate"), std::string::npos) << args << ": " << r.err;
        if (r.code == 0) {
            // accept validates without throwing, so bad JSON fails this one check and the loop
            // goes on to the next command.
            EXPECT_TRUE(nlohmann::json::accept(r.out)) << args;
        }
    }
    ToolRun level = Exec("level 1");
    ASSERT_EQ(level.code, 0) << level.err;
    // EF BF BD is the replacement character U+FFFD in UTF-8. The single bad byte after "Gen"
    // becomes one such character, and the letters around it are upper-cased as usual.
    EXPECT_EQ(nlohmann::json::parse(level.out)["name"], "GEN\xEF\xBF\xBD 1:1");
}

}  // namespace
}  // namespace wl
