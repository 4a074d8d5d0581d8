#pragma once
// The five coins a reward pop-up flies to the coin counter (the daily reward, the free coins): they
// start around a place in the pop-up and swing out towards the lower left of the way before they
// rise into the counter. The coins are decoration; whoever plays them credits the reward.
#include <functional>

namespace wl {

class CoinSoundControl;
class Node;
class Random;

struct RewardCoinFlight {
    static constexpr int kCoins = 5;
    static constexpr float kDelayStep = 0.02f;
    static constexpr float kSize = 120;

    Node* parent = nullptr;  // the pop-up; coins are made under it
    Node* place = nullptr;   // where the coins start (a child of `parent`)
    Node* target = nullptr;  // the coin counter's coin
    Node* trail = nullptr;   // a sparkle that flies the same way, if any
    Random* random = nullptr;
    CoinSoundControl* sound = nullptr;
    float duration = 0.5f;
    float fadeInShare = 0.8f;  // of the duration; the rest fades out
};

// Starts the flight; answers the number of coins sent (0 without a target).
int FlyRewardCoins(const RewardCoinFlight& flight);

}  // namespace wl
