#include "content/WordDictionary.h"

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "content/DecryptLevelDataTool.h"
#include "content/GameData.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

WordDictionary::WordDictionary(wl::Files& files, PrefStore& prefs, LanguageService& language,
                               BibleService* bible)
    : files_(files), prefs_(prefs), language_(language), bible_(bible) {
    PublishInstance();
    bonusSet_.store(std::make_shared<const WordSet>());
    LoadBonusWordText();
    StartBonusBuild();
    initDictionaryThread();
    if (bible_)
        bibleSub_ = bible_->ChangeBibleEvent.Subscribe([this] { OnLanguageChanged(); });
    else
        languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); });
}

std::string WordDictionary::WordsCode() const {
    return bible_ ? LanguageService::LanguageCode(static_cast<int>(bible_->WordLanguage()))
                  : language_.GetLanguageName();
}

WordDictionary::~WordDictionary() {
    WaitForBuilds();
}

void WordDictionary::LoadBonusWordText() {
    std::string text;
    std::string path = "Data/Bonus/" + WordsCode() + "_dict";
    if (!DecryptLevelDataTool::UnzipFile(files_, path, text)) text.clear();
    bonusWordString = std::move(text);
}

void WordDictionary::StartBonusBuild() {
    // The worker owns its text, so a later load never races with a running build.
    uint64_t generation = ++nextGeneration_;
    std::lock_guard<std::mutex> lock(threadsLock_);
    workers_.emplace_back(
        [this, text = std::move(bonusWordString), generation] { BuildBonusSet(text, generation); });
    bonusWordString.clear();
}

void WordDictionary::OnLanguageChanged() {
    // A build still running for the old language finishes first, then this one replaces it.
    LoadBonusWordText();
    StartBonusBuild();
    initDictionaryThread();
}

void WordDictionary::InitBonusWordHashTable() {
    BuildBonusSet(bonusWordString, ++nextGeneration_);
}

void WordDictionary::BuildBonusSet(std::string_view text, uint64_t generation) {
    std::lock_guard<std::mutex> lock(lockInitBonusWord);
    auto set = std::make_shared<WordSet>();
    set->reserve(text.size() / 8 + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            if (i > start) set->emplace(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Builds run one at a time; one that started earlier never replaces a newer language's set.
    if (generation > publishedGeneration_) {
        publishedGeneration_ = generation;
        bonusSet_.store(std::move(set));
    }
}

void WordDictionary::initDictionaryThread() {
    // The language is read here, on the main thread, where it changes.
    PreloadMeanings(WordsCode());
}

void WordDictionary::InitDictionary() {
    Meanings(WordsCode());
}

void WordDictionary::PreloadMeanings(std::string code) {
    std::lock_guard<std::mutex> lock(threadsLock_);
    workers_.emplace_back([this, code = std::move(code)] { Meanings(code); });
}

std::string WordDictionary::MeaningResource(std::string_view code) {
    std::string path = kMeaningResource;
    path.replace(path.find("{0}"), 3, code);
    return path;
}

std::shared_ptr<const MeaningIndex> WordDictionary::Meanings(std::string_view code) const {
    std::lock_guard<std::mutex> lock(lockedInitDictionary);
    auto it = meanings_.find(code);
    if (it != meanings_.end()) return it->second;
    const std::string path = MeaningResource(code);
    auto index = MeaningIndex::Open(files_, path);
    // English ships its meanings; the other languages may have none by design.
    if (!index && !files_.AssetExists(path)) {
        if (code == "en")
            LogWarning("the meanings file " + path + " is missing; the dictionary shows no meanings");
        else
            LogInfo("no meanings for language " + std::string(code));
    }
    meanings_.emplace(std::string(code), index);
    return index;
}

bool WordDictionary::Match(std::string_view word) const {
    std::shared_ptr<const WordSet> set = bonusSet_.load();
    return set->find(std::string(word)) != set->end();
}

std::shared_ptr<const WordDictionary::WordSet> WordDictionary::AllLevelBonusWord() const {
    return bonusSet_.load();
}

// A grid cell keeps the letter case of the word it came from, so the same word can be traced as
// "lAmp" and as "LAMP": both are one word, found once and paid once. Saves from before this rule may
// hold mixed case, hence the comparison in upper case rather than a plain lookup.
bool WordDictionary::isNewMatchWord(std::string_view word) const {
    const std::string upper = ToUpperUtf8(word);
    for (const auto& w : playerDiscoveredBonusWord)
        if (ToUpperUtf8(w) == upper) return false;
    return true;
}

void WordDictionary::AddWord(const std::string& word) {
    playerDiscoveredBonusWord.push_back(ToUpperUtf8(word));
    SaveLastResourdBonusWord();
    onBonusWordReveal.Raise();
}

void WordDictionary::FetchLastRecordBonusWord() {
    const std::vector<std::string> stored =
        GameData::stringToList(prefs_.GetString(GameData::BonusWordKey()));
    playerDiscoveredBonusWord.clear();
    if (stored.empty()) return;
    // The list pays coins at the level's end, so only what could have been found counts: each
    // word once, and only words of the word list. The set must be the finished one for that.
    bool building = false;
    {
        std::lock_guard<std::mutex> lock(lockInitBonusWord);
        building = publishedGeneration_ < nextGeneration_;
    }
    if (building) WaitForBuilds();
    std::shared_ptr<const WordSet> known = bonusSet_.load();
    std::unordered_set<std::string> seen;
    std::size_t dropped = 0;
    for (const auto& w : stored) {
        const std::string upper = ToUpperUtf8(w);
        if (w.empty() || !known || known->find(upper) == known->end() || !seen.insert(upper).second) {
            ++dropped;
            continue;
        }
        playerDiscoveredBonusWord.push_back(upper);
    }
    if (dropped == 0) return;
    LogWarning("stored bonus words: " + std::to_string(dropped) + " of " + std::to_string(stored.size()) +
               " were repeated or no words of the word list; dropped");
    SaveLastResourdBonusWord();
}

std::size_t WordDictionary::KeepFoundWordsWhere(const std::function<bool(std::string_view)>& liesOnGrid) {
    const std::size_t before = playerDiscoveredBonusWord.size();
    std::erase_if(playerDiscoveredBonusWord, [&](const std::string& w) { return !liesOnGrid(w); });
    const std::size_t dropped = before - playerDiscoveredBonusWord.size();
    if (dropped == 0) return 0;
    LogWarning("stored bonus words: " + std::to_string(dropped) +
               " lie nowhere on the level's grid; dropped");
    SaveLastResourdBonusWord();
    onFoundWordsCut.Raise();
    return dropped;
}

void WordDictionary::SaveLastResourdBonusWord() {
    if (playerDiscoveredBonusWord.empty()) {
        prefs_.DeleteKey(GameData::BonusWordKey());
    } else {
        prefs_.SetString(GameData::BonusWordKey(), GameData::arrayToString(playerDiscoveredBonusWord));
    }
}

std::optional<PartOfSpeechMeanings> WordDictionary::FindMeaning(std::string_view word,
                                                                std::string_view code) const {
    auto index = Meanings(code.empty() ? WordsCode() : std::string(code));
    return index ? index->Find(ToLowerUtf8(word)) : std::nullopt;
}

std::string WordDictionary::MeaningText(std::string_view word, std::string_view code) const {
    auto meanings = FindMeaning(word, code);
    if (!meanings) return kApologyText;
    return "\n\n<size=70>" + ToLowerUtf8(word) + "</size>\n\n" + meanings->Description();
}

std::size_t WordDictionary::MeaningCount(std::string_view code) const {
    auto index = Meanings(code.empty() ? WordsCode() : std::string(code));
    return index ? index->size() : 0;
}

void WordDictionary::WaitForBuilds() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(threadsLock_);
        workers.swap(workers_);
    }
    for (auto& t : workers)
        if (t.joinable()) t.join();
}

}  // namespace wl
