// The player's Bible: what a store says (or does not), the change event, the one offer of the
// Reina-Valera, and the save keys of each Bible (the King James keys exactly as before).
#include <gtest/gtest.h>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/GameData.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

// With no stored choice the King James is the answer, and merely asking must not write the key.
TEST(BibleServiceTest, AStoreWithoutAChoiceOrWithADamagedOneReadsTheKingJames) {
    MemoryPrefStore prefs;
    {
        BibleService bible(prefs);
        EXPECT_EQ(bible.Current(), Bible::KJV);
        EXPECT_FALSE(prefs.HasKey(BibleService::kBibleKey));
        EXPECT_EQ(bible.PackResource(), "Data/Bible/bible_level_en");
    }
    // RV is stored as 2, so 3 is the first number past it; -1 covers the other side. Such values
    // must fall back and not be cast to a Bible that does not exist.
    for (int stored : {-1, 3, 99}) {
        prefs.SetInt(BibleService::kBibleKey, stored);
        BibleService bible(prefs);
        EXPECT_EQ(bible.Current(), Bible::KJV) << stored;
    }
    prefs.SetInt(BibleService::kBibleKey, 2);
    EXPECT_EQ(BibleService(prefs).Current(), Bible::RV);
}

// The event fires on a change of the Bible in effect, not on every call to SetCurrent.
TEST(BibleServiceTest, AChoiceIsStoredAndAnnouncedOnlyWhenItChanges) {
    MemoryPrefStore prefs;
    BibleService bible(prefs);
    int changes = 0;
    auto sub = bible.ChangeBibleEvent.Subscribe([&] { ++changes; });
    // Nothing is stored yet, but the King James is already the default, so choosing it is no
    // change.
    bible.SetCurrent(Bible::KJV);
    EXPECT_EQ(changes, 0);
    bible.SetCurrent(Bible::WEB);
    bible.SetCurrent(Bible::WEB);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prefs.GetInt(BibleService::kBibleKey), 1);
    EXPECT_EQ(bible.PackResource(), "Data/Bible/bible_level_web");
    EXPECT_EQ(bible.WordLanguage(), LanguageType::EN);
    bible.SetCurrent(Bible::RV);
    EXPECT_EQ(bible.WordLanguage(), LanguageType::ES);
    // A second service on the same store plays the part of the next start and must read the saved
    // choice.
    EXPECT_EQ(BibleService(prefs).Current(), Bible::RV) << "survives a restart";
}

// The German call comes first to show that a refusal does not use up the offer; the first Spanish
// call takes it, and the next gets nothing.
TEST(BibleServiceTest, TheReinaValeraIsOfferedOnceToASpanishInterface) {
    MemoryPrefStore prefs;
    BibleService bible(prefs);
    EXPECT_FALSE(bible.TakeReinaValeraOffer(static_cast<int>(LanguageType::DE)));
    EXPECT_TRUE(bible.TakeReinaValeraOffer(static_cast<int>(LanguageType::ES)));
    EXPECT_FALSE(bible.TakeReinaValeraOffer(static_cast<int>(LanguageType::ES)));
    // Removing the mark makes the offer open again, so the refusal below can only come from the
    // Reina-Valera being the current Bible.
    prefs.DeleteKey(BibleService::kOfferedKey);
    bible.SetCurrent(Bible::RV);
    EXPECT_FALSE(bible.TakeReinaValeraOffer(static_cast<int>(LanguageType::ES))) << "already read";
}

// Board keys are built from the Bible's prefix, the language name and a fixed ending, as in rv_ +
// es + _matched_level_word. A changed key would leave a player's existing save unread, so the
// expected strings are written out in full.
TEST(BibleKeysTest, EachBibleSavesItsBoardUnderItsOwnKeysTheKjvUnderTheOldOnes) {
    struct Case {
        Bible bible;
        LanguageType language;
        std::string matched, layout, hash, bonus, unlock;
    };
    // Two keys depart from the pattern. The King James layout key in English has no prefix at all,
    // and the unlock key carries only the language, and not even that for English: RV with ES
    // gives es_current_unlock_level, RV with EN gives current_unlock_level.
    const Case cases[] = {
        {Bible::KJV, LanguageType::EN, "en_matched_level_word", "CurrentLevelLetterLayout",
         "en_Level_Word_Hash", "en_bonus_Dictionary_Word", "current_unlock_level"},
        {Bible::KJV, LanguageType::DE, "de_matched_level_word", "de_CurrentLevelLetterLayout",
         "de_Level_Word_Hash", "de_bonus_Dictionary_Word", "de_current_unlock_level"},
        {Bible::WEB, LanguageType::EN, "web_en_matched_level_word", "web_en_CurrentLevelLetterLayout",
         "web_en_Level_Word_Hash", "web_en_bonus_Dictionary_Word", "current_unlock_level"},
        {Bible::RV, LanguageType::EN, "rv_en_matched_level_word", "rv_en_CurrentLevelLetterLayout",
         "rv_en_Level_Word_Hash", "rv_en_bonus_Dictionary_Word", "current_unlock_level"},
        {Bible::RV, LanguageType::ES, "rv_es_matched_level_word", "rv_es_CurrentLevelLetterLayout",
         "rv_es_Level_Word_Hash", "rv_es_bonus_Dictionary_Word", "es_current_unlock_level"},
    };
    for (const auto& c : cases) {
        // Fresh stores keep one case's language and Bible from reaching the next. The GameData key
        // methods take no arguments, so both choices must be made before they are called.
        MemoryFiles files;
        MemoryPrefStore prefs;
        LanguageService language(files, prefs);
        language.SetCurrentLanguage(c.language);
        BibleService bible(prefs);
        bible.SetCurrent(c.bible);
        const std::string where =
            std::to_string(static_cast<int>(c.bible)) + "/" + language.GetLanguageName();
        EXPECT_EQ(GameData::MatchedWordKey(), c.matched) << where;
        EXPECT_EQ(GameData::SaveLayoutStr(), c.layout) << where;
        EXPECT_EQ(GameData::LevelWordHash(), c.hash) << where;
        EXPECT_EQ(GameData::BonusWordKey(), c.bonus) << where;
        EXPECT_EQ(GameData::UnlockLevelKey(), c.unlock)
            << where << ": progress is the player's, not the Bible's";
        // The remaining keys are checked only by how they start, for example rv_es_; rfind with
        // position 0 matches nowhere but at the beginning of the key.
        const std::string prefix = BibleService::KeyPrefix(c.bible) + language.GetLanguageName() + "_";
        for (const std::string& key :
             {GameData::UnmatchedWordKey(), GameData::HintWordSaveKey(), GameData::ContentWithColorSaveKey(),
              GameData::FanWordSaveKey(), GameData::RotateSaveKey(), GameData::WordColorSaveKey()})
            EXPECT_EQ(key.rfind(prefix, 0), 0u) << where << " " << key;
    }
}

}  // namespace
}  // namespace wl
