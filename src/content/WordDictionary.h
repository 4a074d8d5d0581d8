#pragma once
// Bonus words and meanings. The current language's word list ("Data/Bonus/{code}_dict") is read
// on the main thread and turned into a hash set on a worker; the meaning JSON is parsed into a
// map on another worker. Each is published whole: a reader sees the old complete set or the new
// complete one. Also keeps the bonus words found in the level in play.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/SingleInstance.h"
#include "content/PartOfSpeechMeanings.h"
#include "engine/Event.h"
#include "platform/Files.h"
#include "platform/PrefStore.h"

namespace wl {

class BibleService;

class LanguageService;

class WordDictionary : public SingleInstance<WordDictionary> {
  public:
    using WordSet = std::unordered_set<std::string>;
    using MeaningMap = std::unordered_map<std::string, PartOfSpeechMeanings>;
    static constexpr const char* kMeaningResource = "Data/Dictionary/en_meanings";
    static constexpr const char* kApologyText =
        "\n\nSorry,there was a unknown problem.Please try again later.";

    // Loads the word list and meanings and starts both builds; follows language changes.
    // Given the Bible service, the word list is the Bible's language's, whatever the interface
    // language, and follows a change of Bible.
    WordDictionary(wl::Files& files, PrefStore& prefs, LanguageService& language,
                   BibleService* bible = nullptr);
    ~WordDictionary();  // waits for the workers

    void OnLanguageChanged();
    void InitBonusWordHashTable();  // runs on a worker
    void InitDictionary();          // runs on a worker
    void initDictionaryThread();
    bool Match(std::string_view word) const;
    bool isNewMatchWord(std::string_view word) const;
    void AddWord(const std::string& word);
    void FetchLastRecordBonusWord();
    void SaveLastResourdBonusWord();

    // The published set (never null; empty until the first build ends).
    std::shared_ptr<const WordSet> AllLevelBonusWord() const;
    // The meanings of `word` (looked up lower-cased), or nullptr.
    const PartOfSpeechMeanings* FindMeaning(std::string_view word) const;
    // The views' text: "\n\n<size=70>{word}</size>\n\n{Description}" or the apology text.
    std::string MeaningText(std::string_view word) const;
    std::size_t MeaningCount() const;
    // Blocks until the builds started so far have ended (tests, tools, benchmarks).
    void WaitForBuilds();

    std::vector<std::string> playerDiscoveredBonusWord;
    std::string bonusWordString;
    std::string jsonString;
    // Raised by AddWord; the board relays it as its bonus-word-reveal event.
    Event<> onBonusWordReveal;

  private:
    void LoadBonusWordText();
    void StartBonusBuild();
    void BuildBonusSet(std::string_view text, uint64_t generation);
    wl::Files& files_;
    PrefStore& prefs_;
    LanguageService& language_;
    BibleService* bible_;
    Subscription languageSub_;
    Subscription bibleSub_;
    mutable std::mutex lockInitBonusWord;
    mutable std::mutex lockedInitDictionary;
    // A whole object handed from a worker to the readers; the lock is held only to copy the pointer.
    template <class T>
    class Published {
      public:
        std::shared_ptr<const T> load() const {
            std::lock_guard<std::mutex> lock(m_);
            return p_;
        }
        // The old object is released after the lock, when the parameter goes.
        void store(std::shared_ptr<const T> p) {
            std::lock_guard<std::mutex> lock(m_);
            p_.swap(p);
        }

      private:
        mutable std::mutex m_;
        std::shared_ptr<const T> p_;
    };
    Published<WordSet> bonusSet_;
    Published<MeaningMap> meanings_;
    uint64_t publishedGeneration_ = 0;  // under lockInitBonusWord
    std::atomic<uint64_t> nextGeneration_{0};
    std::vector<std::shared_ptr<const MeaningMap>> retiredMeanings_;  // under lockedInitDictionary
    std::mutex threadsLock_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
};

}  // namespace wl
