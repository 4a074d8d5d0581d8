#pragma once
// Judges the letters picked along a swipe when the finger leaves: a new or repeated target word,
// a new or repeated bonus word from the dictionary, or nothing. Keeps the combo counter (stored,
// so it survives restarts) and tells the rest of the board through its events.
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class GameData;
class GameInfoHolder;
class PrefStore;
class WordDictionary;
class WordGestureReceiver;

class PickupedLetterHandler : public Component, public SingleInstance<PickupedLetterHandler> {
  public:
    static constexpr const char* kComboKey = "temp_Playing_BrilliancePointKey";

    PickupedLetterHandler(Board& board, GameData& data, GameInfoHolder& info, PrefStore& prefs,
                          WordDictionary* dictionary)
        : board_(board), data_(data), info_(info), prefs_(prefs), dictionary_(dictionary) {
        PublishInstance();
    }
    ~PickupedLetterHandler() override;

    void AddWord(WordGestureReceiver* cell);
    void removeWord();
    void cleanWords();
    void onSwipeInterrupt();
    void onGuideViewPresent(const std::string& type);
    void CheckOnFingerLeftScreen();
    void Combo();
    void SyncTempBrilliancePointOnLevelCompleted() { SetCombo(0); }
    std::string PickedLetters() const;
    int combo() const { return tempBrillianceComboPoint; }

    std::vector<WordGestureReceiver*> pickupedWords;
    std::string RequestMatchWord;
    int tempBrillianceComboPoint = 0;

    Event<std::string> onPickupWordChange;
    Event<> onWordLengthWrong;
    Event<> onPickupCorrectWord;
    Event<> onPickupWrongWord;
    Event<std::string> onPickupNewLevelWord;
    Event<std::string> onPickupExistedLevelWord;
    Event<std::string> onPickupNewDictionaryWord;
    Event<std::string> onPickupExistedDictionaryWord;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void pickupWordChange();
    void SetCombo(int v);
    void Play(const char* sound);
    bool IsFrontier();
    Board& board_;
    GameData& data_;
    GameInfoHolder& info_;
    PrefStore& prefs_;
    WordDictionary* dictionary_;
    std::vector<Subscription> subs_, enabledSubs_;
};

}  // namespace wl
