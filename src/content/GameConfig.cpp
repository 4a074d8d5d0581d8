/*
 * Loads the game's prices, rewards and ad rules and looks up the player's country code. The
 * download and a timer race: whichever comes first settles the fetch through OnConfigAnswer or
 * StarTimeOutCountdown, and the other is then ignored. An accepted body is only written to the
 * cache; the values reach the public fields later, when the callback runs Init, which reads the
 * cache or the packed default. Text from the download or the cache must pass ValidateConfig,
 * because ParseInto converts the fields without checking them. Init works once, and sets Ready
 * only after the tables are filled.
 */
#include "content/GameConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/ResourcePath.h"

namespace wl {

namespace {
// GameData::CountryCode reads the same preference key, so both must change together.
constexpr const char* kCountryKey = "countryCode";

// The status code decides, whatever the protocol version or reason phrase.
bool IsOk(const HttpResponse& r) {
    return r.transportOk && r.status == 200;
}

// The order matters: the status is only worth reporting once a time-out and a transport failure
// are ruled out. Text from outside is clipped so that one answer cannot flood the log.
std::string FailureOf(const HttpResponse& r) {
    if (r.timedOut) return "timed out";
    if (!r.transportOk) return r.error.empty() ? std::string("no answer") : ClipForLog(r.error, 200);
    return "the server answered " + std::to_string(r.status) +
           (r.statusLine.empty() ? std::string() : " (" + ClipForLog(r.statusLine, 80) + ")");
}

// A number (or a string holding one) that is finite and within [lo, hi]; whole when asked.
bool NumberIn(const JsonValue& v, double lo, double hi, bool whole) {
    if (!v.IsNumber() && !v.IsString()) return false;
    // NaN is the fallback for a value that does not convert, and the isfinite test below then
    // refuses it. With `whole` set, 2.5 fails because its floor is 2.
    double d = v.Double(std::nan(""));
    return std::isfinite(d) && d >= lo && d <= hi && (!whole || d == std::floor(d));
}

// Each output is cleared first, so a second call replaces the tables instead of adding to them.
// FillEmptyTablesFromDefault uses it too, so the packed default's gifts obey the same limits.
void ReadTables(const JsonValue& j, std::vector<int>& brilliance, std::vector<DailyRewardItem>& daily,
                std::vector<NotificationItem>& notes) {
    brilliance.clear();
    for (std::size_t i = 0; i < j["brilliance_number"].Size(); ++i)
        brilliance.push_back(j["brilliance_number"][i].Int());
    daily.clear();
    JsonValue d = j["daily_reward"];
    for (std::size_t i = 0; i < d.Size(); ++i) {
        DailyRewardItem item{d[i]["type"].String(), d[i]["count"].Int(), d[i]["prob"].Float()};
        // Only the gifts the game knows; anything else would be paid as some other gift.
        const int most = item.type == "coins"        ? GameConfig::kMaxDailyCoins
                         : item.type == "half_price" ? GameConfig::kMaxDailyHalfPriceMinutes
                                                     : -1;
        if (most < 0) {
            LogWarning("configuration: daily reward " + std::to_string(i) + " of unknown type \"" +
                       ClipForLog(item.type, 40) + "\" skipped");
            continue;
        }
        // ValidateConfig lets a count go up to kMaxCoins, so this is where the limit per gift is
        // applied: 50000 coins become 10000, and 2000 minutes of half price become 1440.
        if (item.count < 0 || item.count > most) {
            LogWarning("configuration: daily reward " + std::to_string(i) + " (" + item.type + ") of " +
                       std::to_string(item.count) + " is cut to " + std::to_string(most));
            item.count = std::clamp(item.count, 0, most);
        }
        daily.push_back(std::move(item));
    }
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
    PublishInstance();
    // Multi-touch and the frame rate are the window's business on the desktop.
    TryDownloadCountryCode();
    CacheJsonPath = cache_.DataDir() + "/" + kCacheFile;
}

// alive_ goes first: the request handlers hold a weak pointer to it, so one that runs during or
// after the cancels below returns before it touches a member. CancelOwner also drops a callback
// still waiting out callbackDelay.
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
    // The callback is kept twice, here for the time-out and in the request handler for the answer.
    // Only the path that settles the fetch runs it.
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
        // The request is over, so its id is cleared before anything else can try to cancel it.
        configRequest_ = 0;
        if (r.cancelled) return;
        OnConfigAnswer(r, callback);
    });
}

// Settles the fetch when the answer beats the time-out. A late answer is dropped whole and its
// body is not cached, since the callbacks have already run by then.
void GameConfig::OnConfigAnswer(const HttpResponse& r, std::function<void()> callback) {
    if (downloadComplete || timedOut_) return;
    // Means that an answer came, not that it was good: a refused body or a missing server sets it
    // as well.
    downloadComplete = true;
    if (timeoutTimer_) timers_.Cancel(timeoutTimer_);
    timeoutTimer_ = 0;
    std::string refused;
    if (!IsOk(r)) {
        refused = FailureOf(r);
    } else if (r.body.size() > kMaxConfigBytes) {
        refused = "the body has " + std::to_string(r.body.size()) + " bytes, more than " +
                  std::to_string(kMaxConfigBytes);
    } else if (!ValidateConfig(r.body, &refused)) {
        refused = "refused: " + refused;
    }
    // The write is tried only for an accepted body, so a refused one leaves the earlier cache as
    // it was. A failed write counts as a failed download.
    if (refused.empty() && cache_.WriteData(kCacheFile, r.body)) {
        LogDebug("『Json』Load Json Succeed");
        downloadCompleted.Raise();
    } else {
        const std::string why = refused.empty() ? std::string("the cache cannot be written") : refused;
        // Without a server there is nothing to download: no warning on every start for that.
        if (sources_.serverBaseUrl.empty()) {
            LogDebug("configuration download: " + why);
        } else {
            LogWarning("configuration download failed, cache kept: " + why);
        }
        LogDebug("『Json』Load Json faild");
        downloadFailed.Raise();
    }
    // Runs after success and failure alike, so the game gets its configuration from the cache or
    // the default even when the download was refused.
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
    // Set before the cancel below, so that an answer arriving from then on is ignored by
    // OnConfigAnswer.
    timedOut_ = true;
    if (!sources_.serverBaseUrl.empty()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(timeout));
        LogWarning(std::string("configuration download timed out after ") + seconds +
                   " s; the cached or the packed configuration is used");
    }
    if (configRequest_) http_.Cancel(configRequest_);
    downloadFailed.Raise();
    // Iterates over a copy, because a callback that starts another fetch would add to the member
    // and invalidate the loop's iterators.
    auto callbacks = callbaclAfterTimeOut;
    for (auto& fn : callbacks)
        if (fn) fn();
}

std::string GameConfig::getJsonString() {
    if (cache_.DataExists(kCacheFile)) {
        LogDebug("『Json』Use Cache Or Online");
        // A cache that exists but cannot be read gives empty text, not the default. Init copes
        // with that, as empty text fails its checks and leads to the packed file.
        if (auto text = cache_.ReadData(kCacheFile)) return *text;
        return {};
    }
    LogDebug("『Json』Use Default");
    auto text = LoadResource(files_, kDefaultResource);
    return text ? *text : std::string();
}

// Further calls return at once, so the values are loaded and onInitCompleted is raised a single
// time.
void GameConfig::Init() {
    if (Ready) return;
    const bool cached = cache_.DataExists(kCacheFile);
    std::string text = getJsonString();
    std::string why;
    // A cache written before downloads were checked may hold anything: it is checked again.
    if (cached && !ValidateConfig(text, &why)) {
        LogWarning("cached configuration refused (" + why + "); using the packed default");
        // Empty text makes ParseValues fail, which sends control into the packed-default branch
        // below.
        text.clear();
    }
    if (!ParseValues(text)) {
        // A cache that went bad on disk must not leave the game without prices.
        LogError("configuration text is not a JSON object; using the packed default");
        auto text = LoadResource(files_, kDefaultResource);
        if (!text || !ParseValues(*text)) LogError("the packed default configuration is unreadable");
    }
    FillEmptyTablesFromDefault();
    // Set even when the packed default was unreadable, so that waiting code still goes on. It
    // comes before the event because handlers may test it: GameData::CoinBalance stores the start
    // balance only once it is true.
    Ready = true;
    onInitCompleted.Raise();
}

// Tests the outer shape alone. OnConfigAnswer and Init decide by ValidateConfig, which looks at
// the fields as well.
bool GameConfig::LooksLikeConfig(std::string_view body) {
    auto root = JsonValue::Parse(body);
    return root && root->IsObject();
}

// Stops at the first problem. Only the three keys in the first loop are required; other known
// fields may be absent but must be valid when present.
bool GameConfig::ValidateConfig(std::string_view text, std::string* why) {
    auto refuse = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    std::string error;
    auto root = JsonValue::Parse(text, &error);
    if (!root) return refuse("not JSON: " + ClipForLog(error, 120));
    if (!root->IsObject()) return refuse("not a JSON object");
    const JsonValue& j = *root;
    for (const char* key : {"init_coins", "hint_coins", "fan_coins"})
        if (!j.Has(key)) return refuse(std::string("\"") + key + "\" is missing");
    for (const char* key : {"init_coins", "hint_coins", "fan_coins", "bonus_coins", "star_coins",
                            "video_reward_coins", "chapter_reward_coins", "daily_verse_reward"})
        if (j.Has(key) && !NumberIn(j[key], 0, kMaxCoins, false))
            return refuse(std::string("\"") + key + "\" is " + ClipForLog(j[key].Dump(), 40) +
                          ", not a number from 0 to " + std::to_string(static_cast<long>(kMaxCoins)));
    // An absent key passes; a value that is no array, or one bad element, fails the whole list.
    auto intArray = [&](const char* key, double lo, double hi) {
        if (!j.Has(key)) return true;
        JsonValue a = j[key];
        if (!a.IsArray()) return false;
        for (std::size_t i = 0; i < a.Size(); ++i)
            if (!NumberIn(a[i], lo, hi, true)) return false;
        return true;
    };
    if (!intArray("brilliance_number", 0, 1'000'000))
        return refuse("\"brilliance_number\" is no list of points");
    if (!intArray("review_level", 1, 1'000'000)) return refuse("\"review_level\" is no list of levels");
    if (j.Has("daily_reward")) {
        JsonValue d = j["daily_reward"];
        if (!d.IsArray()) return refuse("\"daily_reward\" is no list");
        // Any string passes as a type here. ReadTables later skips the unknown ones, so one new
        // kind of gift does not cost the whole file.
        for (std::size_t i = 0; i < d.Size(); ++i)
            if (!d[i].IsObject() || !d[i]["type"].IsString() ||
                !NumberIn(d[i]["count"], 0, kMaxCoins, true) || !NumberIn(d[i]["prob"], 0, 1'000'000, false))
                return refuse("\"daily_reward\" item " + std::to_string(i) + " is no prize");
    }
    // The upper limit of 1e9 fits a 32-bit int, which matters because ParseInto reads these fields
    // with Int().
    auto intObject = [&](const char* key, std::initializer_list<const char*> fields) {
        if (!j.Has(key)) return true;
        JsonValue o = j[key];
        if (!o.IsObject()) return false;
        for (const char* f : fields)
            if (o.Has(f) && !NumberIn(o[f], 0, 1e9, true)) return false;
        return true;
    };
    if (!intObject("full_ads", {"after_level", "time_restrict", "every_level"}))
        return refuse("\"full_ads\" is no set of ad rules");
    if (!intObject("banner_ads", {"after_level"})) return refuse("\"banner_ads\" is no ad rule");
    if (j.Has("notification")) {
        JsonValue n = j["notification"];
        if (!n.IsArray()) return refuse("\"notification\" is no list");
        for (std::size_t i = 0; i < n.Size(); ++i)
            if (!n[i].IsObject() || !NumberIn(n[i]["after_day"], 0, 3650, true) ||
                (n[i].Has("content") && !n[i]["content"].IsString()))
                return refuse("\"notification\" item " + std::to_string(i) + " is no notification");
    }
    return true;
}

// Checks the shape before ParseInto runs, so a false result leaves the earlier values untouched.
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
    // Older files do not know the verse of the day: it pays its usual amount.
    DailyVerseReward =
        j.Has("daily_verse_reward") ? j["daily_verse_reward"].Float() : kDefaultDailyVerseReward;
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
    // Read into locals, because ReadTables clears its outputs and would wipe tables the online
    // file did supply.
    std::vector<int> brilliance;
    std::vector<DailyRewardItem> daily;
    std::vector<NotificationItem> notes;
    ReadTables(*root, brilliance, daily, notes);
    // Each table is replaced on its own: a file with combo points but no notifications keeps its
    // points. DailyReward can also be empty because all its gifts were of unknown types.
    if (BrillianceNumbers.empty()) BrillianceNumbers = brilliance;
    if (DailyReward.empty()) DailyReward = daily;
    if (Notifications.empty()) Notifications = notes;
    if (BrillianceNumbers.empty() || DailyReward.empty() || Notifications.empty())
        LogWarning(
            "configuration lacks a combo, daily-reward or notification table; that feature is skipped");
}

// Nothing is stored on failure, so the constructor asks again at the next launch; a stored code
// ends the lookups.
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

// The length is counted in bytes, so a single two-byte UTF-8 letter gets past it but fails the A
// to Z test. "de" gives "DE", while "U1" and "USA" give an empty string.
std::string GameConfig::SanitizeCountryCode(std::string_view raw) {
    if (raw.size() != 2) return {};
    std::string out;
    for (char c : raw) {
        // Lower case lies 32 above upper case in ASCII: 'd' is 100 and 'D' is 68. Doing it by hand
        // keeps the result independent of the locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c < 'A' || c > 'Z') return {};
        out.push_back(c);
    }
    return out;
}

}  // namespace wl
