#pragma once
// Coins earned but not yet paid: the series reward (paid on the completion screen's collect tap),
// the bonus-word coins (paid when their flight lands), both written when the level completes,
// the daily reward's coins while a video to double them plays, and the verse of the day's reward
// until its completion view pays it. Each is cleared when paid, so
// a game closed in between pays them at its next start instead of losing them.
namespace wl {

class GameData;
class PrefStore;

class PendingRewards {
  public:
    static constexpr const char* kSeriesRewardKey = "pending_series_reward";
    static constexpr const char* kBonusCoinsKey = "pending_bonus_coins";
    static constexpr const char* kDailyRewardKey = "pending_daily_reward";
    // The verse of the day's reward, paid on its completion view.
    static constexpr const char* kDailyVerseKey = "pending_daily_verse_reward";

    PendingRewards(GameData& data, PrefStore& prefs) : data_(data), prefs_(prefs) {}

    // Adds to what is already waiting (a reward left from a run that never restarted is kept).
    void StoreSeriesReward(float coins);
    void StoreBonusCoins(float coins);
    void StoreDailyReward(float coins);
    // The daily reward's video answered and its own rule paid: forget it.
    void ClearDailyReward();
    void StoreDailyVerseReward(float coins);
    float DailyVerseReward() const;
    // Credits the waiting verse-of-the-day reward and forgets it; the coins paid.
    float PayDailyVerseReward();
    float SeriesReward() const;
    float BonusCoins() const;
    // The series reward was credited by its own rule: forget it.
    void ClearSeriesReward();
    // Credits the waiting bonus coins and forgets them; the coins paid.
    float PayBonusCoins();
    // Credits everything still waiting and forgets it; the coins paid. The series reward of the
    // pack's last series also marks the pack complete, as its collect tap would have.
    float PayAll();

  private:
    float Read(const char* key) const;
    void Add(const char* key, float coins);
    GameData& data_;
    PrefStore& prefs_;
};

// Called once at start-up, after the progress store exists: pays what the last run left waiting.
float PayPendingRewards(GameData& data, PrefStore& prefs);

}  // namespace wl
