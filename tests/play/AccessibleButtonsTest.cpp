#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/BuiltContent.h"
#include "EconomyFixture.h"
#include "PlayScene.h"
#include "app/AccessibleButtons.h"
#include "base/LanguageService.h"
#include "base/LanguageType.h"
#include "platform/DiskFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "screens/UIViewController.h"
#include "shell/SceneFlow.h"

// The buttons a screen reader is offered: named with the game's words (or a name of their own
// for icons), in reading order, at the centre a press taps.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

std::vector<std::string> Names(const std::vector<AccessibleButton>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b.name);
    return out;
}

TEST(AccessibleButtonsTest, ReadingOrderIsRowsFromTheTopEachFromTheLeft) {
    std::vector<AccessibleButton> b = {
        {"c", "c", {500, 400}}, {"a", "a", {900, 100}}, {"b", "b", {100, 110}},  // b and a share a row
        {"d", "d", {50, 900}},  {"e", "e", {600, 890}},
    };
    SortInReadingOrder(b, 20);
    EXPECT_EQ(Names(b), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
}

TEST(AccessibleButtonsTest, TheHomeAndPlayViewsOfferEveryButtonByName) {
    PlayScene scene;
    scene.BootHome(kPack, 1, 1);
    scene.Run(1);
    const HeadlessProbe probe = scene.probe();
    auto home = AccessibleButtons(*scene.stage, probe, &scene.stores->language());
    // icons get names of their own; the play button says what it shows
    const std::vector<std::string> names = Names(home);
    for (const char* name : {"Settings", "Statistics", "Coins", "Chapters"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(home.size(), probe.VisibleButtons().size());
    for (size_t i = 1; i < home.size(); ++i)
        EXPECT_LE(home[i - 1].centre.y, home[i].centre.y + scene.stage->screenPixels().y * 0.02f);

    // a press at a button's centre is the game's button pressed
    auto settings =
        std::find_if(home.begin(), home.end(), [](const auto& b) { return b.id == "SettingsButton"; });
    ASSERT_NE(settings, home.end());
    scene.Down(scene.stage->OutputToWorld(settings->centre));
    scene.Up(scene.stage->OutputToWorld(settings->centre));
    scene.Run(1);
    auto dialog = Names(AccessibleButtons(*scene.stage, probe, &scene.stores->language()));
    EXPECT_NE(std::find(dialog.begin(), dialog.end(), "Close"), dialog.end());
    EXPECT_NE(std::find(dialog.begin(), dialog.end(), "Less motion"), dialog.end())
        << "a switch is named by its row's label";
    // a switch tells whether it is on, in step with the setting; a plain button tells nothing
    auto find = [&](const std::string& id) {
        for (const AccessibleButton& b : AccessibleButtons(*scene.stage, probe, &scene.stores->language()))
            if (b.id == id) return b;
        return AccessibleButton{};
    };
    EXPECT_EQ(find("LessMotionSwitch").on, std::optional<bool>(false));
    EXPECT_EQ(find("SoundSwitch").on, std::optional<bool>(true));
    EXPECT_EQ(find("SettingsCloseButton").on, std::nullopt);
    EXPECT_EQ(find("TextSizeButton").name, "Text size: Normal") << "a setting's value with its name";
    ASSERT_TRUE(scene.Press("LessMotionSwitch"));
    scene.Run(0.2);
    EXPECT_EQ(find("LessMotionSwitch").on, std::optional<bool>(true));
    // rows the list has scrolled out of view are offered too, after the rows shown (a reader
    // cannot scroll the list); a press brings its row into view and presses it there
    const auto rows = Names(AccessibleButtons(*scene.stage, probe, &scene.stores->language()));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Support");
    const AccessibleButton bible = find("BibleButton");
    ASSERT_TRUE(bible.list && bible.scrolledAway) << "the Bible row is out of the list's view";
    float x, y;
    std::string error;
    EXPECT_FALSE(probe.ButtonCentre("BibleButton", x, y, error));
    const Vec2 tap = PrepareTap(*scene.stage, bible);
    ASSERT_TRUE(probe.ButtonCentre("BibleButton", x, y, error)) << error;
    EXPECT_NEAR(tap.x, x, 1);
    EXPECT_NEAR(tap.y, y, 1);
    scene.Down(scene.stage->OutputToWorld(tap));
    scene.Up(scene.stage->OutputToWorld(tap));
    scene.Run(1);
    const auto& popups = scene.flow->coordinator()->popups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.top()->name(), "BibleDialog");
    scene.stage->onBack();
    scene.Run(1);

    scene.Reopen();
    scene.Run(1.5);
    auto play = Names(AccessibleButtons(*scene.stage, probe, &scene.stores->language()));
    for (const char* name : {"Back", "Hint", "Fan", "Shuffle"})
        EXPECT_NE(std::find(play.begin(), play.end(), name), play.end()) << name;
    for (const auto& n : play) EXPECT_FALSE(n.empty());
    EXPECT_EQ(play.front(), "Back");  // the top left comes first
}

// A list's rows out of view are read where the list stands, before the dialog's button under it.
TEST(AccessibleButtonsTest, RowsOutOfViewAreReadInTheirListsPlace) {
    PlayScene scene;
    ASSERT_TRUE(scene.BootToSettings(kPack));
    ASSERT_TRUE(scene.Press("LanguageButton"));
    scene.Run(1);
    const HeadlessProbe probe = scene.probe();
    std::vector<std::string> ids;
    for (const AccessibleButton& b : AccessibleButtons(*scene.stage, probe, &scene.stores->language()))
        ids.push_back(b.id);
    ASSERT_EQ(ids.size(), 18u);  // close, sixteen languages, OK
    EXPECT_EQ(ids.front(), "LanguageCloseButton");
    EXPECT_EQ(ids[1], "Language_EN");
    EXPECT_EQ(ids[16], "Language_RU");
    EXPECT_EQ(ids.back(), "LanguageOkButton");
}

// Names in the interface language, as a listener should hear them: the soft hyphen the German
// label breaks at is not part of the word.
TEST(AccessibleButtonsTest, NamesAreTheInterfaceLanguagesWords) {
    PlayScene scene;
    if (!scene.LoadBuiltAssets({"LocalizationConfig.json", "Localization/Deutsch/Settings.json",
                                "Localization/Deutsch/Common.json"}))
        WL_CONTENT_MISSING("the built German texts are missing");
    scene.prefs.SetInt("language", static_cast<int>(LanguageType::DE));
    ASSERT_TRUE(scene.BootToSettings(kPack));
    const auto names = Names(AccessibleButtons(*scene.stage, scene.probe(), &scene.stores->language()));
    for (const char* name : {"Schließen", "Benachrichtigungen"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// Alike pictures are named by number: the day's gift boxes, the cells of a series' levels.
TEST(AccessibleButtonsTest, AlikeIconsAreNamedByTheirNumber) {
    PlayScene scene;
    scene.newDay = true;
    scene.configJson = testing::kEconomyConfig;
    scene.BootHome(testing::kEconomyPack, 1, 1);
    scene.Run(2);
    EXPECT_EQ(Names(AccessibleButtons(*scene.stage, scene.probe(), &scene.stores->language())),
              (std::vector<std::string>{"Gift box 1", "Gift box 2", "Gift box 3"}));

    // and a level's cell, which shows only its number
    PlayScene levels;
    levels.BootHome(kPack, 2, 2);
    levels.Run(1);
    ASSERT_TRUE(levels.Press("ChaptersButton"));
    levels.Run(1.2);
    ASSERT_TRUE(levels.Press("Series_1_1"));
    levels.Run(1.2);
    const auto names = Names(AccessibleButtons(*levels.stage, levels.probe(), &levels.stores->language()));
    for (const char* name : {"Level 1", "Level 2"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

// A button that shows only an icon is named in the interface language, whichever of the sixteen.
TEST(AccessibleButtonsTest, IconNamesAreInTheShippedTextsOfEveryLanguage) {
    DiskFiles files(std::string(WL_BINARY_DIR) + "/assets", ::testing::TempDir());
    if (!files.AssetExists("LocalizationConfig.json"))
        WL_CONTENT_MISSING("the built interface texts are missing");
    MemoryPrefStore prefs;
    LanguageService language(files, prefs);
    ASSERT_EQ(language.LanguageNames.size(), 16u);
    for (int l = 0; l < 16; ++l) {
        language.SetCurrentLanguage(l);
        for (const std::string& key : AccessibleNameKeys())
            EXPECT_NE(language.GetStringByKey(key, "\x01"), "\x01")
                << key << " in " << language.FolderName(l);
    }
}

}  // namespace
}  // namespace wl
