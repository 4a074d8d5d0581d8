#pragma once
// The current selection (chapter, series, level) and what was recorded at the last completion,
// from which the chapter screen learns whether a series or a chapter was just finished.
#include <cstdint>
#include <memory>
#include <string>

#include "base/SingleInstance.h"
#include "content/WordChapter.h"
#include "content/WordLevel.h"
#include "content/WordSeries.h"
#include "engine/Event.h"

namespace wl {

class ChapterData;
class GameData;
class BibleService;
class LanguageService;
class LevelData;
class WordDictionary;

// What the chapter screen plays when it opens next (it clears the flag).
enum class ChapterScreenFlag { None, FinishSeries, FinishChapter };

class GameInfoHolder : public SingleInstance<GameInfoHolder> {
  public:
    GameInfoHolder(GameData& data, LevelData& levels, ChapterData& chapters, LanguageService& language,
                   BibleService* bible = nullptr);
    // The day's board keys end with the selection that chose them.
    ~GameInfoHolder();
    // Restores the last played level, then follows language changes and changes of Bible (the
    // same level order of the rebuilt list: the packs share their references).
    void Start();

    std::shared_ptr<WordChapter> currentChapter;
    std::shared_ptr<WordSeries> currentSeries;
    const std::shared_ptr<WordLevel>& currentLevel() const { return _currentLevel; }
    // Selecting a level of another order records it as last played and drops the previous
    // level's board saves and bonus words; reselecting keeps them.
    void SetCurrentLevel(std::shared_ptr<WordLevel> level);
    // Selects the level with its series and chapter.
    void SelectLevel(int order);

    void RestorePlayingLevel();

    // The verse of the day on the board: its level becomes the current one without touching the
    // progression (the last played level, its saves and bonus words stay), and the board's saves
    // go to keys of their own until LeaveDailyLevel brings the progression's level back.
    void SelectDailyLevel(std::shared_ptr<WordLevel> level, std::string isoDate, uint64_t seed);
    void LeaveDailyLevel();
    bool dailyLevel() const { return !dailyDate_.empty(); }
    const std::string& dailyDate() const { return dailyDate_; }
    uint64_t dailySeed() const { return dailySeed_; }  // what its grid is laid out from
    // Whether the last completion was the verse of the day's (its completion view differs).
    bool completedDaily = false;
    void saveCompletedLevelInfo();
    void GoToNextLevel();
    void GoToChapterSelectAction();
    void OnLanguageChanged();
    bool IsFirstCompletion() const;  // completedLevel is the frontier and not all is done

    std::shared_ptr<WordLevel> completedLevel;
    int lastUnlockLevel = 0;
    std::string lastSeriesName;
    std::string lastChapterName;
    ChapterScreenFlag chapterScreenFlag = ChapterScreenFlag::None;

    // Raised by GoToNextLevel / GoToChapterSelectAction before the selection moves; the board
    // relays it as its before-next-level event (which resets the per-level saves).
    Event<> onBeforeNextLevel;
    // Raised by saveCompletedLevelInfo with the last played order, for the level-passed report.
    Event<int> onLevelPassed;

  private:
    GameData& data_;
    LevelData& levels_;
    [[maybe_unused]] ChapterData& chapters_;
    LanguageService& language_;
    BibleService* bible_;
    std::shared_ptr<WordLevel> _currentLevel;
    std::string dailyDate_;
    uint64_t dailySeed_ = 0;
    Subscription languageSub_;
    Subscription bibleSub_;
};

}  // namespace wl
