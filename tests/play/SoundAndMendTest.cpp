#include <gtest/gtest.h>

#include <algorithm>

#include "PlayScene.h"
#include "board/LetterTray.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupLetterTextController.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "content/GameSetting.h"
#include "engine/Node.h"
#include "services/SoundManager.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Long 1:1#An EXTRAORDINARILY long word, a SHORT one, and ONE more.#EXTRAORDINARILY;SHORT;ONE\n"
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS;LEADETH\n";

TEST(SoundManagerTest, SwitchChannelsAndLoading) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    auto* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    const int loadsBefore = scene.audio.LoadCount("AudioClip/word_right");
    sound->PlayAudioEffect("word_right");
    sound->PlayAudioEffect("word_right");
    EXPECT_LE(scene.audio.LoadCount("AudioClip/word_right") - loadsBefore, 1);  // loaded once at most
    sound->PlayAudioEffect("word_wrong");
    sound->PlayUIAudio("word_bonus");
    auto effects = scene.audio.Played(SoundManager::kEffectChannel);
    auto ui = scene.audio.Played(SoundManager::kUiChannel);
    EXPECT_EQ(effects.back(), "AudioClip/word_wrong");  // one effect channel: the new one cuts the old
    EXPECT_EQ(ui.back(), "AudioClip/word_bonus");       // the UI channel leaves it alone
    const size_t played = scene.audio.Played().size();
    scene.stores->settings().SetSoundOn(false);
    sound->PlayAudioEffect("word_right");
    sound->PlayUISoundEffect(UIAFX::ui_click);
    EXPECT_EQ(scene.audio.Played().size(), played);
    sound->PlayAudioEffect("no_such_clip");  // a missing clip plays nothing
    EXPECT_EQ(scene.audio.Played().size(), played);
}

// A found word that lost its placement must not stand in for a target still to find.
TEST(CompletionMendTest, StaleFindNeverCompletesALevelEarly) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2, 1, [&] { scene.prefs.SetString(GameData::MatchedWordKey(), "EXTRAORDINARILY"); });
    auto* matched = MatchedWordHandler::Instance;
    ASSERT_EQ(matched->levelWord, (std::vector<std::string>{"SHORT", "ONE"}));
    scene.SwipeWord("SHORT");
    scene.Run(1.5);
    EXPECT_EQ(matched->matchedLevelWord.size(), matched->levelWord.size());  // counts agree...
    EXPECT_FALSE(matched->levelCompleted());                                 // ...but ONE is unfound
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 2);
    scene.SwipeWord("ONE");
    EXPECT_TRUE(matched->levelCompleted()) << ::testing::PrintToString(matched->matchedLevelWord);
    scene.Run(2.0);
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 3);
}

TEST(PickupDisplayTest, ShowsThePickUpperCasedAndClearsAfterAWrongWord) {
    PlayScene scene;
    scene.Boot(kPack, 1, 2);
    const auto& nodes = scene.play().nodes();
    auto* display = nodes.pickupTray->parent()->GetComponent<PickupLetterTextController>();
    ASSERT_NE(display, nullptr);
    auto& cells = LetterTray::WordLetterDic.at("SHEPHERD");
    Vec2 a = scene.CellWorld(cells.front()->point), b = scene.CellWorld(cells[3]->point);
    scene.Down(a);
    scene.Move(b);
    EXPECT_EQ(display->pickupWord(), "SHEP");
    EXPECT_TRUE(display->shown());
    scene.Up(b);
    scene.Run(0.3);
    EXPECT_TRUE(display->shown());  // the wrong word stays for half a second
    scene.Run(0.4);
    EXPECT_FALSE(display->shown());
    EXPECT_EQ(display->pickupWord(), "");
}

}  // namespace
}  // namespace wl
