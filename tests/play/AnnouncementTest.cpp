#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "PlayScene.h"
#include "base/Utf8Text.h"
#include "board/LetterTray.h"
#include "board/WordGestureReceiver.h"
#include "content/GameSetting.h"
#include "platform/testing/RecordingSpeech.h"
#include "play/PlayAnnouncer.h"
#include "shell/SceneFlow.h"
#include "uikit/Announcer.h"

// What the game says of a level for a screen reader or the desktop's speech, heard through a
// level played the way a player plays it.

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23TwoLevels;

bool Contains(const std::vector<std::string>& said, const std::string& text) {
    for (const auto& s : said)
        if (s.find(text) != std::string::npos) return true;
    return false;
}

TEST(AnnouncementTest, ALevelIsToldFromItsPassageToItsCoins) {
    PlayScene scene;
    scene.configJson = testing::kEconomyConfig;
    std::vector<std::string> said;
    scene.BootHome(kPack, 1, 1);
    Subscription listen =
        scene.flow->announcer().onAnnounce.Subscribe([&](const std::string& s) { said.push_back(s); });
    scene.Run(0.7);
    said.clear();  // home's title
    scene.Reopen();
    scene.Run(1.5);
    // the title and the passage, the words still to find left out
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.front().find("PSALM 23:1"), std::string::npos) << said.front();
    EXPECT_NE(said.front().find("The … is my …; I shall not …."), std::string::npos) << said.front();

    said.clear();
    scene.SwipeWord("SHEPHERD");
    scene.Run(1.5);
    EXPECT_EQ(said, std::vector<std::string>{"SHEPHERD found, 1 of 3"});

    // a swipe that spells nothing says the letters it picked
    said.clear();
    const auto* a = scene.board().FindCell({0, 0});
    const auto* b = scene.board().FindCell({1, 0});
    ASSERT_TRUE(a && b);
    scene.Swipe({0, 0}, {1, 0});
    scene.Run(0.5);
    const std::string letters =
        Utf16ToUtf8(std::u16string{ToUpperChar(a->character), ToUpperChar(b->character)});
    if (scene.Found().size() == 1) {  // the two letters happened to be a bonus word otherwise
        EXPECT_EQ(said, std::vector<std::string>{letters + " is not a word here"});
    }

    // the keyboard's focus: its letter, row and column
    said.clear();
    InputEvent key;
    key.type = InputEvent::Type::Key;
    key.key = KeyCode::Right;
    scene.stage->QueueInput(key);  // the first arrow shows the ring on the first cell
    scene.stage->QueueInput(key);
    scene.Run(0.1);
    const auto* second = scene.board().FindCell({1, 0});
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), Utf16ToUtf8(std::u16string{ToUpperChar(second->character)}) + ", row 1, column 2");

    said.clear();
    scene.SwipeWord("LORD");
    scene.Run(1.5);
    scene.SwipeWord("WANT");
    scene.Run(8);
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0], "LORD found, 2 of 3");
    EXPECT_EQ(said[1], "WANT found, 3 of 3");
    EXPECT_EQ(said[2], "Level complete");
    // the completion view says which level it was, once, as its heading comes up
    EXPECT_EQ(std::count(said.begin(), said.end(), "Level 1. PSALM 23:1"), 1) << said.back();
    // the next level is told as it shows; finishing it ends the series, whose coins are told
    // when they land
    said.clear();
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(3);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind("Level 2. PSALM 23:2. He maketh me", 0), 0u) << said.front();
    for (const char* word : {"PASTURES", "WATERS", "GREEN"}) {
        scene.SwipeWord(word);
        scene.Run(1.5);
    }
    scene.Run(8);
    ASSERT_TRUE(scene.Press("NextButton"));
    scene.Run(8);
    EXPECT_TRUE(Contains(said, "40 coins earned")) << said.back();
}

// Each view and dialog says what it is as it shows: its title and what its heading tells, the
// play view its level and passage (above). A step is a button pressed (empty: the back key).
TEST(AnnouncementTest, EveryViewAndDialogSaysItsTitleAsItShows) {
    PlayScene scene;
    std::vector<std::string> said;
    scene.BootHome(kPack, 2, 2);
    Subscription listen =
        scene.flow->announcer().onAnnounce.Subscribe([&](const std::string& s) { said.push_back(s); });
    struct Step {
        std::string press;
        std::string heard;
    };
    const Step steps[] = {
        {"-", "Wordlamp. Find the words of the passage"},  // the first view, as the game starts
        {"SettingsButton", "Settings"},
        {"", ""},
        {"StatisticsButton", "Statistics"},
        {"", ""},
        {"ChaptersButton", "Chapters"},
        {"Series_1_1", "Psalms"},
        {"BackButton", "Chapters"},
        {"Series_1_1", "Psalms"},
        {"Level_1", "Level 1. PSALM 23:1. The … is my …; I shall not …."},
        {"BackButton", "Wordlamp. Find the words of the passage"},
        {"BooksButton", "Books"},
        {"Book_PSALM", "PSALM"},
    };
    for (const Step& step : steps) {
        said.clear();
        if (step.press.empty()) {
            scene.stage->onBack();
        } else if (step.press != "-") {
            ASSERT_TRUE(scene.Press(step.press)) << step.press;
        }
        scene.Run(1.5);
        if (step.heard.empty()) {
            EXPECT_TRUE(said.empty()) << "a dialog that closes says nothing: " << said.front();
            continue;
        }
        ASSERT_EQ(said.size(), 1u) << step.press;
        EXPECT_EQ(said.front().rfind(step.heard, 0), 0u) << step.press << ": " << said.front();
    }
}

TEST(AnnouncementTest, EveryHiddenWordOfThePassageIsLeftOutOnce) {
    struct Case {
        std::string passage;
        std::vector<std::string> hidden;
        std::string said;
    };
    const Case cases[] = {
        {"The LORD is my SHEPHERD", {"LORD", "SHEPHERD"}, "The … is my …"},
        {"The LORD is my SHEPHERD", {}, "The LORD is my SHEPHERD"},
        {"GOD said, Let there be light", {"GOD"}, "… said, Let there be light"},
        {"He maketh me", {"ABSENT"}, "He maketh me"},  // a target missing from the passage
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayAnnouncer::PassageToSay(c.passage, c.hidden), c.said) << c.passage;
}

// Speak what happens: the same announcements through the machine's speech, once the player turns
// the switch on; no switch where nothing can speak.
TEST(AnnouncementTest, TheSpeakSwitchSaysTheAnnouncementsAloud) {
    PlayScene scene;
    RecordingSpeech speech;
    scene.platform.speech = &speech;
    ASSERT_TRUE(scene.BootToSettings(kPack));
    ASSERT_TRUE(scene.Press("SpeakSwitch"));
    scene.Run(0.3);
    EXPECT_TRUE(scene.stores->settings().SpeakOn());
    scene.stage->onBack();
    scene.Run(1);
    scene.Reopen();
    scene.Run(1.5);
    ASSERT_EQ(speech.readings.size(), 1u);
    EXPECT_NE(speech.readings.front().text.find("PSALM 23:1"), std::string::npos);
    EXPECT_EQ(speech.readings.front().language, "en");
    // what happens while the passage is still said waits for its end, then is said in turn
    scene.SwipeWord("SHEPHERD");
    scene.Run(1.5);
    EXPECT_EQ(speech.readings.size(), 1u);
    EXPECT_EQ(speech.stops, 0) << "the passage is not cut off";
    speech.Finish();
    scene.Run(0.1);
    ASSERT_EQ(speech.readings.size(), 2u);
    EXPECT_EQ(speech.readings.back().text, "SHEPHERD found, 1 of 3");

    // more than can be said while one is spoken: the oldest waiting give way to the latest
    InputEvent key;
    key.type = InputEvent::Type::Key;
    key.key = KeyCode::Right;
    for (int i = 0; i < 5; ++i) scene.stage->QueueInput(key);  // the ring, then four cells
    scene.Run(0.1);
    EXPECT_EQ(speech.readings.size(), 2u);
    speech.Finish();
    scene.Run(0.05);
    speech.Finish();
    scene.Run(0.05);
    speech.Finish();
    scene.Run(0.05);
    ASSERT_EQ(speech.readings.size(), 4u);
    EXPECT_NE(speech.readings[2].text.find("column 4"), std::string::npos) << speech.readings[2].text;
    EXPECT_NE(speech.readings[3].text.find("column 5"), std::string::npos) << speech.readings[3].text;

    // switched off, nothing more is said
    const size_t before = speech.readings.size();
    scene.stores->settings().SetSpeakOn(false);
    scene.SwipeWord("LORD");
    scene.Run(1.5);
    EXPECT_EQ(speech.readings.size(), before);

    // a machine that cannot speak has no switch, and says nothing even with the setting stored on
    PlayScene mute;
    RecordingSpeech none;
    none.available = false;
    mute.platform.speech = &none;
    mute.prefs.SetInt("speak_events_setting", 1);
    ASSERT_TRUE(mute.BootToSettings(kPack));
    EXPECT_FALSE(mute.Press("SpeakSwitch"));
    EXPECT_TRUE(mute.Press("LessMotionSwitch"));
    EXPECT_TRUE(none.readings.empty());
}

}  // namespace
}  // namespace wl
