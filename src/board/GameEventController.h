#pragma once
// The board's event hub: what happened on the board (a letter joined the swipe, the finger left,
// a word was revealed, the level's words are all found, the level completed, ...). Raising an
// event only calls its subscribers. When started it wires the progress store and the selection to
// the level events, as those belong to no board component.
#include "base/SingleInstance.h"
#include "engine/Event.h"

namespace wl {

class GameData;
class GameInfoHolder;
class WordDictionary;
class WordGestureReceiver;

class GameEventController : public SingleInstance<GameEventController> {
  public:
    GameEventController() { PublishInstance(); }
    // Subscribes the stores that react to level events (any of them may be absent).
    void Start(GameData* data, GameInfoHolder* info, WordDictionary* dictionary);

    void AddWord(WordGestureReceiver* cell) { onAddWord(cell); }
    void FingerLeftScreen() {
        onFingerLeftScreen();
        onCleanAllSelectWord();
    }
    void CleanAllAnchorPoints() { onCleanAllSelectWord(); }
    void RemoveAnchorPoint(bool b) { onRemoveAnchorPoint(b); }
    void WordReveal() { onWordReveal(); }
    void BonusWordReveal() { onBonusWordReveal(); }
    void WordCollectCompleted() { onWordCollectCompleted(); }
    void OnAddWordAnimationComplete() { afterAddWordAnimation(); }
    void InvokeAfterAddWordAnimation() { afterAddWordAnimation(); }
    // The completion record and the resets of the level's saves reach the store as one batch:
    // a crash never leaves the next level unlocked with this level's words, or the reverse.
    void LevelCompleted();
    void BeforeGoToNextLevel() { onBeforeGotoNextLevel(); }
    void FailToHint() { OnFailToHint(); }
    void FailToFan() { OnFailToFan(); }
    void PlayerUseHint() { onPlayerUseHint(); }

    Event<WordGestureReceiver*> onAddWord;
    Event<> onFingerLeftScreen;
    Event<> onCleanAllSelectWord;
    Event<bool> onRemoveAnchorPoint;
    Event<> onWordReveal;
    Event<> onBonusWordReveal;
    Event<> onWordCollectCompleted;
    Event<> afterAddWordAnimation;
    Event<> onLevelCompleted;
    Event<> onBeforeGotoNextLevel;
    Event<> OnFailToHint;
    Event<> OnFailToFan;
    Event<> onPlayerUseHint;

  private:
    GameData* data_ = nullptr;
    Subscription subs_[8];
};

}  // namespace wl
