/*
 * Checks how desktop wishes for dark colours, less motion and larger text are read. One table test
 * feeds raw command output straight to the parse functions; the query tests drive PortalAppearance
 * through a RecordingProcessLauncher that hands out canned results, so no helper program has to be
 * installed. A query answers through a callback, possibly after several polls, so these tests poll
 * in a short bounded loop before they check the answer and the recorded argument lists. The text
 * size tests carry the answer on into a GameSetting kept over a MemoryPrefStore.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/GameSetting.h"
#include "platform/desktop/PortalAppearance.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace wl {
namespace {

TEST(DesktopAppearanceTest, ReadsTheAnswersOfPortalGnomeAndGtk) {
    struct Case {
        // The four parse functions share this signature, so one table of plain function pointers
        // covers them.
        std::optional<bool> (*parse)(const std::string&);
        const char* text;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {ParsePortalColorScheme, "(<<uint32 1>>,)\n", true},
        {ParsePortalColorScheme, "(<<uint32 2>>,)\n", false},
        {ParsePortalColorScheme, "(<<uint32 0>>,)\n", std::nullopt},  // no preference
        {ParsePortalColorScheme, "(<uint32 1>,)\n", true},            // the newer ReadOne shape
        {ParsePortalColorScheme, "Error: GDBus.Error:org.freedesktop.DBus.Error.ServiceUnknown",
         std::nullopt},
        {ParsePortalColorScheme, "", std::nullopt},
        {ParseGsettingsColorScheme, "'prefer-dark'\n", true},
        {ParseGsettingsColorScheme, "'prefer-light'\n", false},
        {ParseGsettingsColorScheme, "'default'\n", std::nullopt},
        {ParseGsettingsColorScheme, "No such key “color-scheme”", std::nullopt},
        {GtkThemePrefersDark, "Adwaita:dark", true},
        {GtkThemePrefersDark, "Yaru-Dark", true},
        {GtkThemePrefersDark, "Adwaita", false},
        {GtkThemePrefersDark, "", std::nullopt},
        // less motion (true: animations are off)
        {ParseGsettingsLessMotion, "false\n", true},
        {ParseGsettingsLessMotion, "true\n", false},
        {ParseGsettingsLessMotion, "No such key “enable-animations”", std::nullopt},
        {ParseGsettingsLessMotion, "", std::nullopt},
    };
    // Whole optionals are compared, so false and nullopt count as different answers. The
    // difference matters in the chain: false ends the search, nullopt passes it on to the next
    // source.
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.dark) << c.text;
}

// Runs one dark query to its end. A nullopt result can mean "no preference" or "no callback yet",
// which is why answered is reported separately.
std::optional<bool> Ask(RecordingProcessLauncher& launcher, const std::string& gtkTheme, bool& answered) {
    PortalAppearance appearance(launcher, gtkTheme);
    std::optional<bool> result;
    answered = false;
    appearance.QueryPrefersDark([&](std::optional<bool> dark) {
        result = dark;
        answered = true;
    });
    // The chain may start gdbus and then gsettings, each needing a poll to answer; four rounds
    // leave room for both. The bound turns a lost answer into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 4 && !answered; ++i) launcher.Poll();
    return result;
}

TEST(DesktopAppearanceTest, AsksThePortalFirstThenGnomeThenTheGtkTheme) {
    bool answered = false;
    {
        RecordingProcessLauncher launcher;
        launcher.Answer("gdbus", ProcessResult{true, 0, false, "(<<uint32 1>>,)\n", ""});
        EXPECT_EQ(Ask(launcher, "Adwaita", answered), std::optional<bool>(true));
        ASSERT_EQ(launcher.Calls().size(), 1u);  // the portal answered: nothing else asked
        // The last two arguments are the namespace and the key to read. Looking from the back
        // leaves the words before them free to change.
        const auto& argv = launcher.Calls()[0].argv;
        EXPECT_EQ(argv.back(), "color-scheme");
        EXPECT_EQ(argv[argv.size() - 2], "org.freedesktop.appearance");
        // A gdbus call that hangs would hold up the later sources and the callback, so it needs a
        // time limit.
        EXPECT_GT(launcher.Calls()[0].options.timeoutSeconds, 0);
    }
    {
        RecordingProcessLauncher launcher;  // no portal; GNOME prefers light
        launcher.Missing("gdbus");
        launcher.Answer("gsettings", ProcessResult{true, 0, false, "'prefer-light'\n", ""});
        // The theme name says dark, yet the answer is false: an explicit preference from an
        // earlier source beats a later one.
        EXPECT_EQ(Ask(launcher, "Adwaita:dark", answered), std::optional<bool>(false));
        ASSERT_EQ(launcher.Calls().size(), 2u);
        EXPECT_EQ(
            launcher.Calls()[1].argv,
            (std::vector<std::string>{"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"}));
    }
    {
        RecordingProcessLauncher launcher;  // portal without a preference, no GNOME: the GTK theme
        launcher.Answer("gdbus", ProcessResult{true, 0, false, "(<<uint32 0>>,)\n", ""});
        launcher.Missing("gsettings");
        EXPECT_EQ(Ask(launcher, "Adwaita:dark", answered), std::optional<bool>(true));
        EXPECT_TRUE(answered);
    }
    {
        RecordingProcessLauncher launcher;  // nothing to ask: no preference, still answered once
        launcher.Missing("gdbus");
        launcher.Missing("gsettings");
        EXPECT_EQ(Ask(launcher, "", answered), std::nullopt);
        // Checked beside the nullopt above, which would look the same had the callback not run.
        EXPECT_TRUE(answered);
    }
}

// The setting says whether animations are on and the query asks for less motion, so the output
// "false" has to become true. There is a single source here: without gsettings the answer is
// nullopt after that one call.
TEST(DesktopAppearanceTest, AsksGnomeWhetherAnimationsAreOn) {
    for (bool gnome : {true, false}) {
        RecordingProcessLauncher launcher;
        if (gnome)
            launcher.Answer("gsettings", ProcessResult{true, 0, false, "false\n", ""});
        else
            launcher.Missing("gsettings");
        PortalAppearance appearance(launcher, "");
        std::optional<bool> less;
        bool answered = false;
        appearance.QueryPrefersLessMotion([&](std::optional<bool> v) {
            less = v;
            answered = true;
        });
        for (int i = 0; i < 4 && !answered; ++i) launcher.Poll();
        EXPECT_TRUE(answered);
        EXPECT_EQ(less, gnome ? std::optional<bool>(true) : std::nullopt);
        ASSERT_EQ(launcher.Calls().size(), 1u);
        EXPECT_EQ(launcher.Calls()[0].argv,
                  (std::vector<std::string>{"gsettings", "get", "org.gnome.desktop.interface",
                                            "enable-animations"}));
    }
}

// What GNOME's text-scaling-factor says, asked through gsettings, and the text size step a first
// start takes from it; no answer leaves the choice open (the usual size, asked again next start).
TEST(DesktopAppearanceTest, TakesTheTextSizeStepFromGnomesTextScaling) {
    struct Case {
        const char* output;  // nullptr: gsettings is missing
        std::optional<TextSize> step;
    };
    // The rows close in on the borders between steps: 1.1 is still Normal and 1.125 is Large, 1.37
    // is still Large and 1.375 is Larger. "1,25" must be rejected whole, because reading just its
    // leading 1 would record Normal as a choice.
    const Case cases[] = {
        {"1.0\n", TextSize::Normal},
        {"1.1000000000000001\n", TextSize::Normal},
        {"1.125\n", TextSize::Large},
        {"1.25\n", TextSize::Large},
        {"1.3700000000000001\n", TextSize::Large},
        {"1.375\n", TextSize::Larger},
        {"1.5\n", TextSize::Larger},
        {"2\n", TextSize::Larger},
        {"0.80000000000000004\n", TextSize::Normal},
        {"0\n", std::nullopt},  // no factor a desktop offers
        {"1,25\n", std::nullopt},
        {"-1.5\n", std::nullopt},
        {"9.0\n", std::nullopt},
        {"No such key “text-scaling-factor”", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so the missing program gets a label
        // of its own.
        const std::string label = c.output ? c.output : "(no gsettings)";
        RecordingProcessLauncher launcher;
        if (c.output)
            launcher.Answer("gsettings", ProcessResult{true, 0, false, c.output, ""});
        else
            launcher.Missing("gsettings");
        PortalAppearance appearance(launcher, "");
        // A fresh store for each row, since a size that is already stored can keep a later factor
        // from applying.
        MemoryPrefStore prefs;
        GameSetting settings(prefs);
        bool answered = false;
        appearance.QueryTextScaling([&](std::optional<double> factor) {
            answered = true;
            if (factor) settings.FollowDesktopTextScaling(*factor);
        });
        for (int i = 0; i < 4 && !answered; ++i) launcher.Poll();
        EXPECT_TRUE(answered) << label;
        // A factor of 1.0 and a missing answer both read as Normal; just the first counts as a
        // choice, and this check tells them apart.
        EXPECT_EQ(settings.HasTextSizeChoice(), c.step.has_value()) << label;
        EXPECT_EQ(settings.TextSizeStep(), c.step.value_or(TextSize::Normal)) << label;
        ASSERT_EQ(launcher.Calls().size(), 1u) << label;
        EXPECT_EQ(launcher.Calls()[0].argv,
                  (std::vector<std::string>{"gsettings", "get", "org.gnome.desktop.interface",
                                            "text-scaling-factor"}));
        EXPECT_GT(launcher.Calls()[0].options.timeoutSeconds, 0);
    }
}

// The player's choice wins over a later desktop answer; a stored value no step has reads as normal.
TEST(DesktopAppearanceTest, ThePlayersTextSizeWinsOverTheDesktop) {
    MemoryPrefStore prefs;
    GameSetting settings(prefs);
    settings.SetTextSizeStep(TextSize::Large);
    // By itself 1.5 would give Larger, so a step that is still Large shows that the factor was
    // ignored.
    settings.FollowDesktopTextScaling(1.5);
    EXPECT_EQ(settings.TextSizeStep(), TextSize::Large);
    EXPECT_EQ(prefs.GetInt("text_size_setting", -1), 1);
    // These values go straight into the store, past GameSetting. The same object then reads Normal
    // instead of the Large set earlier, so the step comes from the store at each read.
    for (int stored : {3, -1, 99}) {
        prefs.SetInt("text_size_setting", stored);
        EXPECT_EQ(settings.TextSizeStep(), TextSize::Normal) << stored;
    }
}

}  // namespace
}  // namespace wl
