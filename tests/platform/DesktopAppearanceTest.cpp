#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/PortalAppearance.h"
#include "platform/testing/RecordingProcessLauncher.h"

namespace wl {
namespace {

TEST(DesktopAppearanceTest, ReadsTheAnswersOfPortalGnomeAndGtk) {
    struct Case {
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
    for (const Case& c : cases) EXPECT_EQ(c.parse(c.text), c.dark) << c.text;
}

std::optional<bool> Ask(RecordingProcessLauncher& launcher, const std::string& gtkTheme, bool& answered) {
    PortalAppearance appearance(launcher, gtkTheme);
    std::optional<bool> result;
    answered = false;
    appearance.QueryPrefersDark([&](std::optional<bool> dark) {
        result = dark;
        answered = true;
    });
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
        const auto& argv = launcher.Calls()[0].argv;
        EXPECT_EQ(argv.back(), "color-scheme");
        EXPECT_EQ(argv[argv.size() - 2], "org.freedesktop.appearance");
        EXPECT_GT(launcher.Calls()[0].options.timeoutSeconds, 0);
    }
    {
        RecordingProcessLauncher launcher;  // no portal; GNOME prefers light
        launcher.Missing("gdbus");
        launcher.Answer("gsettings", ProcessResult{true, 0, false, "'prefer-light'\n", ""});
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
        EXPECT_TRUE(answered);
    }
}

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

}  // namespace
}  // namespace wl
