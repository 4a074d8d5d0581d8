/*
 * Connects the level events to the stores and raises level completion inside one preference batch.
 * A request for the next level travels from the selection's event through this hub to the resets
 * in the progress store. With all three stores present, six of the eight subscription slots are
 * used.
 */
#include "board/GameEventController.h"

#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordDictionary.h"
#include "platform/PrefStore.h"

namespace wl {

void GameEventController::Start(GameData* data, GameInfoHolder* info, WordDictionary* dictionary) {
    data_ = data;
    int i = 0;
    if (info) {
        // The completion is recorded before the per-level saves go.
        subs_[i++] = onLevelCompleted.Subscribe([info] { info->saveCompletedLevelInfo(); });
        subs_[i++] = info->onBeforeNextLevel.Subscribe([this] { BeforeGoToNextLevel(); });
    }
    if (data) {
        subs_[i++] = onLevelCompleted.Subscribe([data] {
            data->ResetMatchedWord();
            data->ResetDictionaryBonus();
        });
        subs_[i++] = onBeforeGotoNextLevel.Subscribe([data] {
            data->ResetMatchedWord();
            data->ResetDictionaryBonus();
        });
        subs_[i++] = onPlayerUseHint.Subscribe([data] { data->OnHintSuccess(); });
    }
    if (dictionary) subs_[i++] = dictionary->onBonusWordReveal.Subscribe([this] { BonusWordReveal(); });
}

// The batch has to stay open while the subscribers run, since they do the writing. Without a
// progress store the event is still raised, just unbatched.
void GameEventController::LevelCompleted() {
    if (!data_) {
        onLevelCompleted();
        return;
    }
    PrefBatch batch(data_->prefs());
    onLevelCompleted();
}

}  // namespace wl
