#pragma once
// The player's lifetime statistics: days played and the daily streak, words, bonus words, levels,
// hints and time played, and the words found on each of the last 30 days. Kept under keys of
// their own ("stats_..."), apart from the saved game, written at once on every change.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class PlayerStatistics {
  public:
    static constexpr int kChartDays = 30;

    PlayerStatistics(PrefStore& prefs, Clock& clock) : prefs_(prefs), clock_(clock) {}

    // Each marks today as a day played.
    void RecordWordFound();
    void RecordBonusWordFound();
    void RecordLevelCompleted();
    void RecordHintUsed();
    void AddPlayTime(int seconds);

    int DaysPlayed();
    // Consecutive days played up to today, or up to yesterday while today has not been played
    // yet; 0 once a day was missed.
    int CurrentStreak();
    int LongestStreak();
    int WordsFound();
    int BonusWordsFound();
    int LevelsCompleted();
    int HintsUsed();
    int SecondsPlayed();
    // Words found per day, oldest first, today last.
    std::vector<int> WordsPerDay();

    // The local calendar day of a moment, counted from 1970-01-01.
    int64_t DayNumber(int64_t unixMs);

  private:
    void MarkDayPlayed(int64_t today);
    void Add(const char* key, int amount);
    PrefStore& prefs_;
    Clock& clock_;
};

}  // namespace wl
