// The sixteen languages switch the whole interface while the game runs, and progress and board
// saves belong to each language: leaving a level half done in one language, playing in another and
// coming back finds the first language's level, grid and words as they were.
#include <gtest/gtest.h>

#include <set>

#include "../content/ContentTestSupport.h"
#include "PlayScene.h"
#include "base/LanguageService.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screens/UIViewController.h"
#include "screens/dialogs/LanguageDialog.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string& kPack = testing::kPsalm23ThreeLevels;

// `chapter` becomes the outer package_name and `series` the name of the inner entry. Both are
// pasted into the JSON unescaped, so a quote or backslash in either would break it.
std::string Catalogue(const std::string& chapter, const std::string& series) {
    return R"([{"package_name":")" + chapter + R"(","chapters":[{"name":")" + series +
           R"(","levels":3,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow"}]}])";
}

// The content a language switch reloads: the pack and the catalogues as packed archives, and the
// interface texts of English and German.
void AddLanguageContent(MemoryFiles& files) {
    // The only pack added here is the English one, and the tests swipe the same English words
    // while playing in German. What differs between the languages is the progress, the saves and
    // the interface texts.
    files.SetAsset("Data/Bible/bible_level_en.bytes", test::MakeZip({{"levels.txt", kPack}}));
    // The two catalogues differ in their names alone, so a screen showing "Prüfung" and not "Test"
    // proves that the German one was loaded.
    files.SetAsset("Data/chapters.bytes",
                   test::MakeZip({{"chapters_en.json", Catalogue("Test", "Psalms")},
                                  {"chapters_de.json", Catalogue("Prüfung", "Psalmen")}}));
    // Each value is also the folder name under Localization/, so "DE" leads to
    // Localization/Deutsch. The two spellings must stay the same.
    files.SetAsset("LocalizationConfig.json", R"({"EN": "English", "DE": "Deutsch", "FR": "Français"})");
    files.SetAsset("Localization/English/Common.json",
                   R"({"Level": "Level {0}", "PLAY": "PLAY", "OK": "OK"})");
    files.SetAsset("Localization/English/Settings.json",
                   R"({"Settings": "Settings", "Language": "Language",
                       "LanguageProgressNote": "Each language keeps its own progress."})");
    files.SetAsset("Localization/English/Chapters.json", R"({"Chapters": "Chapters"})");
    files.SetAsset("Localization/English/Home.json", R"({"HomeTagline": "Find the words of the passage"})");
    files.SetAsset("Localization/Deutsch/Common.json",
                   R"({"Level": "Stufe {0}", "PLAY": "SPIELEN", "OK": "OK"})");
    files.SetAsset("Localization/Deutsch/Settings.json",
                   R"({"Settings": "Einstellungen", "Language": "Sprache",
                       "LanguageProgressNote": "Jede Sprache hat ihren eigenen Spielstand."})");
    files.SetAsset("Localization/Deutsch/Chapters.json", R"({"Chapters": "Kapitel"})");
    files.SetAsset("Localization/Deutsch/Home.json", R"({"HomeTagline": "Finde die Wörter des Abschnitts"})");
    // French has this single key on purpose: EveryScreenShowsTheNewLanguage switches to it to see
    // what a label does when its text is missing.
    files.SetAsset("Localization/Français/Common.json", R"({"Level": "Niveau {0}"})");
}

// Every text shown under `root`.
std::set<std::string> Texts(const Node* root) {
    // A set is enough because the tests ask only whether a text is shown, not how often or where.
    std::set<std::string> out;
    for (Text* t : root->GetComponentsInChildren<Text>()) out.insert(t->text());
    return out;
}

// Canvases that are not active are skipped, so a text left on a hidden screen can neither satisfy
// a check nor spoil one that expects a text to be gone.
std::set<std::string> AllTexts(PlayScene& s) {
    std::set<std::string> out;
    for (Node* c : s.flow->canvases())
        if (c->activeInHierarchy())
            for (const auto& t : Texts(c)) out.insert(t);
    return out;
}

class LanguageSwitchTest : public ::testing::Test {
  protected:
    // The content goes in before a test body boots the scene. The fixture is built anew for each
    // test, so no progress or saves carry over from one to the next.
    LanguageSwitchTest() { AddLanguageContent(scene.files); }

    // Home, the settings, the language dialog, a language, and back to close (which applies it).
    void SwitchTo(const std::string& code) {
        // Going home first lets a test call this from the play view as well. A failed ASSERT
        // returns from this helper only, and the calling test carries on, so the first failure
        // reported is the one to read.
        scene.flow->scenes()->SwitchToHomeScene();
        scene.Run(1.0);
        ASSERT_EQ(scene.View(), SceneType::Home);
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("LanguageButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("Language_" + code));
        scene.stage->onBack();
        scene.Run(0.5);
        // With no popup left open, Play can press the home screen's button straight afterwards.
        ASSERT_TRUE(scene.flow->coordinator()->popups().empty());
    }
    // Works from the home screen only, where PlayButton is. The 1.5 seconds let the change of view
    // finish before it is checked.
    void Play() {
        ASSERT_TRUE(scene.Press("PlayButton"));
        scene.Run(1.5);
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    // Looks the service up through the scene's current stores on each call, so it can also be used
    // in the boot callback after a Shutdown.
    LanguageService& language() { return scene.stores->language(); }

    PlayScene scene;
};

// The language dialog says, under its list and above its button, that each language keeps its
// own progress, in the language the interface speaks.
TEST_F(LanguageSwitchTest, TheDialogSaysEachLanguageKeepsItsOwnProgress) {
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    // Each pair holds the language to choose next and the note expected before that choice. The
    // first pass reads the English note and picks DE; the second therefore opens in German, reads
    // the German note and picks EN.
    for (const auto& [code, note] : std::vector<std::pair<std::string, std::string>>{
             {"DE", "Each language keeps its own progress."},
             {"EN", "Jede Sprache hat ihren eigenen Spielstand."}}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("LanguageButton"));
        scene.Run(0.8);
        Node* dialog = scene.flow->coordinator()->pages.LanguageDialogObj;
        ASSERT_TRUE(dialog->activeInHierarchy());
        Node* label = dialog->Find("Card/ProgressNote");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<Text>()->text(), note);
        // Brings the layout up to date before the corners are read, since the comparisons below
        // depend on final positions.
        scene.stage->UpdateLayout();
        // Bottom and top edges in world units (y up).
        auto edges = [](Node* n) {
            // Taking the minimum and maximum over the corners avoids relying on the order in which
            // they come.
            const auto c = n->WorldCorners();
            float lo = c[0].y, hi = c[0].y;
            for (Vec2 p : c) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
            return std::pair<float, float>{lo, hi};
        };
        const auto shown = edges(label), list = edges(dialog->Find("Card/Viewport"));
        const auto ok = edges(dialog->Find("Card/LanguageOkButton"));
        // `first` is a bottom edge and `second` a top edge, so the label's top may touch the
        // list's bottom but not pass it.
        EXPECT_LE(shown.second, list.first) << "under the list";
        EXPECT_GE(shown.first, ok.second) << "above the button";
        ASSERT_TRUE(scene.Press("Language_" + code));
        scene.stage->onBack();
        scene.Run(0.5);
        scene.stage->onBack();  // the settings
        scene.Run(0.5);
    }
}

TEST_F(LanguageSwitchTest, EachLanguageKeepsItsLevelGridAndWords) {
    scene.Boot(kPack, 2, 2);
    scene.SwipeWord("PASTURES");
    scene.Run(1.5);
    // Taken after the find has had 1.5 seconds to settle, as this is the board that the return to
    // English must reproduce.
    const auto englishGrid = scene.Grid();
    ASSERT_EQ(scene.Found(), (std::vector<std::string>{"PASTURES"}));

    SwitchTo("DE");
    EXPECT_EQ(language().CurrentLanguage(), static_cast<int>(LanguageType::DE));
    Play();
    EXPECT_EQ(scene.CurrentOrder(), 1) << "German progress starts at its own first level";
    EXPECT_TRUE(scene.Found().empty());
    scene.SwipeWord("SHEPHERD");
    scene.Run(1.5);
    const auto germanGrid = scene.Grid();
    // The found words are stored under a key that starts with the language code, so the German
    // find adds its own entry and leaves the English one alone.
    EXPECT_EQ(scene.prefs.GetString("de_matched_level_word"), "SHEPHERD");
    EXPECT_EQ(scene.prefs.GetString("en_matched_level_word"), "PASTURES") << "English finds untouched";

    SwitchTo("EN");
    Play();
    EXPECT_EQ(scene.CurrentOrder(), 2);
    // The level number alone would also match a freshly started level 2; the equal grid and the
    // found word show that the half-played board came back.
    EXPECT_EQ(scene.Grid(), englishGrid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"PASTURES"}));
    EXPECT_EQ(scene.Capsules(), (std::vector<std::string>{"PASTURES"}));

    // The second visit to German differs from the first: there is now a saved board to restore,
    // where before the level started empty.
    SwitchTo("DE");
    Play();
    EXPECT_EQ(scene.CurrentOrder(), 1);
    EXPECT_EQ(scene.Grid(), germanGrid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SHEPHERD"}));

    // And across a restart in the other language.
    scene.Shutdown();
    // German was in use at the shutdown, so the callback selects English during the boot. The grid
    // and words must then come from the store, because the first run has ended.
    scene.Boot(kPack, 2, 2, 7, [this] { language().SetCurrentLanguage(LanguageType::EN); });
    EXPECT_EQ(scene.Grid(), englishGrid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"PASTURES"}));
}

TEST_F(LanguageSwitchTest, TheLastLevelOfThePackKeepsItsWordsAcrossASwitch) {
    scene.Boot(kPack, 2, 2);
    SwitchTo("DE");
    // Must come after the switch, so that it changes the German progress and not the English, and
    // before Play, which opens the level it names.
    scene.stores->data().SetLastPlayingLevelOrder(3);  // German progress at the pack's last level
    Play();
    ASSERT_EQ(scene.CurrentOrder(), 3);
    scene.SwipeWord("SOUL");
    scene.Run(1.5);
    SwitchTo("EN");
    Play();
    EXPECT_EQ(scene.CurrentOrder(), 2);
    SwitchTo("DE");
    // Checked before Play, so it is the switch itself that moves the selection from the English 2
    // back to 3.
    EXPECT_EQ(scene.CurrentOrder(), 3) << "the selection follows the language back to its last level";
    Play();
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SOUL"}));
    EXPECT_EQ(scene.prefs.GetString("de_matched_level_word"), "SOUL");
}

TEST_F(LanguageSwitchTest, EveryScreenShowsTheNewLanguage) {
    scene.prefs.SetInt("play_before", 0);  // the caption names the level
    scene.BootHome(kPack, 2, 2);
    scene.Run(1.0);
    // The caption is "Level {0}" filled with order 2. After the switch the pattern is "Stufe {0}"
    // and German progress is at 1, so "Stufe 1" shows that both the text and the number have
    // followed.
    EXPECT_TRUE(AllTexts(scene).count("Level 2"));

    SwitchTo("DE");
    EXPECT_TRUE(AllTexts(scene).count("Stufe 1")) << "the home caption follows at once, with German progress";
    EXPECT_FALSE(AllTexts(scene).count("Level 2"));
    EXPECT_TRUE(AllTexts(scene).count("Finde die Wörter des Abschnitts")) << "the line under the name";
    EXPECT_FALSE(AllTexts(scene).count("Find the words of the passage"));
    ASSERT_TRUE(scene.Press("SettingsButton"));
    scene.Run(0.5);
    EXPECT_TRUE(AllTexts(scene).count("Einstellungen")) << "the dialogs follow too";
    scene.stage->onBack();
    scene.Run(0.5);

    Play();
    EXPECT_TRUE(AllTexts(scene).count("Stufe 1")) << "the play view's title";
    scene.flow->scenes()->SwitchToSelectChapterScene();
    scene.Run(1.5);
    // One snapshot serves the three checks, so they all describe the same moment.
    const auto chapters = AllTexts(scene);
    EXPECT_TRUE(chapters.count("Kapitel"));
    EXPECT_TRUE(chapters.count("Prüfung")) << "the German catalogue's chapter name";
    EXPECT_FALSE(chapters.count("Test"));

    // A language without some texts keeps what the labels showed.
    language().SetCurrentLanguage(LanguageType::FR);
    scene.Run(0.2);
    // The French content has no "Chapters" text, so the German heading stays instead of turning
    // blank.
    EXPECT_TRUE(AllTexts(scene).count("Kapitel"));
}

TEST_F(LanguageSwitchTest, TheDialogAppliesOnCloseOnlyAChangeAndScrollsToTheTick) {
    scene.BootHome(kPack, 1, 1);
    scene.Run(1.0);
    int changes = 0;
    // Counts how often a language is really applied, as opposed to ticked. `sub` is declared after
    // `changes` and so is destroyed before the counter it refers to.
    auto sub = language().ChangeLanguageEvent.Subscribe([&] { ++changes; });
    ASSERT_TRUE(scene.Press("SettingsButton"));
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("LanguageButton"));
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("Language_EN"));  // the language in use
    ASSERT_TRUE(scene.Press("LanguageOkButton"));
    scene.Run(0.5);
    EXPECT_EQ(changes, 0);

    Node* dialog = scene.flow->coordinator()->pages.LanguageDialogObj;
    auto* controller = dialog->GetComponent<LanguageDialogController>();
    ASSERT_TRUE(scene.Press("SettingsButton"));
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("LanguageButton"));
    scene.Run(0.5);
    ASSERT_TRUE(scene.Press("Language_DE"));
    EXPECT_EQ(changes, 0) << "choosing only moves the tick";
    // The tick images are indexed by language number, 0 for English and 1 for German, the same
    // number that is stored under "language" below.
    EXPECT_TRUE(controller->selectImagesObj[1]->activeSelf());
    EXPECT_FALSE(controller->selectImagesObj[0]->activeSelf());
    // The dialog is closed by its OK button above, by the close button here and by back further
    // down; the last two apply a pending choice.
    ASSERT_TRUE(scene.Press("LanguageCloseButton"));
    scene.Run(0.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(scene.prefs.GetInt("language"), 1);

    // Opened with Finnish ticked, the list scrolls eleven rows, and never past its end.
    controller->SelectLanguage(static_cast<int>(LanguageType::FI));
    scene.flow->coordinator()->ShowLanguageDialog();
    // The height of a row plus the gap after it, 188 in all. Finnish needs 11 * 188 = 2068, which
    // is short of the 2256 (12 * 188) expected for Russian.
    const float row = 150 + 38;
    // Read with no frame run in between, so the list must already be in position when the dialog
    // is shown.
    EXPECT_FLOAT_EQ(controller->Grid->anchoredPosition().y, row * 11);
    EXPECT_FLOAT_EQ(controller->ScrollFor(static_cast<int>(LanguageType::RU)), 2256);
    EXPECT_FLOAT_EQ(controller->ScrollFor(static_cast<int>(LanguageType::DE)), 0);
    // A close asked for during the entrance is carried out, and applies, when the entrance ends.
    scene.stage->onBack();
    EXPECT_EQ(changes, 1);
    scene.Run(0.8);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(dialog->activeSelf());
    // Finnish is not in the LocalizationConfig above, yet the choice still takes effect as the
    // current language.
    EXPECT_EQ(language().CurrentLanguage(), static_cast<int>(LanguageType::FI));
}

}  // namespace
}  // namespace wl
