#include "content/GameConfig.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

namespace {
constexpr const char* kCountryKey = "countryCode";
constexpr const char* kOkStatusLine = "HTTP/1.1 200 OK";

bool IsOk(const HttpResponse& r) {
    return r.transportOk && r.status == 200 && r.statusLine == kOkStatusLine;
}

void ReadTables(const JsonValue& j, std::vector<int>& brilliance, std::vector<DailyRewardItem>& daily,
                std::vector<NotificationItem>& notes) {
    brilliance.clear();
    for (std::size_t i = 0; i < j["brilliance_number"].Size(); ++i)
        brilliance.push_back(j["brilliance_number"][i].Int());
    daily.clear();
    JsonValue d = j["daily_reward"];
    for (std::size_t i = 0; i < d.Size(); ++i)
        daily.push_back({d[i]["type"].String(), d[i]["count"].Int(), d[i]["prob"].Float()});
    notes.clear();
    JsonValue n = j["notification"];
    for (std::size_t i = 0; i < n.Size(); ++i)
        notes.push_back({n[i]["after_day"].Int(), n[i]["content"].String()});
}

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}
}  // namespace

GameConfig::GameConfig(wl::Files& files, PrefStore& prefs, Http& http, Timers& timers, ConfigSources sources,
                       wl::Files* cache)
    : files_(files),
      cache_(cache ? *cache : files),
      prefs_(prefs),
      http_(http),
      timers_(timers),
      sources_(std::move(sources)) {
    // Multi-touch and the frame rate are the window's business on the desktop.
    TryDownloadCountryCode();
    CacheJsonPath = cache_.DataDir() + "/" + kCacheFile;
}

GameConfig::~GameConfig() {
    alive_.reset();
    timers_.CancelOwner(this);
    if (configRequest_) http_.Cancel(configRequest_);
    if (countryRequest_) http_.Cancel(countryRequest_);
}

void GameConfig::TryFetchConfigFileWithInit() {
    TryFetchConfigFileOnline([this] { Init(); });
}

void GameConfig::TryFetchConfigFileOnline(std::function<void()> callback) {
    callbaclAfterTimeOut.push_back(callback);
    timeoutTimer_ = timers_.After(
        this, timeout, [this] { StarTimeOutCountdown(); }, true);
    if (sources_.serverBaseUrl.empty()) {
        // No server configured: fail at once, the cache or the default is used.
        HttpResponse none;
        none.error = "no configuration server set";
        OnConfigAnswer(none, std::move(callback));
        return;
    }
    std::string url = TrimSlash(sources_.serverBaseUrl) + kOnlinePath;
    // The transfer's own limit lies past ours, so the time-out below is the one that decides.
    std::weak_ptr<bool> alive = alive_;
    configRequest_ = http_.Get(url, timeout + 1.0, [this, alive, callback](const HttpResponse& r) {
        if (alive.expired()) return;  // answered after this object was destroyed
        configRequest_ = 0;
        if (r.cancelled) return;
        OnConfigAnswer(r, callback);
    });
}

void GameConfig::OnConfigAnswer(const HttpResponse& r, std::function<void()> callback) {
    if (downloadComplete || timedOut_) return;
    downloadComplete = true;
    if (timeoutTimer_) timers_.Cancel(timeoutTimer_);
    timeoutTimer_ = 0;
    bool usable = IsOk(r) && LooksLikeConfig(r.body);
    if (usable && cache_.WriteData(kCacheFile, r.body)) {
        LogDebug("『Json』Load Json Succeed");
        downloadCompleted.Raise();
    } else {
        if (IsOk(r) && !usable)
            LogWarning("configuration download is not a configuration object; cache kept");
        else if (!r.error.empty())
            LogDebug("configuration download: " + r.error);
        LogDebug("『Json』Load Json faild");
        downloadFailed.Raise();
    }
    timers_.After(
        this, callbackDelay,
        [callback] {
            if (callback) callback();
        },
        true);
}

void GameConfig::StarTimeOutCountdown() {
    timeoutTimer_ = 0;
    if (downloadComplete) return;
    timedOut_ = true;
    if (configRequest_) http_.Cancel(configRequest_);
    downloadFailed.Raise();
    auto callbacks = callbaclAfterTimeOut;
    for (auto& fn : callbacks)
        if (fn) fn();
}

std::string GameConfig::getJsonString() {
    if (cache_.DataExists(kCacheFile)) {
        LogDebug("『Json』Use Cache Or Online");
        if (auto text = cache_.ReadData(kCacheFile)) return *text;
        return {};
    }
    LogDebug("『Json』Use Default");
    auto text = LoadResource(files_, kDefaultResource);
    return text ? *text : std::string();
}

void GameConfig::Init() {
    if (Ready) return;
    if (!ParseValues(getJsonString())) {
        // A cache that went bad on disk must not leave the game without prices.
        LogError("configuration text is not a JSON object; using the packed default");
        auto text = LoadResource(files_, kDefaultResource);
        if (!text || !ParseValues(*text)) LogError("the packed default configuration is unreadable");
    }
    FillEmptyTablesFromDefault();
    Ready = true;
    onInitCompleted.Raise();
}

bool GameConfig::LooksLikeConfig(std::string_view body) {
    auto root = JsonValue::Parse(body);
    return root && root->IsObject();
}

bool GameConfig::ParseValues(std::string_view text) {
    std::string error;
    auto root = JsonValue::Parse(text, &error);
    if (!root || !root->IsObject()) return false;
    ParseInto(*root);
    return true;
}

void GameConfig::ParseInto(const JsonValue& j) {
    InitCoins = j["init_coins"].Float();
    HintRequiredCoins = j["hint_coins"].Float();
    FanRequiredCoins = j["fan_coins"].Float();
    BonusWordRewardCoins = j["bonus_coins"].Float();
    StarWordLetterRewardCoins = j["star_coins"].Float();
    VideoRewardCoins = j["video_reward_coins"].Float();
    ChapterRewardCoins = j["chapter_reward_coins"].Float();
    for (std::size_t i = 0; i < j["review_level"].Size(); ++i)
        ReviewLevels.push_back(j["review_level"][i].Int());
    ReadTables(j, BrillianceNumbers, DailyReward, Notifications);
    JsonValue full = j["full_ads"];
    FullAds = {full["after_level"].Int(), full["time_restrict"].Int(), full["every_level"].Int()};
    BannerAds = {j["banner_ads"]["after_level"].Int()};
}

void GameConfig::FillEmptyTablesFromDefault() {
    // These tables are indexed by the combo, daily-reward and notification rules: an online file
    // without them takes the packed default's rather than leaving them empty.
    if (!BrillianceNumbers.empty() && !DailyReward.empty() && !Notifications.empty()) return;
    auto text = LoadResource(files_, kDefaultResource);
    auto root = text ? JsonValue::Parse(*text) : std::nullopt;
    if (!root || !root->IsObject()) return;
    std::vector<int> brilliance;
    std::vector<DailyRewardItem> daily;
    std::vector<NotificationItem> notes;
    ReadTables(*root, brilliance, daily, notes);
    if (BrillianceNumbers.empty()) BrillianceNumbers = brilliance;
    if (DailyReward.empty()) DailyReward = daily;
    if (Notifications.empty()) Notifications = notes;
    if (BrillianceNumbers.empty() || DailyReward.empty() || Notifications.empty())
        LogWarning(
            "configuration lacks a combo, daily-reward or notification table; that feature is skipped");
}

void GameConfig::TryDownloadCountryCode() {
    if (prefs_.HasKey(kCountryKey)) return;
    if (sources_.geoUrl.empty()) {
        LogDebug("no geolocation service set; country code stays unknown");
        return;
    }
    std::string url = TrimSlash(sources_.geoUrl) + "/json";
    std::weak_ptr<bool> alive = alive_;
    countryRequest_ = http_.Get(url, 0, [this, alive](const HttpResponse& r) {
        if (alive.expired()) return;
        countryRequest_ = 0;
        if (!IsOk(r)) return;
        auto root = JsonValue::Parse(r.body);
        if (!root || !root->IsObject()) {
            LogWarning("geolocation answer is not JSON");
            return;
        }
        std::string code = SanitizeCountryCode((*root)["countryCode"].String());
        if (code.empty()) {
            LogWarning("geolocation answer has no two-letter country code");
            return;
        }
        prefs_.SetString(kCountryKey, code);
    });
}

std::string GameConfig::SanitizeCountryCode(std::string_view raw) {
    if (raw.size() != 2) return {};
    std::string out;
    for (char c : raw) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c < 'A' || c > 'Z') return {};
        out.push_back(c);
    }
    return out;
}

}  // namespace wl
