#pragma once
// What the scene flow builds of the game's economy: the power-up and bonus-word buttons, the coin
// counter, the daily reward and free-coins pop-ups, the fan's gust, and (in developer mode) the
// developer panel. The headless probe reads them back.
#include "play/CoinCounter.h"
#include "play/PowerUpButtons.h"

namespace wl {

class DailyRewardViewController;
class FanEffectCtrl;
class RewardVideoFreeCoinView;
class TestMode;

struct EconomyViews {
    PowerUpButtons buttons;
    CoinCounter counter;
    DailyRewardViewController* dailyReward = nullptr;
    RewardVideoFreeCoinView* freeCoins = nullptr;
    FanEffectCtrl* fanEffect = nullptr;
    TestMode* developer = nullptr;  // developer mode only
};

}  // namespace wl
