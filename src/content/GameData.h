#pragma once
// The player's stored progress: coins, unlocked and last played level, brilliance points and
// combo, the half-price hint period, the rate flag, the hint counter, the per-level save keys
// and their resets. Every read goes to the store; every write is stored at once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "engine/Timers.h"
#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class ChapterData;
class GameConfig;
class LanguageService;
class GUICountDown;

class GameData : public SingleInstance<GameData> {
  public:
    GameData(PrefStore& prefs, Clock& clock, Timers& timers, LanguageService& language, GameConfig& config,
             ChapterData& chapters);
    ~GameData();
    // Resumes a running half-price period one second later.
    void Start();

    // A stored balance that is not a number, negative or above this is refused (with a warning) and
    // the start balance used instead.
    static constexpr float kMaxCoinBalance = 1e9f;
    float CoinBalance();
    void SetCoinBalance(float value);
    void SpendCoin(float cost);
    void GetCoin(float increase);
    int UnlockLevel();
    void SetUnlockLevel(int value);
    int LastPlayingLevelOrder();
    void SetLastPlayingLevelOrder(int value);  // the unlock rule
    int LastLevelAtAll() const;
    // Brings a stored unlocked level or last played order outside 1 .. LastLevelAtAll back into
    // it (with a warning): a damaged store must not leave the game without a current level.
    void RepairLevelOrders();
    std::string IsAllLevelComplete() const;  // the key name; callers test its presence
    bool AllLevelsComplete();
    void MarkAllLevelsComplete();  // writes the all-levels-complete key as 1
    int BrilliancePoint();
    void SetBrilliancePoint(int value);
    void UpdateBrilliancePoint(int increasement);
    int PlayingGameCombos();
    void SetPlayingGameCombos(int value);  // adds the combo step's points
    int PlayingGameBrilliancePoint();
    void SetPlayingGameBrilliancePoint(int value);
    void UpdateBrilliancePointAfterPlayingANewLevel();
    float HintCostMultiply() const { return _hintCostMultiply; }
    void SetHintCostMultiply(float value);
    void StartHalfPriceCountdown(int64_t duration);
    void CheckCountDown();
    // Whole seconds left of the stored half-price period (0 when none runs).
    int64_t HalfPriceSecondsLeft();
    void CardExpiredAction();
    bool NeverPlayBefore();
    void SetNeverPlayBefore(bool value);
    std::string MatchLevelWordString();
    void SetMatchLevelWordString(std::string_view value);
    std::string UnMatchLevelWordString();
    void SetUnMatchLevelWordString(std::string_view value);
    std::string BonusDictionaryWordString();
    void SetBonusDictionaryWordString(std::string_view value);
    bool isRated();
    void SetIsRated(bool value);
    void RateCompleted();
    int HintTimes();
    void SetHintTimes(int value);
    void OnHintSuccess();
    std::string CountryCode();
    const std::string& CurrentView() const { return _currentView; }
    void SetCurrentView(std::string view) { _currentView = std::move(view); }

    // While the verse of the day is on the board, every per-level save key below names a key of
    // its own ("daily_..."): the progression's level keeps its board meanwhile.
    static void SetDailyBoard(bool on);
    static bool DailyBoard();
    // Whether the board of the level `order` is saved and restored: the frontier level's, or the
    // verse of the day's.
    bool SavesBoardOf(int order);
    // A key of the board beside the saves below, kept per Bible and language like them ("{0}_" +
    // `name`, under the day's prefix while the day's board is on).
    static std::string BoardStateKey(std::string_view name);

    // Key names of the per-level saves for the current language.
    static std::string HintWordSaveKey();
    static std::string ContentWithColorSaveKey();
    static std::string FanWordSaveKey();
    static std::string SaveLayoutStr();
    static std::string LevelWordHash();
    static std::string RotateSaveKey();
    static std::string WordColorSaveKey();
    static std::string MatchedWordKey();
    static std::string UnmatchedWordKey();
    static std::string BonusWordKey();
    static std::string UnlockLevelKey();
    static std::string LastPlayingOrderKey();
    static std::string LanguageKey(std::string_view pattern);  // "{0}" -> current code
    static float priceForHint();
    static float priceForFan();

    // The store behind the progress: several owners' writes that belong together go into one
    // batch on it (PrefBatch), so a crash keeps all of them or none.
    PrefStore& prefs() { return prefs_; }

    void ResetMatchedWord();
    void ClearSaveKey();
    void ResetDictionaryBonus();

    static std::string arrayToString(const std::vector<std::string>& list);
    static std::vector<std::string> stringToList(std::string_view str);

    Event<> onCoinBalanceChange;
    Event<> onBrilliancePointChange;
    Event<> onUnlockLevelChange;
    Event<> onHintCostMultiplyChange;
    Event<int64_t, int64_t> onCountDownUpdateAction;
    // Raised by ResetMatchedWord: the highlight lines drop their colour allocation.
    Event<> onMatchedWordReset;
    // Raised by ClearSaveKey: the word evaluation reloads its level state.
    Event<> onSaveKeysCleared;

  private:
    // Seconds left of the stored period by the wall clock; negative once it has run out.
    int64_t StoredPeriodLeft();
    // The stored period's length in seconds, within 0 and a year.
    int64_t StoredPeriodLength();
    void RunHalfPriceCountdown(int64_t total);
    PrefStore& prefs_;
    Clock& clock_;
    Timers& timers_;
    [[maybe_unused]] LanguageService& language_;
    GameConfig& config_;
    ChapterData& chapters_;
    std::string _currentView = "Home";
    float _hintCostMultiply = 1;
    std::unique_ptr<GUICountDown> _cardActiveCountDown;
};

}  // namespace wl
