#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/BuiltContent.h"
#include "PlayScene.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/PickupedLetterHandler.h"
#include "content/GameData.h"
#include "content/WordDictionary.h"
#include "play/BonusWordBtn.h"
#include "shell/EconomyFlow.h"
#include "shell/SceneFlow.h"
#include "uikit/Announcer.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 119:105#Thy word is a LAMP unto my feet, and a light unto my PATH.#WORD;PATH;FEET\n";

// Level 2's grid: the targets in rows 0-2 and "LAMP" spelled by fillers along row 4.
const std::string kLayout =
    "WORD,WORD,0,0,1;PATH,PATH,0,1,1;FEET,FEET,0,2,1;"
    "Empty_0,X,4,0,0;Empty_1,X,4,1,0;Empty_2,X,4,2,0;"
    "Empty_3,Q,0,3,0;Empty_4,Q,1,3,0;Empty_5,Q,2,3,0;Empty_6,Q,3,3,0;Empty_7,Q,4,3,0;"
    "Empty_8,L,0,4,0;Empty_9,A,1,4,0;Empty_10,M,2,4,0;Empty_11,P,3,4,0;Empty_12,Q,4,4,0;"
    "Empty_13,Q,0,5,0;Empty_14,Q,1,5,0;Empty_15,Q,2,5,0;Empty_16,Q,3,5,0;Empty_17,Q,4,5,0";

class BonusWordSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!scene.LoadEnglishBonusList())
            WL_CONTENT_MISSING("no built bonus list (build the content target)");
    }
    void Boot(int current, int unlock) {
        scene.Boot(kPack, current, unlock, 1, [&] {
            scene.stores->dictionary().WaitForBuilds();
            if (current == unlock) scene.prefs.SetString(GameData::SaveLayoutStr(), kLayout);
        });
        ASSERT_TRUE(scene.stores->dictionary().Match("LAMP")) << "the English list knows LAMP";
    }
    PlayScene scene;
};

TEST_F(BonusWordSceneTest, DictionaryWordOnTheFrontierIsABonusOnce) {
    Boot(2, 2);
    ASSERT_EQ(scene.play().layout().LayoutString(), kLayout);
    ASSERT_EQ(scene.board().cells().size(), 30u);  // 6 rows of 5
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_bonus");
    EXPECT_EQ(PickupedLetterHandler::Instance->combo(), 1);
    EXPECT_TRUE(scene.Found().empty());
    EXPECT_FALSE(scene.stores->dictionary().isNewMatchWord("LAMP"));
    // again: already found, combo broken
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_already");
    EXPECT_EQ(PickupedLetterHandler::Instance->combo(), 0);
    // backwards it spells PMAL: wrong
    scene.Swipe({3, 4}, {0, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    // a target picked from other letters that spell it counts, in the target's spelling
    scene.Swipe({0, 0}, {3, 0});
    EXPECT_EQ(scene.Found(), std::vector<std::string>{"WORD"});
}

// What a listener hears of a bonus word, of a word found before, and of letters that spell nothing.
TEST_F(BonusWordSceneTest, BonusAndWrongWordsAreAnnounced) {
    Boot(2, 2);
    std::vector<std::string> said;
    Subscription listen =
        scene.flow->announcer().onAnnounce.Subscribe([&](const std::string& s) { said.push_back(s); });
    scene.Swipe({0, 4}, {3, 4});
    scene.Swipe({0, 4}, {3, 4});
    scene.Swipe({3, 4}, {0, 4});
    scene.Swipe({0, 0}, {3, 0});
    scene.Swipe({0, 0}, {3, 0});
    scene.Run(0.5);
    EXPECT_EQ(said,
              (std::vector<std::string>{"Bonus word LAMP", "LAMP already found", "PMAL is not a word here",
                                        "WORD found, 1 of 3", "WORD already found"}));
}

// Cells keep the letter case of the word they came from, so one word can be traced in two spellings.
TEST_F(BonusWordSceneTest, ABonusWordInAnotherLetterCaseIsTheSameWord) {
    std::string layout = kLayout;
    for (auto [from, to] : {std::pair{"Empty_13,Q", "Empty_13,l"},
                            {"Empty_14,Q", "Empty_14,A"},
                            {"Empty_15,Q", "Empty_15,m"},
                            {"Empty_16,Q", "Empty_16,p"}})
        layout.replace(layout.find(from), std::string(from).size(), to);
    scene.Boot(kPack, 2, 2, 1, [&] {
        scene.stores->dictionary().WaitForBuilds();
        scene.prefs.SetString(GameData::SaveLayoutStr(), layout);
    });
    ASSERT_EQ(scene.play().layout().LayoutString(), layout);
    scene.Swipe({0, 5}, {3, 5});
    EXPECT_EQ(scene.Sounds().back(), "word_bonus");
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_already");
    EXPECT_EQ(scene.stores->dictionary().playerDiscoveredBonusWord, std::vector<std::string>{"LAMP"});
}

TEST_F(BonusWordSceneTest, DictionaryWordsCountOnlyOnTheFrontierBeforeTheEnd) {
    Boot(2, 2);
    // the level stays on the board while the progress moves past it
    scene.stores->data().SetUnlockLevel(3);
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    EXPECT_TRUE(scene.stores->dictionary().isNewMatchWord("LAMP"));
    // back on the frontier, but every level done: still wrong
    scene.stores->data().SetUnlockLevel(2);
    scene.prefs.SetInt(scene.stores->data().IsAllLevelComplete(), 1);
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_wrong");
    scene.prefs.DeleteKey(scene.stores->data().IsAllLevelComplete());
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(scene.Sounds().back(), "word_bonus");
}

// A new bonus word's letters fly into the bonus-word button, which counts it when they land; the
// same word again shakes the button in place. Flying letters are reused.
TEST_F(BonusWordSceneTest, BonusLettersFlyIntoTheButtonAndARepeatShakesIt) {
    Boot(2, 2);
    const auto& e = *scene.flow->economy();
    BonusWordBtn* button = e.buttons.bonus;
    Node* self = button->parts().self;
    const float rest = self->anchoredPosition().x;
    scene.Swipe({0, 4}, {3, 4});
    EXPECT_EQ(button->BonusWordNumber, 1);
    EXPECT_EQ(button->parts().bonusWordNumberText->text(), "") << "counted when the letters land";
    scene.Run(1.0);
    EXPECT_EQ(button->parts().bonusWordNumberText->text(), "1");
    EXPECT_EQ(e.buttons.fly->created(), 4);
    EXPECT_EQ(e.buttons.fly->FlyTextPool.size(), 4u) << "every letter back in the pool";
    scene.Swipe({0, 4}, {3, 4});  // found again
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        scene.Run(1.0 / 60);
        widest = std::max(widest, std::abs(self->anchoredPosition().x - rest));
    }
    EXPECT_NEAR(widest, 25, 2) << "the shake";
    EXPECT_NEAR(self->anchoredPosition().x, rest, 0.01f) << "and it ends where it started";
    EXPECT_EQ(button->parts().bonusWordNumberText->text(), "1");
    // Another flight takes its letters from the pool.
    auto* picks = PickupedLetterHandler::Instance;
    for (int x = 0; x < 4; ++x) picks->pickupedWords.push_back(scene.board().FindCell({x, 4}));
    e.buttons.fly->OnFoundNewBonusWord("LAMP", self, [] {});
    picks->pickupedWords.clear();
    EXPECT_TRUE(e.buttons.fly->FlyTextPool.empty());
    scene.Run(1.0);
    EXPECT_EQ(e.buttons.fly->created(), 4);
    EXPECT_EQ(e.buttons.fly->FlyTextPool.size(), 4u);
}

}  // namespace
}  // namespace wl
