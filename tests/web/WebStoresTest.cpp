// The browser build keeps the player's progress in the page's storage: the same keys and kinds as
// the desktop's store, a write durable on return, a batch whole or not at all, and nothing lost
// when the storage refuses a write for a while.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>

#include "platform/FloatText.h"
#include "platform/web/WebFiles.h"
#include "platform/web/WebPrefStore.h"

namespace wl::test {
namespace {

// localStorage as a map; it can refuse every write from the n-th on, as a full quota does, or as a
// page closed in the middle of a batch leaves it.
class FakeStorage : public StringStorage {
  public:
    std::map<std::string, std::string> Items(std::string_view prefix) override {
        std::map<std::string, std::string> out;
        for (auto& [k, v] : items)
            if (k.compare(0, prefix.size(), prefix) == 0) out[k] = v;
        return out;
    }
    bool Set(const std::string& key, const std::string& value) override {
        if (!Allow()) return false;
        items[key] = value;
        return true;
    }
    bool Remove(const std::string& key) override {
        if (!Allow()) return false;
        items.erase(key);
        return true;
    }
    bool Allow() { return writesLeft < 0 || writesLeft-- > 0; }
    std::map<std::string, std::string> items;
    int writesLeft = -1;  // -1: no limit
};

TEST(WebPrefStoreTest, KindsAndValuesComeBackInANewVisit) {
    FakeStorage storage;
    {
        WebPrefStore prefs(storage);
        prefs.SetInt("UnlockLevel", 42);
        prefs.SetInt("Negative", -7);
        prefs.SetFloat("Coins", 0.1f);
        prefs.SetFloat("Tiny", 1e-7f);
        prefs.SetFloat("Huge", 3.4e38f);
        prefs.SetString("en_matched_level_word", "LORD,shepherd;ÆØÅ 日本");
        prefs.SetString("Empty", "");
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
    }
    WebPrefStore prefs(storage);
    EXPECT_EQ(prefs.GetInt("UnlockLevel"), 42);
    EXPECT_EQ(prefs.GetInt("Negative"), -7);
    EXPECT_EQ(prefs.GetFloat("Coins"), 0.1f) << "floats come back exactly";
    EXPECT_EQ(prefs.GetFloat("Tiny"), 1e-7f);
    EXPECT_EQ(prefs.GetFloat("Huge"), 3.4e38f);
    EXPECT_EQ(prefs.GetString("en_matched_level_word"), "LORD,shepherd;ÆØÅ 日本");
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // A key holds one kind; asked for another it answers the default, as the desktop's store does.
    EXPECT_EQ(prefs.GetInt("Coins", 5), 5);
    EXPECT_EQ(prefs.GetFloat("UnlockLevel", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("UnlockLevel", "none"), "none");
    EXPECT_TRUE(prefs.Healthy());
}

TEST(WebPrefStoreTest, ABatchCutOffHalfWayIsFinishedAtTheNextVisit) {
    FakeStorage storage;
    {
        WebPrefStore prefs(storage);
        prefs.SetInt("Coins", 100);
        prefs.SetString("Old", "x");
    }
    {
        WebPrefStore prefs(storage);
        PrefBatch batch(prefs);
        prefs.SetInt("Coins", 150);
        prefs.SetInt("UnlockLevel", 2);
        prefs.DeleteKey("Old");
        // The page closes after the journal and one of the three item writes.
        storage.writesLeft = 2;
    }
    storage.writesLeft = -1;
    WebPrefStore prefs(storage);
    EXPECT_EQ(prefs.GetInt("Coins"), 150);
    EXPECT_EQ(prefs.GetInt("UnlockLevel"), 2);
    EXPECT_FALSE(prefs.HasKey("Old"));
    EXPECT_EQ(storage.items.count(WebPrefStore::kJournal), 0u) << "the journal is gone once applied";

    // Cut off before the journal: nothing of the batch, the old values whole.
    {
        WebPrefStore cut(storage);
        PrefBatch batch(cut);
        cut.SetInt("Coins", 999);
        cut.DeleteAll();
        storage.writesLeft = 0;
    }
    storage.writesLeft = -1;
    WebPrefStore again(storage);
    EXPECT_EQ(again.GetInt("Coins"), 150);
    EXPECT_EQ(again.GetInt("UnlockLevel"), 2);
}

TEST(WebPrefStoreTest, RefusedWritesAreKeptAndWrittenWithTheNextOne) {
    FakeStorage storage;
    WebPrefStore prefs(storage);
    storage.writesLeft = 0;  // the quota is full
    prefs.SetInt("Coins", 300);
    EXPECT_FALSE(prefs.Healthy());
    EXPECT_EQ(prefs.GetInt("Coins"), 300) << "the run goes on with the value";
    storage.writesLeft = -1;
    prefs.SetInt("UnlockLevel", 3);
    WebPrefStore next(storage);
    EXPECT_EQ(next.GetInt("Coins"), 300) << "written again with the next write";
    EXPECT_EQ(next.GetInt("UnlockLevel"), 3);
}

TEST(WebPrefStoreTest, ItemsThatAreNotOursAreIgnored) {
    FakeStorage storage;
    storage.items["wordlamp/Coins"] = "i:12";
    storage.items["wordlamp/Broken"] = "i:12abc";
    storage.items["wordlamp/Odd"] = "no kind";
    storage.items["wordlamp-journal"] = "{not json";
    storage.items["someone-else"] = "i:1";
    WebPrefStore prefs(storage);
    EXPECT_EQ(prefs.GetInt("Coins"), 12);
    EXPECT_FALSE(prefs.HasKey("Broken"));
    EXPECT_FALSE(prefs.HasKey("Odd"));
    EXPECT_EQ(storage.items.count("wordlamp-journal"), 0u) << "an unreadable journal is dropped, once";
    prefs.DeleteAll();
    EXPECT_EQ(storage.items.count("someone-else"), 1u) << "DeleteAll clears only our own items";
    EXPECT_TRUE(WebPrefStore(storage).GetInt("Coins", -1) == -1);
}

class WebFilesTest : public ::testing::Test {
  protected:
    WebFilesTest()
        : root_(std::filesystem::temp_directory_path() / ("wordlamp-webfiles-" + std::to_string(::getpid()))),
          files_(
              root_.string(), "Data/Bonus/de_dict.bytes\nData/Bonus/en_dict.bytes\nFonts/A.ttf\n",
              [this](const std::string& path) -> std::optional<std::string> {
                  fetched.push_back(path);
                  if (path == "Fonts/A.ttf") return std::nullopt;  // the server is away
                  return "bytes of " + path;
              },
              storage) {
        std::filesystem::create_directories(root_);
    }
    ~WebFilesTest() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;  // the page's memory file system, where fetched assets are kept
    FakeStorage storage;
    std::vector<std::string> fetched;
    WebFiles files_;
};

TEST_F(WebFilesTest, AssetsLeftOutOfThePackAreFetchedOnceAndListed) {
    EXPECT_EQ(files_.ListAssets("Data/Bonus"), (std::vector<std::string>{"de_dict.bytes", "en_dict.bytes"}));
    EXPECT_EQ(files_.ListAssets("Data"), std::vector<std::string>{}) << "only the folder's own files";
    EXPECT_TRUE(files_.AssetExists("Data/Bonus/de_dict.bytes"));
    EXPECT_FALSE(files_.AssetExists("Data/Bonus/xx_dict.bytes"));
    EXPECT_EQ(files_.ReadAsset("Data/Bonus/de_dict.bytes"), "bytes of Data/Bonus/de_dict.bytes");
    EXPECT_EQ(files_.ReadAsset("Data/Bonus/de_dict.bytes"), "bytes of Data/Bonus/de_dict.bytes") << "kept";
    EXPECT_EQ(files_.ReadAsset("Fonts/A.ttf"), std::nullopt) << "a failed fetch is a missing file";
    EXPECT_EQ(files_.ReadAsset("Data/Nothing.txt"), std::nullopt) << "not in the index: never asked for";
    EXPECT_EQ(files_.ReadAsset("../etc/passwd"), std::nullopt);
    EXPECT_EQ(fetched, (std::vector<std::string>{"Data/Bonus/de_dict.bytes", "Fonts/A.ttf"}));
}

TEST_F(WebFilesTest, DataFilesKeepEveryByteAcrossVisits) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    for (const std::string& b :
         {bytes, std::string(), std::string("a"), std::string("ab"), std::string("abc")}) {
        ASSERT_TRUE(files_.WriteData("ws_config_online.json", b));
        WebFiles later(root_.string(), "", {}, storage);
        EXPECT_EQ(later.ReadData("ws_config_online.json"), b);
    }
    EXPECT_FALSE(files_.WriteData("../outside", "x"));
    storage.items[std::string(WebFiles::kDataPrefix) + "damaged"] = "@@@";
    EXPECT_EQ(files_.ReadData("damaged"), std::nullopt);
    EXPECT_TRUE(files_.RemoveData("ws_config_online.json"));
    EXPECT_FALSE(files_.DataExists("ws_config_online.json"));
    storage.writesLeft = 0;
    EXPECT_FALSE(files_.WriteData("full", "x")) << "a refused write answers false";
}

// Numbers as text, with printf where the library lacks the floating-point to_chars: the same
// text as to_chars writes, which the analytics and the coin counter show.
TEST(FloatTextTest, SameAsToChars) {
    for (float v : {0.0f, 1.0f, 12.5f, 200.0f, 1e6f, 1234567.0f, 0.1f, 1e-7f, 3.4e38f, 1e10f, -45.25f,
                    16777216.0f, 0.3f, 99.99f}) {
        char buf[128];
        auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        EXPECT_EQ(ShortestFloatText(v, true), std::string(buf, fixed.ptr)) << v;
        auto general = std::to_chars(buf, buf + sizeof buf, v);
        EXPECT_EQ(ShortestFloatText(v, false), std::string(buf, general.ptr)) << v;
    }
}

}  // namespace
}  // namespace wl::test
