/*
 * Gathers the cells a swipe passes and, on release, checks the word they spell against one
 * requested word if set, otherwise the level's words, then the bonus dictionary. Cells come in
 * through the board's events, and results go out through this class's own events while the cells
 * are still picked. Judging a swipe can only reset the combo; raising it is left to the
 * word-reveal events.
 */
#include "board/PickupedLetterHandler.h"

#include "base/Utf8Text.h"
#include "board/Board.h"
#include "board/GameEventController.h"
#include "board/GestureController.h"
#include "board/MatchedWordHandler.h"
#include "board/WordGestureReceiver.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordDictionary.h"
#include "platform/PrefStore.h"
#include "play/PlayGameViewController.h"
#include "services/SoundManager.h"

namespace wl {

PickupedLetterHandler::~PickupedLetterHandler() {
    board_.Release(this);
}

// Reads back only the member copy of the combo; the copy in the game data is written by SetCombo.
void PickupedLetterHandler::Awake() {
    tempBrillianceComboPoint = prefs_.GetInt(kComboKey, 0);
    if (auto* events = board_.events()) {
        subs_.push_back(events->onAddWord.Subscribe([this](WordGestureReceiver* c) { AddWord(c); }));
        subs_.push_back(events->onFingerLeftScreen.Subscribe([this] { CheckOnFingerLeftScreen(); }));
        subs_.push_back(events->onWordReveal.Subscribe([this] { Combo(); }));
        subs_.push_back(events->onBonusWordReveal.Subscribe([this] { Combo(); }));
        subs_.push_back(
            events->onLevelCompleted.Subscribe([this] { SyncTempBrilliancePointOnLevelCompleted(); }));
    }
    if (auto* view = board_.view())
        subs_.push_back(view->onViewWillDisappear.Subscribe([this] { cleanWords(); }));
}

void PickupedLetterHandler::OnEnable() {
    // A popup interrupts a swipe: its release never reaches the board, so nothing would unpick.
    if (auto* gesture = board_.gesture())
        enabledSubs_.push_back(gesture->onPopupViewOnScreen.Subscribe([this] { onSwipeInterrupt(); }));
}

void PickupedLetterHandler::OnDisable() {
    enabledSubs_.clear();
}

// Letters follow pick order, one UTF-16 unit per cell. The result is UTF-8, so its size may exceed
// the cell count: É and T are two cells but three bytes. Compare lengths with pickupedWords.size()
// instead.
std::string PickupedLetterHandler::PickedLetters() const {
    std::u16string s;
    for (auto* c : pickupedWords) s.push_back(c->character);
    return Utf16ToUtf8(s);
}

// A null cell is ignored, but a cell passed twice is stored twice. The cell is stored before the
// change is announced, so listeners receive the word with its new letter.
void PickupedLetterHandler::AddWord(WordGestureReceiver* cell) {
    if (!cell) return;
    pickupedWords.push_back(cell);
    cell->Select();
    pickupWordChange();
}

void PickupedLetterHandler::pickupWordChange() {
    onPickupWordChange(PickedLetters());
}

void PickupedLetterHandler::removeWord() {
    for (auto* c : pickupedWords) c->Cancel();
    pickupedWords.clear();
    pickupWordChange();
}

// Unlike removeWord, this raises no onPickupWordChange, so listeners keep the last word they were
// given.
void PickupedLetterHandler::cleanWords() {
    for (auto* c : pickupedWords) c->Cancel();
    pickupedWords.clear();
}

void PickupedLetterHandler::onSwipeInterrupt() {
    if (!pickupedWords.empty()) cleanWords();
}

// These two guides leave a swipe in progress alone; any other type drops its picked cells.
void PickupedLetterHandler::onGuideViewPresent(const std::string& type) {
    if (type == "FirstEnterGame1" || type == "FirstEnterGame2") return;
    if (!pickupedWords.empty()) cleanWords();
}

// Keeps the stored value, the member and the game data equal; change the combo only through here.
void PickupedLetterHandler::SetCombo(int v) {
    prefs_.SetInt(kComboKey, v);
    tempBrillianceComboPoint = v;
    data_.SetPlayingGameCombos(v);
}

// Counts up from the stored value, not the member: a missing key gives 1, a stored 2 gives 3.
void PickupedLetterHandler::Combo() {
    SetCombo(prefs_.GetInt(kComboKey, 0) + 1);
}

void PickupedLetterHandler::Play(const char* sound) {
    if (auto* s = board_.sound()) s->PlayAudioEffect(sound);
}

bool PickupedLetterHandler::IsFrontier() {
    const auto& level = info_.currentLevel();
    return level && data_.SavesBoardOf(level->order);
}

void PickupedLetterHandler::CheckOnFingerLeftScreen() {
    auto* matched = board_.matched();
    const int n = static_cast<int>(pickupedWords.size());
    // With no cells picked, the release is a mistake only while a word is requested; otherwise the
    // combo survives.
    if (n == 0) {
        if (RequestMatchWord.empty()) return;
        Play("word_wrong");
        onPickupWrongWord();
        SetCombo(0);
        return;
    }
    // This does not end the check: the same swipe is still judged below.
    if (matched && matched->isWordLengthWrong(n)) onWordLengthWrong();
    // A single letter is never looked up. It ends the combo even when no word is requested, though
    // then without the wrong-word sound.
    if (n == 1) {
        if (!RequestMatchWord.empty()) {
            Play("word_wrong");
            onPickupWrongWord();
        }
        cleanWords();
        onPickupWordChange(std::string());
        SetCombo(0);
        return;
    }
    const std::string w = PickedLetters();
    auto commit = [&](const std::string& target) {
        // The found word and its companions (both lists, the combo, the capsule colour) are one
        // save; the passage follows when the letters land and is brought in line on load.
        PrefBatch batch(prefs_);
        if (matched) matched->AddWord(target);
        onPickupNewLevelWord(target);  // the flight starts from the still-picked cells
        cleanWords();
    };
    // A requested word must be spelled exactly, in the same letter case and direction. Neither the
    // other level words nor the dictionary are consulted.
    if (!RequestMatchWord.empty()) {
        if (w != RequestMatchWord) {
            Play("word_wrong");
            onPickupWrongWord();
            SetCombo(0);
            cleanWords();
            return;
        }
        Play("word_right");
        onPickupCorrectWord();
        if (matched && !matched->isNewMatchWord(w)) {
            onPickupExistedLevelWord(w);
            SetCombo(0);
            cleanWords();
            return;
        }
        commit(w);
        return;
    }
    if (matched && matched->Match(w)) {
        // The target may differ from the swiped letters, so the repeat check, the events and the
        // save all use the target.
        const std::string target = matched->TargetFor(w);
        onPickupCorrectWord();
        if (!matched->isNewMatchWord(target)) {
            Play("word_already");
            onPickupExistedLevelWord(target);
            SetCombo(0);
            cleanWords();
            return;
        }
        Play("word_right");
        commit(target);
        return;
    }
    const std::string upper = ToUpperUtf8(w);
    // The null test comes first, so a true result also guarantees a dictionary for the calls
    // below.
    bool bonus = dictionary_ && dictionary_->Match(upper) && IsFrontier() &&
                 !prefs_.HasKey(data_.IsAllLevelComplete());
    if (bonus) {
        onPickupCorrectWord();
        if (dictionary_->isNewMatchWord(w)) {
            Play("word_bonus");
            dictionary_->AddWord(w);
            onPickupNewDictionaryWord(w);
        } else {
            Play("word_already");
            onPickupExistedDictionaryWord(w);
            SetCombo(0);
        }
    } else {
        SetCombo(0);
        Play("word_wrong");
        onPickupWrongWord();
    }
    // Cells are released only after the events, so listeners can still read which ones were
    // picked.
    cleanWords();
}

}  // namespace wl
