#pragma once
// The coin counter: once the configuration is ready it shows the balance and follows it; a gain
// pulses the panel (up to 1.2 and back), a quick second gain restarts the pulse, spending only
// changes the number.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Tween.h"

namespace wl {

class GameConfig;
class GameData;
class Text;

class PlayerCoinText : public Component {
  public:
    static constexpr float kPulseScale = 1.2f, kPulseUp = 0.3f, kPulseDown = 0.2f;

    // `coinText` shows the number; `rt` is the panel that pulses.
    PlayerCoinText(GameData& data, GameConfig& config, Text* coinText, Node* rt)
        : data_(data), config_(config), coinText_(coinText), rt_(rt) {}

    // 120, or 12.5 when fractional.
    static std::string ShortestForm(float value);
    float lastCoinValue() const { return lastCoinValue_; }
    bool pulsing() const { return scaleTween_ && scaleTween_->active(); }

  protected:
    void OnEnable() override { waiting_ = true; }
    void OnDisable() override;
    void Update(float dt) override;

  private:
    void OnBalanceChange();
    void Pulse();
    GameData& data_;
    GameConfig& config_;
    Text* coinText_;
    Node* rt_;
    float lastCoinValue_ = 0;
    bool waiting_ = false;
    TweenPtr scaleTween_;
    Subscription sub_;
};

}  // namespace wl
