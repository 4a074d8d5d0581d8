// Bonus words and meanings: the set built on its worker from a real archive, published whole,
// the found words of the level in the store, and the meaning texts.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "base/LanguageService.h"
#include "content/AccessWordDictionary.h"
#include "content/GameData.h"
#include "content/MeaningIndex.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

using test::MakeZip;

// The packed meanings of a few words, as the content tools write them.
std::string Meanings(std::vector<std::pair<std::string, std::vector<PartOfSpeechMeaningItem>>> words) {
    std::vector<std::pair<std::string, PartOfSpeechMeanings>> entries;
    for (auto& [word, items] : words) {
        PartOfSpeechMeanings m;
        // The items can be moved out because words is the function's own copy; a caller that
        // passes a named list keeps it intact.
        m.meaningItems = std::move(items);
        entries.emplace_back(word, std::move(m));
    }
    return MeaningIndex::Pack(std::move(entries));
}

// "light" is listed before "lamp", so the packing can't rely on its input being sorted, although
// lookups by halving need sorted keys.
const std::string kEnglish = Meanings({
    {"light", {{"noun", {"electromagnetic radiation", "a source of illumination"}}, {"adj", {"not heavy"}}}},
    {"lamp", {{"noun", {"a light source"}}}},
});

class Dictionary : public ::testing::Test {
  protected:
    // The assets are placed before the LanguageService is built, since it takes the files in its
    // constructor.
    Dictionary() {
        test::AddLocalization(files);
        // The list mixes CRLF, LF, a blank line and a lone CR. All of them end a word and the
        // blank line adds none, which leaves four words.
        files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", "LAMP\r\nLIGHT\n\nWORD\rGOD\n"}}));
        files.SetAsset("Data/Bonus/de_dict.bytes", MakeZip({{"de.txt", "LICHT\nLAMPE\n"}}));
        files.SetAsset("Data/Dictionary/en_meanings.bytes", kEnglish);
        language = std::make_unique<LanguageService>(files, prefs);
    }
    // Builds a dictionary from the assets as they are now, so a test changes the files first and
    // calls this afterwards. The wait matters because the set is built on a worker; without it
    // Match could run before the list is there. A second call destroys the previous dictionary, so
    // references from earlier calls must not be used again.
    WordDictionary& Make() {
        dictionary = std::make_unique<WordDictionary>(files, prefs, *language);
        dictionary->WaitForBuilds();
        return *dictionary;
    }
    MemoryFiles files;
    MemoryPrefStore prefs;
    std::unique_ptr<LanguageService> language;
    // Declared last and so destroyed first, while the files, store and language service it was
    // given still exist.
    std::unique_ptr<WordDictionary> dictionary;
};

TEST_F(Dictionary, MatchesTheListExactly) {
    WordDictionary& d = Make();
    EXPECT_EQ(d.AllLevelBonusWord()->size(), 4u);
    struct Case {
        const char* word;
        bool match;
    } cases[] = {{"LAMP", true}, {"GOD", true}, {"WORD", true}, {"lamp", false}, {"LAM", false}, {"", false}};
    // Matching is exact: lower case fails, a prefix such as "LAM" fails, and the empty string
    // fails even though the list contains a blank line.
    for (const auto& c : cases) EXPECT_EQ(d.Match(c.word), c.match) << c.word;
}

TEST_F(Dictionary, MissingOrEmptyListMatchesNothing) {
    // An empty file and one of nothing but line breaks must both give a set with no words.
    for (const char* content : {"", "\n\r\n"}) {
        files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", content}}));
        EXPECT_TRUE(Make().AllLevelBonusWord()->empty());
        EXPECT_FALSE(dictionary->Match("LAMP"));
    }
    files.RemoveAsset("Data/Bonus/en_dict.bytes");
    // With no archive at all the result is still a set that can be dereferenced, just an empty
    // one, so readers need no null check.
    EXPECT_TRUE(Make().AllLevelBonusWord()->empty());
}

TEST_F(Dictionary, LanguageChangeReplacesTheSetWhole) {
    WordDictionary& d = Make();
    auto english = d.AllLevelBonusWord();
    language->SetCurrentLanguage(LanguageType::DE);
    // The change of language starts a new build on the worker, and until it's published Match may
    // still answer from the English set.
    d.WaitForBuilds();
    EXPECT_TRUE(d.Match("LICHT"));
    EXPECT_FALSE(d.Match("LAMP"));
    EXPECT_EQ(english->size(), 4u);  // a reader of the old set still has all of it
}

// Rapid changes: the set in use is always one whole list, and the last language wins.
TEST_F(Dictionary, ConcurrentReadersSeeOnlyCompleteSets) {
    // With 20000 English words against two German ones, the size alone tells which set was read,
    // and a half-filled one would show as some other number.
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "W" + std::to_string(i) + "\n";
    files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"en.txt", big}}));
    WordDictionary& d = Make();
    for (int round = 0; round < 6; ++round) {
        language->SetCurrentLanguage(round % 2 ? LanguageType::EN : LanguageType::DE);
        // There's no wait inside the loop, so these reads overlap with builds that are still
        // running.
        for (int k = 0; k < 200; ++k) {
            // One pointer is taken and asked for its size twice, so both comparisons concern the
            // same set even if another is published in between.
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
    // The handle has to stay in scope, because a subscription ends when its handle is destroyed.
    auto sub = d.onBonusWordReveal.Subscribe([&] { ++reveals; });
    EXPECT_TRUE(d.isNewMatchWord("LAMP"));
    d.AddWord("LAMP");
    d.AddWord("GOD");
    EXPECT_FALSE(d.isNewMatchWord("LAMP"));
    // The words are stored under a key that starts with the language code, joined by commas in the
    // order they were found, without any separate call to save.
    EXPECT_EQ(prefs.GetString("en_bonus_Dictionary_Word"), "LAMP,GOD");
    // One event per added word; asking isNewMatchWord raises none.
    EXPECT_EQ(reveals, 2);

    // Saving an empty list removes the key instead of storing an empty string.
    d.playerDiscoveredBonusWord.clear();
    d.SaveLastResourdBonusWord();
    EXPECT_FALSE(prefs.HasKey("en_bonus_Dictionary_Word"));

    // The store is changed behind the dictionary's back, so the list can match only if the fetch
    // reads it again and splits it at the commas.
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
    // The node is switched off before it gets the component, so the first SetActive(true) below is
    // the moment of showing that the test looks at.
    view->SetActive(false);
    view->AddComponent<AccessWordDictionary>();
    // This value is in memory but not in the store, so it disappears only if showing the view
    // replaces the list instead of adding to it.
    d.playerDiscoveredBonusWord = {"STALE"};
    prefs.SetString("en_bonus_Dictionary_Word", "LAMP,GOD");
    view->SetActive(true);
    EXPECT_EQ(d.playerDiscoveredBonusWord, (std::vector<std::string>{"LAMP", "GOD"}));
    view->SetActive(false);
    prefs.DeleteKey("en_bonus_Dictionary_Word");
    view->SetActive(true);
    // A missing key counts as no words found: the two words read earlier must go, not linger.
    EXPECT_TRUE(d.playerDiscoveredBonusWord.empty());
}

TEST_F(Dictionary, MeaningsAreNumberedAcrossPartsOfSpeech) {
    WordDictionary& d = Make();
    EXPECT_EQ(d.MeaningCount(), 2u);
    // The index holds "light", and the upper-case form finds it, unlike Match, which respects
    // case.
    auto light = d.FindMeaning("LIGHT");
    ASSERT_TRUE(light);
    // The count runs on from one part of speech to the next: the noun takes 1 and 2, so the
    // adjective gets 3 and doesn't start again at 1.
    EXPECT_EQ(
        light->Description(),
        "1.(noun) electromagnetic radiation\n\n2.(noun) a source of illumination\n\n3.(adj) not heavy\n\n");
    EXPECT_EQ(d.MeaningText("Lamp"), "\n\n<size=70>lamp</size>\n\n1.(noun) a light source\n\n");
    // An unknown word yields an apology to show to the player, not an empty string.
    EXPECT_EQ(d.MeaningText("darkness"), "\n\nSorry,there was a unknown problem.Please try again later.");
}

// Meanings belong to a language: the words of an English pack keep theirs whatever the interface
// says, a language without meanings apologises, and one with its own index reads that one.
TEST_F(Dictionary, MeaningsAreLookedUpInTheWordsLanguage) {
    files.SetAsset("Data/Dictionary/de_meanings.bytes", Meanings({{"licht", {{"Nomen", {"Helligkeit"}}}}}));
    WordDictionary& d = Make();
    // Without a language argument the lookup follows the current language, and Spanish has no
    // index here, so the same word fails without "en" and succeeds with it.
    language->SetCurrentLanguage(LanguageType::ES);
    EXPECT_EQ(d.MeaningText("lamp"), WordDictionary::kApologyText);
    EXPECT_EQ(d.MeaningText("lamp", "en"), "\n\n<size=70>lamp</size>\n\n1.(noun) a light source\n\n");
    // The count also follows the current language, so it's 0 although the English index is
    // present.
    EXPECT_EQ(d.MeaningCount(), 0u);
    language->SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(d.MeaningText("LICHT"), "\n\n<size=70>licht</size>\n\n1.(Nomen) Helligkeit\n\n");
    // Naming a language confines the lookup to its index: "licht" isn't searched for in German,
    // although German is current.
    EXPECT_EQ(d.MeaningText("licht", "en"), WordDictionary::kApologyText);
}

// Every word of a larger index is found by halving, non-ASCII keys included, and nothing else is.
TEST_F(Dictionary, EveryPackedWordIsFound) {
    std::vector<std::pair<std::string, std::vector<PartOfSpeechMeaningItem>>> words;
    // The keys are w0, w7, w14 and so on up to w3493. As text "w14" sorts before "w7", so they
    // arrive here in an order that differs from the sorted one.
    for (int i = 0; i < 500; ++i)
        words.push_back({"w" + std::to_string(i * 7), {{"noun", {"m" + std::to_string(i)}}}});
    words.push_back({"\xc3\xa9t\xc3\xa9", {{"noun", {"summer"}}}});  // "ete" with accents
    files.SetAsset("Data/Dictionary/en_meanings.bytes", Meanings(words));
    WordDictionary& d = Make();
    EXPECT_EQ(d.MeaningCount(), 501u);
    for (int i = 0; i < 500; ++i) {
        auto m = d.FindMeaning("W" + std::to_string(i * 7));
        ASSERT_TRUE(m) << i;
        EXPECT_EQ(m->meaningItems[0].MeaningList[0], "m" + std::to_string(i));
        // i * 7 + 1 is never a multiple of 7, so none of these neighbours is a key, and the search
        // must miss instead of settling on the nearest one.
        EXPECT_FALSE(d.FindMeaning("w" + std::to_string(i * 7 + 1)));
    }
    EXPECT_TRUE(d.FindMeaning("\xc3\x89T\xc3\x89"));  // upper-case accents fold too
}

// Damaged meaning data: a clear log line, the apology text, and the bonus words still work.
TEST_F(Dictionary, DamagedMeaningDataApologises) {
    const std::string good = kEnglish;
    // Two words need three table rows of 8 bytes, one more than there are words, so the keys begin
    // 24 bytes after the header.
    const std::size_t tableEnd = MeaningIndex::kHeaderSize + 3 * 8;
    // Changes one bit and keeps the length, so the size checks still pass and the digest has to
    // notice the difference.
    auto flip = [&good](std::size_t at) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x40);
        return bad;
    };
    // A key offset past the keys, under a digest made to match: only the bounds check can refuse it.
    auto keyOffsetPastTheKeys = [&good] {
        std::string bad = good;
        // Writes the number with its lowest byte first, independent of the byte order of the
        // machine.
        auto put32 = [&bad](std::size_t at, uint32_t v) {
            for (int b = 0; b < 4; ++b) bad[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
        };
        // Reads the low 16 bits of the key size, lowest byte first. That's plenty here, as "lamp"
        // and "light" together take 9 bytes.
        const auto keySize = static_cast<unsigned char>(bad[12]) | static_cast<unsigned char>(bad[13]) << 8;
        // The rows are 8 bytes wide, so this is the start of row 1. It also marks where the key of
        // row 0 ends, which is why the expected log line blames entry 0.
        put32(MeaningIndex::kHeaderSize + 8, 200);  // the second key's start
        // The digest covers the table and the keys, so it must be computed after the offset has
        // been changed; otherwise the index would be refused for its digest and the offset check
        // never reached.
        put32(20,
              MeaningIndex::Digest(std::string_view(bad).substr(MeaningIndex::kHeaderSize, 3 * 8 + keySize)));
        return bad;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"a key offset past the keys", keyOffsetPastTheKeys(), "offsets out of order at entry 0"},
        {"old JSON form", R"([{"Word":"lamp","PartOfSpeechMeanings":[]}])", "not a meaning index"},
        {"cut in its header", good.substr(0, 10), "shorter than its header"},
        {"cut in its keys", good.substr(0, tableEnd + 3), "shorter than its table and keys"},
        {"a key changed", flip(tableEnd + 1), "do not match their digest"},
        {"records cut short", good.substr(0, good.size() - 4), "records are cut short"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, set up before the dictionary is built, so a line logged by
        // one kind of damage can't satisfy the check for another.
        test::LogCapture log;
        files.SetAsset("Data/Dictionary/en_meanings.bytes", c.bytes);
        WordDictionary& d = Make();
        EXPECT_EQ(d.MeaningCount(), 0u) << c.what;
        EXPECT_EQ(d.MeaningText("lamp"), WordDictionary::kApologyText) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_TRUE(log.Contains("en_meanings.bytes is damaged")) << c.what;
        // The bonus list comes from an archive of its own, so broken meanings must not affect it.
        EXPECT_TRUE(d.Match("LAMP")) << c.what;
    }
    // A record damaged inside: that word apologises, the others still read.
    test::LogCapture log;
    std::string bad = good;
    const std::size_t sep = bad.rfind('\x1f');  // the last record's only separator: "lamp"'s or "light"'s
    // The digest covers the table and keys but not the records, so this index still loads and the
    // fault shows up when the record itself is read.
    bad[sep] = '\x1e';
    files.SetAsset("Data/Dictionary/en_meanings.bytes", bad);
    WordDictionary& d = Make();
    // "light" sorts after "lamp", so its record is the last one and holds the separator that was
    // replaced.
    EXPECT_EQ(d.MeaningText("light"), WordDictionary::kApologyText);
    EXPECT_TRUE(log.Contains("the record of \"light\" is damaged"));
    EXPECT_NE(d.MeaningText("lamp"), WordDictionary::kApologyText);
}

// English ships its meanings: without the file the views apologise and the log says which file
// is missing (once; it used to pass as a language without meanings).
TEST_F(Dictionary, MissingMeaningsApologiseAndAreSaid) {
    files.RemoveAsset("Data/Dictionary/en_meanings.bytes");
    test::LogCapture log;
    WordDictionary& d = Make();
    EXPECT_EQ(d.MeaningText("lamp"), WordDictionary::kApologyText);
    EXPECT_EQ(d.MeaningText("light"), WordDictionary::kApologyText);
    EXPECT_FALSE(log.Contains("damaged"));
    EXPECT_TRUE(log.Contains("the meanings file Data/Dictionary/en_meanings.bytes is missing"));
}

}  // namespace
}  // namespace wl
