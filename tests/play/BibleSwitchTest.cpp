// The player's Bible switches the levels while the game runs: each Bible keeps its own board of
// the level in play, so leaving a level half done in one Bible, playing it in another and coming
// back finds the first Bible's grid and words as they were; the unlocked level and the coins are
// the player's whatever the Bible.
#include <gtest/gtest.h>

#include <set>

#include "../content/ContentTestSupport.h"
#include "PlayScene.h"
#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/MeaningIndex.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "screens/UIViewController.h"
#include "screens/dialogs/BibleDialog.h"
#include "screens/dialogs/LanguageDialog.h"
#include "shell/ApplicationSceneManager.h"

namespace wl {
namespace {

using testing::PlayScene;

// Each line is one level: the reference, the passage and the target words, parted by '#', with the
// targets parted by ';'. The three packs hold the same three verses in the same order, so level 2
// is verse 2 in whichever Bible is chosen. The targets differ: PASTURES belongs to level 2 here
// and AGUAS in the Spanish pack, so a saved find tells which board it came from.
const std::string kKjv =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: he leadeth me beside the still "
    "WATERS.#PASTURES;WATERS;GREEN\n"
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS\n";
const std::string kWeb =
    "Psalm 23:1#Yahweh is my SHEPHERD; I shall LACK nothing.#SHEPHERD;LACK;NOTHING\n"
    "Psalm 23:2#He makes me lie down in GREEN PASTURES. He leads me beside STILL "
    "waters.#GREEN;PASTURES;STILL\n"
    "Psalm 23:3#He restores my SOUL. He guides me in the PATHS of righteousness.#SOUL;PATHS;GUIDES\n";
// FALTARÁ is the one target with a letter beyond A to Z, so an Á on the grid of level 1 proves
// nothing about the fillers. PASTOR is spelt like an English word, which the test of the meanings
// relies on.
const std::string kRv =
    "SALMOS 23:1#JEHOVÁ es mi PASTOR; NADA me FALTARÁ.#PASTOR;NADA;FALTARÁ\n"
    "SALMOS 23:2#En lugares de delicados PASTOS me hará YACER: junto á AGUAS de reposo.#PASTOS;YACER;AGUAS\n"
    "SALMOS 23:3#Confortará mi ALMA; guiaráme por SENDAS de JUSTICIA.#ALMA;SENDAS;JUSTICIA\n";

std::string Catalogue(const std::string& series) {
    return R"([{"package_name":"Test","chapters":[{"name":")" + series +
           R"(","levels":3,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow"}]}])";
}

// Fills the in-memory files, which has to happen before Boot reads them. The level packs are named
// by Bible, the chapters and strings by interface language; that lets a test set the two apart.
void AddBibleContent(MemoryFiles& files) {
    files.SetAsset("Data/Bible/bible_level_en.bytes", test::MakeZip({{"levels.txt", kKjv}}));
    files.SetAsset("Data/Bible/bible_level_web.bytes", test::MakeZip({{"levels.txt", kWeb}}));
    files.SetAsset("Data/Bible/bible_level_rv.bytes", test::MakeZip({{"levels.txt", kRv}}));
    files.SetAsset("Data/chapters.bytes", test::MakeZip({{"chapters_en.json", Catalogue("Psalms")},
                                                         {"chapters_es.json", Catalogue("Salmos")}}));
    files.SetAsset("Data/Bonus/en_dict.bytes", test::MakeZip({{"en_dict.txt", "LAMB\nSHEEP\n"}}));
    files.SetAsset("Data/Bonus/es_dict.bytes", test::MakeZip({{"es_dict.txt", "OVEJA\nÑANDÚ\n"}}));
    PartOfSpeechMeanings pastor;
    pastor.meaningItems = {{"noun", {"a person authorized to conduct religious worship"}}};
    files.SetAsset("Data/Dictionary/en_meanings.bytes", MeaningIndex::Pack({{"pastor", pastor}}));
    files.SetAsset("LocalizationConfig.json", R"({"EN": "English", "DE": "Deutsch", "FR": "Français",
                                                  "ES": "Español"})");
    files.SetAsset("Localization/English/Common.json", R"({"Level": "Level {0}", "OK": "OK"})");
    files.SetAsset("Localization/English/Settings.json",
                   R"({"Settings": "Settings", "Language": "Language", "Bible": "Bible"})");
    files.SetAsset("Localization/Español/Common.json", R"({"Level": "Nivel {0}", "OK": "OK"})");
    files.SetAsset("Localization/Español/Settings.json",
                   R"({"Settings": "Ajustes", "Language": "Idioma", "Bible": "Biblia"})");
}

// Collects whole strings from the active canvases. Repeats collapse in the set, and count() is an
// exact match, so looking for PSALM does not hit a longer text that contains it.
std::set<std::string> AllTexts(PlayScene& s) {
    std::set<std::string> out;
    for (Node* c : s.flow->canvases())
        if (c->activeInHierarchy())
            for (Text* t : c->GetComponentsInChildren<Text>()) out.insert(t->text());
    return out;
}

// GoogleTest builds a new fixture for each test, so saves, coins and the chosen Bible do not carry
// over between tests. Within one test they do: the scene keeps its files and preferences through
// Shutdown and a second Boot.
class BibleSwitchTest : public ::testing::Test {
  protected:
    BibleSwitchTest() { AddBibleContent(scene.files); }

    void Home() {
        scene.flow->scenes()->SwitchToHomeScene();
        scene.Run(1.0);
        ASSERT_EQ(scene.View(), SceneType::Home);
    }
    // Home, the settings, the Bible dialog, a Bible, and OK (which applies it).
    void SwitchTo(const std::string& row) {
        Home();
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        scene.ScrollToTheEnd();  // the Bible's row is below the switches
        ASSERT_TRUE(scene.Press("BibleButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press(row));
        ASSERT_TRUE(scene.Press("BibleOkButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.flow->coordinator()->popups().empty());
    }
    void Play() {
        ASSERT_TRUE(scene.Press("PlayButton"));
        scene.Run(1.5);
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    BibleService& bible() { return scene.stores->bible(); }
    // Letters of the grid that are not A to Z.
    static std::set<std::string> BeyondAZ(const std::vector<std::string>& rows) {
        // Takes two bytes from each byte of 0x80 or more, which fits the accented Spanish capitals
        // in UTF-8. For AÑB, the bytes 41 C3 91 42, it meets C3 at index 1, keeps C3 91 as Ñ,
        // steps over 91 and goes on at B. A letter of three bytes would be cut in the wrong place.
        std::set<std::string> out;
        for (const auto& row : rows)
            for (std::size_t i = 0; i < row.size(); ++i)
                if (static_cast<unsigned char>(row[i]) >= 0x80) out.insert(row.substr(i, 2)), ++i;
        return out;
    }

    PlayScene scene;
};

TEST_F(BibleSwitchTest, EachBibleKeepsItsBoardOfTheLevelAndTheProgressStays) {
    scene.Boot(kKjv, 2, 2);
    scene.stores->data().SetCoinBalance(123);
    scene.SwipeWord("PASTURES");
    scene.Run(1.5);
    const auto kjvGrid = scene.Grid();
    ASSERT_EQ(scene.Found(), (std::vector<std::string>{"PASTURES"}));

    SwitchTo("Bible_RV");
    EXPECT_EQ(bible().Current(), Bible::RV);
    // Levels, then catalogue, then selection: the selection holds the new list's level, in its series.
    auto level = scene.stores->info().currentLevel();
    ASSERT_TRUE(level);
    // The same object, not merely an equal level: a selection still holding a level of the
    // replaced list would pass a check of the order and fail here.
    EXPECT_EQ(level.get(), scene.stores->levels().LevelAt(2).get());
    EXPECT_EQ(level->LevelName, "SALMOS 23:2");
    ASSERT_TRUE(level->Series());
    // The interface is still English, so the series comes from the English catalogue though the
    // level's title is Spanish.
    EXPECT_EQ(level->Series()->name, "Psalms");
    EXPECT_EQ(scene.stores->data().UnlockLevel(), 2);
    EXPECT_EQ(scene.stores->data().CoinBalance(), 123);

    Play();
    EXPECT_EQ(scene.CurrentOrder(), 2);
    EXPECT_TRUE(scene.Found().empty()) << "the Reina-Valera board of the level is its own";
    EXPECT_TRUE(AllTexts(scene).count("SALMOS 23:2")) << "the title in the translation's book names";
    scene.SwipeWord("AGUAS");
    scene.Run(1.5);
    const auto rvGrid = scene.Grid();
    // The two Bibles write under keys of their own: the Reina-Valera ones start with rv_, the KJV
    // ones do not. AGUAS therefore lands beside PASTURES; under a shared key it would replace it,
    // and the first board would be lost.
    EXPECT_EQ(scene.prefs.GetString("rv_en_matched_level_word"), "AGUAS");
    EXPECT_EQ(scene.prefs.GetString("en_matched_level_word"), "PASTURES") << "the KJV finds untouched";
    EXPECT_TRUE(scene.prefs.HasKey("rv_en_Level_Word_Hash"));
    EXPECT_TRUE(scene.prefs.HasKey("rv_en_CurrentLevelLetterLayout"));
    EXPECT_TRUE(scene.prefs.HasKey("CurrentLevelLetterLayout")) << "the KJV grid under its old key";

    SwitchTo("Bible_KJV");
    Play();
    EXPECT_EQ(scene.CurrentOrder(), 2);
    EXPECT_EQ(scene.Grid(), kjvGrid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"PASTURES"}));
    EXPECT_EQ(scene.Capsules(), (std::vector<std::string>{"PASTURES"}));

    SwitchTo("Bible_RV");
    Play();
    EXPECT_EQ(scene.Grid(), rvGrid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"AGUAS"}));
    EXPECT_EQ(scene.stores->data().CoinBalance(), 123);
}

TEST_F(BibleSwitchTest, TheScriptureCollectionListsTheBiblesBooks) {
    scene.Boot(kKjv, 2, 2);
    // Returns a value, so the check inside has to be EXPECT: GoogleTest's ASSERT returns without
    // one and would not compile here.
    auto books = [&] {
        scene.flow->scenes()->SwitchToBibleMonScene();
        scene.Run(1.5);
        EXPECT_EQ(scene.View(), SceneType::BibleMon);
        return AllTexts(scene);
    };
    EXPECT_TRUE(books().count("PSALM"));
    SwitchTo("Bible_RV");
    const auto shown = books();
    EXPECT_TRUE(shown.count("SALMOS"));
    EXPECT_FALSE(shown.count("PSALM"));
}

TEST_F(BibleSwitchTest, TheBibleDecidesTheFillerLettersAndTheBonusList) {
    scene.Boot(kKjv, 1, 1);
    scene.stores->language().SetCurrentLanguage(LanguageType::ES);  // a Spanish interface on the KJV
    scene.Run(1.0);
    scene.Reopen();
    scene.Run(1.0);
    EXPECT_TRUE(BeyondAZ(scene.Grid()).empty()) << "English words, English letters";
    // Match is asked only after the wait, so that it answers from a finished list; the same goes
    // for the change of Bible below.
    scene.stores->dictionary().WaitForBuilds();
    EXPECT_TRUE(scene.stores->dictionary().Match("SHEEP"));
    EXPECT_FALSE(scene.stores->dictionary().Match("OVEJA"));

    // Set on the service directly, without the dialog. The interface stays Spanish, so the swap of
    // SHEEP for OVEJA comes from the Bible alone.
    bible().SetCurrent(Bible::RV);
    scene.stores->dictionary().WaitForBuilds();
    EXPECT_TRUE(scene.stores->dictionary().Match("OVEJA"));
    EXPECT_FALSE(scene.stores->dictionary().Match("SHEEP"));
    // Over enough grids the Spanish alphabet shows its own letters.
    std::set<std::string> seen;
    // Fillers are drawn at random, and a single grid may hold no Spanish letter. Up to twelve
    // grids are tried, level 3 on even rounds and level 1 on odd ones, and the loop ends with the
    // first that shows a letter other than Á.
    for (int round = 0; round < 12 && seen.empty(); ++round) {
        scene.stores->info().SelectLevel(round % 2 ? 1 : 3);
        scene.Reopen();
        scene.Run(1.0);
        for (const auto& letter : BeyondAZ(scene.Grid()))
            if (letter != "Á") seen.insert(letter);  // FALTARÁ brings its own
    }
    EXPECT_FALSE(seen.empty());
    for (const auto& letter : seen)
        EXPECT_NE(std::string("ÁÉÍÑÓÚÜ").find(letter), std::string::npos) << letter;
}

// The dictionary popups look words up in the Bible's language: English meanings for the English
// Bibles whatever the interface, none (the apology) for a Reina-Valera word spelt like an English one.
TEST_F(BibleSwitchTest, MeaningsAreEnglishOnlyForTheEnglishBibles) {
    scene.BootHome(kKjv, 1, 1);
    scene.stores->language().SetCurrentLanguage(LanguageType::ES);
    WordDictionary& dictionary = scene.stores->dictionary();
    dictionary.WaitForBuilds();
    for (Bible b : {Bible::KJV, Bible::WEB, Bible::RV}) {
        bible().SetCurrent(b);
        // The index keeps its English entry for this word through all three rounds, so the apology
        // in the last one must come from the Bible's language and not from a missing entry.
        const std::string text = dictionary.MeaningText("PASTOR");
        if (b == Bible::RV)
            EXPECT_EQ(text, WordDictionary::kApologyText) << "the Spanish word is not the English one";
        else
            EXPECT_NE(text.find("religious worship"), std::string::npos) << static_cast<int>(b);
    }
}

TEST_F(BibleSwitchTest, AStoreFromBeforeTheChoiceReadsTheKingJamesAsBefore) {
    // A save written before there was a choice: KJV keys, no "bible" key.
    scene.Boot(kKjv, 3, 3, 5);
    scene.SwipeWord("SOUL");
    scene.Run(1.0);
    const auto grid = scene.Grid();
    scene.Shutdown();
    ASSERT_FALSE(scene.prefs.HasKey(BibleService::kBibleKey));
    EXPECT_EQ(scene.prefs.GetString("en_matched_level_word"), "SOUL");

    // With 0 for both level numbers, level 3 must come from the save. The last argument changes
    // from 5 to 9, so that an equal grid means a restored one and not the same layout dealt twice.
    scene.Boot(kKjv, 0, 0, 9);
    EXPECT_EQ(bible().Current(), Bible::KJV);
    EXPECT_FALSE(scene.prefs.HasKey(BibleService::kBibleKey))
        << "nothing is written until the player chooses";
    EXPECT_EQ(scene.CurrentOrder(), 3);
    EXPECT_EQ(scene.Grid(), grid);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SOUL"}));

    // A damaged choice reads as the KJV too.
    scene.Shutdown();
    scene.prefs.SetInt(BibleService::kBibleKey, 7);
    scene.Boot(kKjv, 0, 0, 9);
    EXPECT_EQ(bible().Current(), Bible::KJV);
    EXPECT_EQ(scene.Found(), (std::vector<std::string>{"SOUL"}));
}

TEST_F(BibleSwitchTest, AMissingPackLeavesTheKingJamesLevelsAndItsSavesAlone) {
    // The fixture has already added the pack, so it is taken out before Boot. The chapters and the
    // bonus lists stay, which keeps the one error expected below to the levels.
    scene.files.RemoveAsset("Data/Bible/bible_level_rv.bytes");
    scene.Boot(kKjv, 2, 2);
    scene.SwipeWord("PASTURES");
    scene.Run(1.5);
    std::vector<std::string> errors;
    // The new sink captures the local errors by reference, so the previous one is put back right
    // after the switch, before a failed ASSERT can leave the test and end the vector's life.
    auto previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    bible().SetCurrent(Bible::RV);
    SetLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bible_level_rv cannot be read"), std::string::npos) << errors[0];
    EXPECT_EQ(scene.stores->levels().Count(), 3) << "the same references, in the King James words";
    EXPECT_EQ(scene.stores->info().currentLevel()->order, 2);
    EXPECT_EQ(scene.prefs.GetString("en_matched_level_word"), "PASTURES");
}

TEST_F(BibleSwitchTest, TurningTheInterfaceSpanishOffersTheReinaValeraOnce) {
    scene.BootHome(kKjv, 1, 1);
    scene.Run(1.0);
    // Expects home with nothing open over it. Back closes the language dialog, and the second run
    // after it leaves time for an offer to come up on its own.
    auto languageTo = [&](LanguageType language) {
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.5);
        ASSERT_TRUE(scene.Press("LanguageButton"));
        scene.Run(0.5);
        // Spanish lies below the rows the list shows first: tick it as a scroll and a tap would.
        auto* list =
            scene.flow->coordinator()->pages.LanguageDialogObj->GetComponent<LanguageDialogController>();
        list->SelectLanguage(static_cast<int>(language));
        scene.stage->onBack();
        scene.Run(1.0);
    };
    // Inactive canvases are searched too, as the dialog is hidden at this point. The node is kept
    // for the whole test, and activeSelf later tells whether the offer is open.
    Node* dialog = nullptr;
    for (Node* c : scene.flow->canvases())
        if (Node* d = c->Find("BibleDialog")) dialog = d;
    ASSERT_TRUE(dialog);
    languageTo(LanguageType::ES);
    EXPECT_TRUE(dialog->activeSelf()) << "the offer opens by itself";
    auto* controller = dialog->GetComponent<BibleDialogController>();
    // The Reina-Valera comes already ticked: OK alone accepts it, and declining takes a tap on the
    // KJV row first.
    EXPECT_EQ(controller->bibleType, static_cast<int>(Bible::RV));
    EXPECT_EQ(bible().Current(), Bible::KJV) << "nothing changes before the player closes it";
    ASSERT_TRUE(scene.Press("Bible_KJV"));  // the player declines
    ASSERT_TRUE(scene.Press("BibleOkButton"));
    scene.Run(0.5);
    EXPECT_EQ(bible().Current(), Bible::KJV);

    languageTo(LanguageType::EN);
    languageTo(LanguageType::ES);
    EXPECT_FALSE(dialog->activeSelf()) << "offered once";

    // Taken up, the offer switches the levels.
    scene.prefs.DeleteKey(BibleService::kOfferedKey);
    // With the mark of the earlier offer deleted, the same change from English to Spanish brings
    // the offer up again.
    languageTo(LanguageType::EN);
    languageTo(LanguageType::ES);
    ASSERT_TRUE(dialog->activeSelf());
    ASSERT_TRUE(scene.Press("BibleOkButton"));
    scene.Run(0.5);
    EXPECT_EQ(bible().Current(), Bible::RV);
    EXPECT_EQ(scene.stores->levels().LevelAt(1)->LevelName, "SALMOS 23:1");
}

}  // namespace
}  // namespace wl
