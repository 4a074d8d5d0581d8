// The verse of the day played through the real game: the same grid for every player on a date,
// its board kept apart from the progression and resumed within the day, the once-a-day reward
// across a restart on its completion view, the share text, and reading the passage aloud.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EconomyFixture.h"
#include "PlayScene.h"
#include "base/LanguageService.h"
#include "content/DailyVerse.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/LevelData.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/testing/RecordingSpeech.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/DailyCompleteCard.h"
#include "play/DailyVerseGame.h"
#include "play/PendingRewards.h"
#include "services/BGMControl.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 119:105#Thy <b>word</b> is a LAMP unto my feet, and a light unto my PATH.#WORD;PATH;FEET\n"
    "Psalm 119:106#I have sworn, and I will perform it.#SWORN;WILL;PERFORM\n";
const std::string kConfig =
    R"({"init_coins": 100, "hint_coins": 50, "fan_coins": 30, "daily_verse_reward": 35,
                             "brilliance_number": [1, 2, 3]})";

// 2027-01-03 is day 20821: level 2 of three. The next day plays level 3.
LocalDateTime Morning(int day) {
    LocalDateTime t;
    t.year = 2027;
    t.month = 1;
    t.day = day;
    t.hour = 9;
    return t;
}

// The built interface texts of a language, copied into the scene's files; false without the content.
bool LoadTexts(PlayScene& scene, const std::string& folder) {
    const std::string root = std::string(WL_BINARY_DIR) + "/assets/";
    auto read = [&](const std::string& path, std::string& out) {
        std::ifstream in(root + path, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return true;
    };
    std::string text;
    if (!read("LocalizationConfig.json", text)) return false;
    scene.files.SetAsset("LocalizationConfig.json", text);
    for (const char* file : {"Play", "Common", "Home", "Settings"}) {
        const std::string path = "Localization/" + folder + "/" + file + ".json";
        if (!read(path, text)) return false;
        scene.files.SetAsset(path, text);
    }
    return true;
}

class DailyVerseScene : public ::testing::Test {
  protected:
    void Boot(int current = 1, int unlock = 1, uint64_t seed = 1) {
        scene.configJson = kConfig;
        scene.platform.speech = &speech;
        scene.platform.clipboard = &clipboard;
        scene.BootHome(kPack, current, unlock, seed);
        scene.Run(0.7);
    }
    void OpenDaily() {
        ASSERT_TRUE(scene.Press("DailyVerseButton"));
        scene.Run(1.5);
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    void FinishLevel() {
        for (const std::string w : {"WORD", "PATH", "FEET", "SWORN", "WILL", "PERFORM"}) {
            scene.SwipeWord(w);
            scene.Run(0.8);
        }
        scene.Run(3.0);
    }
    void Restart(int current = 0, int unlock = 0) {
        scene.Shutdown();
        Boot(current, unlock);
    }
    DailyVerseGame& Daily() { return *scene.flow->daily(); }
    GameInfoHolder& Info() { return scene.stores->info(); }
    GameData& Data() { return scene.stores->data(); }
    PlayScene scene;
    RecordingSpeech speech;
    RecordingClipboard clipboard;
};

std::vector<std::string> DailyGrid(uint64_t seed, int current, int unlock, int day) {
    PlayScene scene;
    scene.clock.SetLocalNow(Morning(day));
    scene.BootHome(kPack, current, unlock, seed);
    scene.Run(0.7);
    EXPECT_TRUE(scene.Press("DailyVerseButton"));
    scene.Run(1.5);
    EXPECT_EQ(scene.CurrentOrder(), DailyLevelOrder(DayNumber({2027, 1, day}), 3));
    EXPECT_TRUE(scene.stores->info().dailyLevel());
    // Outside the progression: nothing of the player's own moves.
    EXPECT_EQ(scene.stores->data().UnlockLevel(), unlock);
    EXPECT_EQ(scene.stores->data().LastPlayingLevelOrder(), current);
    const auto dump = nlohmann::json::parse(scene.probe().DumpJson());
    EXPECT_EQ(dump["daily"], true);
    EXPECT_EQ(dump["date"], IsoDate({2027, 1, day}));
    return scene.Grid();
}

TEST(DailyVerseGrid, EveryPlayerGetsTheSameGridOnADateWhateverTheirSeedOrProgress) {
    const auto first = DailyGrid(1, 1, 1, 3);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(DailyGrid(987654321, 3, 3, 3), first);
    // Three days later the same level comes round in a grid of its own.
    EXPECT_NE(DailyGrid(1, 1, 1, 6), first);
}

TEST_F(DailyVerseScene, TheBoardResumesWithinTheDayAndStartsOverTheNext) {
    scene.clock.SetLocalNow(Morning(3));
    Boot(1, 1);
    // Progress on the player's own level first: it must survive the day's verse.
    scene.flow->scenes()->SwitchToPlayGameScene();
    scene.Run(1.5);
    scene.SwipeWord("LORD");
    scene.Run(1.0);
    ASSERT_EQ(scene.Found(), (std::vector<std::string>{"LORD"}));
    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.5);

    OpenDaily();
    EXPECT_EQ(scene.CurrentOrder(), 2);
    EXPECT_TRUE(scene.Found().empty());
    const auto grid = scene.Grid();
    scene.SwipeWord("PATH");
    scene.Run(1.0);
    ASSERT_EQ(scene.Found(), (std::vector<std::string>{"PATH"}));

    // Killed mid-level, started again the same day: the day's board is where it was.
    Restart();
    EXPECT_EQ(scene.CurrentOrder(), 1) << "the game starts on the player's own level";
    OpenDaily();
    EXPECT_EQ(scene.Grid(), grid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"PATH"}));
    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.5);
    EXPECT_FALSE(Info().dailyLevel());
    scene.flow->scenes()->SwitchToPlayGameScene();
    scene.Run(1.5);
    EXPECT_EQ(scene.CurrentOrder(), 1);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"LORD"})) << "the own level kept its word";
    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.5);

    // The next morning: another passage on a fresh board.
    scene.clock.SetLocalNow(Morning(4));
    Restart();
    OpenDaily();
    EXPECT_EQ(scene.CurrentOrder(), 3);
    EXPECT_TRUE(scene.Found().empty());
}

TEST_F(DailyVerseScene, TheRewardIsPaidOnceADayEvenWhenTheGameIsKilledOnTheCompletionView) {
    scene.clock.SetLocalNow(Morning(3));
    Boot(1, 1);
    const float before = Data().CoinBalance();
    OpenDaily();
    FinishLevel();
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_TRUE(scene.flow->complete()->gameView()->daily());
    EXPECT_EQ(Data().UnlockLevel(), 1) << "the day's verse unlocks nothing";
    EXPECT_EQ(Data().LastPlayingLevelOrder(), 1);
    EXPECT_EQ(Data().PlayingGameBrilliancePoint(), 0) << "no points for the next level to collect";
    EXPECT_EQ(Data().BrilliancePoint(), 0);
    EXPECT_FLOAT_EQ(Daily().lastResult().reward, 35);
    EXPECT_EQ(Daily().lastResult().streak, 1);
    EXPECT_FLOAT_EQ(PendingRewards(Data(), scene.prefs).DailyVerseReward(), 35) << "stored before it is paid";

    // Killed here: the next start pays it, once.
    Restart();
    EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 35);
    Restart();
    EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 35);

    // The same day again: played, completed, nothing more to pay, and the next button just leads home.
    OpenDaily();
    FinishLevel();
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_FLOAT_EQ(Daily().lastResult().reward, 0);
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::Home);
    EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 35);
    EXPECT_FALSE(Info().dailyLevel());
    EXPECT_EQ(scene.CurrentOrder(), 1);

    // The next day pays again, on the collect tap this time, and the streak grows.
    scene.clock.SetLocalNow(Morning(4));
    Restart();
    OpenDaily();
    FinishLevel();
    EXPECT_EQ(Daily().lastResult().streak, 2);
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::Home);
    EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 70);
    Restart();
    EXPECT_FLOAT_EQ(Data().CoinBalance(), before + 70) << "paid once, not again at the start";
}

TEST_F(DailyVerseScene, TheShareButtonCopiesTheResultInTheInterfaceLanguage) {
    if (!LoadTexts(scene, "English") || !LoadTexts(scene, "Español")) GTEST_SKIP() << "content not built";
    scene.clock.SetLocalNow(Morning(3));
    Boot(1, 1);
    OpenDaily();
    // A hint on the way, to see it counted.
    scene.prefs.SetFloat("player_own_coins", 500);
    ASSERT_TRUE(scene.Press("HintButton"));
    scene.Run(1.0);
    FinishLevel();
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    const DailyResult& r = Daily().lastResult();
    EXPECT_EQ(r.hints, 1);
    EXPECT_EQ(r.found, 3);
    EXPECT_EQ(r.total, 3);
    const std::string time = FormatDuration(r.seconds);
    ASSERT_TRUE(scene.Press("ShareButton"));
    scene.Run(0.3);
    ASSERT_EQ(clipboard.texts.size(), 1u);
    EXPECT_EQ(clipboard.texts[0], "Wordlamp, verse of the day 2027-01-03: Psalm 119:105, 3 of 3 words in " +
                                      time + ", 1 hint, streak 1");
    Node* toast = scene.flow->dailyCard()->toast;
    ASSERT_TRUE(toast && toast->activeInHierarchy());
    EXPECT_EQ(scene.flow->dailyCard()->toastText->text(), "Copied to the clipboard");

    scene.stores->language().SetCurrentLanguage(LanguageType::ES);
    ASSERT_TRUE(scene.Press("ShareButton"));
    scene.Run(0.3);
    ASSERT_EQ(clipboard.texts.size(), 2u);
    EXPECT_EQ(clipboard.texts[1],
              "Wordlamp, versículo del día 2027-01-03: Psalm 119:105, 3 de 3 palabras en " + time +
                  ", 1 pista, racha de 1");
    EXPECT_EQ(scene.flow->dailyCard()->toastText->text(), "Copiado al portapapeles");
    // Nothing of the player's own goes out: no coins, no level, no name.
    EXPECT_EQ(clipboard.texts[1].find(std::to_string(static_cast<int>(Data().CoinBalance()))),
              std::string::npos);
}

TEST_F(DailyVerseScene, ReadingAloudStartsAndStopsWithTheViewThePauseAndTheSetting) {
    scene.clock.SetLocalNow(Morning(3));
    Boot(1, 1);
    OpenDaily();
    BGMControl& music = scene.flow->music();
    ASSERT_TRUE(scene.Press("PassageSpeakerButton"));
    ASSERT_EQ(speech.readings.size(), 1u);
    EXPECT_EQ(speech.readings[0].text, "Thy word is a LAMP unto my feet, and a light unto my PATH.")
        << "tags dropped";
    EXPECT_EQ(speech.readings[0].language, "en");
    EXPECT_TRUE(speech.IsSpeaking());
    EXPECT_TRUE(music.ducked());
    // A second tap stops it, and the music comes back.
    ASSERT_TRUE(scene.Press("PassageSpeakerButton"));
    EXPECT_FALSE(speech.IsSpeaking());
    scene.Run(0.1);
    EXPECT_FALSE(music.ducked());

    // Leaving the view stops it.
    ASSERT_TRUE(scene.Press("PassageSpeakerButton"));
    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.5);
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_FALSE(music.ducked());

    // So does going to the background.
    OpenDaily();
    ASSERT_TRUE(scene.Press("PassageSpeakerButton"));
    InputEvent pause;
    pause.type = InputEvent::Type::Pause;
    scene.stage->QueueInput(pause);
    scene.Run(0.1);
    EXPECT_FALSE(speech.IsSpeaking());

    // A reading that ends by itself gives the music back.
    InputEvent resume;
    resume.type = InputEvent::Type::Resume;
    scene.stage->QueueInput(resume);
    scene.Run(0.1);
    ASSERT_TRUE(scene.Press("PassageSpeakerButton"));
    speech.Finish();
    scene.Run(0.1);
    EXPECT_FALSE(music.ducked());

    // The completion view reads too.
    FinishLevel();
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    ASSERT_TRUE(scene.Press("DailySpeakerButton"));
    EXPECT_EQ(speech.readings.back().text, speech.readings[0].text);

    // The setting turns the buttons off (and a reading with them).
    scene.stores->settings().SetReadAloudOn(false);
    scene.Run(0.1);
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_FALSE(scene.Press("DailySpeakerButton"));
}

TEST_F(DailyVerseScene, TheDaysVerseTeachesNoLessonsOfTheFirstLevels) {
    scene.lessons = true;
    scene.clock.SetLocalNow(Morning(3));  // level 2, whose first visit has a lesson
    Boot(1, 1);
    OpenDaily();
    scene.Run(3.0);
    EXPECT_EQ(nlohmann::json::parse(scene.probe().DumpJson())["guide"], "");
    EXPECT_FALSE(scene.prefs.HasKey("First_Play_Level_2")) << "kept for the level's own first visit";
}

TEST_F(DailyVerseScene, WithoutSpeechThereIsNoSpeakerButton) {
    speech.available = false;
    scene.clock.SetLocalNow(Morning(3));
    Boot(1, 1);
    OpenDaily();
    EXPECT_FALSE(scene.Press("PassageSpeakerButton"));
    EXPECT_TRUE(speech.readings.empty());
}

// The house banner shows the verse of the day; a tap on it opens that level from home, never in play.
TEST(DailyVerseBanner, ATapOnTheBannerOpensTheDaysVerseFromHomeButNotDuringPlay) {
    PlayScene scene;
    scene.clock.SetLocalNow(Morning(3));
    scene.withAds = true;
    scene.configJson = testing::kEconomyConfig;
    scene.BootHome(testing::kEconomyPack, 5, 5);
    scene.Run(4.0);
    ASSERT_EQ(scene.ads->AdOnScreen(), "banner");
    const int own = scene.CurrentOrder();

    scene.flow->scenes()->SwitchToPlayGameScene();
    scene.Run(1.5);
    ASSERT_TRUE(scene.Press("BannerAd"));
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    EXPECT_FALSE(scene.stores->info().dailyLevel()) << "a stray tap in play leaves nothing";
    EXPECT_EQ(scene.CurrentOrder(), own);

    scene.flow->scenes()->SwitchToHomeScene();
    scene.Run(1.5);
    ASSERT_TRUE(scene.Press("BannerAd"));
    scene.Run(1.5);
    EXPECT_EQ(scene.View(), SceneType::GamePlay);
    EXPECT_TRUE(scene.stores->info().dailyLevel());
    EXPECT_EQ(scene.CurrentOrder(), DailyLevelOrder(DayNumber({2027, 1, 3}), scene.stores->levels().Count()));
}

}  // namespace
}  // namespace wl
