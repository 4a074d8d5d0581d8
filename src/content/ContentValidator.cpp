/*
 * Checks the game's content and gathers the problems found as lines of text in a ContentReport,
 * going on after a failure instead of stopping. Validate reads the level pack through the game's
 * own classes, holds the other Bibles' packs against it, then switches one language service
 * through each language while the catalogue and word list follow. The English meanings and the
 * default configuration come last. ToJson writes the report out.
 */
#include "content/ContentValidator.h"

#include <map>
#include <nlohmann/json.hpp>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/DecryptLevelDataTool.h"
#include "content/GameConfig.h"
#include "content/LevelData.h"
#include "content/WordDictionary.h"
#include "platform/Json.h"
#include "platform/ResourcePath.h"

namespace wl {

namespace {
// The check must not touch the player's preferences: it switches through every language.
class ScratchPrefs : public PrefStore {
  public:
    // Ints and strings are kept in memory, so a setting written during the check reads back as it
    // would in the game.
    int GetInt(std::string_view key, int fallback) override {
        auto it = ints_.find(std::string(key));
        return it == ints_.end() ? fallback : it->second;
    }
    float GetFloat(std::string_view, float fallback) override { return fallback; }
    std::string GetString(std::string_view key, std::string_view fallback) override {
        auto it = strings_.find(std::string(key));
        return it == strings_.end() ? std::string(fallback) : it->second;
    }
    void SetInt(std::string_view key, int value) override { ints_[std::string(key)] = value; }
    // Floats are dropped: GetFloat gives the fallback whatever was set, and HasKey does not know
    // them.
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view key, std::string_view value) override {
        strings_[std::string(key)] = value;
    }
    bool HasKey(std::string_view key) override {
        return ints_.contains(std::string(key)) || strings_.contains(std::string(key));
    }
    void DeleteKey(std::string_view key) override {
        ints_.erase(std::string(key));
        strings_.erase(std::string(key));
    }
    void DeleteAll() override {
        ints_.clear();
        strings_.clear();
    }
    bool Healthy() const override { return true; }

  private:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

// `pack` names the pack in the problems ("the level pack", or another Bible's).
void CheckLevels(const LevelData& levels, ContentReport& r, const std::string& pack = "the level pack",
                 const std::string& prefix = "") {
    // A wrong count is only noted; the levels that are there are still checked one by one.
    if (levels.Count() != LevelData::MaxLevel)
        r.problems.push_back(pack + " has " + std::to_string(levels.Count()) + " levels, not " +
                             std::to_string(LevelData::MaxLevel));
    for (const auto& level : levels.allLevelsData) {
        std::string at = prefix + "level " + std::to_string(level->order);
        if (level->LevelName.find(' ') == std::string::npos)
            r.problems.push_back(at + ": name without a space");
        if (level->original.empty()) r.problems.push_back(at + ": empty passage");
        if (level->puzzleItems.empty()) r.problems.push_back(at + ": no target words");
        for (const auto& word : level->puzzleItems) {
            // Has its own branch because find reports an empty string as present at position 0, so
            // the passage test would let it through.
            if (word.empty())
                r.problems.push_back(at + ": empty target word");
            else if (level->original.find(word) == std::string::npos)
                r.problems.push_back(at + ": word \"" + word + "\" is not in its passage");
        }
    }
}

void CheckLanguage(int language, LanguageService& service, const ChapterData& chapters,
                   const LevelData& levels, WordDictionary& dictionary, ContentReport& r) {
    std::string code = LanguageService::LanguageCode(language);
    r.languagesChecked.push_back(code);
    if (service.Files.empty()) r.problems.push_back(code + ": no interface texts under Localization/");
    // Tested before back() is called below, which is undefined on an empty list. A catalogue cut
    // short by ChapterData shows up in the second branch, as covering fewer levels than the pack
    // has.
    if (chapters.allChapters.empty()) {
        r.problems.push_back(code + ": no catalogue entry chapters_" + code + ".json (or it does not parse)");
    } else if (chapters.allChapters.back()->lastLevelAtChapter != levels.Count()) {
        r.problems.push_back(code + ": the catalogue covers " +
                             std::to_string(chapters.allChapters.back()->lastLevelAtChapter) + " of " +
                             std::to_string(levels.Count()) + " levels");
    }
    // The word list is built apart from the language switch; read without waiting, it could still
    // be empty and be reported as missing.
    dictionary.WaitForBuilds();
    if (dictionary.AllLevelBonusWord()->empty())
        r.problems.push_back(code + ": the word list Data/Bonus/" + code +
                             "_dict is missing, unreadable or empty");
}
}  // namespace

ContentReport ContentValidator::Validate(wl::Files& files) {
    ContentReport r;
    // Declared before the services that keep using it, so it is destroyed after them.
    ScratchPrefs prefs;
    LanguageService language(files, prefs);
    if (language.LanguageNames.size() != static_cast<std::size_t>(kLanguageCount))
        r.problems.push_back("LocalizationConfig names " + std::to_string(language.LanguageNames.size()) +
                             " languages, not " + std::to_string(kLanguageCount));
    // Built without a BibleService, so this is the default pack. Its count is the measure for the
    // other packs and for each catalogue.
    LevelData levels(files, language);
    r.levelCount = levels.Count();
    r.sectionCount = static_cast<int>(levels.sectionDic.size());
    CheckLevels(levels, r);
    // The other Bibles' packs: read as the game reads them, and the same number of levels.
    for (Bible other : {Bible::WEB, Bible::RV}) {
        const std::string resource = BibleService::PackResource(other);
        std::string text;
        // Unpacked here first, so that an absent pack gives one clear problem instead of a wrong
        // level count, and is then skipped.
        if (!DecryptLevelDataTool::UnzipFile(files, resource, text) || text.empty()) {
            r.problems.push_back(resource + " is missing, unreadable or empty");
            continue;
        }
        // Fresh for each Bible, so the choice stored by one pass reaches neither the next pass nor
        // the language service.
        ScratchPrefs biblePrefs;
        BibleService bible(biblePrefs);
        // Chosen before LevelData is constructed, so the pack is loaded for this Bible from the
        // start.
        bible.SetCurrent(other);
        LevelData pack(files, language, &bible);
        CheckLevels(pack, r, resource, resource + ": ");
        if (pack.Count() != levels.Count())
            r.problems.push_back(resource + " has " + std::to_string(pack.Count()) +
                                 " levels, the King James pack " + std::to_string(levels.Count()));
    }
    WordDictionary dictionary(files, prefs, language);
    ChapterData chapters(files, language, levels);
    // Must come before the loop: it builds the catalogue for the language current now and
    // subscribes it, so that a switch below rebuilds it before CheckLanguage reads it.
    chapters.Start();
    for (int i = 0; i < kLanguageCount; ++i) {
        language.SetCurrentLanguage(i);
        CheckLanguage(i, language, chapters, levels, dictionary, r);
    }
    // Meanings are counted only when no build is left running, or the count could come out too
    // low.
    dictionary.WaitForBuilds();
    // The level pack is English, so its words need the English meanings.
    r.meaningCount = static_cast<int>(dictionary.MeaningCount("en"));
    if (r.meaningCount == 0)
        r.problems.push_back(WordDictionary::MeaningResource("en") + " is missing, unreadable or empty");

    auto config = LoadResource(files, GameConfig::kDefaultResource);
    auto root = config ? JsonValue::Parse(*config) : std::nullopt;
    if (!root || !root->IsObject()) {
        r.problems.push_back(std::string(GameConfig::kDefaultResource) + " is missing or not a JSON object");
    } else {
        // Tests only that each table holds something, not the form of its entries.
        for (const char* table : {"brilliance_number", "daily_reward", "notification"})
            if ((*root)[table].Size() == 0)
                r.problems.push_back(std::string(GameConfig::kDefaultResource) + ": \"" + table +
                                     "\" is empty");
    }
    return r;
}

std::string ContentReport::ToJson() const {
    // The ordered type writes the keys in the sequence they are set here, so two reports can be
    // compared line by line.
    nlohmann::ordered_json j;
    j["ok"] = ok();
    j["levels"] = levelCount;
    j["sections"] = sectionCount;
    j["meanings"] = meaningCount;
    j["languages"] = languagesChecked;
    j["problems"] = problems;
    // Problems quote words from the content. Bytes that are not valid UTF-8 are replaced, where
    // the default handler would throw and lose the whole report; accented letters are written as
    // they are, not escaped.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace wl
