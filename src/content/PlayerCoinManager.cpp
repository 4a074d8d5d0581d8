/*
 * Turns game events into coin changes on GameData, reading prices and rewards from GameConfig at
 * each call. A set free flag is used up in place of payment, so it covers one hint or one fan.
 */
#include "content/PlayerCoinManager.h"

#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/LevelData.h"

namespace wl {

PlayerCoinManager::PlayerCoinManager(GameData& data, GameConfig& config) : data_(data), config_(config) {
    PublishInstance();
}

void PlayerCoinManager::PlayerUseAHint() {
    if (FreeHint) {
        FreeHint = false;
        return;
    }
    data_.SpendCoin(config_.HintRequiredCoins * data_.HintCostMultiply());
}

void PlayerCoinManager::PlayerUseAFan() {
    if (FreeFan) {
        FreeFan = false;
        return;
    }
    data_.SpendCoin(config_.FanRequiredCoins);
}

void PlayerCoinManager::PlayerFindBonusWord(int bonusWordCnt) {
    data_.GetCoin(config_.BonusWordRewardCoins * static_cast<float>(bonusWordCnt));
}

// Finishing while the unlocked level is the last of all also marks every level complete; the
// chapter reward is paid either way.
void PlayerCoinManager::PlayerFinishChapter() {
    if (data_.UnlockLevel() == data_.LastLevelAtAll()) data_.MarkAllLevelsComplete();
    data_.GetCoin(config_.ChapterRewardCoins);
}

void PlayerCoinManager::PlayerWatchRewardVideo() {
    data_.GetCoin(config_.VideoRewardCoins);
}

}  // namespace wl
