// Single instances, the run-wide singleton, the day check, colour conversions, screen shape and
// the case folding of level names.
#include <gtest/gtest.h>

#include "base/ColorUtils.h"
#include "base/GUIDateTime.h"
#include "base/SafeSetActive.h"
#include "base/SingleInstance.h"
#include "base/SingletonComponent.h"
#include "base/SystemInfoAccess.h"
#include "base/Tools.h"
#include "base/Utf8Text.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

// Polymorphic with another base first, as the board's components are: published from the base's
// constructor, `this` would not yet be a Store (the sanitizer build reports such a downcast).
struct Behaviour {
    // The virtual destructor makes Behaviour polymorphic, so a Store carries this base's data
    // ahead of its SingleInstance part.
    virtual ~Behaviour() = default;
    int state = 0;
};
class Store : public Behaviour, public SingleInstance<Store> {
  public:
    Store() { PublishInstance(); }
};

// The slot is followed through its states: null, then &first, then &second, then null again. It
// holds one pointer and no stack of earlier owners.
TEST(SingleInstanceTest, PublishedWhileAliveAndOnlyTheOwnerClearsIt) {
    EXPECT_EQ(Store::Instance, nullptr);
    {
        Store first;
        EXPECT_EQ(Store::Instance, &first);
        {
            Store second;  // no duplicate check: the newest takes the slot
            EXPECT_EQ(Store::Instance, &second);
        }
        // first is still alive here, yet the slot is empty: the end of second clears it and does
        // not hand it back.
        EXPECT_EQ(Store::Instance, nullptr);
    }
    auto a = std::make_unique<Store>();
    auto b = std::make_unique<Store>();
    a.reset();  // not the published one: the slot stays
    EXPECT_EQ(Store::Instance, b.get());
}

// Counts its Init calls, so a test can tell the registered instance, which gets one, from a
// duplicate, which gets none.
class Policy : public SingletonComponent<Policy> {
  public:
    int inits = 0;

  protected:
    void Init() override { ++inits; }
};

TEST(SingletonComponentTest, CreatedOnFirstUseOnce) {
    // The instance and the quitting flag are static and outlive a test, so each test on Policy
    // starts from a reset and does not depend on the order of the tests.
    Policy::ResetForNewRun();
    Policy* p = Policy::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Policy::Instance(), p);
    EXPECT_EQ(p->inits, 1);
    // The expected name has no leading wl::, although Policy is declared inside that namespace.
    EXPECT_EQ(Policy::TypeName(), "(anonymous namespace)::Policy");
}

TEST(SingletonComponentTest, DuplicateDropsItselfWithoutEndingTheRun) {
    Policy::ResetForNewRun();
    Policy* p = Policy::Instance();
    {
        Policy duplicate;
        // Created() answers whether this object became the registered one. For a refused object
        // Init does not run, hence the zero below.
        EXPECT_FALSE(duplicate.Created());
        EXPECT_TRUE(duplicate.isDuplicate());
        EXPECT_EQ(duplicate.inits, 0);
    }
    // The duplicate's end must not shut the registered one out.
    EXPECT_FALSE(Policy::applicationIsQuitting);
    EXPECT_EQ(Policy::Instance(), p);
}

TEST(SingletonComponentTest, AfterTheRegisteredOneIsDestroyedInstanceIsNone) {
    Policy::ResetForNewRun();
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so the previous sink goes back before the
    // first ASSERT, which could leave the test early.
    auto previous = SetLogSink([&](LogLevel level, std::string_view l) {
        if (level == LogLevel::Warning) warnings.emplace_back(l);
    });
    {
        // An object that exists before the first Instance() call takes the slot through Created(),
        // and Instance() then returns it instead of making one.
        Policy placed;
        EXPECT_TRUE(placed.Created());
        EXPECT_EQ(Policy::Instance(), &placed);
    }
    EXPECT_TRUE(Policy::applicationIsQuitting);
    // Once the flag is set, Instance() gives null and logs a warning; it does not create a second
    // object.
    EXPECT_EQ(Policy::Instance(), nullptr);
    SetLogSink(previous);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("already destroyed on application quit"), std::string::npos);
    Policy::ResetForNewRun();
}

TEST(SingletonComponentTest, ShutdownEndsTheRunsInstance) {
    Policy::ResetForNewRun();
    ASSERT_NE(Policy::Instance(), nullptr);
    Policy::DestroyInstance();
    EXPECT_TRUE(Policy::applicationIsQuitting);
    EXPECT_EQ(Policy::Instance(), nullptr);
    Policy::ResetForNewRun();
}

// Each GUIDateTime compares the clock's day with the stored one and stores the new day. The clock
// goes 23:50, 23:55, 00:05, so only the first and third are new days. The key joins year, month
// and day without padding: 2026, 12, 3 gives 2026123.
TEST(GUIDateTimeTest, FirstLaunchOfEachCalendarDay) {
    MemoryPrefStore prefs;
    ManualClock clock;
    clock.SetLocalNow({2026, 12, 3, 23, 50, 0});
    EXPECT_TRUE(GUIDateTime(prefs, clock).isNewDay);
    EXPECT_EQ(prefs.GetString("another_day"), "2026123");
    clock.AdvanceSeconds(5 * 60);
    EXPECT_FALSE(GUIDateTime(prefs, clock).isNewDay);
    clock.AdvanceSeconds(10 * 60);  // past midnight
    EXPECT_TRUE(GUIDateTime(prefs, clock).isNewDay);
    EXPECT_EQ(prefs.GetString("another_day"), "2026124");
}

TEST(ColourConversions, HexBothWays) {
    struct Case {
        Color c;
        const char* hex;
    } cases[] = {
        {{1, 1, 1, 1}, "FFFFFFFF"},
        {{0, 0, 0, 0}, "00000000"},
        {{0.5f, 0.25f, 1, 1}, "8040FFFF"},  // 127.5 rounds to the even 128, 63.75 to 64
        {{1.5f, -0.2f, 0, 1}, "FF0000FF"},
    };
    // Channels are clamped before they are scaled: 1.5 gives FF and -0.2 gives 00.
    for (const auto& c : cases) EXPECT_EQ(Tools::RGBToHex(c.c), c.hex);
    EXPECT_EQ(ColorUtils::ParseHtml("FFFFFFFF"), (Color{1, 1, 1, 1}));
    // Six digits carry no alpha, so it becomes 1. The pairs 0c, b0 and e6 are 12, 176 and 230.
    Color blue = ColorUtils::ParseRgb("0cb0e6");
    EXPECT_FLOAT_EQ(blue.r, 12 / 255.0f);
    EXPECT_FLOAT_EQ(blue.g, 176 / 255.0f);
    EXPECT_FLOAT_EQ(blue.b, 230 / 255.0f);
    EXPECT_FLOAT_EQ(blue.a, 1);
    EXPECT_EQ(Tools::RGBToHex(ColorUtils::ParseHtml("162677ff")), "162677FF");
    // Unreadable text gives transparent black instead of an error.
    EXPECT_EQ(ColorUtils::ParseHtml("zz"), (Color{0, 0, 0, 0}));
}

TEST(SystemInfo, TallScreensByAspect) {
    struct Case {
        int w, h;
        bool vertical;
    } cases[] = {{1080, 1920, true}, {1080, 2340, true},  {1080, 1910, true}, {1080, 1900, false},
                 {768, 1024, false}, {1920, 1080, false}, {0, 100, false}};
    for (const auto& c : cases) {
        SystemInfoAccess info(c.w, c.h);
        EXPECT_EQ(SystemInfoAccess::isVerticalScreen, c.vertical) << c.w << "x" << c.h;
        EXPECT_EQ(SystemInfoAccess::Instance, &info);
    }
    EXPECT_TRUE(SystemInfoAccess::isDeviceHighPerformance);
}

TEST(SafeSetActiveTest, ChangesOnlyWhenDifferent) {
    MemoryFiles files;
    Platform platform;
    platform.files = &files;
    Stage stage(platform);
    Node* node = stage.CreateCanvas("c")->AddChild("n");
    SafeSetActive(node, false);
    EXPECT_FALSE(node->activeSelf());
    SafeSetActive(node, false);
    EXPECT_FALSE(node->activeSelf());
    SafeSetActive(node, true);
    EXPECT_TRUE(node->activeSelf());
    // A null node is accepted; the call passes by returning.
    SafeSetActive(nullptr, true);
}

// The pairs include letters whose two cases are not a fixed distance apart, such as ÿ (U+00FF) and
// Ÿ (U+0178). ß stays one letter instead of growing to SS, and text without case passes through
// unchanged.
TEST(Utf8TextTest, CaseFoldingOfTheInterfaceAlphabets) {
    struct Case {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"john 3:16", "JOHN 3:16"},
        {"éàçœÿ", "ÉÀÇŒŸ"},
        {"äöü", "ÄÖÜ"},
        {"łódź", "ŁÓDŹ"},
        {"čř", "ČŘ"},
        {"мир", "МИР"},
        {"ß", "ß"},
        {"日本", "日本"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperUtf8(c.lower), c.upper) << c.lower;
        if (std::string(c.lower) != "ß") {
            EXPECT_EQ(ToLowerUtf8(c.upper), c.lower) << c.upper;
        }
    }
    // The four bytes are U+1F64F, which needs a surrogate pair in UTF-16 and must come back as the
    // same four bytes.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("a\xF0\x9F\x99\x8F b")), "a\xF0\x9F\x99\x8F b");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape. One bad byte becomes one U+FFFD, and decoding goes on with the next byte.
    EXPECT_EQ(Utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    // C3 opens a two-byte sequence that the text ends before completing.
    EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD");
}

}  // namespace
}  // namespace wl
