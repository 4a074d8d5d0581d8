/*
 * Runs the verse of the day from opening it to recording its result. Open selects today's level,
 * clears the board keys if they belong to another date, and switches to the play scene. While the
 * play view is up, Update gathers time in memory and Flush moves whole seconds to the preferences,
 * where the hint count is kept too. RecordCompletion turns those totals into a DailyResult and
 * raises onDailyCompleted. Flush stores nothing once the daily level is left, so it has to run
 * before that.
 */
#include "play/DailyVerseGame.h"

#include <cmath>

#include "base/LanguageService.h"
#include "base/Utf8Text.h"
#include "board/GameEventController.h"
#include "content/DailyVerse.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "engine/Stage.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/FormatText.h"
#include "play/PendingRewards.h"
#include "play/PlayGameViewController.h"

namespace wl {

namespace {

// A missing key counts as 0. The key is built anew on each call because it follows the board in
// use.
void AddTo(PrefStore& prefs, const char* name, int amount) {
    const std::string key = GameData::BoardStateKey(name);
    prefs.SetInt(key, prefs.GetInt(key, 0) + amount);
}

}  // namespace

std::string FormatDuration(int seconds) {
    if (seconds < 0) seconds = 0;
    // 3723 seconds give h = 1, m = 62 % 60 = 2 and s = 3, so "1:02:03"; below an hour the minutes
    // are not padded.
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char buf[32];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
    return buf;
}

std::string ReferenceTitle(const std::string& levelName) {
    const std::string lower = ToLowerUtf8(levelName);
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < lower.size();) {
        const unsigned char c = static_cast<unsigned char>(lower[i]);
        // The lead byte gives the length of the UTF-8 character, so an accented capital reaches
        // ToUpperUtf8 whole: 0xC3 is below 0xE0 and takes two bytes. Only a space starts a new
        // word, so the text after a colon stays in lower case.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string ch = lower.substr(i, len);
        out += wordStart ? ToUpperUtf8(ch) : ch;
        wordStart = c == ' ';
        i += len;
    }
    return out;
}

std::string DailyShareText(const DailyResult& r, LanguageService* language) {
    auto text = [language](const char* key, const char* fallback) {
        return language ? language->GetStringByKey(key, fallback) : std::string(fallback);
    };
    // None and one have phrases of their own, so translations need no plural rule for them.
    std::string hints = r.hints == 0 ? text("DailyShareNoHints", "no hints")
                        : r.hints == 1
                            ? text("DailyShareOneHint", "1 hint")
                            : FormatText(text("DailyShareHints", "{0} hints"), {std::to_string(r.hints)});
    // The list order fixes the placeholder numbers, from {0} for the date to {6} for the streak;
    // translations may reorder the placeholders, but this list must stay as it is.
    return FormatText(
        text("DailyShare", "Wordlamp, verse of the day {0}: {1}, {2} of {3} words in {4}, {5}, streak {6}"),
        {r.date, ReferenceTitle(r.title), std::to_string(r.found), std::to_string(r.total),
         FormatDuration(r.seconds), hints, std::to_string(r.streak)});
}

DailyVerseGame::DailyVerseGame(Deps deps) : d_(deps) {}

void DailyVerseGame::OnCreate() {
    // After the game's own completion subscribers: the completion is recorded by then, and the
    // board's saves (under the day's keys) are being reset in the same batch.
    subs_.push_back(d_.events.onLevelCompleted.Subscribe([this] { RecordCompletion(); }));
    subs_.push_back(d_.events.onPlayerUseHint.Subscribe([this] {
        // The hint event also comes from ordinary levels, which must not add to the day's count.
        if (playing()) AddTo(d_.prefs, kHints, 1);
    }));
    subs_.push_back(d_.playView.onViewWillAppear.Subscribe([this] { onScreen_ = true; }));
    subs_.push_back(d_.playView.onViewWillDisappear.Subscribe([this] {
        Flush();
        onScreen_ = false;
    }));
    subs_.push_back(stage().onPause.Subscribe([this] {
        // Pending seconds live only in memory and would be lost if the app were ended while
        // paused.
        Flush();
        paused_ = true;
    }));
    subs_.push_back(stage().onResume.Subscribe([this] { paused_ = false; }));
}

void DailyVerseGame::OnDestroy() {
    Flush();
    subs_.clear();
}

bool DailyVerseGame::playing() const {
    return d_.info.dailyLevel();
}

int DailyVerseGame::TodayOrder() {
    return DailyLevelOrder(LocalDayNumber(d_.clock), d_.levels.Count());
}

int DailyVerseGame::Streak() {
    return DailyVerseRecord(d_.prefs).CurrentStreak(LocalDayNumber(d_.clock));
}

bool DailyVerseGame::Open() {
    // The date is read once, so the level, the stored date and the grid's seed agree even if
    // midnight passes during the call.
    const CivilDate today = LocalToday(d_.clock);
    const int order = DailyLevelOrder(DayNumber(today), d_.levels.Count());
    auto level = order > 0 ? d_.levels.LevelAt(order) : nullptr;
    if (!level) {
        LogWarning("verse of the day: no level to play");
        return false;
    }
    const std::string date = IsoDate(today);
    // Selected before any key is touched, so that the resets below act on the day's board and not
    // on the progression's.
    d_.info.SelectDailyLevel(level, date, DailySeed(today));
    // An equal date skips the reset, and the board resumes with its time and hints.
    if (d_.prefs.GetString(GameData::BoardStateKey(kBoardDate), "") != date) {
        // Yesterday's board (or none): the day starts over, under the day's own keys.
        PrefBatch batch(d_.prefs);
        d_.data.ResetMatchedWord();
        d_.data.ClearSaveKey();
        d_.data.ResetDictionaryBonus();
        d_.prefs.DeleteKey(GameData::UnmatchedWordKey());
        d_.prefs.SetInt(GameData::BoardStateKey(kSeconds), 0);
        d_.prefs.SetInt(GameData::BoardStateKey(kHints), 0);
        d_.prefs.SetString(GameData::BoardStateKey(kBoardDate), date);
    }
    d_.scenes.SwitchToPlayGameScene();
    return true;
}

void DailyVerseGame::OnSceneChange(SceneType to) {
    if (to != SceneType::GamePlay && to != SceneType::GameComplete) Leave();
}

void DailyVerseGame::Leave() {
    if (!playing()) return;
    // Must precede LeaveDailyLevel: afterwards playing() is false and Flush would store nothing.
    Flush();
    d_.info.LeaveDailyLevel();
}

void DailyVerseGame::Update(float) {
    if (!onScreen_ || paused_ || !playing()) return;
    // Unscaled time, so a changed game speed does not alter the seconds played.
    const float dt = stage().clock().unscaledDeltaTime;
    pendingSeconds_ += dt;
    sinceFlush_ += dt;
    if (sinceFlush_ >= kFlushSeconds) Flush();
}

// Moves whole seconds only and keeps the fraction: 10.4 pending stores 10 and leaves 0.4 for the
// next call, so frequent flushes lose no time.
void DailyVerseGame::Flush() {
    sinceFlush_ = 0;
    const int whole = static_cast<int>(std::floor(pendingSeconds_));
    if (whole <= 0 || !playing()) return;
    pendingSeconds_ -= whole;
    AddTo(d_.prefs, kSeconds, whole);
}

void DailyVerseGame::RecordCompletion() {
    if (!d_.info.completedDaily || !d_.info.completedLevel) return;
    // Time up to the last word (the flights after it are not the player's, nor the next round's).
    Flush();
    pendingSeconds_ = 0;
    onScreen_ = false;
    // The day comes from the level's own date, not the clock, so a verse finished after midnight
    // still counts for the day it was opened.
    const auto date = ParseIsoDate(d_.info.dailyDate());
    if (!date) return;
    const int64_t day = DayNumber(*date);
    DailyVerseRecord record(d_.prefs);
    DailyResult r;
    r.date = d_.info.dailyDate();
    r.title = d_.info.completedLevel->LevelName;
    r.total = static_cast<int>(d_.info.completedLevel->puzzleItems.size());
    r.found = r.total;
    r.seconds = d_.prefs.GetInt(GameData::BoardStateKey(kSeconds), 0);
    r.hints = d_.prefs.GetInt(GameData::BoardStateKey(kHints), 0);
    // Once a day: a replay of a day done, or the same day again under a clock set back, pays nothing.
    if (record.MarkDone(day)) {
        r.reward = d_.config.DailyVerseReward;
        PendingRewards(d_.data, d_.prefs).StoreDailyVerseReward(r.reward);
    }
    // Read after MarkDone so that this day is included. The later of the two days is used: a verse
    // of day 100 finished on day 101 gives the streak as of 101, and a clock set back to 98 still
    // gives it as of 100.
    r.streak = record.CurrentStreak(std::max(day, LocalDayNumber(d_.clock)));
    result_ = r;
    // A second round the same day starts its clock and hint count afresh.
    d_.prefs.SetInt(GameData::BoardStateKey(kSeconds), 0);
    d_.prefs.SetInt(GameData::BoardStateKey(kHints), 0);
    // Raised last, when lastResult() already holds this result and the counters are cleared for
    // another round.
    onDailyCompleted(result_);
}

}  // namespace wl
