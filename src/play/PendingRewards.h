#pragma once
// Coins a level completion has earned but not yet paid: the series reward (paid on the
// completion screen's collect tap) and the bonus-word coins (paid when their flight lands). They
// are written when the level completes and cleared when paid, so a game closed on the completion
// screen pays them at its next start instead of losing them.
namespace wl {

class GameData;
class PrefStore;

class PendingRewards {
  public:
    static constexpr const char* kSeriesRewardKey = "pending_series_reward";
    static constexpr const char* kBonusCoinsKey = "pending_bonus_coins";
    // The verse of the day's reward, paid on its completion view.
    static constexpr const char* kDailyVerseKey = "pending_daily_verse_reward";

    PendingRewards(GameData& data, PrefStore& prefs) : data_(data), prefs_(prefs) {}

    // Adds to what is already waiting (a reward left from a run that never restarted is kept).
    void StoreSeriesReward(float coins);
    void StoreBonusCoins(float coins);
    void StoreDailyVerseReward(float coins);
    float DailyVerseReward() const;
    // Credits the waiting daily reward and forgets it; the coins paid.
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

// Called once at start-up, after the progress store exists: pays what a completion screen left.
float PayPendingRewards(GameData& data, PrefStore& prefs);

}  // namespace wl
