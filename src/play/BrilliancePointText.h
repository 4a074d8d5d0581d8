#pragma once
// Shows the player's brilliance points and counts up to a new total: ten frame steps for a rise
// of ten or more (then the remainder), else one point a frame.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class GameData;
class Text;

class BrilliancePointText : public Component {
  public:
    BrilliancePointText(GameData& data, Text* pointText, std::function<bool()> configReady)
        : data_(data), pointText_(pointText), ready_(std::move(configReady)) {}

    int shown() const { return shown_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    void OnChange();
    void Show(int v);
    GameData& data_;
    Text* pointText_;
    std::function<bool()> ready_;
    Subscription sub_;
    bool waiting_ = false;
    int shown_ = 0;
    int stepsLeft_ = 0, step_ = 0, remainder_ = 0;
};

}  // namespace wl
