/*
 * Turns events from the board, the play view and the stage into calls on the player's statistics.
 * Words, levels and hints are passed on as they happen, while play time is gathered frame by frame
 * in pending_ and handed over in whole seconds by Flush. The view and stage handlers keep the two
 * flags that counting() joins, so Update adds time only while the view is on screen and the game
 * is not paused.
 */
#include "play/StatisticsRecorder.h"

#include <cmath>

#include "board/GameEventController.h"
#include "board/PickupedLetterHandler.h"
#include "content/PlayerStatistics.h"
#include "engine/Stage.h"
#include "play/PlayGameViewController.h"

namespace wl {

StatisticsRecorder::StatisticsRecorder(PlayerStatistics& statistics, GameEventController& events,
                                       PickupedLetterHandler& words, PlayGameViewController& view)
    : statistics_(statistics), events_(events), words_(words), view_(view) {}

void StatisticsRecorder::OnCreate() {
    // Subscribed for the whole run, whatever the view's state: a word is found only in play.
    subs_.push_back(
        words_.onPickupNewLevelWord.Subscribe([this](const std::string&) { statistics_.RecordWordFound(); }));
    subs_.push_back(words_.onPickupNewDictionaryWord.Subscribe(
        [this](const std::string&) { statistics_.RecordBonusWordFound(); }));
    subs_.push_back(events_.onLevelCompleted.Subscribe([this] { statistics_.RecordLevelCompleted(); }));
    subs_.push_back(events_.onPlayerUseHint.Subscribe([this] { statistics_.RecordHintUsed(); }));
    subs_.push_back(view_.onViewWillAppear.Subscribe([this] { onScreen_ = true; }));
    subs_.push_back(view_.onViewWillDisappear.Subscribe([this] {
        onScreen_ = false;
        Flush();
    }));
    subs_.push_back(stage().onPause.Subscribe([this] {
        paused_ = true;
        Flush();
    }));
    subs_.push_back(stage().onResume.Subscribe([this] { paused_ = false; }));
}

void StatisticsRecorder::Update(float) {
    if (!counting()) return;
    // Real time: a slowed-down animation is no less time played.
    const float dt = stage().clock().unscaledDeltaTime;
    pending_ += dt;
    sinceFlush_ += dt;
    if (sinceFlush_ >= kFlushSeconds) Flush();
}

void StatisticsRecorder::Flush() {
    // Reset even when no whole second is ready, so the next timed flush comes a full kFlushSeconds
    // of play later.
    sinceFlush_ = 0;
    const int whole = static_cast<int>(std::floor(pending_));
    if (whole <= 0) return;
    // The fraction is carried over: 10.4 pending seconds write 10 and leave 0.4 for the next
    // flush.
    pending_ -= whole;
    statistics_.AddPlayTime(whole);
}

void StatisticsRecorder::OnDestroy() {
    // Hands over the last whole seconds; a remainder below one second is dropped.
    Flush();
    subs_.clear();
}

}  // namespace wl
