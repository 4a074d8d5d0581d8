#include <gtest/gtest.h>

#include <optional>

#include "PlayScene.h"
#include "board/GameLine.h"
#include "board/LineColor.h"
#include "board/LinesController.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "screens/UIViewController.h"
#include "uikit/PresentingStack.h"
#include "uikit/Theme.h"

// The look the player chooses: the dark theme (the desktop's at the first start) and the
// colour-blind capsules, through the settings dialog's switches, on the whole game.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

// A desktop that answers what the test says, and counts the questions.
struct FakeDesktop : DesktopAppearance {
    std::optional<bool> answer;
    int asked = 0;
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override {
        ++asked;
        done(answer);
    }
};

const Theme* ThemeOf(PlayScene& scene) {
    return dynamic_cast<const Theme*>(scene.stage->colorRemap());
}

// Whether the frame as drawn now has a vertex in colour `c` (to a byte).
bool Drawn(PlayScene& scene, Color c) {
    scene.stage->BuildDrawList();
    auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    const DrawList& list = scene.stage->drawList();
    for (int i = 0; i < list.used; ++i)
        for (const Vertex& v : list.batches[i].vertices)
            if (v.r == byte(c.r) && v.g == byte(c.g) && v.b == byte(c.b)) return true;
    return false;
}

TEST(LookSettingsTest, TheFirstStartFollowsTheDesktopAndLaterStartsKeepWhatWasStored) {
    PlayScene scene;
    FakeDesktop desktop;
    desktop.answer = true;
    scene.platform.appearance = &desktop;
    scene.BootHome(kPack, 1, 1);
    ASSERT_NE(ThemeOf(scene), nullptr);
    EXPECT_TRUE(ThemeOf(scene)->dark());
    EXPECT_EQ(desktop.asked, 1);
    EXPECT_TRUE(scene.stores->settings().DarkThemeOn());

    // the desktop turns light: the stored choice holds and the desktop is not asked again
    scene.Shutdown();
    desktop.answer = false;
    scene.BootHome(kPack, 1, 1);
    EXPECT_TRUE(ThemeOf(scene)->dark());
    EXPECT_EQ(desktop.asked, 1);

    // a desktop with no preference leaves the light look, and asks again next time
    PlayScene fresh;
    FakeDesktop silent;
    fresh.platform.appearance = &silent;
    fresh.BootHome(kPack, 1, 1);
    EXPECT_FALSE(ThemeOf(fresh)->dark());
    EXPECT_FALSE(fresh.stores->settings().HasThemeChoice());
}

class LookSwitches : public ::testing::Test {
  protected:
    PresentingStack& popups() { return scene.flow->coordinator()->popups(); }
    UIViewController::Pages& pages() { return scene.flow->coordinator()->pages; }
    void Toggle(const char* name) {
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_EQ(popups().top(), pages().settingPage);
        ASSERT_TRUE(scene.Press(name)) << name;
        scene.Run(0.2);
        scene.stage->onBack.Raise();
        scene.Run(0.6);
    }
    bool Shows(const char* switchNode, bool on) {
        Node* sw = pages().settingPage->Find(std::string("Card/Rows/List/") + switchNode);
        return sw && sw->Find("On")->activeSelf() == on && sw->Find("Off")->activeSelf() == !on;
    }
    PlayScene scene;
};

TEST_F(LookSwitches, TheDarkThemeSwitchChangesTheLookAtOnceAndIsKept) {
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    ASSERT_FALSE(ThemeOf(scene)->dark());
    EXPECT_FALSE(Drawn(scene, Theme(true).Card()));
    Toggle("DarkThemeSwitch");
    EXPECT_TRUE(ThemeOf(scene)->dark());
    EXPECT_TRUE(Drawn(scene, Theme(true).Card())) << "the coin counter's card is drawn dark";
    EXPECT_EQ(scene.prefs.GetInt("dark_theme_setting", -1), 1);
    EXPECT_TRUE(Shows("DarkThemeRow/DarkThemeSwitch", true));
    EXPECT_TRUE(Shows("ColorBlindRow/ColorBlindSwitch", false));
    scene.Shutdown();
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    EXPECT_TRUE(ThemeOf(scene)->dark());
    Toggle("DarkThemeSwitch");
    EXPECT_FALSE(ThemeOf(scene)->dark());
}

TEST_F(LookSwitches, ColourBlindCapsulesRecolourAndPatternTheBoardWithoutTouchingTheSave) {
    scene.Boot(kPack, 1, 1);
    scene.SwipeWord("LORD");
    scene.SwipeWord("WANT");
    scene.Run(1.0);
    const std::string saved = scene.prefs.GetString(GameData::WordColorSaveKey(), "");
    ASSERT_FALSE(saved.empty());
    auto capsules = LinesController::Instance->lines();
    ASSERT_EQ(capsules.size(), 2u);
    for (GameLine* line : capsules) EXPECT_EQ(line->pattern(), nullptr);

    // the dialog's switch writes the setting (above); the board follows the setting's event
    scene.stores->settings().SetColorBlindOn(true);
    scene.Run(0.1);
    EXPECT_TRUE(LineColor::ColorBlindPalette);
    EXPECT_EQ(scene.prefs.GetString(GameData::WordColorSaveKey(), ""), saved)
        << "colours are stored by index";
    for (GameLine* line : capsules) {
        const Color want = LineColor::ColorBlindColor(LineColor::ColorBlindSlot(line->colorIndex));
        EXPECT_EQ(line->image->color(), want.WithAlpha(128 / 255.0f)) << line->word;
        ASSERT_NE(line->pattern(), nullptr) << line->word;
        EXPECT_GT(line->pattern()->childCount(), 0) << line->word;
        // every mark lies within the straight middle of the capsule
        const float length = line->node()->sizeDelta().x, height = line->node()->sizeDelta().y;
        for (int i = 0; i < line->pattern()->childCount(); ++i) {
            const float x = line->pattern()->child(i)->anchoredPosition().x;
            EXPECT_GE(x, height * 0.5f - 0.01f);
            EXPECT_LE(x, length - height * 0.5f + 0.01f);
        }
    }
    // the next find comes patterned too, and a restart keeps the setting
    scene.SwipeWord("SHEPHERD");
    scene.Run(1.0);
    ASSERT_EQ(LinesController::Instance->lines().size(), 3u);
    EXPECT_NE(LinesController::Instance->lines().back()->pattern(), nullptr);
    scene.Shutdown();
    EXPECT_FALSE(LineColor::ColorBlindPalette);
    scene.Boot(kPack, 0, 0);
    EXPECT_TRUE(LineColor::ColorBlindPalette);
    scene.stores->settings().SetColorBlindOn(false);
    EXPECT_FALSE(LineColor::ColorBlindPalette);
    for (GameLine* line : LinesController::Instance->lines())
        if (line->node()->activeSelf()) {
            EXPECT_EQ(line->pattern(), nullptr) << line->word;
        }
}

}  // namespace
}  // namespace wl
