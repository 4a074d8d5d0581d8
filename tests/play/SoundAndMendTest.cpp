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

TEST(SoundManagerTest, OneEffectChannelUiApartAndClipsLoadedOnce) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    auto* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    const int channels = scene.audio.ChannelCount();
    auto playingAnywhere = [&](const std::string& clip) {
        for (int c = 0; c < channels; ++c)
            if (scene.audio.PlayingOn(c) == clip) return true;
        return false;
    };
    // a clip nothing has asked for yet: the first use loads it, later uses do not
    ASSERT_EQ(scene.audio.LoadCount("AudioClip/word_bonus"), 0);
    sound->PlayAudioEffect("word_bonus");
    EXPECT_EQ(scene.audio.LoadCount("AudioClip/word_bonus"), 1);
    sound->PlayAudioEffect("word_bonus");
    sound->PlayUIAudio("word_bonus");
    EXPECT_EQ(scene.audio.LoadCount("AudioClip/word_bonus"), 1);
    EXPECT_EQ(scene.audio.PlayingOn(SoundManager::kUiChannel), "AudioClip/word_bonus");

    // a second effect cuts the first: both went to the one effect channel and only the second plays
    sound->PlayAudioEffect("word_right");
    ASSERT_EQ(scene.audio.PlayingOn(SoundManager::kEffectChannel), "AudioClip/word_right");
    sound->PlayAudioEffect("word_wrong");
    EXPECT_EQ(scene.audio.PlayingOn(SoundManager::kEffectChannel), "AudioClip/word_wrong");
    EXPECT_FALSE(playingAnywhere("AudioClip/word_right"));
    // a UI click leaves the effect playing
    sound->PlayUIAudio("word_already");
    EXPECT_EQ(scene.audio.PlayingOn(SoundManager::kEffectChannel), "AudioClip/word_wrong");
    EXPECT_EQ(scene.audio.PlayingOn(SoundManager::kUiChannel), "AudioClip/word_already");

    const size_t played = scene.audio.Played().size();
    scene.stores->settings().SetSoundOn(false);
    sound->PlayAudioEffect("word_right");
    sound->PlayUISoundEffect(UIAFX::ui_click);
    EXPECT_EQ(scene.audio.Played().size(), played);
    scene.stores->settings().SetSoundOn(true);
    sound->PlayAudioEffect("no_such_clip");  // a missing clip plays nothing, the old effect goes on
    EXPECT_EQ(scene.audio.Played().size(), played);
    EXPECT_EQ(scene.audio.PlayingOn(SoundManager::kEffectChannel), "AudioClip/word_wrong");
}

// A found word that lost its placement must not stand in for a target still to find.
// A browser fetches the clips while the game starts: a clip asked for before its file arrived
// plays once it has, through the effect and the interface channels alike.
TEST(SoundManagerTest, AClipMissingAtFirstUsePlaysOnceItsFileArrives) {
    PlayScene scene;
    scene.Boot(kPack, 1, 1);
    auto* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    for (const bool effect : {true, false}) {
        SCOPED_TRACE(effect ? "effect" : "interface");
        const std::string name = effect ? "late_effect" : "late_click";
        auto play = [&] { effect ? sound->PlayAudioEffect(name) : sound->PlayUIAudio(name); };
        const std::size_t before = scene.audio.Played().size();
        play();
        play();
        EXPECT_EQ(scene.audio.Played().size(), before);
        EXPECT_EQ(scene.audio.LoadCount("AudioClip/" + name), 0);
        scene.files.SetAsset("AudioClip/" + name + ".ogg", "clip");
        scene.stage->resources().ForgetMissing();  // what the game does when a download lands
        play();
        ASSERT_EQ(scene.audio.Played().size(), before + 1);
        EXPECT_EQ(scene.audio.Played().back(), "AudioClip/" + name);
        play();
        EXPECT_EQ(scene.audio.LoadCount("AudioClip/" + name), 1);  // loaded once it came, then kept
    }
}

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
    auto* display = scene.PickupDisplay();
    ASSERT_NE(display, nullptr);
    auto& cells = scene.board().wordCells().at("SHEPHERD");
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

// The next swipe cuts a wrong word's shake short; the pill must still come back to its place.
TEST(PickupDisplayTest, ShakesCutShortLeaveThePillWhereItWas) {
    PlayScene scene;
    scene.Boot(kPack, 1, 2);
    Node* pill = scene.Nodes().pickupTray;
    const Vec2 rest = pill->anchoredPosition();
    for (int i = 0; i < 5; ++i) {
        scene.SwipeWord("LORD", true);  // wrong: shakes for 0.4 s, the next swipe comes 0.2 s later
        ASSERT_EQ(scene.Sounds().back(), "word_wrong");
    }
    scene.Tap(scene.board().wordCells().at("LORD").front()->point);
    scene.Run(1.0);
    EXPECT_NEAR(pill->anchoredPosition().x, rest.x, 0.01f);
    EXPECT_NEAR(pill->anchoredPosition().y, rest.y, 0.01f);
}

}  // namespace
}  // namespace wl
