// The chapter catalogue laid over the levels, the current selection with its completion flags,
// and the series colours, on real archives and the language service.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/Timers.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/ScriptedHttp.h"
#include "base/ColorUtils.h"
#include "base/LanguageService.h"

namespace wl {
namespace {

using test::MakeZip;

// Small catalogues and level packs are built as text, zipped into in-memory assets and read back
// by the real content stores, so the tests check how levels, series, chapters, colours and the
// selection fit together. The text helpers nest: series go into chapters, chapters into a
// catalogue, while the pack sets separately how many levels exist. A fixture then builds the
// stores in dependency order over one shared set of prefs and files. Tests that need saved
// progress at start-up write prefs before launching; others change the selection, complete levels
// or switch language afterwards and compare what the stores then answer.
std::string Series(const std::string& name, int levels, const std::string& fill = "112233") {
    return R"({"name":")" + name + R"(","levels":)" + std::to_string(levels) + R"(,"fill_color":")" + fill +
           R"(","digit_color":"ffffff","bgimg":"sky.png"})";
}
// The comma goes in front of each element except the first, so one series gives no comma and an
// empty list gives a valid `"chapters":[]`. The name is pasted in unescaped, so a quote or
// backslash in it would break the JSON.
std::string Chapter(const std::string& name, const std::vector<std::string>& series) {
    std::string s = R"({"package_name":")" + name + R"(","chapters":[)";
    for (std::size_t i = 0; i < series.size(); ++i) s += (i ? "," : "") + series[i];
    return s + "]}";
}
// Joins as Chapter does, but around a bare array: with no chapters the result is "[]", the
// catalogue that holds no series.
std::string Catalogue(const std::vector<std::string>& chapters) {
    std::string s = "[";
    for (std::size_t i = 0; i < chapters.size(); ++i) s += (i ? "," : "") + chapters[i];
    return s + "]";
}
// Writes one line per level, numbered from 1: level 2 becomes "Book 1:2#passage 2#word". The
// target word does not occur in the passage, which is enough here because these tests do not run
// the content validator.
std::string Pack(int levels) {
    std::string s;
    for (int i = 1; i <= levels; ++i)
        s += "Book 1:" + std::to_string(i) + "#passage " + std::to_string(i) + "#word\n";
    return s;
}
// The catalogue of the examples: chapter one with series of 3 and 2 levels, chapter two with 4.
std::string Example(const std::string& prefix = "") {
    // Levels 1 to 3 fall to S1, 4 and 5 to S2, 6 to 9 to S3. The prefix goes before chapter and
    // series names alike, so "De" gives a catalogue of the same shape in which a name alone tells
    // which language it came from.
    return Catalogue({Chapter(prefix + "One", {Series(prefix + "S1", 3), Series(prefix + "S2", 2)}),
                      Chapter(prefix + "Two", {Series(prefix + "S3", 4)})});
}

// The content stores of one run, in start-up order, on memory prefs and files.
class Selection : public ::testing::Test {
  protected:
    // The language service is created in Launch and needs these texts to start, so they are put in
    // place before any test body runs.
    Selection() { test::AddLocalization(files); }
    // Can be called again within a test to restart on new content. The prefs are not cleared, so
    // progress written before the call, or left by an earlier launch, is what the new stores find.
    // `levels` sizes the pack and is independent of the catalogues, which lets a test make the two
    // disagree.
    void Launch(int levels = 9, std::string en = Example(), std::string de = Example("De")) {
        files.SetAsset("Data/Bible/bible_level_en.bytes", MakeZip({{"bible_level_en.txt", Pack(levels)}}));
        files.SetAsset("Data/chapters.bytes", MakeZip({{"chapters_en.json", en}, {"chapters_de.json", de}}));
        files.SetAsset("Data/ws_config.json", R"({"init_coins":100,"brilliance_number":[1]})");
        // On a second launch the old stores must go first: assigning over `language` directly
        // would destroy the old service while the stores built on it still exist.
        Shutdown();
        // The order is fixed by the constructors: each store is handed references to ones made
        // above it, so moving a line up could dereference an empty pointer.
        language = std::make_unique<LanguageService>(files, prefs);
        config = std::make_unique<GameConfig>(files, prefs, http, timers, ConfigSources{});
        levelData = std::make_unique<LevelData>(files, *language);
        chapters = std::make_unique<ChapterData>(files, *language, *levelData);
        colors = std::make_unique<ColorConfig>(*chapters);
        data = std::make_unique<GameData>(prefs, clock, timers, *language, *config, *chapters);
        info = std::make_unique<GameInfoHolder>(*data, *levelData, *chapters, *language);
        // The catalogue starts before the selection, because the selection names a series and a
        // chapter out of that catalogue.
        chapters->Start();
        info->Start();
    }
    // Releases the stores in the reverse of their creation order, so none outlives one it was
    // given. Resetting an empty pointer does nothing, which makes this valid before the first
    // launch and when called twice.
    void Shutdown() {
        info.reset();
        data.reset();
        colors.reset();
        chapters.reset();
        levelData.reset();
        config.reset();
        language.reset();
    }
    ~Selection() override { Shutdown(); }
    // Plays the current level to its end as the completion screen does.
    void Complete() { info->saveCompletedLevelInfo(); }

    // Declared ahead of the stores so that they are destroyed after them; `frame` must also
    // precede `timers`, which is constructed from it.
    MemoryFiles files;
    MemoryPrefStore prefs;
    ManualClock clock;
    ScriptedHttp http;
    FrameClock frame;
    Timers timers{frame};
    std::unique_ptr<LanguageService> language;
    std::unique_ptr<GameConfig> config;
    std::unique_ptr<LevelData> levelData;
    std::unique_ptr<ChapterData> chapters;
    std::unique_ptr<ColorConfig> colors;
    std::unique_ptr<GameData> data;
    std::unique_ptr<GameInfoHolder> info;
};

// Level numbers start at 1 and both ends of a range are inclusive: 3 + 2 levels make chapter one 1
// to 5, and the 4 of chapter two follow as 6 to 9.
TEST_F(Selection, SeriesAreLaidOverTheLevelsInOrder) {
    Launch();
    ASSERT_EQ(chapters->allChapters.size(), 2u);
    const auto& one = *chapters->allChapters[0];
    const auto& two = *chapters->allChapters[1];
    EXPECT_EQ(std::make_tuple(one.indexOfAllChapter, one.firstLevelAtChapter, one.lastLevelAtChapter),
              std::make_tuple(0, 1, 5));
    EXPECT_EQ(std::make_tuple(two.indexOfAllChapter, two.firstLevelAtChapter, two.lastLevelAtChapter),
              std::make_tuple(1, 6, 9));
    std::vector<std::pair<int, int>> ranges;
    for (const auto& c : chapters->allChapters)
        for (const auto& s : c->wordSeriesInChapter) {
            // Numbering runs on across the chapter border: S3 begins at 6, not at 1 again.
            ranges.emplace_back(s->firstLevelAtSet, s->lastLevelAtSet);
            EXPECT_EQ(s->wordChapterName, c->package_name);
            EXPECT_EQ(s->Chapter(), c);
        }
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{1, 3}, {4, 5}, {6, 9}}));
}

// With 7 levels S1 (1 to 3) and S2 (4 to 5) fit, but S3 would need levels up to 9. It is dropped
// whole, not shortened to 6 and 7, and chapter two, left without a series, does not appear. The
// last level is therefore 5 although the pack has 7.
TEST_F(Selection, CatalogueIsCutAtTheFirstSeriesPastTheLevels) {
    Launch(7);
    ASSERT_EQ(chapters->allChapters.size(), 1u);
    EXPECT_EQ(chapters->allChapters[0]->package_name, "One");
    EXPECT_EQ(data->LastLevelAtAll(), 5);
}

TEST_F(Selection, ZeroLevelSeriesIsKeptAndHoldsNoLevel) {
    Launch(9, Catalogue({Chapter("One", {Series("S1", 3), Series("Empty", 0), Series("S2", 6)})}));
    const auto& series = chapters->allChapters[0]->wordSeriesInChapter;
    ASSERT_EQ(series.size(), 3u);
    // An empty range is written as last = first - 1. The series after it starts at 4 again, so
    // level 4 equals the first level of both, and the lookup has to respect the upper end to reach
    // S2.
    EXPECT_EQ(series[1]->firstLevelAtSet, 4);
    EXPECT_EQ(series[1]->lastLevelAtSet, 3);
    EXPECT_EQ(levelData->LevelAt(4)->Series()->name, "S2");
}

TEST_F(Selection, LevelSeriesLookupAndFallback) {
    Launch(12);  // levels 10..12 lie in no series
    // Both ends of each series are tried, then level 10, beyond the last one, which answers with
    // the first series of the catalogue.
    struct Case {
        int order;
        const char* series;
    } cases[] = {{1, "S1"}, {3, "S1"}, {4, "S2"}, {5, "S2"}, {6, "S3"}, {9, "S3"}, {10, "S1"}};
    for (const auto& c : cases) EXPECT_EQ(levelData->LevelAt(c.order)->Series()->name, c.series) << c.order;
    // The fallback is not cached: it is looked up again.
    EXPECT_EQ(levelData->LevelAt(10)->m_series, nullptr);
    // Level 4 was looked up in the loop above and lies in a real series, so that result stays
    // stored on the level.
    EXPECT_NE(levelData->LevelAt(4)->m_series, nullptr);
}

TEST_F(Selection, EmptyCatalogueAnswersNoSeries) {
    Launch(9, "[]");
    EXPECT_TRUE(chapters->allChapters.empty());
    EXPECT_EQ(levelData->LevelAt(1)->Series(), nullptr);
    EXPECT_EQ(info->currentSeries, nullptr);
    EXPECT_EQ(info->currentChapter, nullptr);
    // The levels come from the pack and not from the catalogue, so a current level exists even
    // when it has no series or chapter.
    ASSERT_NE(info->currentLevel(), nullptr);
}

TEST_F(Selection, BrokenOrMissingCatalogueIsEmptyNotACrash) {
    // Three depths of damage: text that does not parse, an object where an array belongs, and a
    // chapter whose series list is a string.
    for (const char* text : {"not json", "{\"package_name\":1}", "[{\"chapters\":\"x\"}]"}) {
        Launch(9, text);
        // In the last text the chapter itself is an object, so both keeping it without series and
        // dropping it are accepted.
        EXPECT_LE(chapters->allChapters.size(), 1u) << text;
    }
    files.SetAsset("Data/chapters.bytes", "damaged");
    // Reads the archive again on the running stores, so chapters from the previous launch must not
    // survive a failed read.
    chapters->CreaterWordChapterArray();
    EXPECT_TRUE(chapters->allChapters.empty());
}

TEST_F(Selection, RestoresTheLastPlayedLevelAtStart) {
    // Written before the launch, since the selection is restored while the stores start. The last
    // played level is stored under a language prefix, the unlocked level is not.
    prefs.SetInt("en_last_playing_order", 4);
    prefs.SetInt("current_unlock_level", 4);
    Launch();
    EXPECT_EQ(info->currentLevel()->order, 4);
    EXPECT_EQ(info->currentSeries->name, "S2");
    EXPECT_EQ(info->currentChapter->package_name, "One");
}

TEST_F(Selection, ReselectingKeepsSavesAndSelectingAnotherDropsThem) {
    Launch();
    prefs.SetString("en_matched_level_word", "WORD");
    prefs.SetString("en_bonus_Dictionary_Word", "BONUS");
    prefs.SetString("CurrentLevelLetterLayout", "layout");
    // Fresh prefs start on level 1, so this selects the level that is already current and its
    // saved words must stay.
    info->SelectLevel(1);
    EXPECT_EQ(prefs.GetString("en_matched_level_word"), "WORD");
    EXPECT_EQ(prefs.GetString("en_bonus_Dictionary_Word"), "BONUS");

    info->SelectLevel(2);
    EXPECT_FALSE(prefs.HasKey("en_matched_level_word"));
    EXPECT_FALSE(prefs.HasKey("en_bonus_Dictionary_Word"));
    EXPECT_FALSE(prefs.HasKey("CurrentLevelLetterLayout"));
    // The default of -1 tells a stored 0 from a key that was removed or never written.
    EXPECT_EQ(prefs.GetInt("en_Rotate_State", -1), 0);
    EXPECT_EQ(data->LastPlayingLevelOrder(), 2);
    // Nothing was completed here: selecting level 2 is enough for it to count as unlocked.
    EXPECT_EQ(data->UnlockLevel(), 2);
}

// Completing levels of the example catalogue, as the completion screen then opens the chapters.
TEST_F(Selection, ChapterScreenFlagsAfterCompletion) {
    struct Step {
        int play;    // level selected and completed
        int unlock;  // unlocked level before it
        ChapterScreenFlag flag;
    } steps[] = {
        {3, 3, ChapterScreenFlag::FinishSeries},   // the frontier level ends the first series
        {3, 8, ChapterScreenFlag::None},           // replaying it later unlocks nothing
        {5, 5, ChapterScreenFlag::FinishChapter},  // level 6 starts the second chapter
        {2, 2, ChapterScreenFlag::None},           // within a series
    };
    for (const auto& s : steps) {
        Launch();
        // Prefs outlive the relaunch, so the unlocked level is set anew for each step; otherwise
        // the 8 of the second step would still stand when level 5 is played as the frontier.
        prefs.SetInt("current_unlock_level", s.unlock);
        info->SelectLevel(s.play);
        Complete();
        info->GoToChapterSelectAction();
        EXPECT_EQ(info->chapterScreenFlag, s.flag) << "level " << s.play << " unlocked " << s.unlock;
    }
}

TEST_F(Selection, CompletingTheLastLevelFinishesTheChapterAndStays) {
    Launch();
    prefs.SetInt("current_unlock_level", 9);
    info->SelectLevel(9);
    Complete();
    EXPECT_EQ(data->UnlockLevel(), 9);  // order 10 lies past the catalogue: refused
    info->GoToChapterSelectAction();
    // No next chapter exists to unlock, yet ending the final level still counts as finishing its
    // chapter.
    EXPECT_EQ(info->chapterScreenFlag, ChapterScreenFlag::FinishChapter);
    EXPECT_EQ(info->currentLevel()->order, 9);
}

TEST_F(Selection, CompletionRecordsAndNextLevelMovesOn) {
    Launch();
    int passed = 0, beforeNext = 0;
    auto a = info->onLevelPassed.Subscribe([&](int order) { passed = order; });
    auto b = info->onBeforeNextLevel.Subscribe([&] { ++beforeNext; });
    info->SelectLevel(1);
    Complete();
    EXPECT_EQ(info->completedLevel->order, 1);
    // This keeps the unlocked level from before the completion, 1, while UnlockLevel() below
    // already answers 2.
    EXPECT_EQ(info->lastUnlockLevel, 1);
    EXPECT_EQ(info->lastSeriesName, "S1");
    EXPECT_EQ(info->lastChapterName, "One");
    EXPECT_TRUE(info->IsFirstCompletion());
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(data->UnlockLevel(), 2);
    info->GoToNextLevel();
    EXPECT_EQ(beforeNext, 1);
    EXPECT_EQ(info->currentLevel()->order, 2);
}

TEST_F(Selection, LanguageChangeRebuildsLevelsThenCatalogueThenSelection) {
    Launch();
    info->SelectLevel(4);
    prefs.SetInt("de_last_playing_order", 4);  // progress is per language
    std::vector<std::string> seen;
    // Subscribed last: runs after every store has reacted.
    auto sub = language->ChangeLanguageEvent.Subscribe([&] {
        seen.push_back(info->currentSeries->name);
        // Compares object identity, not order numbers: a selection still holding the level object
        // from before the rebuild would have order 4 too, but would show up as "old level".
        seen.push_back(info->currentLevel() == levelData->LevelAt(4) ? "new level" : "old level");
    });
    language->SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(seen, (std::vector<std::string>{"DeS2", "new level"}));
    EXPECT_EQ(info->currentChapter->package_name, "DeOne");
}

// The order is 9 in both languages, so the number gives no sign of a change. A selection that
// skipped its update for an unchanged order would still point to chapter "Two".
TEST_F(Selection, LanguageChangeOnTheLastLevelKeepsTheLevelWithTheNewCatalogue) {
    prefs.SetInt("en_last_playing_order", 9);
    prefs.SetInt("de_last_playing_order", 9);
    prefs.SetInt("current_unlock_level", 9);
    Launch();
    language->SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(info->currentLevel(), levelData->LevelAt(9));
    EXPECT_EQ(info->currentChapter->package_name, "DeTwo") << "not the old language's chapter";
}

// ---- colours ----

TEST_F(Selection, ColourMapsFollowTheCatalogueAcrossLanguageChanges) {
    Launch();
    // Colours go by place in the catalogue: S1 is the first series, S3 the third, counted across
    // chapters.
    EXPECT_EQ(colors->getThemeColor("S1"), "ca45e6");
    EXPECT_EQ(colors->getThemeColor("S3"), "f24a82");
    language->SetCurrentLanguage(LanguageType::DE);
    // The new language's names have their colours at once (not the fallback blue).
    EXPECT_EQ(colors->getThemeColor("DeS2"), "f255be");
    // A name from the previous language is no longer known and gets the fallback.
    EXPECT_EQ(colors->getThemeColor("S1"), "0cb0e6");
    language->SetCurrentLanguage(LanguageType::EN);
    language->SetCurrentLanguage(LanguageType::DE);
    // The maps are rebuilt and not added to: collecting names over the changes would leave six,
    // three per language.
    EXPECT_EQ(colors->themeColorDic.size(), 3u);
    EXPECT_EQ(colors->textColorDic.size(), 3u);
}

TEST_F(Selection, ThemeAndTextColoursByPosition) {
    std::vector<std::string> series;
    // One level per series, so the pack below needs 50 levels; a shorter one would cut the
    // catalogue before the positions under test.
    for (int i = 0; i < 50; ++i) series.push_back(Series("N" + std::to_string(i), 1));
    series[20] = Series("N3", 1);  // a repeated name keeps its first colours
    Launch(50, Catalogue({Chapter("All", series)}));
    EXPECT_EQ(colors->sceneName.size(), 48u);
    // Positions 0 to 47 have colours of their own: N47 still gets one, while N48 gets the same
    // fallback as an unknown name. For N8, N12, N18 and N24 the text colour differs from the theme
    // colour, so the two maps cannot stand in for each other.
    struct Case {
        const char* name;
        const char* theme;
        const char* text;
    } cases[] = {
        {"N0", "ca45e6", "ca45e6"},  {"N8", "ffd51a", "f09c00"},  {"N12", "fff726", "d1ab00"},
        {"N18", "f0dd0c", "f5a300"}, {"N24", "f5a70c", "f5a00c"}, {"N3", "54c900", "54c900"},
        {"N47", "0abfa1", "0abfa1"}, {"N48", "0cb0e6", "0cb0e6"}, {"nobody", "0cb0e6", "0cb0e6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colors->getThemeColor(c.name), c.theme) << c.name;
        EXPECT_EQ(colors->getTextColor(c.name), c.text) << c.name;
    }
}

TEST_F(Selection, TitleTextIsDarkBlueOnTheSpecialChapterPositions) {
    std::vector<std::string> chapterList;
    // Each chapter holds one level, so selecting level position + 1 makes the chapter at that
    // zero-based position current. The fill "abcdef" differs from the helper's default, so it is
    // recognisable when a series' own colour is used.
    for (int i = 0; i < 36; ++i)
        chapterList.push_back(
            Chapter("C" + std::to_string(i), {Series("S" + std::to_string(i), 1, "abcdef")}));
    Launch(36, Catalogue(chapterList));
    Color dark = ColorUtils::ParseHtml("162677ff");
    for (int position = 0; position < 36; ++position) {
        info->SelectLevel(position + 1);
        bool special = position == 2 || position == 4 || position == 16 || position == 26 || position == 34;
        // The colour and the yes/no answer are checked against the same list, so they cannot drift
        // apart.
        EXPECT_EQ(colors->currentSeriesTextColor() == dark, special) << position;
        EXPECT_EQ(colors->textColorShouldBeDeepBlue(), special) << position;
        // Chapters past position 9 use the series' own colour.
        Color expected =
            ColorUtils::ParseRgb(position > 9 ? "abcdef" : colors->getThemeColor(info->currentSeries->name));
        // The switch lies between 9 and 10: position 9 still takes the theme colour of its series,
        // position 10 takes "abcdef".
        EXPECT_EQ(colors->currentSeriesColor(), expected) << position;
    }
}

}  // namespace
}  // namespace wl
