#include <gtest/gtest.h>

#include <optional>

#include "PlayScene.h"
#include "base/SystemInfoAccess.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/LetterTray.h"
#include "board/WordGestureReceiver.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"

// Less motion: the desktop's wish at the first start, the settings switch, and a level that plays
// the same with fades in place of flights and no shakes.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

struct MotionDesktop : DesktopAppearance {
    std::optional<bool> lessMotion;
    int asked = 0;
    void QueryPrefersDark(std::function<void(std::optional<bool>)> done) override { done(std::nullopt); }
    void QueryPrefersLessMotion(std::function<void(std::optional<bool>)> done) override {
        ++asked;
        done(lessMotion);
    }
};

TEST(LessMotionTest, TheFirstStartFollowsTheDesktopAndTheSwitchChangesItAfterwards) {
    PlayScene scene;
    MotionDesktop desktop;
    desktop.lessMotion = true;
    scene.platform.appearance = &desktop;
    scene.BootHome(kPack, 1, 1);
    EXPECT_TRUE(scene.stores->settings().LessMotionOn());
    EXPECT_TRUE(scene.stage->lessMotion());
    EXPECT_FALSE(SystemInfoAccess::isDeviceHighPerformance);  // still backgrounds, no decoration

    // the player turns it off in the settings dialog
    scene.Run(1);
    ASSERT_TRUE(scene.Press("SettingsButton"));
    scene.Run(1);
    ASSERT_TRUE(scene.Press("LessMotionSwitch"));
    scene.Run(0.2);
    EXPECT_FALSE(scene.stores->settings().LessMotionOn());
    EXPECT_FALSE(scene.stage->lessMotion());
    EXPECT_TRUE(SystemInfoAccess::isDeviceHighPerformance);

    // the choice outlives the desktop's wish: a restart does not ask again
    scene.Shutdown();
    scene.BootHome(kPack, 1, 1);
    EXPECT_FALSE(scene.stage->lessMotion());
    EXPECT_EQ(desktop.asked, 1);

    // a desktop that allows animations, or has no say, leaves the motion on
    for (std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
        PlayScene fresh;
        MotionDesktop other;
        other.lessMotion = answer;
        fresh.platform.appearance = &other;
        fresh.BootHome(kPack, 1, 1);
        EXPECT_FALSE(fresh.stage->lessMotion());
        EXPECT_TRUE(SystemInfoAccess::isDeviceHighPerformance);
        EXPECT_EQ(fresh.stores->settings().HasLessMotionChoice(), answer.has_value());
    }
}

// The frame (1/60 s steps after the swipe) at which the letters of `word` have all landed in
// its place in the passage, or -1.
int LandingFrame(PlayScene& scene, const std::string& word) {
    GamePuzzleWord* box = nullptr;
    for (const auto& [name, b] : LetterGridLayout::Instance->boxes())
        if (name == word) box = b;
    if (!box) return -1;
    scene.SwipeWord(word);
    if (!box->isFlying) return -1;
    for (int frame = 0; frame < 180; ++frame) {
        scene.stage->Frame(1.0 / 60);
        if (!box->isFlying) return frame;
    }
    return -1;
}

TEST(LessMotionTest, WordsLandAtTheSameMomentAndNothingShakes) {
    int landed[2] = {-1, -1};
    for (bool less : {false, true}) {
        PlayScene scene;
        scene.Boot(kPack, 1, 1, 1, [&scene, less] { scene.stores->settings().SetLessMotionOn(less); });
        ASSERT_EQ(scene.stage->lessMotion(), less);
        landed[less] = LandingFrame(scene, "SHEPHERD");
        EXPECT_GT(landed[less], 10) << "the word lands after its flight, not at once";

        // a wrong swipe: the picked letters' tray shakes only with the motion on
        Node* tray = scene.Nodes().pickupTray;
        const Vec2 rest = tray->anchoredPosition();
        auto* cell = scene.board().FindCell({0, 0});
        ASSERT_NE(cell, nullptr);
        const Vec2 letterRest = cell->letterText->node()->anchoredPosition();
        scene.Swipe({0, 0}, {1, 0});
        bool trayMoved = false, letterMoved = false;
        for (int frame = 0; frame < 20; ++frame) {
            scene.stage->Frame(1.0 / 60);
            trayMoved |= (tray->anchoredPosition() - rest).Length() > 0.5f;
            letterMoved |= (cell->letterText->node()->anchoredPosition() - letterRest).Length() > 0.5f;
        }
        EXPECT_EQ(trayMoved, !less);
        EXPECT_EQ(letterMoved, !less);
        EXPECT_EQ(scene.Found(), std::vector<std::string>{"SHEPHERD"});
    }
    EXPECT_EQ(landed[1], landed[0]);
}

}  // namespace
}  // namespace wl
