// The level pack: archive readers on real encrypted ZIPs, line and field parsing, sections.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/BuiltContent.h"
#include "ContentTestSupport.h"
#include "base/LanguageService.h"
#include "content/ArchivePassword.h"
#include "content/CharacterStore.h"
#include "content/DecryptLevelDataTool.h"
#include "content/FileDispose.h"
#include "content/LevelData.h"
#include "content/LevelHash.h"
#include "engine/Utf8.h"
#include "platform/Archive.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

using test::LogCapture;
using test::MakeZip;

// The shipped level pack opens with the build setting and with nothing else.
TEST(ArchivePassword, OpensTheShippedPackAndNoOtherPasswordDoes) {
    const std::string path = std::string(WL_BINARY_DIR) + "/assets/Data/Bible/bible_level_en.bytes";
    std::ifstream in(path, std::ios::binary);
    if (!in) WL_CONTENT_MISSING("no built content at " << path << " (build the content target)");
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string zip = bytes.str();
    auto archive = Archive::Open(zip);
    ASSERT_TRUE(archive.has_value());
    ASSERT_FALSE(archive->Entries().empty());
    // Without this check the wrong passwords below would prove nothing, because an entry that is
    // not encrypted needs no password at all.
    ASSERT_TRUE(archive->Entries().front().encrypted);
    const ArchiveRead good = archive->Read(0, ArchivePassword(), DecryptLevelDataTool::kMaxEntryBytes);
    ASSERT_TRUE(good.ok()) << good.message;
    EXPECT_NE(good.bytes.find('#'), std::string::npos);  // lines of reference#passage#words
    // The near miss (the right password plus one character), the empty password and an unrelated
    // word must all end in the same error, not in garbled text.
    for (const std::string& other : {ArchivePassword() + "0", std::string(), std::string("wordlamp")}) {
        const ArchiveRead bad = archive->Read(0, other, DecryptLevelDataTool::kMaxEntryBytes);
        EXPECT_EQ(bad.error, ArchiveError::WrongPassword) << "\"" << other << "\"";
    }
    // and the game's own reader, which uses the setting, gets the same text
    std::string text;
    ASSERT_TRUE(DecryptLevelDataTool::UnzipFile(zip, text));
    EXPECT_EQ(text, good.bytes);
}

// The names are chosen so that archive order and alphabetical order differ: a reader that sorted
// the entries would return "second".
TEST(UnzipFile, ReadsTheFirstEntryWhateverItsName) {
    std::string zip = MakeZip({{"zz_first.txt", "first entry"}, {"aa_second.txt", "second"}});
    ASSERT_FALSE(zip.empty());
    // Filled beforehand to show that a successful read replaces the caller's text and does not
    // append to it.
    std::string text = "before";
    EXPECT_TRUE(DecryptLevelDataTool::UnzipFile(zip, text));
    EXPECT_EQ(text, "first entry");
}

// 5000 equal bytes shrink greatly when deflated, so the two archives differ in their data while
// the text read from them must not.
TEST(UnzipFile, StoredAndDeflatedEntriesReadAlike) {
    std::string body(5000, 'x');
    for (bool store : {true, false}) {
        std::string text;
        EXPECT_TRUE(
            DecryptLevelDataTool::UnzipFile(MakeZip({{"p.txt", body}}, test::Password(), store), text));
        EXPECT_EQ(text, body) << "store=" << store;
    }
}

// True here means that nothing failed, not that text was read. A caller that needs text has to
// look at the string as well as the result.
TEST(UnzipFile, ArchiveWithoutEntriesIsTrueAndLeavesTheText) {
    std::string text = "kept";
    EXPECT_TRUE(DecryptLevelDataTool::UnzipFile(test::EmptyZip(), text));
    EXPECT_EQ(text, "kept");
}

// An entry of zero bytes behaves like an archive without entries: the result is true and the
// caller's old text stays, so "kept" must not be mistaken for the pack's content.
TEST(UnzipFile, EmptyEntryLeavesTheText) {
    std::string text = "kept";
    EXPECT_TRUE(DecryptLevelDataTool::UnzipFile(MakeZip({{"empty.txt", ""}}), text));
    EXPECT_EQ(text, "kept");
}

// Each failure of the path form is false, one "[ZipUtility.UnzipFile]: " line, and no text.
TEST(UnzipFile, PathFormTurnsEveryFailureIntoFalseAndALogLine) {
    std::string good = MakeZip({{"pack.txt", "A B#p#w"}});
    // The central directory stands at the end of a ZIP, so the first half alone has lost the index
    // that readers start from.
    std::string damaged = good.substr(0, good.size() / 2);
    std::string wrongPassword = MakeZip({{"pack.txt", "A B#p#w"}}, "not-the-password");
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing resource", std::nullopt},
        {"damaged archive", damaged},
        {"wrong password", wrongPassword},
        {"not a zip", std::string("plain text, no archive")},
    };
    for (const auto& c : cases) {
        MemoryFiles files;
        // No value means that no asset is registered, which makes the missing resource a case of
        // its own beside the unreadable ones.
        if (c.bytes) files.SetAsset("Data/pack.bytes", *c.bytes);
        LogCapture log;
        std::string text;
        // The path is given without its extension: the asset is registered as Data/pack.bytes and
        // asked for as Data/pack.
        EXPECT_FALSE(DecryptLevelDataTool::UnzipFile(files, "Data/pack", text)) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
        EXPECT_TRUE(log.Contains("[ZipUtility.UnzipFile]: ")) << c.what;
    }
}

// Having no input at all is a failure, unlike a well-formed archive that has no entries, which
// answers true.
TEST(UnzipFile, EmptyPathOrNoBytesIsFalse) {
    MemoryFiles files;
    std::string text;
    EXPECT_FALSE(DecryptLevelDataTool::UnzipFile(files, "", text));
    EXPECT_FALSE(DecryptLevelDataTool::UnzipFile(std::string_view{}, text));
}

// A header claiming a huge size must be refused before anything is allocated.
TEST(UnzipFile, RefusesEntriesOverTheSizeLimit) {
    // The entry is stored uncompressed, so its 200 bytes are over the limit of 100 passed below
    // both in the archive and once read.
    std::string zip = MakeZip({{"pack.txt", std::string(200, 'a')}}, test::Password(), true);
    std::string text;
    LogCapture log;
    EXPECT_FALSE(DecryptLevelDataTool::UnzipFile(zip, text, 100));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(log.Contains("[ZipUtility.UnzipFile]: "));

    // The same with the central directory patched to claim 2 GiB.
    auto at = zip.find(std::string("PK\x01\x02", 4));
    // These four bytes mark a central directory header. The local header in front of the data has
    // another mark, so only the directory's claim is changed and the entry's data stays as it was.
    ASSERT_NE(at, std::string::npos);
    // Bytes 24 to 27 of this header hold the uncompressed size, lowest byte first: 00 00 00 80
    // reads as 0x80000000, which is 2147483648.
    zip[at + 24] = '\0';
    zip[at + 25] = '\0';
    zip[at + 26] = '\0';
    zip[at + 27] = '\x80';
    MemoryFiles files;
    files.SetAsset("Data/pack.bytes", zip);
    // No limit is passed this time, so the default one has to refuse the claimed size.
    EXPECT_FALSE(DecryptLevelDataTool::UnzipFile(files, "Data/pack", text));
    EXPECT_TRUE(text.empty());
}

// Entries are looked up by name here, not by position: the German file is the second entry and is
// still found. A name that is absent gives no value and no exception, so callers can tell it from
// an unreadable archive.
TEST(DecryptFile, ReadsTheNamedEntryOrAnswersNone) {
    std::string zip = MakeZip({{"chapters_en.json", "[1]"}, {"chapters_de.json", "[2]"}});
    EXPECT_EQ(DecryptLevelDataTool::DecryptFile(zip, "chapters_de.json", test::Password()), "[2]");
    EXPECT_EQ(DecryptLevelDataTool::DecryptFile(zip, "chapters_fr.json", test::Password()), std::nullopt);
    // Names are compared exactly.
    EXPECT_EQ(DecryptLevelDataTool::DecryptFile(zip, "Chapters_EN.json", test::Password()), std::nullopt);
}

TEST(DecryptFile, FailuresCarryTheFixedMessageAndTheirCause) {
    std::string zip = MakeZip({{"chapters_en.json", "[1]"}});
    // An intact archive with a wrong password, an archive cut after 30 bytes (the fixed part of
    // the first local header), and bytes that are no archive must all throw, while a missing name
    // does not.
    for (const auto& [bytes, password] : {std::pair<std::string, std::string>{zip, "wrong"},
                                          {zip.substr(0, 30), test::Password()},
                                          {"garbage", test::Password()}}) {
        try {
            DecryptLevelDataTool::DecryptFile(bytes, "chapters_en.json", password);
            ADD_FAILURE() << "no failure for a bad archive or password";
        } catch (const ArchiveReadFailure& e) {
            // The message is the same for all three failures, so what went wrong in detail can be
            // learned only from cause().
            EXPECT_STREQ(e.what(), "文件读取发生错误");
            EXPECT_FALSE(e.cause().empty());
        }
    }
}

// ---- parsing ----

class LevelPack : public ::testing::Test {
  protected:
    // The language service is built from these files in Build, so the localization has to be in
    // place before that.
    LevelPack() { test::AddLocalization(files); }
    // Wraps the text in an encrypted archive under the English pack's resource name, then builds a
    // new language service and new levels on it. A second call replaces both objects, so a
    // reference from an earlier call must not be used afterwards.
    LevelData& Build(const std::string& text) {
        files.SetAsset("Data/Bible/bible_level_en.bytes", MakeZip({{"bible_level_en.txt", text}}));
        language = std::make_unique<LanguageService>(files, prefs);
        levels = std::make_unique<LevelData>(files, *language);
        return *levels;
    }
    // Members are destroyed from the bottom up, so the levels go first, then the language service,
    // and the files and preferences both were built on go last.
    MemoryFiles files;
    MemoryPrefStore prefs;
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<LevelData> levels;
};

// Fields are split at '#' and the fourth one is ignored. Only the name is upper-cased; the passage
// and the words keep their case.
TEST_F(LevelPack, ReadsTheFieldsOfALine) {
    auto& data = Build("john 3:16#For God so loved the World#God;loved;World#extra field\n");
    ASSERT_EQ(data.Count(), 1);
    const WordLevel& l = *data.allLevelsData[0];
    // Orders count from 1 while the list counts from 0, so the level at index 0 has order 1.
    EXPECT_EQ(l.order, 1);
    EXPECT_EQ(l.LevelName, "JOHN 3:16");
    EXPECT_EQ(l.original, "For God so loved the World");
    EXPECT_EQ(l.puzzleItems, (std::vector<std::string>{"God", "loved", "World"}));
    // The section takes the name without its chapter and verse: "JOHN 3:16" belongs to "JOHN".
    EXPECT_EQ(data.sectionDic[0].Name, "JOHN");
}

TEST_F(LevelPack, LineEndingsAndBlankLinesDoNotShiftOrders) {
    std::vector<std::string> lines = {"A 1:1#one#x", "B 1:1#two#y", "C 1:1#three#z"};
    // The doubled endings put a blank line after each level. If blank lines took an order, "C 1:1"
    // would become 5 instead of 3.
    for (const std::string eol : {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"}) {
        LevelData& data = Build(test::PackOf(lines, eol));
        ASSERT_EQ(data.Count(), 3) << "eol " << (eol == "\r" ? "CR" : "other");
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(data.allLevelsData[i]->order, i + 1);
            EXPECT_EQ(data.allLevelsData[i]->original, std::vector<std::string>({"one", "two", "three"})[i]);
        }
    }
}

// Words are split at ';' and empty pieces are kept: "beginning;" gives two items, the second
// empty, and an empty field gives one empty item. Code that walks puzzleItems has to expect empty
// words.
TEST_F(LevelPack, WordListsAndCase) {
    struct Case {
        const char* line;
        const char* name;
        std::vector<std::string> words;
    } cases[] = {
        {"Genesis 1:1#In the beginning#beginning;", "GENESIS 1:1", {"beginning", ""}},
        {"GENESIS 1:1#In the beginning#In", "GENESIS 1:1", {"In"}},
        {"1 John 4:8#God is love#God;love", "1 JOHN 4:8", {"God", "love"}},
        {"psalm 23:1#The Lord is my shepherd#", "PSALM 23:1", {""}},
    };
    for (const auto& c : cases) {
        LevelData& data = Build(std::string(c.line) + "\n");
        ASSERT_EQ(data.Count(), 1) << c.line;
        EXPECT_EQ(data.allLevelsData[0]->LevelName, c.name);
        EXPECT_EQ(data.allLevelsData[0]->puzzleItems, c.words) << c.line;
    }
}

// The book is what stands before the last space, so the leading number in "1 Kings 2:3" stays part
// of the name.
TEST_F(LevelPack, SectionsAreBooksInOrderOfFirstAppearance) {
    LevelData& data = Build(test::PackOf(
        {"Book A 1:1#p#w", "Book A 1:2#p#w", "1 Kings 2:3#p#w", "Zeph 1:1#p#w", "Book A 9:9#p#w"}));
    ASSERT_EQ(data.sectionDic.size(), 3u);
    // Start and end are list indexes of a book's first and last level, and count is the number of
    // its own lines. BOOK A runs from 0 to 4 but counts 3, because the two levels of other books
    // lie in between; end - start + 1 is therefore not the count.
    struct Expect {
        const char* name;
        int start, end, count;
    } expected[] = {{"BOOK A", 0, 4, 3}, {"1 KINGS", 2, 2, 1}, {"ZEPH", 3, 3, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data.sectionDic[i].Name, expected[i].name);
        EXPECT_EQ(data.sectionDic[i].startLevel, expected[i].start);
        EXPECT_EQ(data.sectionDic[i].endLevel, expected[i].end);
        EXPECT_EQ(data.sectionDic[i].lineCount, expected[i].count);
    }
    ASSERT_NE(data.sectionDic.Find("1 KINGS"), nullptr);
}

// The fixture holds a single pack, bible_level_en, and the rebuild after the switch to German must
// again yield three levels from it.
TEST_F(LevelPack, RebuildOnLanguageChangeGivesTheSameSectionsAndNewLevels) {
    LevelData& data = Build(test::PackOf({"A 1:1#p#w", "A 1:2#p#w", "B 2:1#p#w"}));
    // This copy keeps the old level alive during the rebuild. Without it a new level could be
    // placed at the same address, and the comparison below would mean nothing.
    auto oldFirst = data.allLevelsData[0];
    // The list object has to stay where it is and be refilled, so that code holding a reference to
    // it sees the new levels.
    const auto* listAddress = &data.allLevelsData;
    language->SetCurrentLanguage(LanguageType::DE);
    ASSERT_EQ(data.Count(), 3);
    EXPECT_EQ(&data.allLevelsData, listAddress);
    EXPECT_NE(data.allLevelsData[0], oldFirst);
    EXPECT_EQ(oldFirst->LevelName, "A 1:1");  // a holder of the old level keeps it intact
    ASSERT_EQ(data.sectionDic.size(), 2u);
    EXPECT_EQ(data.sectionDic[0].lineCount, 2);
    EXPECT_EQ(data.sectionDic[1].startLevel, 2);
}

TEST_F(LevelPack, UnreadablePackLeavesEverythingEmpty) {
    LevelData& empty = Build("");
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_TRUE(empty.sectionDic.empty());

    // Replaces the pack under the same name with one encrypted with another password, so the next
    // load fails while decrypting, not for want of a file.
    files.SetAsset("Data/Bible/bible_level_en.bytes", MakeZip({{"p.txt", "A 1:1#p#w\n"}}, "bad password"));
    LogCapture log;
    // Built directly and not through Build, so that the language service stays and the log capture
    // covers just this load.
    LevelData broken(files, *language);
    EXPECT_EQ(broken.Count(), 0);
    EXPECT_TRUE(log.Contains("[ZipUtility.UnzipFile]: "));
}

// The first line has no space between book and verse, the second has no '#' fields. Both still
// take a slot; dropping them would turn the good line from order 3 into order 1 and shift every
// later level.
TEST_F(LevelPack, MalformedLinesAreLoggedButKeepTheirPlace) {
    LogCapture log;
    LevelData& data = Build(test::PackOf({"NoSpaceName#p#w", "Short 1:1", "Good 1:1#p#w"}));
    ASSERT_EQ(data.Count(), 3);
    EXPECT_EQ(data.allLevelsData[2]->order, 3);
    EXPECT_EQ(data.allLevelsData[2]->LevelName, "GOOD 1:1");
    // This message counts lines from 0: "Word Line:0" is the level with order 1.
    EXPECT_TRUE(log.Contains("Word Line:0   Content:NoSpaceName#p#w"));
    EXPECT_TRUE(log.Contains("Word Line:1   Content:Short 1:1"));
    // A line without a word field gives an empty list, whereas an empty word field gives one empty
    // word.
    EXPECT_TRUE(data.allLevelsData[1]->puzzleItems.empty());
}

// The argument is the order from 1, not the list index. Orders outside the pack give a null
// pointer, which callers have to check.
TEST_F(LevelPack, LevelAtAnswersOnlyOrdersOfThePack) {
    LevelData& data = Build(test::PackOf({"A 1:1#p#w", "A 1:2#p#w"}));
    EXPECT_EQ(data.LevelAt(2)->order, 2);
    for (int order : {0, -1, 3}) EXPECT_EQ(data.LevelAt(order), nullptr) << order;
}

// Each alphabet begins with the 26 English letters and appends the language's own: German has 26 +
// 3 = 29, French 26 + 16 = 42. Languages without an alphabet give a null pointer, not an English
// fallback.
TEST(CharacterStoreTest, AlphabetsByLanguage) {
    struct Case {
        LanguageType language;
        std::size_t length;
        char16_t last;
    } cases[] = {{LanguageType::EN, 26, u'Z'},
                 {LanguageType::FR, 42, u'Ÿ'},
                 {LanguageType::DE, 29, u'Ü'},
                 {LanguageType::ES, 33, u'Ü'},
                 {LanguageType::PT, 39, u'Ü'}};
    for (const auto& c : cases) {
        const std::u16string* alphabet = CharacterStore::ForLanguage(c.language);
        ASSERT_NE(alphabet, nullptr);
        EXPECT_EQ(alphabet->size(), c.length);
        EXPECT_EQ(alphabet->back(), c.last);
        EXPECT_EQ(alphabet->substr(0, 26), CharacterStore::English);
    }
    for (auto none : {LanguageType::IT, LanguageType::JP, LanguageType::RU})
        EXPECT_EQ(CharacterStore::ForLanguage(none), nullptr);
}

// Characters are upper-cased before they are compared, so the later 'B' and 'a' count as repeats
// of the first two letters. The order of first appearance is kept, and '#', the space and the line
// break count as characters too.
TEST(FileDispose, ListsEachUpperCasedCharacterOnce) {
    EXPECT_EQ(FileDispose::DistinctCharacters("ab#Ba é\n"), "AB# É\n");
}

// ---- the level hash (saved layouts hold its values) ----

TEST(LevelHash, KnownValues) {
    // The string with a NUL inside is built with its length, 7, because a plain literal would be
    // cut at the NUL and would only repeat the first row.
    struct Case {
        std::u16string text;
        int32_t hash;
    } cases[] = {
        {u"abc", 1099313834},
        // Empty: both halves stay 5381: 5381 + 5381 * 1566083941 with 32-bit wrap-around.
        {u"", static_cast<int32_t>(5381u + 5381u * 1566083941u)},
        // A NUL ends the walk: what follows it does not count.
        {std::u16string(u"abc\0xyz", 7), 1099313834},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelHash(std::u16string_view(c.text)), c.hash);
}

// "ÄÖÜ" is six bytes in UTF-8 but three UTF-16 units, so hashing the raw bytes would not give the
// value of the UTF-16 form.
TEST(LevelHash, Utf8FormHashesTheUtf16Text) {
    EXPECT_EQ(LevelHash(std::string_view("abc")), 1099313834);
    EXPECT_EQ(LevelHash(std::string_view("ÄÖÜ")), LevelHash(std::u16string_view(u"ÄÖÜ")));
    // Order counts: the same letters in another sequence must give another value here.
    EXPECT_NE(LevelHash(std::string_view("ab")), LevelHash(std::string_view("ba")));
}

// Bytes that are not UTF-8 anywhere in a line are replaced where the pack is read, so every
// later use (the dump, the tool's JSON) gets text it can write; the line is named.
TEST_F(LevelPack, BytesThatAreNotUtf8AreReplacedAtRead) {
    LogCapture log;
    // The bad bytes are of different kinds: a lead byte with no continuation (C3), bytes that
    // cannot occur in UTF-8 (FF, FE), and a surrogate half written as three bytes (ED A0 80).
    LevelData& data = Build(test::PackOf({"Good 1:1#p#w", "Ps\xc3 1:\xff#in \xed\xa0\x80 dust#D\xfeST;ASH"}));
    ASSERT_EQ(data.Count(), 2);
    const WordLevel& l = *data.allLevelsData[1];
    // ValidUtf8 must give back unchanged what is already valid, so equality with its own result
    // serves as the validity check.
    for (const std::string* text : {&l.LevelName, &l.original, &l.puzzleItems[0]})
        EXPECT_EQ(ValidUtf8(*text), *text) << *text;
    // Each of the three surrogate bytes is replaced on its own, which makes three U+FFFD
    // characters of three bytes each, not one.
    EXPECT_EQ(l.original, "in \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD dust");
    EXPECT_EQ(l.puzzleItems[1], "ASH");
    nlohmann::json j = {{"name", l.LevelName}, {"passage", l.original}, {"words", l.puzzleItems}};
    // dump() throws on invalid UTF-8 by default, so bytes that slipped through would surface here.
    EXPECT_NO_THROW(j.dump());
    // Unlike the "Word Line" messages, these warnings count lines from 1.
    EXPECT_TRUE(log.Warned("level pack line 2: bytes that are not UTF-8 were replaced"));
    EXPECT_FALSE(log.Warned("level pack line 1"));
}

// One huge line must not become a huge level: names and passages are cut, over-long words go,
// and the level keeps its place so every later order stays.
TEST_F(LevelPack, OverLongFieldsAreCutOrDroppedAndTheLevelKeepsItsPlace) {
    LogCapture log;
    const std::string name = "Ps" + std::string(30000, 'A') + " 1:1";
    const std::string passage = "The LORD " + std::string(20000, 'x');
    const std::string word = std::string(1000, 'W');
    std::string manyWords;
    for (int i = 0; i < 500; ++i) manyWords += "LORD;";
    // The long word stands between two short ones to show that it is dropped whole and its
    // neighbours stay. The second line has 1 + 500 words and an empty item after its last ';',
    // which makes 502 items.
    LevelData& data = Build(test::PackOf({name + "#" + passage + "#LORD;" + word + ";GOD",
                                          "Psalm 2:1#The LORD#LORD;" + manyWords, "Psalm 3:1#p#w"}));
    ASSERT_EQ(data.Count(), 3);
    const WordLevel& big = *data.allLevelsData[0];
    EXPECT_EQ(big.LevelName.size(), LevelData::kMaxNameBytes);
    EXPECT_EQ(big.original.size(), LevelData::kMaxPassageBytes);
    EXPECT_EQ(big.original.rfind("The LORD ", 0), 0u);
    EXPECT_EQ(big.puzzleItems, (std::vector<std::string>{"LORD", "GOD"}));
    EXPECT_EQ(data.allLevelsData[1]->puzzleItems.size(), LevelData::kMaxWords);
    EXPECT_EQ(data.allLevelsData[2]->order, 3);
    EXPECT_EQ(data.allLevelsData[2]->LevelName, "PSALM 3:1");
    EXPECT_TRUE(log.Warned("level pack line 1: the line has"));
    EXPECT_TRUE(
        log.Warned("the name was cut, the passage was cut, 1 over-long or surplus words were dropped"));
    // Of the 502 items 402 are dropped, so 100 stay, and that is what kMaxWords has to be for the
    // size check above to hold.
    EXPECT_TRUE(log.Warned("level pack line 2: 402 over-long or surplus words were dropped"));
}

// A pack the game cannot read leaves no levels, and the cause is a warning, also when the file
// or the archive is empty.
TEST(UnzipFile, EveryReasonForNoLevelsIsAWarning) {
    std::string good = MakeZip({{"pack.txt", "A B#p#w"}});
    // The rows without entries or without text matter most: the archive reader answers true for
    // them, so its result alone would not reveal that the game has no levels.
    struct Case {
        const char* what;
        std::string bytes;
        const char* cause;
    } cases[] = {
        {"damaged archive", good.substr(0, good.size() / 2), "[ZipUtility.UnzipFile]: "},
        {"empty file", "", "resource is empty"},
        {"empty archive", test::EmptyZip(), "the archive has no entry"},
        {"wrong password", MakeZip({{"pack.txt", "A B#p#w"}}, "not-the-password"),
         "[ZipUtility.UnzipFile]: "},
        {"archive without text", MakeZip({{"pack.txt", ""}}), "holds no text"},
    };
    for (const auto& c : cases) {
        MemoryFiles files;
        MemoryPrefStore prefs;
        files.SetAsset(std::string(LevelData::kPackResource) + ".bytes", c.bytes);
        LanguageService language(files, prefs);
        // Started after the language service is built, so that only what loading the levels logs
        // is searched.
        LogCapture log;
        LevelData levels(files, language);
        EXPECT_EQ(levels.Count(), 0) << c.what;
        EXPECT_TRUE(log.Warned(c.cause)) << c.what;
    }
}

}  // namespace
}  // namespace wl
