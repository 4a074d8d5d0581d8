#pragma once
// Bonus words and meanings. The current language's word list ("Data/Bonus/{code}_dict") is read
// on the main thread and turned into a hash set on a worker, published whole: a reader sees the old
// complete set or the new complete one. Meanings come from each language's packed index
// ("Data/Dictionary/{code}_meanings.bytes"), opened on a worker and read a word at a time, so the
// whole list is never parsed or held. Also keeps the bonus words found in the level in play.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include "base/SingleInstance.h"
#include "content/MeaningIndex.h"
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
    static constexpr const char* kMeaningResource = "Data/Dictionary/{0}_meanings.bytes";
    static constexpr const char* kApologyText =
        "\n\nSorry,there was a unknown problem.Please try again later.";

    // Loads the word list and meanings and starts both builds; follows language changes. Given the
    // Bible service, the words are the Bible's language's (its word list and, by default, its
    // meanings) whatever the interface language, and follow a change of Bible instead.
    WordDictionary(wl::Files& files, PrefStore& prefs, LanguageService& language,
                   BibleService* bible = nullptr);
    ~WordDictionary();  // waits for the workers (each is short)

    void OnLanguageChanged();
    void InitBonusWordHashTable();  // runs on a worker
    // Opens the meaning index of the current language (runs on a worker).
    void InitDictionary();
    void initDictionaryThread();
    // Opens the index of the language `code` on a worker, ahead of its first look-up.
    void PreloadMeanings(std::string code);
    bool Match(std::string_view word) const;
    bool isNewMatchWord(std::string_view word) const;
    void AddWord(const std::string& word);
    // Reads the bonus words found in the level in play: each once, only words of the word list
    // (a damaged or forged list is cut down, with a warning, and stored again).
    void FetchLastRecordBonusWord();
    // Drops the found words that `liesOnGrid` (given an upper-cased word) says are not on the
    // level's grid, as the board knows it; how many went.
    std::size_t KeepFoundWordsWhere(const std::function<bool(std::string_view)>& liesOnGrid);
    void SaveLastResourdBonusWord();

    // The published set (never null; empty until the first build ends).
    std::shared_ptr<const WordSet> AllLevelBonusWord() const;
    // The meanings of `word` (looked up lower-cased) in the language `code` (two letters; the
    // words' language when empty), or none.
    std::optional<PartOfSpeechMeanings> FindMeaning(std::string_view word, std::string_view code = {}) const;
    // The views' text: "\n\n<size=70>{word}</size>\n\n{Description}" or the apology text.
    std::string MeaningText(std::string_view word, std::string_view code = {}) const;
    // How many words the language `code` (the words' one when empty) has meanings for.
    std::size_t MeaningCount(std::string_view code = {}) const;
    static std::string MeaningResource(std::string_view code);
    // The two-letter code of the words' language: the Bible's, else the interface's.
    std::string WordsCode() const;
    // Blocks until the builds started so far have ended (tests, tools, benchmarks).
    void WaitForBuilds();

    std::vector<std::string> playerDiscoveredBonusWord;
    std::string bonusWordString;
    // Raised by AddWord; the board relays it as its bonus-word-reveal event.
    Event<> onBonusWordReveal;
    // Raised when stored found words were dropped (KeepFoundWordsWhere): counts shown are stale.
    Event<> onFoundWordsCut;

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
    // The index of a language, opened on first need and kept; none when it has no meanings.
    std::shared_ptr<const MeaningIndex> Meanings(std::string_view code) const;
    Published<WordSet> bonusSet_;
    uint64_t publishedGeneration_ = 0;  // under lockInitBonusWord
    std::atomic<uint64_t> nextGeneration_{0};
    // Opened indexes by language code (a language without one maps to none), under lockedInitDictionary.
    mutable std::map<std::string, std::shared_ptr<const MeaningIndex>, std::less<>> meanings_;
    std::mutex threadsLock_;
    std::vector<std::thread> workers_;
};

}  // namespace wl
