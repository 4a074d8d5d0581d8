// One run's content stores built together: creation order, the settings file, and a language
// change reaching every store in the required order.
#include <gtest/gtest.h>

#include <optional>

#include "ContentTestSupport.h"
#include "base/GUIDateTime.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/ColorConfig.h"
#include "content/ContentStores.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSettingsFile.h"
#include "content/LevelData.h"
#include "content/WordDictionary.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/ScriptedHttp.h"

namespace wl {
namespace {

using test::MakeZip;

// Content and platform services in memory for one set of stores. The tests build ContentStores
// themselves, after adjusting files or platform, because construction and destruction are part of
// what is tested.
class Stores : public ::testing::Test {
  protected:
    Stores() {
        test::AddLocalization(files);
        std::string pack;
        // Six levels, "Book 1:1" to "Book 1:6", matching the "levels":6 of both catalogues below.
        for (int i = 1; i <= 6; ++i) pack += "Book 1:" + std::to_string(i) + "#p#w\n";
        files.SetAsset("Data/Bible/bible_level_en.bytes", MakeZip({{"b.txt", pack}}));
        // The two catalogues have the same shape but different names, C and S in English, K and R
        // in German, so a test can tell which language a store has loaded.
        files.SetAsset(
            "Data/chapters.bytes",
            MakeZip(
                {{"chapters_en.json", R"([{"package_name":"C","chapters":[{"name":"S","levels":6}]}])"},
                 {"chapters_de.json", R"([{"package_name":"K","chapters":[{"name":"R","levels":6}]}])"}}));
        files.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"e.txt", "LAMP\n"}}));
        files.SetAsset("Data/ws_config.json", R"({"init_coins":150,"brilliance_number":[1]})");
        // The platform holds plain pointers to the fixture's members. A test that points it at
        // other objects has to reset those pointers before the objects go.
        platform.files = &files;
        platform.prefs = &prefs;
        platform.http = &http;
        platform.clock = &clock;
    }
    MemoryFiles files;
    MemoryPrefStore prefs;
    ScriptedHttp http;
    ManualClock clock;
    Platform platform;
    // `timers` is built on `frame`, so `frame` must be declared first.
    FrameClock frame;
    Timers timers{frame};
};

// The inner scope ends the stores' life before the test does, so that the Instance pointers can be
// checked both while they are published and after they are cleared.
TEST_F(Stores, CreatesPublishesAndDestroysEverySingleInstance) {
    {
        ContentStores stores(platform, timers);
        stores.Start();
        EXPECT_EQ(LanguageService::Instance, &stores.language());
        EXPECT_EQ(LevelData::Instance, &stores.levels());
        EXPECT_EQ(ChapterData::Instance, &stores.chapters());
        EXPECT_EQ(GameInfoHolder::Instance, &stores.info());
        EXPECT_EQ(GameData::Instance, &stores.data());
        EXPECT_EQ(WordDictionary::Instance, &stores.dictionary());
        EXPECT_EQ(stores.levels().Count(), 6);
        // The preferences are empty, so play begins at the first level, and the day counts as new
        // below.
        EXPECT_EQ(stores.info().currentLevel()->order, 1);
        EXPECT_EQ(stores.colors().getThemeColor("S"), "ca45e6");
        EXPECT_TRUE(stores.dateTime().isNewDay);
    }
    EXPECT_EQ(LanguageService::Instance, nullptr);
    EXPECT_EQ(GameData::Instance, nullptr);
    EXPECT_EQ(WordDictionary::Instance, nullptr);
}

TEST_F(Stores, LanguageChangeReachesEveryStoreInOrder) {
    ContentStores stores(platform, timers);
    stores.Start();
    // The test calls nothing but this setter; the chapters, the current series and level and the
    // colours have to follow from it.
    stores.language().SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(stores.chapters().allChapters[0]->package_name, "K");
    EXPECT_EQ(stores.info().currentSeries->name, "R");
    // A comparison of pointers, not of contents: a current level still pointing into a list from
    // before the change would fail here.
    EXPECT_EQ(stores.info().currentLevel(), stores.levels().LevelAt(1));
    // R is the first series of the German catalogue as S is of the English one, and it is expected
    // to get the same colour.
    EXPECT_EQ(stores.colors().getThemeColor("R"), "ca45e6");
}

TEST_F(Stores, ServerAddressesComeFromTheSettingsFileOrTheCommandLine) {
    struct Case {
        std::optional<std::string> file;
        ContentOptions overrides;
        ConfigSources expected;
    } cases[] = {
        {std::nullopt, {}, {"", ""}},
        {R"({"server_base_url":"http://cfg.test","geo_url":"http://geo.test"})",
         {},
         {"http://cfg.test", "http://geo.test"}},
        {R"({"server_base_url":"http://cfg.test"})", {"http://cli.test", ""}, {"http://cli.test", ""}},
        {"{not json", {"", "http://g"}, {"", "http://g"}},
        // No web server's address: a number (taken for 0.0.48.57), no scheme, another scheme,
        // no host. Each is ignored, the other address kept.
        {R"({"server_base_url":12345,"geo_url":"https://geo.test:8443/x"})",
         {},
         {"", "https://geo.test:8443/x"}},
        {R"({"server_base_url":"cfg.test","geo_url":"ftp://geo.test"})", {}, {"", ""}},
        {R"({"server_base_url":"http://","geo_url":"https://[::1]:8080"})", {}, {"", "https://[::1]:8080"}},
        {R"({"server_base_url":"file:///etc/passwd","geo_url":true})", {}, {"", ""}},
    };
    for (const auto& c : cases) {
        // The cases share the fixture's files, so a case without a file must not find the text of
        // an earlier one.
        files.RemoveData("settings.json");
        if (c.file) files.WriteData("settings.json", *c.file);
        ConfigSources got = GameSettingsFile::Load(files, {c.overrides.serverBaseUrl, c.overrides.geoUrl});
        EXPECT_EQ(got.serverBaseUrl, c.expected.serverBaseUrl);
        EXPECT_EQ(got.geoUrl, c.expected.geoUrl);
    }
    // From here on the test follows the addresses into real requests: the geo address gets "/json"
    // appended, the server address the path of the configuration file.
    files.WriteData("settings.json", R"({"server_base_url":"http://cfg.test","geo_url":"http://geo.test"})");
    // The answer is held back because the test counts requests and needs no downloaded
    // configuration.
    http.NeverRespond("http://cfg.test/WordServer/tarnwicksearch_bible.json");
    ContentStores stores(platform, timers);
    stores.config().TryFetchConfigFileWithInit();
    EXPECT_EQ(http.RequestCount("http://geo.test/json"), 1);
    EXPECT_EQ(http.RequestCount("http://cfg.test/WordServer/tarnwicksearch_bible.json"), 1);
}

// With folders of their own, the settings file is read from the settings folder (or, left from
// before, the data folder) and the downloaded configuration is kept in the cache folder.
TEST_F(Stores, SettingsAndDownloadsUseTheirOwnFolders) {
    // Two hosts, so that the requested address shows which settings file was read.
    const std::string cfgUrl = "http://cfg.test/WordServer/tarnwicksearch_bible.json";
    const std::string otherUrl = "http://other.test/WordServer/tarnwicksearch_bible.json";
    struct Case {
        const char* label;
        std::optional<std::string> inSettings, inData;
        std::string requested;
        bool warned;
    } cases[] = {
        {"settings folder", R"({"server_base_url":"http://cfg.test"})", std::nullopt, cfgUrl, false},
        {"left in the data folder", std::nullopt, R"({"server_base_url":"http://cfg.test"})", cfgUrl, true},
        {"settings folder wins", R"({"server_base_url":"http://cfg.test"})",
         R"({"server_base_url":"http://other.test"})", cfgUrl, false},
    };
    for (const Case& c : cases) {
        MemoryFiles settings("/memory/config"), cache("/memory/cache");
        // `files` belongs to the fixture and outlives a case, unlike the two folders above, so the
        // settings of the case before are removed.
        files.RemoveData("settings.json");
        if (c.inSettings) settings.WriteData("settings.json", *c.inSettings);
        if (c.inData) files.WriteData("settings.json", *c.inData);
        // Set before the stores are built, since the stores take their folders from the platform.
        platform.settingsFiles = &settings;
        platform.cacheFiles = &cache;
        test::LogCapture log;
        // The request counts run on across the cases, so the test compares differences: the second
        // case starts at 1 for the cfg address and ends at 2, which is one request of its own.
        const int before = http.RequestCount(c.requested), otherBefore = http.RequestCount(otherUrl);
        {
            http.Respond(cfgUrl, ScriptedHttp::Ok(R"({"init_coins":7,"hint_coins":1,"fan_coins":1})"));
            ContentStores stores(platform, timers);
            stores.config().TryFetchConfigFileWithInit();
            // Delivers the scripted answer; until then there is no download to put in the cache
            // folder.
            http.Poll();
            EXPECT_EQ(http.RequestCount(c.requested) - before, 1) << c.label;
            EXPECT_EQ(http.RequestCount(otherUrl) - otherBefore, 0) << c.label;
            EXPECT_EQ(stores.config().CacheJsonPath, "/memory/cache/ws_config_online.json") << c.label;
        }
        // The warning is expected when the data folder's file is the one used. With a file in both
        // places the settings folder wins and nothing is logged about the other.
        EXPECT_EQ(log.Contains("its place is now /memory/config"), c.warned) << c.label;
        // The download must land in the cache folder alone, so the other two folders are checked
        // for its absence.
        EXPECT_EQ(cache.Data().count("ws_config_online.json"), 1u) << c.label;
        EXPECT_FALSE(files.DataExists("ws_config_online.json")) << c.label;
        EXPECT_FALSE(settings.DataExists("ws_config_online.json")) << c.label;
    }
    // The folders were locals of the loop and are gone, so the platform must not keep their
    // addresses.
    platform.settingsFiles = nullptr;
    platform.cacheFiles = nullptr;
}

// A huge address in the settings is ignored, and no log line carries it whole.
TEST_F(Stores, HugeAddressesAreIgnoredAndNeverLoggedWhole) {
    // Scheme and host have the form of an accepted address; what sets it apart is its length of
    // 50,000,012 characters.
    const std::string huge = "http://" + std::string(50'000'000, 'a') + ".test";
    // The raw strings end in a quotation mark that opens the JSON value, and the next piece begins
    // with the one that closes it.
    files.WriteData("settings.json", R"({"server_base_url":")" + huge + R"(","geo_url":")" + huge + "\"}");
    std::size_t longest = 0;
    int warnings = 0;
    // A sink of its own that keeps just the longest length and a count, where LogCapture would
    // copy whole lines. It refers to locals, so the previous sink is put back before they go out
    // of scope.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        longest = std::max(longest, line.size());
        warnings += level >= LogLevel::Warning;
    });
    ConfigSources got = GameSettingsFile::Load(files, {});
    SetLogSink(previous);
    EXPECT_EQ(got.serverBaseUrl, "");
    EXPECT_EQ(got.geoUrl, "");
    // One warning for each of the two addresses.
    EXPECT_EQ(warnings, 2);
    EXPECT_LT(longest, 1000u);
}

}  // namespace
}  // namespace wl
