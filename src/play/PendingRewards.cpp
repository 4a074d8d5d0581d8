/*
 * Keeps earned coins in the preference store under one key per kind of reward until they are
 * credited to the player's data. The Store methods go through Add, which sums onto what is
 * waiting, and Read screens each stored value before it is used. The Pay methods read, credit and
 * delete within one PrefBatch, while the Clear methods delete without crediting, for rewards paid
 * elsewhere.
 */
#include "play/PendingRewards.h"

#include <cmath>
#include <string>

#include "content/GameData.h"
#include "content/LevelData.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"

namespace wl {

float PendingRewards::Read(const char* key) const {
    if (!prefs_.HasKey(key)) return 0;
    float v = prefs_.GetFloat(key, 0);
    // A damaged record pays nothing rather than a huge or negative amount.
    if (!std::isfinite(v) || v < 0) {
        LogError(std::string("pending reward ") + key + " unreadable, dropped");
        // Deleting the record keeps the same error from being logged at each later read, and lets
        // Add start again from 0.
        prefs_.DeleteKey(key);
        return 0;
    }
    return v;
}

void PendingRewards::Add(const char* key, float coins) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!(coins > 0) || !std::isfinite(coins)) return;
    // With 5 waiting, adding 10 stores 15.
    prefs_.SetFloat(key, Read(key) + coins);
}

void PendingRewards::StoreSeriesReward(float coins) {
    Add(kSeriesRewardKey, coins);
}

void PendingRewards::StoreBonusCoins(float coins) {
    Add(kBonusCoinsKey, coins);
}

void PendingRewards::StoreDailyReward(float coins) {
    Add(kDailyRewardKey, coins);
}

void PendingRewards::ClearDailyReward() {
    prefs_.DeleteKey(kDailyRewardKey);
}

void PendingRewards::StoreDailyVerseReward(float coins) {
    Add(kDailyVerseKey, coins);
}

float PendingRewards::DailyVerseReward() const {
    return Read(kDailyVerseKey);
}

float PendingRewards::PayDailyVerseReward() {
    // The credit and the forgetting are one write: paid once, whatever happens after.
    PrefBatch batch(prefs_);
    float coins = Read(kDailyVerseKey);
    if (coins > 0) data_.GetCoin(coins);
    prefs_.DeleteKey(kDailyVerseKey);
    return coins;
}

float PendingRewards::SeriesReward() const {
    return Read(kSeriesRewardKey);
}

float PendingRewards::BonusCoins() const {
    return Read(kBonusCoinsKey);
}

void PendingRewards::ClearSeriesReward() {
    prefs_.DeleteKey(kSeriesRewardKey);
}

// Credit and forgetting are one transaction: a stop in between pays neither twice nor never.
float PendingRewards::PayBonusCoins() {
    PrefBatch batch(prefs_);
    float coins = Read(kBonusCoinsKey);
    if (coins > 0) data_.GetCoin(coins);
    prefs_.DeleteKey(kBonusCoinsKey);
    return coins;
}

float PendingRewards::PayAll() {
    // The two Pay calls below open their own batches inside this one, so PrefBatch has to allow
    // nesting.
    PrefBatch batch(prefs_);
    float series = Read(kSeriesRewardKey);
    if (series > 0) {
        // Tested only when a series reward is waiting, since reaching the last level alone does
        // not show that its series was finished.
        if (data_.UnlockLevel() == data_.LastLevelAtAll()) data_.MarkAllLevelsComplete();
        data_.GetCoin(series);
    }
    prefs_.DeleteKey(kSeriesRewardKey);
    const float daily = Read(kDailyRewardKey);
    if (daily > 0) data_.GetCoin(daily);
    prefs_.DeleteKey(kDailyRewardKey);
    // The two calls may run in either order, which is harmless because each reads and deletes only
    // its own key. Waiting amounts of 25, 0, 4 and 10 give 39.
    float paid = series + daily + PayBonusCoins() + PayDailyVerseReward();
    if (paid > 0) LogInfo("paid " + std::to_string(paid) + " coins a closed game left waiting");
    return paid;
}

float PayPendingRewards(GameData& data, PrefStore& prefs) {
    return PendingRewards(data, prefs).PayAll();
}

}  // namespace wl
