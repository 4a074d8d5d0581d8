/*
 * Boots game scenes and drives them with button presses and queued key events, then checks what
 * the player would see and what the stores, preferences, ad client and screenshot recorder hold.
 * Flags, settings and platform services are set on the scene before BootEconomy starts the game.
 * Key and Tap each run the scene on after their input, so its effects are in place when the next
 * check reads them. Steps within a test build on one another: found words, ad switches and the
 * current level carry over.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "devtools/DeveloperPanel.h"
#include "engine/Text.h"
#include "platform/Window.h"
#include "platform/testing/RecordingServices.h"

// The developer panel and the developer key exist only in developer mode; there they give coins,
// reveal words, move between levels, unlock everything and play the ads' failure paths.

namespace wl {
namespace {

using testing::BootEconomy;
using testing::Economy;
using testing::PlayScene;

void Key(PlayScene& s, char key) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = key;
    s.stage->QueueInput(e);
    s.Run(1.5);  // the word's letters land
}

// A failed press leaves only this helper, as ASSERT_TRUE returns from the function it stands in;
// the calling test records the failure and goes on.
void Tap(PlayScene& s, const std::string& name) {
    ASSERT_TRUE(s.Press(name)) << name;
    s.Run(0.1);
}

TEST(DeveloperPanelSceneTest, ANormalStartHasNoPanelAndNoDeveloperKeys) {
    PlayScene scene;
    FakeScreenCapture capture(scene.files);
    // The recorder is connected here too, so an empty request list means that Q did nothing, not
    // that there was nowhere to record it.
    scene.platform.screenCapture = &capture;
    BootEconomy(scene, 4, 4);
    EXPECT_FALSE(scene.Press("DevButton"));
    EXPECT_EQ(Economy(scene).developer, nullptr);
    Key(scene, 't');
    Key(scene, 'q');
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_TRUE(capture.requests.empty());
}

TEST(DeveloperPanelSceneTest, ThePanelsButtonsAndTheDeveloperKeys) {
    PlayScene scene;
    FakeScreenCapture capture(scene.files);
    scene.platform.screenCapture = &capture;
    scene.developer = true;
    scene.withAds = true;
    // Tap runs only 0.1 s after opening the interstitial, so its close button must not wait.
    scene.adSettings.closeAfterSeconds = 0;
    BootEconomy(scene, 4, 4);
    GameData& data = scene.stores->data();
    const float coins = data.CoinBalance();
    Tap(scene, "DevButton");
    Tap(scene, "DevCoinsButton");
    EXPECT_FLOAT_EQ(data.CoinBalance(), coins + TestMode::kCoins);
    Tap(scene, "DevRevealWordButton");
    scene.Run(1.5);
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"WORD"});
    Key(scene, 't');
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"WORD", "LAMP"}));
    Key(scene, 'q');
    EXPECT_EQ(scene.Found().size(), 2u) << "only T reveals";
    ASSERT_EQ(capture.requests.size(), 1u) << "Q saves a screenshot";
    // The file takes the counter's value before the increment: number 0 in the name, then 1 in the
    // preferences.
    EXPECT_EQ(capture.requests[0], scene.files.DataDir() + "/ScreenShot0_ScreenShot.png");
    EXPECT_EQ(scene.prefs.GetInt("ScreenShotID", 0), 1);

    // The house ads' switches and an interstitial on demand, whatever the rules say.
    TestMode* mode = Economy(scene).developer;
    Tap(scene, "DevAdFillButton");
    EXPECT_FALSE(scene.houseAds->settings().fill);
    EXPECT_EQ(mode->fillText->text(), "Ad fill: off");
    // Both ad switches are tapped a second time to put them back, since the interstitial below
    // needs an ad that fills and shows.
    Tap(scene, "DevAdFillButton");
    Tap(scene, "DevAdFailButton");
    EXPECT_TRUE(scene.houseAds->settings().failShow);
    Tap(scene, "DevAdFailButton");
    // With the last interstitial recorded at this level the rules refuse another, so the ad that
    // appears can only come from the panel's button.
    scene.prefs.SetInt(ADClient::kLastInterstitialLevelKey, 4);
    ASSERT_FALSE(scene.ads->ShouldShowInterstitalAD());
    Tap(scene, "DevInterstitialButton");
    EXPECT_EQ(scene.ads->AdOnScreen(), "interstitial");
    EXPECT_FALSE(mode->panel->activeSelf()) << "the panel makes way for the ad";
    ASSERT_TRUE(scene.Press("AdCloseButton"));
    scene.Run(0.2);

    // The panel hid itself for the ad and has to be opened again before its buttons can be
    // pressed.
    Tap(scene, "DevButton");
    Tap(scene, "DevUnlockButton");
    EXPECT_EQ(data.UnlockLevel(), 5);
    Tap(scene, "DevNextLevelButton");
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    EXPECT_EQ(scene.CurrentOrder(), 5);
    Tap(scene, "DevButton");
    Tap(scene, "DevPreviousLevelButton");
    scene.Run(1.5);
    EXPECT_EQ(scene.CurrentOrder(), 4);
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
}

// "Next level" steps by the number in the panel's field (1 when the field holds none); the field
// can be removed; the panel names the dots per inch of the screen the window is on.
TEST(DeveloperPanelSceneTest, NextLevelStepsByTheFieldAndTheScreensDpiIsShown) {
    // Only Dpi matters to this test; the other overrides give fixed answers. The window is
    // declared before the scene and so outlives the pointer the scene keeps.
    struct ScreenWindow : Window {
        bool PollEvent(InputEvent&) override { return false; }
        int DrawableWidth() const override { return 1080; }
        int DrawableHeight() const override { return 1920; }
        void SetFullscreen(bool) override {}
        bool Fullscreen() const override { return false; }
        void SetTitle(const std::string&) override {}
        float Dpi() const override { return 132; }
    } window;
    PlayScene scene;
    scene.platform.window = &window;
    scene.developer = true;
    BootEconomy(scene, 2, 5);
    TestMode* mode = Economy(scene).developer;
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->statusText->text(), "DPI:132");
    struct Step {
        std::vector<const char*> keys;
        int level;  // where "Next level" goes from the one before
    };
    // Both cases start from level 2: a field of 2 leads to 2 + 2 = 4, an emptied one to 2 + 1 = 3.
    for (const Step& c :
         {Step{{"DevStepClearButton", "DevStepDigit2"}, 4}, Step{{"DevStepClearButton"}, 3}}) {
        Tap(scene, "DevButton");
        for (const char* key : c.keys) Tap(scene, key);
        Tap(scene, "DevNextLevelButton");
        scene.Run(1.5);
        EXPECT_EQ(scene.CurrentOrder(), c.level);
        // Goes back to level 2 for the next case; the limit of five tries ends the loop even if
        // the level never changes.
        for (int i = 0; i < 5 && scene.CurrentOrder() > 2; ++i) {
            Tap(scene, "DevButton");
            Tap(scene, "DevPreviousLevelButton");
            scene.Run(1.5);
        }
    }
    Tap(scene, "DevButton");
    Tap(scene, "DevStepDigit2");  // after the empty field: 2
    Tap(scene, "DevRemoveSelectionButton");
    // Tap has already run 0.1 s, so the two checks fall about 0.4 s and 0.7 s after the removal,
    // on either side of 0.5 s.
    scene.Run(0.3);
    EXPECT_TRUE(scene.Press("DevStepDigit1")) << "still there at 0.3 s";
    scene.Run(0.3);
    EXPECT_FALSE(scene.Press("DevStepDigit1")) << "gone after 0.5 s";
    EXPECT_TRUE(mode->selection.empty());
    const int before = scene.CurrentOrder();
    Tap(scene, "DevNextLevelButton");
    scene.Run(1.5);
    // The field began with a 2 when it was removed, so a step still read from it would not land on
    // the very next level.
    EXPECT_EQ(scene.CurrentOrder(), before + 1) << "without its field the step is 1";
}

}  // namespace
}  // namespace wl
