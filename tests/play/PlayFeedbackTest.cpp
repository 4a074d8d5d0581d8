#include <gtest/gtest.h>

#include "PlayScene.h"
#include "shell/ApplicationSceneManager.h"
#include "board/LetterTray.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "play/BrilliancePointText.h"
#include "play/EncourageCtrl.h"
#include "play/GameNotification.h"
#include "play/PlayScreen.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: he leadeth me beside the still "
    "WATERS.#PASTURES;WATERS;GREEN\n"
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS;LEADETH\n";

TEST(PraiseTest, ThreeFindsWithinSixSeconds) {
    struct Case {
        std::vector<double> times;
        std::vector<bool> praised;  // after each find
    };
    const Case cases[] = {
        {{0, 3, 5.9}, {false, false, true}},
        {{0, 3, 6.0}, {false, false, false}},
        {{0, 3, 6.0, 8.0}, {false, false, false, true}},
    };
    for (const auto& c : cases) {
        PlayScene scene;
        scene.Boot(kPack, 2, 2);
        auto* praise = EncourageCtrl::Instance;
        double start = scene.stage->clock().time;
        for (size_t i = 0; i < c.times.size(); ++i) {
            scene.Run(start + c.times[i] - scene.stage->clock().time);
            praise->CrossWordCount();
            EXPECT_EQ(praise->isPlaying, c.praised[i]) << "find " << i << " at " << c.times[i];
            if (praise->isPlaying) scene.Run(2.5);  // let it finish; the count starts afresh
            if (praise->isPlaying) start = scene.stage->clock().time;
        }
    }
}

TEST(PraiseTest, AnchorsByScreenGridAndBanner) {
    EXPECT_EQ(EncourageCtrl::Anchors(true, true, true), Vec2(-515, -525));
    EXPECT_EQ(EncourageCtrl::Anchors(true, true, false), Vec2(-575, -585));
    EXPECT_EQ(EncourageCtrl::Anchors(true, false, false), Vec2(-495, -505));
    EXPECT_EQ(EncourageCtrl::Anchors(false, true, true), Vec2(-455, -465));
    EXPECT_EQ(EncourageCtrl::ConArrs.size(), 16u);
    EXPECT_EQ(EncourageCtrl::ConArrs[2].size(), 7u);
}

TEST(BrillianceCounterTest, CountsUpInTenStepsOrOneByOne) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    auto* counter = scene.play().nodes().pointText->node()->GetComponent<BrilliancePointText>();
    GameData& data = scene.stores->data();
    data.SetBrilliancePoint(120);
    scene.Run(4.0);  // the counter waits for the configuration (its download times out after 3 s)
    ASSERT_EQ(counter->shown(), 120);
    data.SetBrilliancePoint(157);
    std::vector<int> seen;
    for (int f = 0; f < 12; ++f) {
        scene.stage->Frame(1.0 / 60);
        seen.push_back(counter->shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{123, 126, 129, 132, 135, 138, 141, 144, 147, 150, 157, 157}));
    data.SetBrilliancePoint(161);
    seen.clear();
    for (int f = 0; f < 5; ++f) {
        scene.stage->Frame(1.0 / 60);
        seen.push_back(counter->shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{158, 159, 160, 161, 161}));
    EXPECT_EQ(scene.play().nodes().pointText->text(), "161");
}

TEST(NoticeTest, TwoQuickWrongLengthsSlideOnce) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    auto* notice = scene.play().nodes().notice->GetComponent<GameNotification>();
    const float hidden = notice->node()->anchoredPosition().y;
    EXPECT_GT(hidden, 0);
    // one-letter taps: no target has one letter
    scene.Tap(LetterTray::WordLetterDic.at("GREEN").front()->point);
    EXPECT_TRUE(notice->sliding());
    scene.Run(0.3);
    notice->onBounsWordAlreayFound("AMEN");
    EXPECT_EQ(notice->text(), "Bonus_word_already_found!");  // replaced while it slides
    scene.Run(0.4);
    EXPECT_NEAR(notice->node()->anchoredPosition().y, 0, 0.5f);
    scene.Run(1.0);
    EXPECT_FALSE(notice->sliding());
    EXPECT_NEAR(notice->node()->anchoredPosition().y, hidden, 0.5f);
}

TEST(ResumeTest, LevelFinishedBeforeClosingCompletesOnReturn) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2, 1,
               [&] { scene.prefs.SetString(GameData::MatchedWordKey(), "PASTURES,WATERS,GREEN"); });
    scene.Run(1.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
    EXPECT_EQ(scene.flow->scenes()->presentedScene(), SceneType::GameComplete);
}

TEST(TurnedBoardTest, OnlyTheFrontierLevelStaysTurned) {
    {
        PlayScene scene;
        scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetInt(GameData::RotateSaveKey(), 1); });
        ASSERT_TRUE(LetterTray::Instance->turned());
        EXPECT_NEAR(LetterTray::Instance->letterTransform()->localRotation(), 180, 1e-3);
        // letters still read upright
        for (auto& [p, cell] : LetterTray::LetterDic) {
            float r = std::fmod(cell->node()->worldRotation() + 720.0f, 360.0f);
            EXPECT_NEAR(std::min(r, 360 - r), 0, 1e-3) << p.ToString();
        }
        // a found word's capsule still covers its letters on the turned board
        scene.SwipeWord("WATERS");
        EXPECT_EQ(scene.Found(), std::vector<std::string>{"WATERS"});
    }
    {
        PlayScene scene;
        scene.Boot(kPack, 2, 3, 1, [&] { scene.prefs.SetInt(GameData::RotateSaveKey(), 1); });
        EXPECT_FALSE(LetterTray::Instance->turned());
        EXPECT_FALSE(LinesController::isRotated());
        EXPECT_EQ(scene.prefs.GetInt(GameData::RotateSaveKey(), -1), 0);
    }
}

}  // namespace
}  // namespace wl
