/*
 * Plays short games on a small three-level pack and checks what the player gets back: praise for
 * quick finds, the climbing point counter, the sliding notice, and what a start makes of saved
 * progress. Each case boots its own PlayScene, so clock, stores and preferences begin afresh. Time
 * is simulated: nothing moves until Run or Frame steps the stage, so each expectation belongs to a
 * known moment after an action. Saved state is planted through Boot's callback, which runs before
 * the scene flow is built.
 */
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/GameLine.h"
#include "board/LetterTray.h"
#include "board/LinesController.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "play/BrilliancePointText.h"
#include "play/EncourageCtrl.h"
#include "play/GameNotification.h"
#include "play/PlayScreen.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;

// One line is one level: the reference, the passage and the target words, parted by '#', with
// semicolons between targets. The resume test needs the third level, as finishing level 2 must
// leave a next one to open.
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
    // The limit is exclusive: a third find 5.9 s after the first earns praise, one at 6.0 s does
    // not. The last case shows that the window slides: the finds at 3, 6 and 8 span 5 s, so the
    // find at 0 no longer matters.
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
            // Runs up to the wanted moment instead of adding up gaps, so the whole-frame rounding
            // of one Run does not pile up on the next. The first find, at 0, runs no frame.
            scene.Run(start + c.times[i] - scene.stage->clock().time);
            praise->CrossWordCount();
            EXPECT_EQ(praise->isPlaying, c.praised[i]) << "find " << i << " at " << c.times[i];
            if (praise->isPlaying) scene.Run(2.5);  // let it finish; the count starts afresh
            if (praise->isPlaying) start = scene.stage->clock().time;
        }
    }
}

// Where the praise lands, in units of the play canvas from its centre, on a real board.
TEST(PraiseTest, LandsOverTheBoardAtTheHeightOfItsScreenGridAndBanner) {
    struct Case {
        int width, height;  // output pixels
        int level;          // 1: an 8 x 8 grid, 2: an oblong one
        bool banner;
        float textY, ribbonY;
    };
    // The banner lifts the praise by 60 units on the square grid of the tall screen (-575 to -515)
    // and by 50 on the oblong one (-495 to -445). The ribbon sits 10 below the text in all the
    // rows.
    const Case cases[] = {
        {1080, 1920, 1, false, -575, -585}, {1080, 1920, 1, true, -515, -525},
        {1080, 1920, 2, false, -495, -505}, {1080, 1920, 2, true, -445, -455},
        {1080, 1440, 1, false, -505, -515}, {1080, 1440, 2, true, -455, -465},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + " level " +
                                 std::to_string(c.level) + (c.banner ? " banner" : "");
        PlayScene scene;
        // The size has to be in place before Boot, which builds the stage and its views on this
        // renderer.
        scene.renderer.SetOutputSize(c.width, c.height);
        scene.Boot(kPack, c.level, 2);
        auto* praise = EncourageCtrl::Instance;
        praise->SetBannerShown(c.banner);
        praise->Play();
        scene.Run(0.05);
        const PlayGameNodes& v = scene.Nodes();
        const Vec2 centre = v.root->position();
        const float unit = v.root->lossyScale().y;
        // Taking off the centre and dividing by the root's scale turns world positions into canvas
        // units, so the same table serves both output sizes.
        const Vec2 text = (v.encourageText->node()->position() - centre) / unit;
        const Vec2 ribbon = (v.ribbon->position() - centre) / unit;
        EXPECT_TRUE(v.encourageText->node()->activeInHierarchy()) << name;
        EXPECT_NEAR(text.x, 0, 0.01f) << name;
        EXPECT_NEAR(text.y, c.textY, 0.01f) << name;
        EXPECT_NEAR(ribbon.y, c.ribbonY, 0.01f) << name;
        // on the board, below its top edge
        const auto board = v.boardPanel->WorldCorners();
        // Compared in world units, like the board's corners: corner 0 lies on the lower edge and
        // corner 1 on the upper.
        const float textWorldY = v.encourageText->node()->position().y;
        EXPECT_GT(textWorldY, board[0].y) << name;
        EXPECT_LT(textWorldY, board[1].y) << name;
    }
}

TEST(PraiseTest, FireworksBurstOneAfterAnotherHalfASecondApart) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    auto* praise = EncourageCtrl::Instance;
    const auto& bursts = praise->fireworks();
    ASSERT_EQ(bursts.size(), 3u);
    praise->Play();
    auto alive = [&] {
        std::vector<bool> out;
        for (auto* b : bursts) out.push_back(b->aliveCount() > 0);
        return out;
    };
    // The three samples fall at about 0.1, 0.6 and 1.1 s, shortly after the bursts due at 0, 0.5
    // and 1.0 s. By the last one the first burst must have lost all its particles.
    scene.Run(0.1);
    EXPECT_EQ(alive(), (std::vector<bool>{true, false, false}));
    scene.Run(0.5);
    EXPECT_EQ(alive(), (std::vector<bool>{true, true, false}));
    scene.Run(0.5);
    EXPECT_EQ(alive(), (std::vector<bool>{false, true, true}));
    // each burst goes off above the praise, on screen
    const Vec2 text = scene.Nodes().encourageText->node()->position();
    for (auto* b : bursts) {
        EXPECT_TRUE(b->node()->activeInHierarchy());
        EXPECT_GT(b->node()->position().y, text.y);
    }
}

TEST(BrillianceCounterTest, CountsUpInTenStepsOrOneByOne) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    auto* counter = scene.play().nodes().pointText->node()->GetComponent<BrilliancePointText>();
    GameData& data = scene.stores->data();
    data.SetBrilliancePoint(120);
    scene.Run(4.0);  // the counter waits for the configuration (its download times out after 3 s)
    ASSERT_EQ(counter->shown(), 120);
    // A gap of 37 gives steps of 37 / 10 = 3: ten of them reach 150, and the eleventh frame jumps
    // the remaining 7 to 157, where the counter stays.
    data.SetBrilliancePoint(157);
    std::vector<int> seen;
    for (int f = 0; f < 12; ++f) {
        // One frame for each reading, so no step of the count is missed.
        scene.stage->Frame(1.0 / 60);
        seen.push_back(counter->shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{123, 126, 129, 132, 135, 138, 141, 144, 147, 150, 157, 157}));
    // A gap of 4 is less than ten steps, and 4 / 10 would be 0 in whole numbers, so the counter
    // goes up by one each frame: 158 to 161, then rests.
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
    // The notice waits above its shown place, which is y = 0. The start value is kept to check at
    // the end that it went all the way back.
    const float hidden = notice->node()->anchoredPosition().y;
    EXPECT_GT(hidden, 0);
    // a one-letter pick (a tap, and a second tap that cancels it): no target has one letter
    scene.Tap(scene.board().wordCells().at("GREEN").front()->point);
    scene.Tap(scene.board().wordCells().at("GREEN").front()->point);
    EXPECT_TRUE(notice->sliding());
    scene.Run(0.3);
    // Called directly, in the middle of the slide the taps began: the text must change at once,
    // while the notice goes on to its shown place and back as one slide.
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
    // All three targets of level 2 are stored as found, so the level opens with nothing left to
    // find. It must still count as finished, unlocking level 3 and presenting the completion
    // screen without any swipe.
    scene.Boot(kPack, 2, 2, 1,
               [&] { scene.prefs.SetString(GameData::MatchedWordKey(), "PASTURES,WATERS,GREEN"); });
    scene.Run(1.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
    EXPECT_EQ(scene.flow->scenes()->presentedScene(), SceneType::GameComplete);
    scene.Run(3.5);
    // Press returns false when there is no such button to tap, so the completion screen gets 3.5 s
    // first.
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(1.5);
    EXPECT_EQ(scene.CurrentOrder(), 3);
}

// A saved turn is restored when the level played is also the highest unlocked (2 of 2). On a
// replayed level (2 of 3) the board comes up straight and the saved value is cleared.
TEST(TurnedBoardTest, OnlyTheFrontierLevelStaysTurned) {
    {
        PlayScene scene;
        scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetInt(GameData::RotateSaveKey(), 1); });
        ASSERT_TRUE(LetterTray::Instance->turned());
        EXPECT_NEAR(LetterTray::Instance->letterTransform()->localRotation(), 180, 1e-3);
        // letters still read upright
        for (auto& [p, cell] : scene.board().cells()) {
            // Brings the angle into 0 to 360 and then takes the shorter way round to 0, so that
            // 359.9999 counts as 0.0001 off and not as almost a full turn.
            float r = std::fmod(cell->node()->worldRotation() + 720.0f, 360.0f);
            EXPECT_NEAR(std::min(r, 360 - r), 0, 1e-3) << p.ToString();
        }
        // a found word's capsule still covers its letters on the turned board
        scene.SwipeWord("WATERS");
        ASSERT_EQ(scene.Found(), std::vector<std::string>{"WATERS"});
        ASSERT_EQ(LinesController::Instance->lines().size(), 1u);
        // The capsule's corners are read next, so the layout has to be up to date with the swipe.
        scene.stage->UpdateLayout();
        const auto quad = LinesController::Instance->lines().front()->node()->WorldCorners();
        // The corners run clockwise with y upwards, so a point inside is never to the left of an
        // edge, where the cross product is positive. For an edge from (0,0) to (0,10), the point
        // (5,5) gives -50 and is inside, while (-5,5) gives 50 and is outside. A point on the edge
        // gives 0 and counts as inside. Turning the board keeps the corner order, so the test
        // holds at 180 degrees too.
        auto inside = [&](Vec2 p) {
            for (int i = 0; i < 4; ++i) {
                Vec2 a = quad[i], b = quad[(i + 1) % 4];
                if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0) return false;
            }
            return true;
        };
        for (auto* cell : scene.board().wordCells().at("WATERS"))
            EXPECT_TRUE(inside(cell->node()->position())) << cell->point.ToString();
        // and no other letter of its row or column
        const auto& cells = scene.board().wordCells().at("WATERS");
        // Goes through the whole board, so a capsule that is too long or too wide fails on
        // whichever letter it touches.
        for (auto& [p, cell] : scene.board().cells()) {
            if (std::find(cells.begin(), cells.end(), cell) != cells.end()) continue;
            EXPECT_FALSE(inside(cell->node()->position())) << p.ToString();
        }
    }
    {
        PlayScene scene;
        scene.Boot(kPack, 2, 3, 1, [&] { scene.prefs.SetInt(GameData::RotateSaveKey(), 1); });
        EXPECT_FALSE(LetterTray::Instance->turned());
        EXPECT_FALSE(scene.board().lines()->isRotated());
        // The default of -1 tells a stored 0 from a missing key: the 1 planted before the start
        // must have been overwritten, not just ignored.
        EXPECT_EQ(scene.prefs.GetInt(GameData::RotateSaveKey(), -1), 0);
    }
}

}  // namespace
}  // namespace wl
