#pragma once
// The completion screen's big button: "NEXT", or "COLLECT n" when the series reward is due. The
// collect tap turns the button into five coins that fly to the coin counter; the reward itself
// is credited by the caller, the coins are decoration.
#include <vector>

#include "engine/Component.h"

namespace wl {

class Button;
class CoinSoundControl;
class GameConfig;
class Graphic;
class LanguageService;
class Random;
class Text;

class NextBtn : public Component {
  public:
    struct Parts {
        Node* nextTextObj = nullptr;  // the "next" caption
        Node* collectObj = nullptr;   // the "collect" caption with its coin
        Text* collectText = nullptr;
        Node* coinGeneratePlace = nullptr;  // where the coins start, inside the button
        std::vector<Graphic*> btnImg;       // the button's face and edge
        Button* btn = nullptr;
    };
    static constexpr int kCoinCount = 5;
    static constexpr float kCoinDelayStep = 0.02f;
    static constexpr float kCoinSize = 120;

    // `coinTarget` (the coin counter) null: the button still turns, no coins fly. `random` null:
    // the coins start from the middle of their place.
    NextBtn(Parts parts, LanguageService* language, GameConfig& config, CoinSoundControl* coinSound,
            Node* coinTarget, Random* random);

    void SetViewAsNext();
    void SetViewAsLevelCompleted();
    void SetViewAsCollectBonusLevelCompleted();
    // The collect face with another amount (the verse of the day's reward).
    void SetViewAsCollect(float coins);
    void PlayCoinAnimation();
    void SetInteractable(bool on);
    void SetCoinTarget(Node* target) { coinTarget_ = target; }
    const Parts& parts() const { return p_; }
    // The coins still flying.
    int flyingCoins() const;

    float duration = 0.4f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void FlyCoin(int i);
    void ShowImage(bool on);
    Parts p_;
    LanguageService* language_;
    GameConfig& config_;
    CoinSoundControl* coinSound_;
    Node* coinTarget_;
    Random* random_;
    std::vector<Node*> coins_;
};

}  // namespace wl
