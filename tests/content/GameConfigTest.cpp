// The configuration download through real libcurl against a local server: success, server
// errors, a server slower than the time-out, a captive-portal page; the cache across launches;
// the tolerant values; the country code.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "ContentTestSupport.h"
#include "content/GameConfig.h"
#include "engine/Timers.h"
#include "platform/CurlHttp.h"
#include "platform/Log.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/ScriptedHttp.h"

namespace wl {
namespace {

// The packed configuration. Numbers and numbers written as strings are mixed so that both forms
// get read, and an init_coins of 100 is how the tests below recognise that the default was used.
constexpr const char* kDefault =
    R"({"init_coins":100,"hint_coins":"20","fan_coins":30,"brilliance_number":[1,2,3],
        "review_level":[5,10],"daily_reward":[{"type":"coins","count":"5","prob":0.5},{"type":"half_price","count":10,"prob":"0.5"}],
        "full_ads":{"after_level":3,"time_restrict":60,"every_level":2},"banner_ads":{"after_level":4},
        "notification":[{"after_day":1,"content":"Come back"}]})";
// What the server sends. Its 999 coins differ from the default's 100, so the value alone tells
// where a configuration came from.
constexpr const char* kOnline = R"({"init_coins":999,"hint_coins":1,"fan_coins":2,"brilliance_number":[7],
        "daily_reward":[{"type":"coins","count":1,"prob":1}],"notification":[{"after_day":2}]})";

// A web server on 127.0.0.1 answering the configuration path as a test tells it.
class LocalServer {
  public:
    // Runs on the server's thread while the test waits in its frame loop. Set it before the first
    // request, and let whatever it captures outlive the server.
    std::function<void(const httplib::Request&, httplib::Response&)> handler;
    LocalServer() {
        // The pattern matches any path, so a request to a wrong address still reaches the handler
        // and a test can compare the path it received.
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            if (handler) handler(req, res);
        });
        // The system picks a free port, so test runs side by side do not collide. Binding happens
        // here, before the thread starts, so that url() knows the port.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Listening blocks until the server is stopped and so needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Stop comes first, because the thread leaves its listening call just when the server
        // stops and join would wait for that. Destroying the thread unjoined would end the
        // program.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Raised on the server's thread and read on the test's, hence atomic.
    std::atomic<int> hits{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The files, preferences and clock outlive a single configuration object, so one test can play
// several launches in a row and see what an earlier one left behind.
class ConfigDownload : public ::testing::Test {
  protected:
    ConfigDownload() { files.SetAsset("Data/ws_config.json", kDefault); }
    // One launch: creates the configuration and runs frames in real time until Ready (or 5 s).
    GameConfig& Launch(Http& http, ConfigSources sources, float timeout = 3) {
        // The old object is released first. Plain assignment would build the new one while the old
        // was still alive, with both attached to the same timers.
        config.reset();
        config = std::make_unique<GameConfig>(files, prefs, http, timers, std::move(sources));
        config->timeout = timeout;
        inits = 0;
        // Subscribed before the fetch begins, so that a completion is not missed however early it
        // comes. Assigning to the member also replaces the subscription of the launch before.
        subscription = config->onInitCompleted.Subscribe([this] {
            ++inits;
            readyAt = frame.unscaledTime - startedAt;
        });
        // Must be set before the fetch, since the callback subtracts it to turn frame time into
        // time since this launch.
        startedAt = frame.unscaledTime;
        config->TryFetchConfigFileWithInit();
        Run(http, [this] { return config->Ready; });
        return *config;
    }
    // The limit is measured in real time, not in frame time. Running out of it is no failure here:
    // the loop simply ends, and the checks of the caller have to notice that nothing happened.
    void Run(Http& http, const std::function<bool()>& done, double limit = 5) {
        auto start = std::chrono::steady_clock::now();
        while (!done() && std::chrono::steady_clock::now() - start < std::chrono::duration<double>(limit))
            Step(http);
    }
    // Each step sleeps 5 ms, which gives libcurl and the server thread time to work, and moves the
    // game's clock by the same 0.005 s. A time-out of 0.3 s is thus about 60 steps.
    void Step(Http& http) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        frame.Advance(0.005);
        // Polled before the timers tick, so an answer that arrives in the same frame as the
        // time-out is delivered first.
        http.Poll();
        timers.Tick();
    }
    MemoryFiles files;
    MemoryPrefStore prefs;
    FrameClock frame;
    // Built on the frame clock and so declared after it.
    Timers timers{frame};
    // Declared after the files, preferences and timers it was given, so it is destroyed before
    // them. The subscription below goes first of all.
    std::unique_ptr<GameConfig> config;
    Subscription subscription;
    int inits = 0;
    double startedAt = 0, readyAt = -1;
};

TEST_F(ConfigDownload, SuccessIsCachedAndUsedAtOnce) {
    LocalServer server;
    std::string path;
    // Captures the path by reference, which the check may read once Launch has returned, the
    // request being over by then.
    server.handler = [&](const httplib::Request& req, httplib::Response& res) {
        path = req.path;
        res.set_content(kOnline, "application/json");
    };
    CurlHttp http;
    test::LogCapture log;
    // The first source is the configuration server and the second the country lookup, left empty
    // here so that a single request is made.
    GameConfig& c = Launch(http, {server.url(), ""});
    EXPECT_EQ(path, "/WordServer/tarnwicksearch_bible.json");
    EXPECT_TRUE(c.Ready);
    EXPECT_EQ(inits, 1);
    EXPECT_FLOAT_EQ(c.InitCoins, 999);
    // The cache must hold the body just as it was received, not a rewritten form of it.
    EXPECT_EQ(files.Data().at("ws_config_online.json"), kOnline);
    EXPECT_TRUE(log.Contains("『Json』Load Json Succeed"));
    EXPECT_TRUE(log.Contains("『Json』Use Cache Or Online"));
    EXPECT_EQ(c.CacheJsonPath, files.DataDir() + "/ws_config_online.json");
    // Well below the 3 s time-out, so the answer itself and not the time-out completed the start.
    EXPECT_LT(readyAt, 2.0);

    // A later launch without a server uses this launch's copy.
    CurlHttp offline;
    // No server is expected on port 1, so the request fails. 999 can then come from the cached
    // file alone, as the packed default says 100.
    GameConfig& later = Launch(offline, {"http://127.0.0.1:1", ""});
    EXPECT_FLOAT_EQ(later.InitCoins, 999);
}

// Answers that must leave the cache as it was: each launch falls back to the earlier copy.
TEST_F(ConfigDownload, FailedOrUnusableAnswersKeepTheCache) {
    // The 500 answer carries a perfectly usable body, so that row passes just when the status is
    // looked at before the content.
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* type;
    } cases[] = {
        {"not found", 404, "missing", "text/plain"},
        {"server error", 500, kOnline, "application/json"},
        {"captive portal page", 200, "<html><body>Sign in to the hotel Wi-Fi</body></html>", "text/html"},
        {"JSON that is not an object", 200, "[1,2,3]", "application/json"},
        {"truncated JSON", 200, "{\"init_coins\":5", "application/json"},
    };
    for (const auto& c : cases) {
        // Written anew for each row. 42 is in neither the packed default nor any of the answers,
        // so finding it later means the cache was used.
        files.WriteData("ws_config_online.json",
                        R"({"init_coins":42,"hint_coins":1,"fan_coins":1,"brilliance_number":[1]})");
        LocalServer server;
        server.handler = [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, c.type);
        };
        CurlHttp http;
        test::LogCapture log;
        int failed = 0;
        // Launch is not used here because the failure handler has to be subscribed between
        // creating the configuration and starting the fetch. The lambda does both steps and is
        // called on the spot.
        GameConfig& conf = [&]() -> GameConfig& {
            config.reset();
            config =
                std::make_unique<GameConfig>(files, prefs, http, timers, ConfigSources{server.url(), ""});
            auto s = config->downloadFailed.Subscribe([&] { ++failed; });
            config->TryFetchConfigFileWithInit();
            Run(http, [this] { return config->Ready; });
            return *config;
        }();
        EXPECT_TRUE(conf.Ready) << c.what;
        EXPECT_FLOAT_EQ(conf.InitCoins, 42) << c.what;
        EXPECT_EQ(failed, 1) << c.what;
        EXPECT_TRUE(log.Contains("『Json』Load Json faild")) << c.what;
        // Compared as text, so that even a rewrite of the cache with equal values would be
        // noticed.
        EXPECT_EQ(*files.ReadData("ws_config_online.json"),
                  R"({"init_coins":42,"hint_coins":1,"fan_coins":1,"brilliance_number":[1]})")
            << c.what;
    }
}

// A body that is a JSON object but no configuration is refused field by field: the cache stays
// and the log names what was refused.
TEST_F(ConfigDownload, NonsenseConfigurationsAreRefusedAndTheCacheKept) {
    // Both values checked below differ from the packed default, which has 100 and 20, so falling
    // back to that would show as well.
    const std::string cache = R"({"init_coins":42,"hint_coins":7,"fan_coins":9})";
    struct Case {
        std::string body;
        // A piece of the warning that must appear. Rows with huge values name just the field, so
        // the way such numbers are printed is not fixed by the test. 1e308 fits a double but not a
        // float, and the last row is valid JSON refused for its size alone.
        const char* refused;
    } cases[] = {
        {"{}", "\"init_coins\" is missing"},
        {R"({"init_coins":100,"hint_coins":10})", "\"fan_coins\" is missing"},
        {R"({"init_coins":"lots","hint_coins":1,"fan_coins":1})", "\"init_coins\" is \"lots\""},
        {R"({"init_coins":-1000000,"hint_coins":1,"fan_coins":1})", "\"init_coins\" is -1000000"},
        {R"({"init_coins":"inf","hint_coins":1,"fan_coins":1})", "\"init_coins\""},
        {R"({"init_coins":100,"hint_coins":-5,"fan_coins":1})", "\"hint_coins\" is -5"},
        {R"({"init_coins":100,"hint_coins":1e308,"fan_coins":1})", "\"hint_coins\""},
        {R"({"init_coins":100,"hint_coins":[1],"fan_coins":1})", "\"hint_coins\" is [1]"},
        {R"({"init_coins":100,"hint_coins":1,"fan_coins":true})", "\"fan_coins\" is true"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"bonus_coins":1e300})", "\"bonus_coins\""},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"daily_verse_reward":-20})",
         "\"daily_verse_reward\" is -20"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"daily_verse_reward":"x"})",
         "\"daily_verse_reward\""},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"brilliance_number":"1,2"})", "brilliance_number"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"brilliance_number":[1,-2]})", "brilliance_number"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"daily_reward":[{"type":1,"count":1,"prob":1}]})",
         "\"daily_reward\" item 0"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"daily_reward":[{"type":"coins","count":5,"prob":-1}]})",
         "\"daily_reward\" item 0"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"full_ads":{"after_level":-3}})", "full_ads"},
        {R"({"init_coins":1,"hint_coins":1,"fan_coins":1,"notification":{"after_day":1}})", "notification"},
        {"{\"init_coins\":1,\"hint_coins\":1,\"fan_coins\":1,\"x\":\"" + std::string(300000, 'x') + "\"}",
         "more than 262144"},
    };
    for (const auto& c : cases) {
        files.WriteData("ws_config_online.json", cache);
        // Answers from a list of addresses instead of the network, so that the many rows run
        // quickly and need no server.
        ScriptedHttp http;
        http.Respond("http://cfg/WordServer/tarnwicksearch_bible.json", ScriptedHttp::Ok(c.body));
        test::LogCapture log;
        GameConfig& conf = Launch(http, {"http://cfg", ""});
        EXPECT_FLOAT_EQ(conf.InitCoins, 42) << c.refused;
        // Several rows have a valid init_coins next to a bad field. Checking a second value shows
        // that a refused body is not applied in part.
        EXPECT_FLOAT_EQ(conf.HintRequiredCoins, 7) << c.refused;
        EXPECT_EQ(*files.ReadData("ws_config_online.json"), cache) << c.refused;
        EXPECT_TRUE(log.Warned("configuration download failed, cache kept")) << c.refused;
        // The general warning above is not enough: the log must also name the field or limit that
        // caused the refusal.
        EXPECT_TRUE(log.Warned(c.refused)) << c.refused;
    }
    // A nonsense cache of an older build is not used either.
    files.WriteData("ws_config_online.json", "{}");
    ScriptedHttp none;
    test::LogCapture log;
    // The packed 100 is expected, since the cached "{}" lacks required fields and is held to the
    // same check as a download.
    EXPECT_FLOAT_EQ(Launch(none, {"", ""}).InitCoins, 100);
    EXPECT_TRUE(log.Warned("cached configuration refused"));
}

// Success is the status code 200, whatever the protocol version and reason phrase; a failure is
// a warning that says why.
TEST_F(ConfigDownload, StatusCodeDecidesAndFailuresSayWhy) {
    const std::string url = "http://cfg/WordServer/tarnwicksearch_bible.json";
    for (const char* line : {"HTTP/1.0 200 OK", "HTTP/1.1 200 Okay", "HTTP/2 200", "HTTP/1.1 200"}) {
        // Without a cached file, 999 coins can come from this download alone, and the file found
        // afterwards must have been written by it.
        files.RemoveData("ws_config_online.json");
        ScriptedHttp http;
        HttpResponse r = ScriptedHttp::Ok(kOnline);
        // Replaces the status line alone, leaving the rest of a good answer as it was. The lines
        // vary in version and reason, and two have no reason at all.
        r.statusLine = line;
        http.Respond(url, r);
        GameConfig& c = Launch(http, {"http://cfg", ""});
        EXPECT_FLOAT_EQ(c.InitCoins, 999) << line;
        EXPECT_TRUE(files.DataExists("ws_config_online.json")) << line;
    }
    struct Failure {
        HttpResponse response;
        // The text expected right after the general warning, so the cause has to follow it in the
        // same line.
        const char* cause;
    } failures[] = {
        {ScriptedHttp::Status(404, kOnline), "the server answered 404 (HTTP/1.1 404 Not Found)"},
        {ScriptedHttp::Status(204), "the server answered 204"},
        {ScriptedHttp::TimedOut(), "timed out"},
        {ScriptedHttp::Unreachable("could not connect to cfg"), "could not connect to cfg"},
    };
    for (const auto& f : failures) {
        // With no cache to fall back on, each failure must end at the packed default's 100 coins.
        files.RemoveData("ws_config_online.json");
        ScriptedHttp http;
        http.Respond(url, f.response);
        test::LogCapture log;
        GameConfig& c = Launch(http, {"http://cfg", ""});
        EXPECT_FLOAT_EQ(c.InitCoins, 100) << f.cause;
        EXPECT_TRUE(log.Warned(std::string("configuration download failed, cache kept: ") + f.cause))
            << f.cause;
    }
}

TEST_F(ConfigDownload, NoCacheAndNoServerAnswerUsesTheDefault) {
    LocalServer server;
    server.handler = [](const httplib::Request&, httplib::Response& res) { res.status = 404; };
    CurlHttp http;
    test::LogCapture log;
    GameConfig& c = Launch(http, {server.url(), ""});
    EXPECT_TRUE(log.Contains("『Json』Use Default"));
    EXPECT_FLOAT_EQ(c.InitCoins, 100);
    // Using the default must not write it to the cache, where later launches would take it for a
    // downloaded copy.
    EXPECT_FALSE(files.DataExists("ws_config_online.json"));
}

TEST_F(ConfigDownload, SlowServerTimesOutAndInitRunsOnce) {
    // The server holds its answer until the game has given up on it, so a slow, loaded machine
    // cannot make the answer beat the time-out.
    std::promise<void> gaveUp;
    // Shared, because the handler is stored in a std::function, which needs a copyable callable,
    // and a plain future can just be moved.
    std::shared_future<void> released = gaveUp.get_future().share();
    std::atomic<bool> answered{false};
    // Declared after the promise and the flag, so it is destroyed before them. Its destructor
    // joins the thread that still may use both.
    LocalServer server;
    server.handler = [released, &answered](const httplib::Request&, httplib::Response& res) {
        // Bounded, so that the server thread can end and be joined even if the game never gives up
        // and the release does not come.
        released.wait_for(std::chrono::seconds(10));
        res.set_content(kOnline, "application/json");
        answered = true;
    };
    CurlHttp http;
    int failed = 0;
    config = std::make_unique<GameConfig>(files, prefs, http, timers, ConfigSources{server.url(), ""});
    config->timeout = 0.3f;
    auto f = config->downloadFailed.Subscribe([&] { ++failed; });
    // Records the frame clock itself, not the time since a launch: the fixture is new for this
    // test, so its clock has not run before the fetch.
    auto i = config->onInitCompleted.Subscribe([&] {
        ++inits;
        readyAt = frame.unscaledTime;
    });
    test::LogCapture log;
    config->TryFetchConfigFileWithInit();
    Run(http, [&] { return failed > 0; });
    gaveUp.set_value();
    // The flag is set inside the handler, before the server has sent the body. That is why more
    // frames are run afterwards instead of checking at once.
    Run(http, [&] { return answered.load(); });
    Run(
        http, [] { return false; }, 0.3);  // the late answer has its chance to count
    // A late answer that was still accepted would raise this to 2 or bring in the 999 coins.
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("configuration download timed out after 0.3 s")) << "said when it fires";
    // The tolerance is ten steps of the frame loop, yet still less than the 0.1 s wait, so an
    // added wait would be caught.
    EXPECT_NEAR(readyAt, 0.3, 0.05);  // at the time-out, without the 0.1 s wait
    EXPECT_FLOAT_EQ(config->InitCoins, 100);
    EXPECT_FALSE(files.DataExists("ws_config_online.json"));
}

TEST_F(ConfigDownload, WithoutAServerSettingItFailsAtOnce) {
    ScriptedHttp http;
    GameConfig& c = Launch(http, {"", ""});
    EXPECT_TRUE(c.Ready);
    // No request may be attempted at all, as opposed to one that is sent and fails.
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_NEAR(readyAt, 0.1, 0.02);  // the 0.1 s wait after the (failed) answer
    EXPECT_FLOAT_EQ(c.InitCoins, 100);
}

TEST_F(ConfigDownload, ValuesAreReadTolerantly) {
    ScriptedHttp http;
    // With neither a server nor a cached file the packed default is what gets read, so the values
    // below are those of kDefault.
    GameConfig& c = Launch(http, {"", ""});
    EXPECT_FLOAT_EQ(c.HintRequiredCoins, 20);    // written as a string
    EXPECT_FLOAT_EQ(c.BonusWordRewardCoins, 0);  // missing
    EXPECT_EQ(c.BrillianceNumbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c.ReviewLevels, (std::vector<int>{5, 10}));
    ASSERT_EQ(c.DailyReward.size(), 2u);
    EXPECT_EQ(c.DailyReward[0].type, "coins");
    EXPECT_EQ(c.DailyReward[0].count, 5);
    // Written as the string "0.5" in the second gift, while the first has a plain number.
    EXPECT_FLOAT_EQ(c.DailyReward[1].prob, 0.5f);
    EXPECT_EQ(std::make_tuple(c.FullAds.afterLevel, c.FullAds.timeRestrict, c.FullAds.everyLevel),
              std::make_tuple(3, 60, 2));
    EXPECT_EQ(c.BannerAds.afterLevel, 4);
    ASSERT_EQ(c.Notifications.size(), 1u);
    EXPECT_EQ(c.Notifications[0].AfterDay, 1);
    EXPECT_EQ(c.Notifications[0].Content, "Come back");

    GameConfig other(files, prefs, http, timers, {});
    // Parsing succeeds although the coin fields are missing. ParseValues is thus more lenient than
    // the check on downloads and caches, which refuses a body without them.
    ASSERT_TRUE(other.ParseValues(R"({"brilliance_number":["1","2"]})"));
    EXPECT_EQ(other.BrillianceNumbers, (std::vector<int>{1, 2}));
    // A missing table reads as zeros here, since parsing alone does not bring in the packed
    // default.
    EXPECT_EQ(other.BannerAds.afterLevel, 0);
    EXPECT_FLOAT_EQ(other.DailyVerseReward, GameConfig::kDefaultDailyVerseReward);  // missing: the usual pay
    ASSERT_TRUE(other.ParseValues(R"({"daily_verse_reward":"35"})"));
    EXPECT_FLOAT_EQ(other.DailyVerseReward, 35);
    // Text that is not JSON is reported by the return value and not by an exception.
    EXPECT_FALSE(other.ParseValues("<html>"));
}

// Gifts of a kind the game does not know were paid as half-price periods (a million "nukes" made
// 694 days): they are skipped with a line, and counts are held to what their kind may give.
TEST_F(ConfigDownload, UnknownDailyGiftsAreSkippedAndCountsBounded) {
    ScriptedHttp http;
    GameConfig c(files, prefs, http, timers, {});
    std::vector<std::string> warnings;
    // Collects warnings alone, because their exact number is checked below and lines of other
    // levels would upset it.
    LogSink previous = SetLogSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Warning) warnings.emplace_back(m);
    });
    ASSERT_TRUE(c.ParseValues(R"({"daily_reward":[
        {"type":"nuke","count":1000000,"prob":1},
        {"type":"coins","count":40,"prob":1},
        {"type":"COINS","count":40,"prob":1},
        {"type":"coins","count":1000000,"prob":1},
        {"type":"half_price","count":1000000,"prob":1},
        {"type":"half_price","count":-5,"prob":1},
        {"type":"half_price","count":60,"prob":1}]})"));
    // The sink refers to the local list of warnings, so it is taken out before an ASSERT can leave
    // the function.
    SetLogSink(previous);
    std::vector<std::pair<std::string, int>> kept;
    for (const auto& item : c.DailyReward) kept.emplace_back(item.type, item.count);
    // Types are matched by exact case, so "COINS" is dropped like "nuke". The half-price gift of a
    // million is held to 24 * 60 = 1440, the negative one is raised to 0, and 40 and 60 pass
    // unchanged. The order of the list is kept.
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, int>>{{"coins", 40},
                                                              {"coins", GameConfig::kMaxDailyCoins},
                                                              {"half_price", 24 * 60},
                                                              {"half_price", 0},
                                                              {"half_price", 60}}));
    // One for each of the two unknown types and one for each of the three counts that were
    // changed.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("unknown type \"nuke\" skipped"), std::string::npos) << warnings[0];
}

// Tables the rules index take the packed default's when the online file lacks them.
TEST_F(ConfigDownload, EmptyTablesTakeTheDefaults) {
    // Holds the three required coin fields, without which the whole file would be refused and the
    // tables never looked at.
    files.WriteData(
        "ws_config_online.json",
        R"({"init_coins":5,"hint_coins":1,"fan_coins":1,"brilliance_number":[],"review_level":[]})");
    ScriptedHttp http;
    GameConfig& c = Launch(http, {"", ""});
    // 5 coins show that the cached file is in use, so the tables below were filled in one by one
    // and the default did not replace the file as a whole.
    EXPECT_FLOAT_EQ(c.InitCoins, 5);
    EXPECT_EQ(c.BrillianceNumbers, (std::vector<int>{1, 2, 3}));
    // Absent from the cached file, where the table above is present but empty: both cases take the
    // default's entries.
    EXPECT_EQ(c.DailyReward.size(), 2u);
    EXPECT_EQ(c.Notifications.size(), 1u);
    EXPECT_TRUE(c.ReviewLevels.empty());  // not indexed by any rule: stays as given
}

TEST_F(ConfigDownload, UnreadableCacheFallsBackToTheDefault) {
    files.WriteData("ws_config_online.json", "\x01\x02 garbage");
    ScriptedHttp http;
    test::LogCapture log;
    GameConfig& c = Launch(http, {"", ""});
    EXPECT_FLOAT_EQ(c.InitCoins, 100);
    // 100 coins would also result if there were no cache, so the log has to show that the file was
    // read and refused.
    EXPECT_TRUE(log.Contains("not a JSON object"));
}

TEST_F(ConfigDownload, CountryCodeIsFetchedOnceAndOnlyTwoLettersAreKept) {
    struct Case {
        const char* body;
        // Lower case is accepted and stored as capitals, "nz" becoming "NZ". "D1" and "&x" have
        // the right length but are not two letters.
        const char* stored;  // nullptr: nothing stored
    } cases[] = {
        {R"({"countryCode":"DE"})", "DE"},     {R"({"countryCode":"nz"})", "NZ"},
        {R"({"countryCode":"USA"})", nullptr}, {R"({"countryCode":"D1"})", nullptr},
        {R"({"countryCode":"<a>"})", nullptr}, {R"({"countryCode":"&x"})", nullptr},
        {R"({"status":"fail"})", nullptr},     {"<html>captive</html>", nullptr},
    };
    for (const auto& c : cases) {
        // A code stored by the row before would keep the next configuration from asking at all.
        prefs.DeleteAll();
        LocalServer server;
        std::string path;
        server.handler = [&](const httplib::Request& req, httplib::Response& res) {
            path = req.path;
            res.set_content(c.body, "application/json");
        };
        CurlHttp http;
        // Creating the object is enough to start the country request; no fetch is called here.
        GameConfig conf(files, prefs, http, timers, {"", server.url()});
        // Both conditions are needed. The hit is counted before the answer is sent, so the client
        // must also have finished, and an idle client alone could mean that the request has not
        // gone out yet.
        Run(
            http, [&] { return server.hits > 0 && !http.Busy(); }, 3);
        EXPECT_EQ(path, "/json");
        if (c.stored) {
            EXPECT_EQ(prefs.GetString("countryCode"), c.stored) << c.body;
        } else {
            // Checks that the key is absent, because an empty code stored under it would count as
            // present.
            EXPECT_FALSE(prefs.HasKey("countryCode")) << c.body;
        }
    }
    ScriptedHttp scripted;
    prefs.SetString("countryCode", "FR");
    // A code from an earlier launch is already stored, so the constructor must not send a request.
    GameConfig stored(files, prefs, scripted, timers, {"", "http://geo.test"});
    EXPECT_TRUE(scripted.Requests().empty());
}

// Leaving the loading screen while both requests still run: their late answers find nothing.
TEST_F(ConfigDownload, AnswersAfterDestructionAreIgnored) {
    ScriptedHttp http;
    // Keeps the request pending for good, so both are certain to be under way when the
    // configuration is destroyed.
    http.NeverRespond("http://cfg.test/WordServer/tarnwicksearch_bible.json");
    http.NeverRespond("http://geo.test/json");
    config = std::make_unique<GameConfig>(files, prefs, http, timers,
                                          ConfigSources{"http://cfg.test", "http://geo.test"});
    config->TryFetchConfigFileWithInit();
    http.Poll();
    // From here on a callback that still pointed at the configuration would touch freed memory
    // during the steps below.
    config.reset();
    for (int i = 0; i < 3; ++i) Step(http);
    // As neither address ever answers, an idle client shows that destroying the configuration also
    // dropped its requests.
    EXPECT_FALSE(http.Busy());
    EXPECT_FALSE(prefs.HasKey("countryCode"));
}

TEST(ConfigSanitize, CountryCodes) {
    EXPECT_EQ(GameConfig::SanitizeCountryCode("gb"), "GB");
    // "G\n" and, in UTF-8, "é" are two bytes long, so a test of the length alone would let them
    // through.
    for (const char* bad : {"", "G", "GBR", "G\n", "é", "1A"})
        EXPECT_EQ(GameConfig::SanitizeCountryCode(bad), "") << bad;
}

}  // namespace
}  // namespace wl
