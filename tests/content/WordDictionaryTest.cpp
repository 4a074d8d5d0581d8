// Bonus words and meanings: the set built on its worker from a real archive, published whole,
// the found words of the level in the store, and the meaning texts.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "base/LanguageService.h"
#include "content/AccessWordDictionary.h"
#include "content/GameData.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

using test::MakeZip;

constexpr const char* kMeanings = R"([
  {"Word":"light","PartOfSpeechMeanings":[
     {"PartOfSpeech":"noun","MeaningList":["electromagnetic radiation","a source of illumination"]},
     {"PartOfSpeech":"adj","MeaningList":["not heavy"]}]},
  {"Word":"lamp","PartOfSpeechMeanings":[{"PartOfSpeech":"noun","MeaningList":["a light source"]}]},
  {"PartOfSpeechMeanings":[]}
])";

class Dictionary : public ::testing::Test {
  protected:
    Dictionary() {
        test::AddLocalization(files);
        files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", "LAMP\r\nLIGHT\n\nWORD\rGOD\n"}}));
        files.SetAsset("Data/Bonus/de_dict.bytes", MakeZip({{"de.txt", "LICHT\nLAMPE\n"}}));
        files.SetAsset("Data/Dictionary/en_meanings.json", kMeanings);
        language = std::make_unique<LanguageService>(files, prefs);
    }
    WordDictionary& Make() {
        dictionary = std::make_unique<WordDictionary>(files, prefs, *language);
        dictionary->WaitForBuilds();
        return *dictionary;
    }
    MemoryFiles files;
    MemoryPrefStore prefs;
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<WordDictionary> dictionary;
};

TEST_F(Dictionary, MatchesTheListExactly) {
    WordDictionary& d = Make();
    EXPECT_EQ(d.AllLevelBonusWord()->size(), 4u);
    struct Case {
        const char* word;
        bool match;
    } cases[] = {{"LAMP", true}, {"GOD", true}, {"WORD", true}, {"lamp", false}, {"LAM", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(d.Match(c.word), c.match) << c.word;
}

TEST_F(Dictionary, MissingOrEmptyListMatchesNothing) {
    for (const char* content : {"", "\n\r\n"}) {
        files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", content}}));
        EXPECT_TRUE(Make().AllLevelBonusWord()->empty());
        EXPECT_FALSE(dictionary->Match("LAMP"));
    }
    files.RemoveAsset("Data/Bonus/en_dict.bytes");
    EXPECT_TRUE(Make().AllLevelBonusWord()->empty());
}

TEST_F(Dictionary, LanguageChangeReplacesTheSetWhole) {
    WordDictionary& d = Make();
    auto english = d.AllLevelBonusWord();
    language->SetCurrentLanguage(LanguageType::DE);
    d.WaitForBuilds();
    EXPECT_TRUE(d.Match("LICHT"));
    EXPECT_FALSE(d.Match("LAMP"));
    EXPECT_EQ(english->size(), 4u);  // a reader of the old set still has all of it
}

// Rapid changes: the set in use is always one whole list, and the last language wins.
TEST_F(Dictionary, ConcurrentReadersSeeOnlyCompleteSets) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "W" + std::to_string(i) + "\n";
    files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", big}}));
    WordDictionary& d = Make();
    for (int round = 0; round < 6; ++round) {
        language->SetCurrentLanguage(round % 2 ? LanguageType::EN : LanguageType::DE);
        for (int k = 0; k < 200; ++k) {
            auto set = d.AllLevelBonusWord();
            EXPECT_TRUE(set->size() == 2u || set->size() == 20000u) << set->size();
        }
    }
    d.WaitForBuilds();
    EXPECT_TRUE(d.Match("W19999"));  // English was set last
}

TEST_F(Dictionary, FoundBonusWordsAreSavedAtOnce) {
    WordDictionary& d = Make();
    int reveals = 0;
    auto sub = d.onBonusWordReveal.Subscribe([&] { ++reveals; });
    EXPECT_TRUE(d.isNewMatchWord("LAMP"));
    d.AddWord("LAMP");
    d.AddWord("GOD");
    EXPECT_FALSE(d.isNewMatchWord("LAMP"));
    EXPECT_EQ(prefs.GetString("en_bonus_Dictionary_Word"), "LAMP,GOD");
    EXPECT_EQ(reveals, 2);

    d.playerDiscoveredBonusWord.clear();
    d.SaveLastResourdBonusWord();
    EXPECT_FALSE(prefs.HasKey("en_bonus_Dictionary_Word"));

    prefs.SetString("en_bonus_Dictionary_Word", "WORD,LIGHT");
    d.FetchLastRecordBonusWord();
    EXPECT_EQ(d.playerDiscoveredBonusWord, (std::vector<std::string>{"WORD", "LIGHT"}));
}

TEST_F(Dictionary, ShowingABonusListReadsTheStoredWordsBack) {
    WordDictionary& d = Make();
    Platform platform;
    platform.files = &files;
    Stage stage(platform);
    Node* view = stage.CreateCanvas("c")->AddChild("bonus list");
    view->SetActive(false);
    view->AddComponent<AccessWordDictionary>();
    d.playerDiscoveredBonusWord = {"STALE"};
    prefs.SetString("en_bonus_Dictionary_Word", "LAMP,GOD");
    view->SetActive(true);
    EXPECT_EQ(d.playerDiscoveredBonusWord, (std::vector<std::string>{"LAMP", "GOD"}));
    view->SetActive(false);
    prefs.DeleteKey("en_bonus_Dictionary_Word");
    view->SetActive(true);
    EXPECT_TRUE(d.playerDiscoveredBonusWord.empty());
}

TEST_F(Dictionary, MeaningsAreNumberedAcrossPartsOfSpeech) {
    WordDictionary& d = Make();
    EXPECT_EQ(d.MeaningCount(), 2u);
    EXPECT_TRUE(d.jsonString.empty());
    const PartOfSpeechMeanings* light = d.FindMeaning("LIGHT");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(
        light->Description(),
        "1.(noun) electromagnetic radiation\n\n2.(noun) a source of illumination\n\n3.(adj) not heavy\n\n");
    EXPECT_EQ(d.MeaningText("Lamp"), "\n\n<size=70>lamp</size>\n\n1.(noun) a light source\n\n");
    EXPECT_EQ(d.MeaningText("darkness"), "\n\nSorry,there was a unknown problem.Please try again later.");
}

TEST_F(Dictionary, BrokenMeaningDataLeavesAnEmptyMap) {
    test::LogCapture log;
    files.SetAsset("Data/Dictionary/en_meanings.json", "{\"Word\": oops");
    WordDictionary& d = Make();
    EXPECT_EQ(d.MeaningCount(), 0u);
    EXPECT_EQ(d.MeaningText("lamp"), WordDictionary::kApologyText);
    EXPECT_TRUE(log.Contains("meaning data is not a JSON array"));
}

}  // namespace
}  // namespace wl
