// The language service: first run, stored language, text loading and look-ups, change events.
#include <gtest/gtest.h>

#include "base/LanguageService.h"
#include "base/LanguageText.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

// Collects log lines of every level while it lives and then puts the previous sink back. A test
// that wants the messages of the service's constructor must declare it before the service.
class LogLines {
  public:
    LogLines() {
        // The sink captures this, so the object has to stay where it was built until the
        // destructor has taken the sink out.
        previous_ = SetLogSink([this](LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~LogLines() { SetLogSink(previous_); }
    bool Has(std::string_view s) const {
        for (const auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

// Three configured languages with different gaps: English has two files that share the key PLAY,
// German has only a_ui, and French is named but has no text files.
class Language : public ::testing::Test {
  protected:
    Language() {
        files.SetAsset("LocalizationConfig.json", R"({"EN":"English","DE":"Deutsch","FR":"Francais"})");
        files.SetAsset("Localization/English/a_ui.json", R"({"PLAY":"PLAY","Level":"Level {0}"})");
        files.SetAsset("Localization/English/b_more.json", R"({"PLAY":"Play again","Extra":"More"})");
        files.SetAsset("Localization/Deutsch/a_ui.json", R"({"PLAY":"SPIELEN"})");
    }
    MemoryFiles files;
    MemoryPrefStore prefs;
};

// With nothing stored, the constructor itself picks index 0, writes it to the preferences, loads
// the texts and leaves isFirstIn false.
TEST_F(Language, FirstRunIsEnglishAndStored) {
    LanguageService s(files, prefs);
    EXPECT_EQ(s.CurrentLanguage(), 0);
    EXPECT_EQ(prefs.GetInt("language", -1), 0);
    EXPECT_FALSE(s.isFirstIn);
    EXPECT_EQ(s.LanguageNames, (std::vector<std::string>{"English", "Deutsch", "Francais"}));
    EXPECT_EQ(s.GetStringByKey("PLAY", "x"), "PLAY");
}

TEST_F(Language, StoredLanguageIsAppliedAtStart) {
    prefs.SetInt("language", 1);
    LanguageService s(files, prefs);
    EXPECT_EQ(s.CurrentLanguage(), 1);
    // The name returned is the short code, not the folder name Deutsch from the config.
    EXPECT_EQ(s.GetLanguageName(), "de");
    EXPECT_EQ(s.GetStringByKey("PLAY", "x"), "SPIELEN");
}

// A stored value that is no language gives English, stored back, and a warning: texts are
// found and progress is read under English's keys.
TEST_F(Language, StoredValueThatIsNoLanguageGivesEnglish) {
    // Valid values run from 0 to 15, so these are one below the range, the first one past it and
    // one far beyond.
    for (int bad : {-3, 16, 99}) {
        prefs.SetInt("language", bad);
        LogLines log;
        LanguageService s(files, prefs);
        EXPECT_EQ(s.CurrentLanguage(), 0) << bad;
        EXPECT_EQ(prefs.GetInt("language", -1), 0) << bad;
        EXPECT_EQ(s.GetStringByKey("PLAY", "x"), "PLAY") << bad;
        EXPECT_TRUE(log.Has("language " + std::to_string(bad) + " is no language")) << bad;
        // Moving to German first makes the next call a real change; from English, a rejected value
        // would leave nothing to see.
        s.SetCurrentLanguage(1);
        s.SetCurrentLanguage(bad);
        EXPECT_EQ(s.CurrentLanguage(), 0) << bad;
        EXPECT_EQ(prefs.GetInt("language", -1), 0) << bad;
    }
}

// The setter compares with the current index: EN is already 0, so listeners stay quiet. DE is
// stored as 1 and raises one event.
TEST_F(Language, SameLanguageRaisesNoEvent) {
    LanguageService s(files, prefs);
    int changes = 0;
    auto sub = s.ChangeLanguageEvent.Subscribe([&] { ++changes; });
    s.SetCurrentLanguage(LanguageType::EN);
    EXPECT_EQ(changes, 0);
    s.SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prefs.GetInt("language"), 1);
}

// The first listener looks up a text inside the event and gets SPIELEN, so a subscriber may read
// the new language straight away without waiting for a later step.
TEST_F(Language, EventRunsAfterTheTextsAreLoadedInSubscriptionOrder) {
    LanguageService s(files, prefs);
    std::vector<std::string> order;
    auto a =
        s.ChangeLanguageEvent.Subscribe([&] { order.push_back("first:" + s.GetStringByKey("PLAY", "")); });
    auto b = s.ChangeLanguageEvent.Subscribe([&] { order.push_back("second"); });
    s.SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(order, (std::vector<std::string>{"first:SPIELEN", "second"}));
}

// The codes come from the index alone and do not need the config, which names just three languages
// here. A value outside the table answers en.
TEST_F(Language, CodesForEveryValue) {
    const char* codes[] = {"en", "de", "fr", "es", "it", "nl", "da", "pt",
                           "pl", "se", "cs", "hu", "jp", "fi", "no", "ru"};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(LanguageService::LanguageCode(i), codes[i]);
    for (int v : {-1, 16, 99}) EXPECT_EQ(LanguageService::LanguageCode(v), "en") << v;
    LanguageService s(files, prefs);
    // The placeholder takes the code en, not the folder name English.
    EXPECT_EQ(s.Format("Data/Bonus/{0}_dict"), "Data/Bonus/en_dict");
}

// Files are taken in name order, and the first one to define a key wins the look-up across files.
// The later value is not lost: asking for b_more by name still finds it.
TEST_F(Language, DuplicateKeysKeepTheEarlierFile) {
    LogLines log;
    LanguageService s(files, prefs);
    EXPECT_EQ(s.Files, (std::vector<std::string>{"a_ui", "b_more"}));
    EXPECT_EQ(s.GetStringByKey("PLAY", "x"), "PLAY");
    EXPECT_EQ(s.GetFromFile("b_more", "PLAY", "x"), "Play again");
    EXPECT_TRUE(log.Has("Duplicate string : b_more : PLAY"));
}

TEST_F(Language, MissingTextsGiveTheFallbackAndAWarning) {
    LogLines log;
    LanguageService s(files, prefs);
    // The look-ups run while this table is being built, so all three warnings are already logged
    // when the loop starts.
    struct Case {
        std::string got;
        const char* logged;
    } cases[] = {
        {s.GetStringByKey("Nope", "fallback"), "Localization Key Not Found English : Nope"},
        {s.GetFromFile("missing_file", "PLAY", "fallback"), "Localization File Not Found : missing_file"},
        {s.GetFromFile("a_ui", "Nope", "fallback"), "Localization Key Not Found : Nope"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, "fallback");
        EXPECT_TRUE(log.Has(c.logged)) << c.logged;
    }
}

// A failed load still counts as a change: the old English texts are gone, look-ups fall back and
// the event is raised once.
TEST_F(Language, MissingFolderLogsAndEveryLookupFallsBack) {
    LanguageService s(files, prefs);
    LogLines log;
    int changes = 0;
    auto sub = s.ChangeLanguageEvent.Subscribe([&] { ++changes; });
    s.SetCurrentLanguage(LanguageType::FR);
    EXPECT_TRUE(log.Has("Localization Files Not Found : Localization/Francais"));
    EXPECT_EQ(s.GetStringByKey("PLAY", "built-in"), "built-in");
    EXPECT_EQ(changes, 1);
    // RU is index 15 while the config holds three names, yet its code is still known.
    s.SetCurrentLanguage(LanguageType::RU);  // beyond the config: no folder name at all
    EXPECT_EQ(s.GetLanguageName(), "ru");
    EXPECT_TRUE(s.Files.empty());
}

TEST_F(Language, BrokenConfigOrTextFilesAreLoggedNotFatal) {
    // These replace the fixture's good assets and must be set before the service is built, since
    // its constructor reads them.
    files.SetAsset("LocalizationConfig.json", "[not an object");
    files.SetAsset("Localization/English/a_ui.json", "{broken");
    LogLines log;
    LanguageService s(files, prefs);
    EXPECT_TRUE(s.LanguageNames.empty());
    EXPECT_TRUE(log.Has("LocalizationConfig is not a JSON object"));
    // Without language names there is no folder to load, so even PLAY in the intact b_more is not
    // found.
    EXPECT_EQ(s.GetStringByKey("PLAY", "fb"), "fb");
}

// LanguageText is given a file and a key, and writes into the Text on its own node. When a look-up
// fails it leaves the text that is showing, not the key or an empty string.
TEST_F(Language, LabelFollowsChangesAndKeepsItsTextWhenAKeyIsMissing) {
    LanguageService s(files, prefs);
    Platform platform;
    platform.files = &files;
    Stage stage(platform);
    Node* node = stage.CreateCanvas("c")->AddChild("label");
    Text* text = node->AddComponent<Text>();
    text->SetText("layout text");
    node->AddComponent<LanguageText>("a_ui", "PLAY");
    Node* other = stage.CreateCanvas("d")->AddChild("other");
    Text* extra = other->AddComponent<Text>();
    extra->SetText("layout extra");
    // The last argument asks for upper case, which turns More into MORE.
    other->AddComponent<LanguageText>("b_more", "Extra", true);
    // The labels are filled by the time the first frame has run. The language change below needs
    // no further frame: the texts are read right after it.
    stage.Frame(1.0 / 60);
    EXPECT_EQ(text->text(), "PLAY");
    EXPECT_EQ(extra->text(), "MORE");
    s.SetCurrentLanguage(LanguageType::DE);
    EXPECT_EQ(text->text(), "SPIELEN");
    EXPECT_EQ(extra->text(), "MORE");  // German has no such file: the English text stays
}

}  // namespace
}  // namespace wl
