#include "content/WordDictionary.h"

#include <nlohmann/json.hpp>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "content/DecryptLevelDataTool.h"
#include "content/GameData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

WordDictionary::WordDictionary(wl::Files& files, PrefStore& prefs, LanguageService& language,
                               BibleService* bible)
    : files_(files), prefs_(prefs), language_(language), bible_(bible) {
    PublishInstance();
    bonusSet_.store(std::make_shared<const WordSet>());
    meanings_.store(std::make_shared<const MeaningMap>());
    LoadBonusWordText();
    StartBonusBuild();
    if (auto json = LoadResource(files_, kMeaningResource)) {
        jsonString = std::move(*json);
        initDictionaryThread();
    }
    if (bible_)
        bibleSub_ = bible_->ChangeBibleEvent.Subscribe([this] { OnLanguageChanged(); });
    else
        languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); });
}

WordDictionary::~WordDictionary() {
    // A meaning list still being read is abandoned, so closing the game does not wait for it.
    stopping_ = true;
    WaitForBuilds();
}

void WordDictionary::LoadBonusWordText() {
    std::string text;
    const std::string code = bible_ ? LanguageService::LanguageCode(static_cast<int>(bible_->WordLanguage()))
                                    : language_.GetLanguageName();
    std::string path = "Data/Bonus/" + code + "_dict";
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

namespace {

// Reads the meaning list ([{"Word": ..., "PartOfSpeechMeanings": [{"PartOfSpeech": ...,
// "MeaningList": [...]}]}]) straight into the map, without a document tree in between, and stops
// at once when the game is closing.
class MeaningReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    MeaningReader(WordDictionary::MeaningMap& map, const std::atomic<bool>& stop) : map_(map), stop_(stop) {}

    bool null() override { return Scalar({}); }
    bool boolean(bool) override { return Scalar({}); }
    bool number_integer(number_integer_t v) override { return Scalar(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Scalar(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& text) override { return Scalar(text); }
    bool string(string_t& v) override { return Scalar(std::move(v)); }
    bool binary(binary_t&) override { return Scalar({}); }
    bool key(string_t& k) override {
        key_ = std::move(k);
        return !stop_;
    }
    bool start_object(std::size_t) override {
        ++depth_;
        if (depth_ == 1 && arrays_ == 1) entry_ = {};
        if (depth_ == 2 && inItems_) item_ = {};
        return !stop_;
    }
    bool end_object() override {
        if (depth_ == 2 && inItems_) entry_.meanings.meaningItems.push_back(std::move(item_));
        if (depth_ == 1 && arrays_ == 1 && !entry_.word.empty())
            map_[entry_.word] = std::move(entry_.meanings);
        --depth_;
        return !stop_;
    }
    bool start_array(std::size_t) override {
        ++arrays_;
        if (arrays_ == 1 && depth_ == 0) topIsArray = true;
        if (depth_ == 1 && key_ == "PartOfSpeechMeanings") inItems_ = true;
        if (depth_ == 2 && inItems_ && key_ == "MeaningList") inList_ = true;
        return !stop_;
    }
    bool end_array() override {
        if (inList_ && depth_ == 2)
            inList_ = false;
        else if (inItems_ && depth_ == 1)
            inItems_ = false;
        --arrays_;
        return !stop_;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = "at byte " + std::to_string(position) + ": " + e.what();
        return false;
    }

    bool topIsArray = false;
    std::string error;

  private:
    bool Scalar(std::string v) {
        if (inList_ && depth_ == 2)
            item_.MeaningList.push_back(std::move(v));
        else if (inItems_ && depth_ == 2 && key_ == "PartOfSpeech")
            item_.PartOfSpeech = std::move(v);
        else if (depth_ == 1 && !inItems_ && key_ == "Word")
            entry_.word = std::move(v);
        return !stop_;
    }
    struct Entry {
        std::string word;
        PartOfSpeechMeanings meanings;
    };
    WordDictionary::MeaningMap& map_;
    const std::atomic<bool>& stop_;
    int depth_ = 0, arrays_ = 0;
    bool inItems_ = false, inList_ = false;
    std::string key_;
    Entry entry_;
    PartOfSpeechMeaningItem item_;
};

}  // namespace

void WordDictionary::InitDictionary() {
    std::lock_guard<std::mutex> lock(lockedInitDictionary);
    auto map = std::make_shared<MeaningMap>(*meanings_.load());
    MeaningReader reader(*map, stopping_);
    const bool parsed = nlohmann::json::sax_parse(jsonString, &reader);
    jsonString.clear();
    jsonString.shrink_to_fit();
    if (stopping_) return;  // the game is closing: nobody will read the meanings
    if (!parsed || !reader.topIsArray) {
        LogError("meaning data is not a JSON array " + reader.error);
        return;
    }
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
    // The meanings are English: a Spanish word spelt like an English one ("pastor", "once")
    // has none of its own here.
    if (bible_ && bible_->WordLanguage() != LanguageType::EN) return nullptr;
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
