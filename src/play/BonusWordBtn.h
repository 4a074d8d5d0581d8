#pragma once
// The play screen's side of bonus words: the bonus-word button with its counter, the letters of a
// new bonus word flying from the board into it, its shake when a bonus word is found again, and
// the coins of the level's bonus words flying to the coin counter on a first completion.
#include <functional>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace wl {

class Board;
class CoinSoundControl;
class GameEventController;
class PickupedLetterHandler;
class PlayerCoinManager;
class SceneNavigator;
class Text;
class WordDictionary;

// One flying letter (the bonus-word and found-word flights).
class FlyText : public Component {
  public:
    void Init(const std::string& letter, Vec2 position, Vec2 size);
    Text* text = nullptr;
};

class FlyBonusWordController : public Component, public SingleInstance<FlyBonusWordController> {
  public:
    static constexpr float kFlight = 0.8f, kLetterDelay = 0.03f;
    static constexpr float kFade = 0.25f;  // with less motion, the letters' fade at the button

    // The letters fly from the cells picked on `board` (none: nothing flies).
    FlyBonusWordController(SceneNavigator* scenes, const Board* board) : scenes_(scenes), board_(board) {}
    // Flies the letters of `word` from the swiped cells into `target`; `callback` when the last
    // one is in.
    void OnFoundNewBonusWord(const std::string& word, Node* target, std::function<void()> callback);

    std::vector<FlyText*> FlyTextPool;
    int created() const { return created_; }

  private:
    FlyText* Take();
    SceneNavigator* scenes_;
    const Board* board_;
    int created_ = 0;
};

class BonusWordBtn : public Component, public SingleInstance<BonusWordBtn> {
  public:
    static constexpr int kMaxCoins = 5;

    struct Parts {
        Text* bonusWordNumberText = nullptr;
        Node* self = nullptr;                      // shakes; the letters fly to it
        Node* coinAnimationDestination = nullptr;  // the coin counter's coin
        Node* badge = nullptr;                     // holds the counter; hidden while it is blank
    };
    struct Deps {
        WordDictionary& dictionary;
        PlayerCoinManager& coins;
        FlyBonusWordController& fly;
        GameEventController& events;
        PickupedLetterHandler& picks;
        OptionalRef<CoinSoundControl> coinSound = {};  // none: silent coins
        // Pays the level's stored bonus coins (the completion screen keeps them until paid);
        // unset, the credit pays BonusWordNumber rewards straight away.
        std::function<void()> credit;
    };
    BonusWordBtn(Deps deps, Parts parts) : d_(std::move(deps)), p_(parts) {}

    void FoundNewBonusWord();
    void OnBonusAnimOver();
    void UpdateText();
    void BonusWordAlreadyExist(const std::string& word);
    void DeliverBonusCredit();
    void SetCoinTarget(Node* target) { p_.coinAnimationDestination = target; }
    const Parts& parts() const { return p_; }
    int coinsFlying() const { return coinsFlying_; }

    int BonusWordNumber = 0;
    float coinAnimationDuration = 0.5f;

  protected:
    void Awake() override;

  private:
    void FlyCoin(int i, int n);
    Deps d_;
    Parts p_;
    float shakeRest_ = 0;
    bool shaking_ = false;
    int coinsFlying_ = 0;
    std::vector<Subscription> subs_;
};

}  // namespace wl
