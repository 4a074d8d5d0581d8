#pragma once
// Every coin gain and spend of the game rules, at the configuration's current values. The two
// free flags let a tutorial give away the next hint or fan.
#include "base/SingleInstance.h"

namespace wl {

class GameConfig;
class GameData;
class LanguageService;

class PlayerCoinManager : public SingleInstance<PlayerCoinManager> {
  public:
    PlayerCoinManager(GameData& data, GameConfig& config);

    void PlayerUseAHint();
    void PlayerUseAFan();
    void PlayerFindBonusWord(int bonusWordCnt);
    void PlayerFinishChapter();
    // Wired to the rewarded-video-completed event of the interface hub.
    void PlayerWatchRewardVideo();

    bool FreeHint = false;
    bool FreeFan = false;

  private:
    GameData& data_;
    GameConfig& config_;
};

}  // namespace wl
