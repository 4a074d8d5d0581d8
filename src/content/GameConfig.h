#pragma once
// Prices, rewards and ad rules from the configuration JSON. One download a launch (3 s time-out)
// refreshes the cache file in the data folder; Init parses the cache, else the packed default,
// 0.1 s after the answer or at the time-out, sets Ready and raises onInitCompleted. Only a body
// that parses as a configuration object is cached. Also fetches the player's country code once.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "engine/Timers.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"

namespace wl {

class JsonValue;

struct DailyRewardItem {
    std::string type;
    int count = 0;
    float prob = 0;
};
struct FullAdsConfig {
    int afterLevel = 0;
    int timeRestrict = 0;
    int everyLevel = 0;
};
struct BannerAdsConfig {
    int afterLevel = 0;
};
struct NotificationItem {
    int AfterDay = 0;
    std::string Content;
};

// Where the configuration and the country code come from; empty means not configured.
struct ConfigSources {
    std::string serverBaseUrl;  // e.g. "http://host:port"; the file path is appended
    std::string geoUrl;         // the geolocation service; "/json" is appended
};

class GameConfig : public SingleInstance<GameConfig> {
  public:
    static constexpr const char* kDefaultResource = "Data/ws_config";
    static constexpr const char* kOnlinePath = "/WordServer/tarnwicksearch_bible.json";
    static constexpr const char* kCacheFile = "ws_config_online.json";
    static constexpr const char* IsFirstIn = "IsFirstIn_Tarnwick";

    // Starts the country-code request when none is stored. The downloaded copy is kept in the
    // data folder of `cache` (null: of `files`).
    GameConfig(wl::Files& files, PrefStore& prefs, Http& http, Timers& timers, ConfigSources sources,
               wl::Files* cache = nullptr);
    ~GameConfig();

    void TryFetchConfigFileWithInit();
    void TryFetchConfigFileOnline(std::function<void()> callback);
    void StarTimeOutCountdown();
    std::string getJsonString();
    void Init();
    void TryDownloadCountryCode();
    // Fills the values from configuration text; false (values left at 0 / empty) when it is not
    // a JSON object.
    bool ParseValues(std::string_view text);
    // A two-letter ASCII country code, upper-cased; empty for anything else.
    static std::string SanitizeCountryCode(std::string_view raw);
    // Whether a downloaded body may replace the cache: a JSON object.
    static bool LooksLikeConfig(std::string_view body);
    // Whether configuration text may be used: a JSON object with the start balance and both
    // prices, and every known field of the right type, finite and in range. `why` names the
    // first field refused.
    static bool ValidateConfig(std::string_view text, std::string* why = nullptr);
    // Largest coin amount a configuration may name, and largest body it may have.
    static constexpr double kMaxCoins = 10'000'000;
    static constexpr std::size_t kMaxConfigBytes = 256 * 1024;
    // The most one daily gift may give: coins, or minutes of half price (a day).
    static constexpr int kMaxDailyCoins = 10'000;
    static constexpr int kMaxDailyHalfPriceMinutes = 24 * 60;

    float InitCoins = 0, HintRequiredCoins = 0, FanRequiredCoins = 0, BonusWordRewardCoins = 0;
    float StarWordLetterRewardCoins = 0, VideoRewardCoins = 0, ChapterRewardCoins = 0;
    // What the verse of the day pays, once a day.
    static constexpr float kDefaultDailyVerseReward = 20;
    float DailyVerseReward = kDefaultDailyVerseReward;
    std::vector<int> BrillianceNumbers;
    std::vector<int> ReviewLevels;
    std::vector<DailyRewardItem> DailyReward;
    FullAdsConfig FullAds;
    BannerAdsConfig BannerAds;
    std::vector<NotificationItem> Notifications;

    // True while the configuration download runs and neither its answer nor its time-out came.
    bool DownloadPending() const { return configRequest_ != 0 && !downloadComplete && !timedOut_; }

    bool Ready = false;
    Event<> onInitCompleted;
    Event<> downloadCompleted;
    Event<> downloadFailed;
    std::string CacheJsonPath;  // cache folder + "/ws_config_online.json"
    float timeout = 3;          // seconds
    float callbackDelay = 0.1f;
    bool downloadComplete = false;
    std::vector<std::function<void()>> callbaclAfterTimeOut;
    static inline bool IsInstallPlay = false;
    static inline bool IsShowTestBtn = false;

  private:
    void ParseInto(const JsonValue& root);
    void FillEmptyTablesFromDefault();
    void OnConfigAnswer(const HttpResponse& r, std::function<void()> callback);
    wl::Files& files_;
    wl::Files& cache_;
    PrefStore& prefs_;
    Http& http_;
    Timers& timers_;
    ConfigSources sources_;
    Http::RequestId configRequest_ = 0;
    Http::RequestId countryRequest_ = 0;
    TimerId timeoutTimer_ = 0;
    bool timedOut_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers check it
};

}  // namespace wl
