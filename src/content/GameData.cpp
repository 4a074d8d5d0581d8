#include "content/GameData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/GUICountDown.h"
#include "content/GUIPrefs.h"
#include "content/GameConfig.h"
#include "platform/Log.h"

namespace wl {

namespace {
// These strings name values already saved on players' devices, odd spelling included; changing one
// makes the earlier value read as absent.
constexpr const char* kCoins = "player_own_coins";
constexpr const char* kBrilliance = "brilliance_point";
constexpr const char* kCombo = "playing_Game_Combo_Key";
constexpr const char* kLevelPoints = "playing_Game_Brilliance_Point_Key";
constexpr const char* kPlayBefore = "play_before";
constexpr const char* kRated = "did_rate_flag";
constexpr const char* kHintTimes = "player_Hint_time";
constexpr const char* kCountDownStart = "count_down_for_half_price";
constexpr const char* kCountDownLength = "cound_down_time";
constexpr const char* kCountry = "countryCode";

std::string Code() {
    return LanguageService::Instance ? LanguageService::Instance->GetLanguageName() : std::string("en");
}
bool English() {
    return !LanguageService::Instance || LanguageService::Instance->CurrentLanguage() == 0;
}
// The per-level board saves of each Bible live apart, so switching back resumes its level; the
// King James keys stay as they always were.
// The verse of the day keeps its board under keys of its own, apart from the progression's level.
bool g_dailyBoard = false;
std::string BoardKey(std::string_view pattern) {
    std::string prefix = BibleService::Instance ? BibleService::Instance->KeyPrefix() : std::string();
    if (g_dailyBoard) prefix = "daily_" + prefix;
    return prefix + GameData::LanguageKey(pattern);
}
// Point totals and counters are kept well inside an int, so that adding to a damaged or huge stored
// value can never overflow.
constexpr int64_t kMaxStoredCount = 1'000'000'000;
int ClampCount(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, 0, kMaxStoredCount));
}
// The longest half-price period a store may name (a year); anything longer is damage.
constexpr int64_t kMaxPeriodSeconds = 365LL * 24 * 3600;
bool PlainKjvKey() {
    return English() && (!BibleService::Instance || BibleService::Instance->KeyPrefix().empty());
}
}  // namespace

GameData::GameData(PrefStore& prefs, Clock& clock, Timers& timers, LanguageService& language,
                   GameConfig& config, ChapterData& chapters)
    : prefs_(prefs),
      clock_(clock),
      timers_(timers),
      language_(language),
      config_(config),
      chapters_(chapters) {
    PublishInstance();
}

GameData::~GameData() {
    // The timer callbacks capture this, so they must be cancelled before the object goes.
    timers_.CancelOwner(this);
}

void GameData::Start() {
    timers_.After(
        this, 1.0, [this] { CheckCountDown(); }, true);
}

std::string GameData::LanguageKey(std::string_view pattern) {
    std::string out(pattern);
    std::string code = Code();
    // Only the first "{0}" is replaced; a pattern without one comes back unchanged.
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, code);
    return out;
}

float GameData::CoinBalance() {
    if (!prefs_.HasKey(kCoins)) {
        // Before the configuration is read the start balance is unknown: never store a guess.
        if (!config_.Ready) return config_.InitCoins;
        prefs_.SetFloat(kCoins, config_.InitCoins);
    }
    const float stored = prefs_.GetFloat(kCoins, config_.InitCoins);
    // No play earns a billion coins, and a balance never goes below zero: such a value (or a
    // NaN or infinity, which would swallow every later reward) is damage, not the player's.
    if (std::isfinite(stored) && stored >= 0 && stored <= kMaxCoinBalance) return stored;
    LogWarning("stored coin balance " + std::to_string(stored) + " is impossible; the start balance " +
               std::to_string(config_.InitCoins) + " is used");
    if (config_.Ready) prefs_.SetFloat(kCoins, config_.InitCoins);
    return config_.InitCoins;
}
void GameData::SetCoinBalance(float value) {
    prefs_.SetFloat(kCoins, value);
    onCoinBalanceChange.Raise();
}
void GameData::SpendCoin(float cost) {
    SetCoinBalance(CoinBalance() - cost);
}
void GameData::GetCoin(float increase) {
    SetCoinBalance(CoinBalance() + increase);
}

std::string GameData::UnlockLevelKey() {
    return English() ? "current_unlock_level" : LanguageKey("{0}_current_unlock_level");
}
std::string GameData::LastPlayingOrderKey() {
    return LanguageKey("{0}_last_playing_order");
}
void GameData::SetDailyBoard(bool on) {
    g_dailyBoard = on;
}
bool GameData::DailyBoard() {
    return g_dailyBoard;
}
std::string GameData::BoardStateKey(std::string_view name) {
    return BoardKey("{0}_" + std::string(name));
}
bool GameData::SavesBoardOf(int order) {
    return g_dailyBoard || order == UnlockLevel();
}

int GameData::UnlockLevel() {
    return prefs_.GetInt(UnlockLevelKey(), 1);
}
void GameData::SetUnlockLevel(int value) {
    prefs_.SetInt(UnlockLevelKey(), value);
    onUnlockLevelChange.Raise();
}
int GameData::LastPlayingLevelOrder() {
    return prefs_.GetInt(LastPlayingOrderKey(), 1);
}
void GameData::SetLastPlayingLevelOrder(int value) {
    if (value <= 0 || value > LastLevelAtAll()) return;
    prefs_.SetInt(LastPlayingOrderKey(), value);
    if (UnlockLevel() < value) SetUnlockLevel(value);
}
void GameData::RepairLevelOrders() {
    const int last = LastLevelAtAll();
    if (last < 1) return;
    auto repair = [&](const std::string& key, const char* what) {
        if (!prefs_.HasKey(key)) return;
        const int v = prefs_.GetInt(key, 1);
        if (v >= 1 && v <= last) return;
        const int fixed = std::clamp(v, 1, last);
        LogWarning(std::string("stored ") + what + " " + std::to_string(v) + " lies outside 1.." +
                   std::to_string(last) + "; " + std::to_string(fixed) + " is used");
        prefs_.SetInt(key, fixed);
    };
    PrefBatch batch(prefs_);
    repair(UnlockLevelKey(), "unlocked level");
    repair(LastPlayingOrderKey(), "last played level");
}

int GameData::LastLevelAtAll() const {
    return chapters_.LastLevelAtAll();
}
std::string GameData::IsAllLevelComplete() const {
    return LanguageKey("{0}_IsAllLevelComplete");
}
bool GameData::AllLevelsComplete() {
    return prefs_.HasKey(IsAllLevelComplete());
}
void GameData::MarkAllLevelsComplete() {
    prefs_.SetInt(IsAllLevelComplete(), 1);
}

int GameData::BrilliancePoint() {
    return ClampCount(prefs_.GetInt(kBrilliance, 0));
}
void GameData::SetBrilliancePoint(int value) {
    prefs_.SetInt(kBrilliance, value);
    onBrilliancePointChange.Raise();
}
void GameData::UpdateBrilliancePoint(int increasement) {
    SetBrilliancePoint(ClampCount(int64_t{BrilliancePoint()} + increasement));
}
int GameData::PlayingGameCombos() {
    return prefs_.GetInt(kCombo, 0);
}
void GameData::SetPlayingGameCombos(int value) {
    prefs_.SetInt(kCombo, value);
    const auto& table = config_.BrillianceNumbers;
    // An empty table (no configuration at all) earns nothing rather than reading past it; the
    // verse of the day earns none (it is outside the progression the points belong to).
    if (value > 0 && !table.empty() && !g_dailyBoard) {
        std::size_t step = std::min<std::size_t>(static_cast<std::size_t>(value), table.size());
        SetPlayingGameBrilliancePoint(ClampCount(int64_t{PlayingGameBrilliancePoint()} + table[step - 1]));
    }
}
int GameData::PlayingGameBrilliancePoint() {
    return ClampCount(prefs_.GetInt(kLevelPoints, 0));
}
void GameData::SetPlayingGameBrilliancePoint(int value) {
    prefs_.SetInt(kLevelPoints, value);
}
void GameData::UpdateBrilliancePointAfterPlayingANewLevel() {
    UpdateBrilliancePoint(PlayingGameBrilliancePoint());
    SetPlayingGameCombos(0);
    SetPlayingGameBrilliancePoint(0);
}

void GameData::SetHintCostMultiply(float value) {
    _hintCostMultiply = value;
    onHintCostMultiplyChange.Raise();
}

void GameData::StartHalfPriceCountdown(int64_t duration) {
    // A card collected while a period is stored adds its length to it: whether that period ticks
    // already or waits for the check one second after a launch, its start moment stays.
    if (prefs_.HasKey(kCountDownStart)) {
        if (StoredPeriodLeft() >= 0) {
            RunHalfPriceCountdown(StoredPeriodLength() + duration);
            return;
        }
        // It ran out while the game was closed: the card starts a period of its own.
        prefs_.DeleteKey(kCountDownStart);
    }
    RunHalfPriceCountdown(duration);
}

int64_t GameData::StoredPeriodLeft() {
    const std::string start = prefs_.GetString(kCountDownStart);
    int64_t at = 0;
    try {
        size_t used = 0;
        at = std::stoll(start, &used);
        if (used != start.size()) return -1;
    } catch (const std::exception&) {
        return -1;  // an unreadable start is no period
    }
    // A start before the calendar's beginning or after now is damage: clamped, the subtraction
    // cannot overflow, and a start from far back makes a period that is over.
    const int64_t now = GUIPrefs::Ticks(clock_.LocalNow());
    const int64_t elapsed = (now - std::clamp<int64_t>(at, 0, now)) / 10'000'000;
    return StoredPeriodLength() - elapsed;
}

int64_t GameData::StoredPeriodLength() {
    return std::clamp<int64_t>(prefs_.GetInt(kCountDownLength, 0), 0, kMaxPeriodSeconds);
}

void GameData::RunHalfPriceCountdown(int64_t total) {
    total = std::clamp<int64_t>(total, 0, kMaxPeriodSeconds);
    prefs_.SetInt(kCountDownLength, static_cast<int>(total));
    SetHintCostMultiply(0.5f);
    if (!_cardActiveCountDown) {
        _cardActiveCountDown = std::make_unique<GUICountDown>(prefs_, clock_, timers_);
        // The timer is ours and goes with us, so its handlers need no subscriptions.
        _cardActiveCountDown->UpdateAction.Add(
            [this](int64_t m, int64_t s) { onCountDownUpdateAction.Raise(m, s); });
        _cardActiveCountDown->FinishCountDownAction.Add([this] { CardExpiredAction(); });
    }
    // Reuses the stored start moment, or stores now; a running tick is replaced, never doubled.
    _cardActiveCountDown->GetSetGo(kCountDownStart, total);
}

void GameData::CheckCountDown() {
    // Resumes a period of an earlier launch; one started in this launch already ticks.
    if (_cardActiveCountDown && _cardActiveCountDown->running()) return;
    if (prefs_.HasKey(kCountDownStart)) RunHalfPriceCountdown(StoredPeriodLength());
}

int64_t GameData::HalfPriceSecondsLeft() {
    if (!prefs_.HasKey(kCountDownStart)) return 0;
    // A period that has run out or has an unreadable start gives a negative value, shown as 0.
    return std::max<int64_t>(0, StoredPeriodLeft());
}

void GameData::CardExpiredAction() {
    SetHintCostMultiply(1);
    // With both keys gone, CheckCountDown finds nothing to resume and the next card starts afresh.
    prefs_.DeleteKey(kCountDownStart);
    prefs_.DeleteKey(kCountDownLength);
    if (_cardActiveCountDown) _cardActiveCountDown->Stop();
    // Destroyed outside its own tick: the timer callback is still on the stack here.
    timers_.After(
        this, 0,
        [this] {
            // A card collected before this callback runs may have restarted the same timer object,
            // so it is destroyed only if it is still idle.
            if (_cardActiveCountDown && !_cardActiveCountDown->running()) _cardActiveCountDown.reset();
        },
        true);
}

// The stored value reads opposite to its key name: 1, or no value, means the player has never
// played.
bool GameData::NeverPlayBefore() {
    return prefs_.GetInt(kPlayBefore, 1) == 1;
}
void GameData::SetNeverPlayBefore(bool value) {
    prefs_.SetInt(kPlayBefore, value ? 1 : 0);
}

std::string GameData::MatchedWordKey() {
    return BoardKey("{0}_matched_level_word");
}
std::string GameData::UnmatchedWordKey() {
    return BoardKey("{0}_unmatched_level_word");
}
std::string GameData::BonusWordKey() {
    return BoardKey("{0}_bonus_Dictionary_Word");
}
std::string GameData::MatchLevelWordString() {
    return prefs_.GetString(MatchedWordKey());
}
void GameData::SetMatchLevelWordString(std::string_view v) {
    prefs_.SetString(MatchedWordKey(), v);
}
std::string GameData::UnMatchLevelWordString() {
    return prefs_.GetString(UnmatchedWordKey());
}
void GameData::SetUnMatchLevelWordString(std::string_view v) {
    prefs_.SetString(UnmatchedWordKey(), v);
}
std::string GameData::BonusDictionaryWordString() {
    return prefs_.GetString(BonusWordKey());
}
void GameData::SetBonusDictionaryWordString(std::string_view v) {
    prefs_.SetString(BonusWordKey(), v);
}

bool GameData::isRated() {
    return GUIPrefs::GetBool(prefs_, kRated, false);
}
void GameData::SetIsRated(bool value) {
    GUIPrefs::SetBool(prefs_, kRated, value);
}
void GameData::RateCompleted() {
    SetIsRated(true);
}
int GameData::HintTimes() {
    return ClampCount(prefs_.GetInt(kHintTimes, 0));
}
void GameData::SetHintTimes(int value) {
    prefs_.SetInt(kHintTimes, value);
}
void GameData::OnHintSuccess() {
    SetHintTimes(HintTimes() + 1);
}
std::string GameData::CountryCode() {
    return prefs_.HasKey(kCountry) ? prefs_.GetString(kCountry) : std::string("unknown");
}

std::string GameData::HintWordSaveKey() {
    return BoardKey("{0}_save_hint_word");
}
std::string GameData::ContentWithColorSaveKey() {
    return BoardKey("{0}_save_content_color");
}
std::string GameData::FanWordSaveKey() {
    return BoardKey("{0}_save_fan_word");
}
std::string GameData::SaveLayoutStr() {
    return PlainKjvKey() && !g_dailyBoard ? "CurrentLevelLetterLayout"
                                          : BoardKey("{0}_CurrentLevelLetterLayout");
}
std::string GameData::LevelWordHash() {
    return BoardKey("{0}_Level_Word_Hash");
}
std::string GameData::RotateSaveKey() {
    return BoardKey("{0}_Rotate_State");
}
std::string GameData::WordColorSaveKey() {
    return BoardKey("{0}_Word_Color_Index");
}
float GameData::priceForHint() {
    return GameConfig::Instance ? GameConfig::Instance->HintRequiredCoins : 0;
}
float GameData::priceForFan() {
    return GameConfig::Instance ? GameConfig::Instance->FanRequiredCoins : 0;
}

// Clears the board of the language and Bible current at the time of the call, so call it before
// switching either. The unmatched and bonus words stay.
void GameData::ResetMatchedWord() {
    prefs_.DeleteKey(MatchedWordKey());
    prefs_.DeleteKey(ContentWithColorSaveKey());
    prefs_.DeleteKey(HintWordSaveKey());
    prefs_.DeleteKey(FanWordSaveKey());
    prefs_.DeleteKey(SaveLayoutStr());
    prefs_.DeleteKey(LevelWordHash());
    prefs_.DeleteKey(WordColorSaveKey());
    prefs_.SetInt(RotateSaveKey(), 0);
    // Raised last, so that listeners reading the store find the board already cleared.
    onMatchedWordReset.Raise();
}

// Narrower than ResetMatchedWord: the level word hash, word colours and rotation state survive,
// and a different event is raised.
void GameData::ClearSaveKey() {
    prefs_.DeleteKey(ContentWithColorSaveKey());
    prefs_.DeleteKey(HintWordSaveKey());
    prefs_.DeleteKey(FanWordSaveKey());
    prefs_.DeleteKey(SaveLayoutStr());
    prefs_.DeleteKey(MatchedWordKey());
    onSaveKeysCleared.Raise();
}

void GameData::ResetDictionaryBonus() {
    prefs_.DeleteKey(BonusWordKey());
}

// Joins with commas and no escaping, so a word containing a comma would come back from
// stringToList as two.
std::string GameData::arrayToString(const std::vector<std::string>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i];
    }
    return out;
}

std::vector<std::string> GameData::stringToList(std::string_view str) {
    std::vector<std::string> out;
    // Empty text gives an empty list, not a list holding one empty word.
    if (str.empty()) return out;
    std::size_t start = 0;
    // The index runs one past the last character so that the final word is added too. Empty pieces
    // are kept: "a,,b" gives three entries and "a," gives two.
    for (std::size_t i = 0; i <= str.size(); ++i) {
        if (i == str.size() || str[i] == ',') {
            out.emplace_back(str.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

}  // namespace wl
