#include "content/GameInfoHolder.h"

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "platform/PrefStore.h"

namespace wl {

GameInfoHolder::GameInfoHolder(GameData& data, LevelData& levels, ChapterData& chapters,
                               LanguageService& language, BibleService* bible)
    : data_(data), levels_(levels), chapters_(chapters), language_(language), bible_(bible) {
    PublishInstance();
}

GameInfoHolder::~GameInfoHolder() {
    if (dailyLevel()) GameData::SetDailyBoard(false);
}

void GameInfoHolder::Start() {
    data_.RepairLevelOrders();
    RestorePlayingLevel();
    languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); });
    if (bible_) bibleSub_ = bible_->ChangeBibleEvent.Subscribe([this] { OnLanguageChanged(); });
}

void GameInfoHolder::SetCurrentLevel(std::shared_ptr<WordLevel> level) {
    LeaveDailyLevel();  // a level picked by the player is the progression's
    if (_currentLevel && level && _currentLevel->order != level->order) {
        // The new order and the dropped saves are one save: never the new level with old words.
        PrefBatch batch(data_.prefs());
        data_.SetLastPlayingLevelOrder(level->order);
        data_.ResetMatchedWord();
        data_.ResetDictionaryBonus();
    }
    _currentLevel = std::move(level);
}

void GameInfoHolder::SelectLevel(int order) {
    auto level = levels_.LevelAt(order);
    if (!level) return;
    SetCurrentLevel(level);
    currentSeries = level->Series();
    currentChapter = currentSeries ? currentSeries->Chapter() : nullptr;
}

void GameInfoHolder::RestorePlayingLevel() {
    int n = data_.LastPlayingLevelOrder();
    if (n > levels_.Count()) return;
    SelectLevel(n);
}

void GameInfoHolder::SelectDailyLevel(std::shared_ptr<WordLevel> level, std::string isoDate, uint64_t seed) {
    if (!level || isoDate.empty()) return;
    dailyDate_ = std::move(isoDate);
    dailySeed_ = seed;
    GameData::SetDailyBoard(true);
    _currentLevel = std::move(level);
    currentSeries = _currentLevel->Series();
    currentChapter = currentSeries ? currentSeries->Chapter() : nullptr;
}

void GameInfoHolder::LeaveDailyLevel() {
    if (!dailyLevel()) return;
    dailyDate_.clear();
    GameData::SetDailyBoard(false);
    // Straight back to the last played level: selecting it the usual way would take the change of
    // order for a move and drop that level's saves.
    const int n = data_.LastPlayingLevelOrder();
    auto level = n <= levels_.Count() ? levels_.LevelAt(n) : nullptr;
    if (!level) return;
    _currentLevel = level;
    currentSeries = level->Series();
    currentChapter = currentSeries ? currentSeries->Chapter() : nullptr;
}

void GameInfoHolder::saveCompletedLevelInfo() {
    completedDaily = dailyLevel();
    if (completedDaily) {
        // Outside the progression: nothing is unlocked, nothing counts as a first completion.
        completedLevel = _currentLevel;
        lastUnlockLevel = -1;
        return;
    }
    completedLevel = _currentLevel;
    lastUnlockLevel = data_.UnlockLevel();
    lastSeriesName = currentSeries ? currentSeries->name : std::string();
    lastChapterName = currentChapter ? currentChapter->package_name : std::string();
    int last = data_.LastPlayingLevelOrder();
    onLevelPassed.Raise(last);
    data_.SetLastPlayingLevelOrder(last + 1);
}

void GameInfoHolder::GoToNextLevel() {
    onBeforeNextLevel.Raise();
    RestorePlayingLevel();
}

void GameInfoHolder::GoToChapterSelectAction() {
    onBeforeNextLevel.Raise();
    RestorePlayingLevel();
    int u = data_.UnlockLevel();
    int n = data_.LastPlayingLevelOrder();
    chapterScreenFlag = ChapterScreenFlag::None;
    if (lastUnlockLevel == u) {
        if (n >= levels_.Count()) chapterScreenFlag = ChapterScreenFlag::FinishChapter;
        return;
    }
    std::string chapterName = currentChapter ? currentChapter->package_name : std::string();
    std::string seriesName = currentSeries ? currentSeries->name : std::string();
    if (lastChapterName == chapterName) {
        if (lastSeriesName != seriesName) chapterScreenFlag = ChapterScreenFlag::FinishSeries;
    } else {
        chapterScreenFlag = ChapterScreenFlag::FinishChapter;
    }
}

void GameInfoHolder::OnLanguageChanged() {
    LeaveDailyLevel();          // the day's verse of another Bible or language is another level
    data_.RepairLevelOrders();  // progress is kept per language
    int n = data_.LastPlayingLevelOrder();
    // The pack's last level too: kept from the old language, the next selection would take it for
    // a change of level and drop the new language's words on that level.
    if (n > levels_.Count()) return;
    auto level = levels_.LevelAt(n);
    if (!level) return;
    // A rebuilt list of the same pack: no saves to drop, so no side effects of selecting.
    _currentLevel = level;
    currentSeries = level->Series();
    currentChapter = currentSeries ? currentSeries->Chapter() : nullptr;
}

bool GameInfoHolder::IsFirstCompletion() const {
    return completedLevel && completedLevel->order == lastUnlockLevel && !data_.AllLevelsComplete();
}

}  // namespace wl
