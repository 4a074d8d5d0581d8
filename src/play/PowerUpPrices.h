#pragma once
// The price labels on the hint and fan buttons: the price (the hint's halved while a half-price
// period runs, with its count-down beside it), or a free badge while a power-up's lesson shows
// and while the free use it gave is not spent (a lesson put away with back leaves it). Both wait
// for the configuration before they show a price.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class GameConfig;
class GameData;
class PlayerCoinManager;
class Text;

struct PriceLabelParts {
    Text* priceText = nullptr;
    Text* countDownText = nullptr;
    Node* FreeGo = nullptr;           // the free badge
    Node* PriceGo = nullptr;          // the coin and the price
    Node* countDownObject = nullptr;  // holds countDownText
};

class HintPriceObject : public Component {
  public:
    // `coins` holds the free use a lesson gives.
    HintPriceObject(GameData& data, GameConfig& config, PlayerCoinManager& coins, PriceLabelParts parts)
        : data_(data), config_(config), coins_(coins), p_(parts) {}

    void setup();
    void onHintCostMultiplyChange() { setup(); }
    void onCountDownUpdateAction(int64_t minutes, int64_t seconds);
    // The guide controller's present and dismiss events, with the guide's type.
    void GuideFree(const std::string& type);
    void OriginalPrice(const std::string& type);
    const PriceLabelParts& parts() const { return p_; }
    // "--:--" or "04:09".
    static std::string CountDownText(int64_t minutes, int64_t seconds);

  protected:
    void Awake() override;
    void OnEnable() override { setup(); }
    void Update(float) override;

  private:
    GameData& data_;
    GameConfig& config_;
    PlayerCoinManager& coins_;
    PriceLabelParts p_;
    std::vector<Subscription> subs_;
    bool free_ = false;  // the free use the label shows
};

class FanPriceObject : public Component {
  public:
    FanPriceObject(GameConfig& config, PlayerCoinManager& coins, PriceLabelParts parts)
        : config_(config), coins_(coins), p_(parts) {}

    void setup();
    void GuideFree(const std::string& type);
    void OriginalPrice(const std::string& type);
    const PriceLabelParts& parts() const { return p_; }

  protected:
    void OnEnable() override { setup(); }
    void Update(float) override;

  private:
    GameConfig& config_;
    PlayerCoinManager& coins_;
    PriceLabelParts p_;
    bool free_ = false;
};

}  // namespace wl
