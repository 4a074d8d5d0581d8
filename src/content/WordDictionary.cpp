#include "content/WordDictionary.h"

#include "content/DecryptLevelDataTool.h"
#include "content/GameData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"
#include "base/LanguageService.h"
#include "base/Utf8Text.h"

namespace wl {

WordDictionary::WordDictionary(wl::Files& files, PrefStore& prefs, LanguageService& language)
    : files_(files), prefs_(prefs), language_(language) {
    bonusSet_.store(std::make_shared<const WordSet>());
    meanings_.store(std::make_shared<const MeaningMap>());
    LoadBonusWordText();
    StartBonusBuild();
    if (auto json = LoadResource(files_, kMeaningResource)) {
        jsonString = std::move(*json);
        initDictionaryThread();
    }
    languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); });
}

WordDictionary::~WordDictionary() {
    WaitForBuilds();
}

void WordDictionary::LoadBonusWordText() {
    std::string text;
    std::string path = language_.Format("Data/Bonus/{0}_dict");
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
    std::lock_guard<std::mutex> lock(threadsLock_);
    workers_.emplace_back([this] { InitDictionary(); });
}

void WordDictionary::InitDictionary() {
    std::lock_guard<std::mutex> lock(lockedInitDictionary);
    auto map = std::make_shared<MeaningMap>(*meanings_.load());
    std::string error;
    auto root = JsonValue::Parse(jsonString, &error);
    if (!root || !root->IsArray()) {
        LogError("meaning data is not a JSON array " + error);
    } else {
        for (std::size_t i = 0; i < root->Size(); ++i) {
            JsonValue entry = (*root)[i];
            std::string word = entry["Word"].String();
            if (word.empty()) continue;
            PartOfSpeechMeanings meanings;
            JsonValue items = entry["PartOfSpeechMeanings"];
            for (std::size_t k = 0; k < items.Size(); ++k)
                meanings.meaningItems.push_back(
                    {items[k]["PartOfSpeech"].String(), items[k]["MeaningList"].Strings()});
            (*map)[word] = std::move(meanings);
        }
    }
    jsonString.clear();
    jsonString.shrink_to_fit();
    // Views may hold entries of the previous map: keep it alive with the dictionary.
    retiredMeanings_.push_back(meanings_.load());
    meanings_.store(std::move(map));
}

bool WordDictionary::Match(std::string_view word) const {
    std::shared_ptr<const WordSet> set = bonusSet_.load();
    return set->find(std::string(word)) != set->end();
}

std::shared_ptr<const WordDictionary::WordSet> WordDictionary::AllLevelBonusWord() const {
    return bonusSet_.load();
}

bool WordDictionary::isNewMatchWord(std::string_view word) const {
    for (const auto& w : playerDiscoveredBonusWord)
        if (w == word) return false;
    return true;
}

void WordDictionary::AddWord(const std::string& word) {
    playerDiscoveredBonusWord.push_back(word);
    SaveLastResourdBonusWord();
    onBonusWordReveal.Raise();
}

void WordDictionary::FetchLastRecordBonusWord() {
    playerDiscoveredBonusWord = GameData::stringToList(prefs_.GetString(GameData::BonusWordKey()));
}

void WordDictionary::SaveLastResourdBonusWord() {
    if (playerDiscoveredBonusWord.empty()) {
        prefs_.DeleteKey(GameData::BonusWordKey());
    } else {
        prefs_.SetString(GameData::BonusWordKey(), GameData::arrayToString(playerDiscoveredBonusWord));
    }
}

const PartOfSpeechMeanings* WordDictionary::FindMeaning(std::string_view word) const {
    // The published map is never changed in place, and the dictionary keeps the newest one alive.
    std::shared_ptr<const MeaningMap> map = meanings_.load();
    auto it = map->find(ToLowerUtf8(word));
    return it == map->end() ? nullptr : &it->second;
}

std::string WordDictionary::MeaningText(std::string_view word) const {
    const PartOfSpeechMeanings* meanings = FindMeaning(word);
    if (!meanings) return kApologyText;
    return "\n\n<size=70>" + ToLowerUtf8(word) + "</size>\n\n" + meanings->Description();
}

std::size_t WordDictionary::MeaningCount() const {
    return meanings_.load()->size();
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
