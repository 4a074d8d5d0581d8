// The browser build keeps the player's progress in the page's storage: the same keys and kinds as
// the desktop's store, a write durable on return, a batch whole or not at all, and nothing lost
// when the storage refuses a write for a while.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/FloatText.h"
#include "platform/web/WebFiles.h"
#include "platform/web/WebPrefStore.h"

namespace wl::test {
namespace {

// localStorage as a map; it can refuse every write from the n-th on, as a full quota does, or as a
// page closed in the middle of a batch leaves it.
class FakeStorage : public StringStorage {
  public:
    // Reads are not counted against the limit, so a new store can load even while writes are
    // refused. The keys come back with the prefix still on them.
    std::map<std::string, std::string> Items(std::string_view prefix) override {
        std::map<std::string, std::string> out;
        for (auto& [k, v] : items)
            if (k.compare(0, prefix.size(), prefix) == 0) out[k] = v;
        return out;
    }
    // A refused write leaves the earlier value in place, so a store opened later on the same
    // storage sees the old state and not a gap.
    bool Set(const std::string& key, const std::string& value) override {
        if (!Allow()) return false;
        items[key] = value;
        return true;
    }
    // Removals draw on the same allowance as writes, and removing an absent key still succeeds and
    // uses one up.
    bool Remove(const std::string& key) override {
        if (!Allow()) return false;
        items.erase(key);
        return true;
    }
    // With writesLeft at 2, two changes pass and bring it to 0; from then on each is refused until
    // a test sets the field again. A negative value is never counted down.
    bool Allow() {
        if (writesLeft < 0) return true;
        if (writesLeft == 0) return false;  // full until told otherwise
        --writesLeft;
        return true;
    }
    std::map<std::string, std::string> items;
    int writesLeft = -1;  // -1: no limit
};

// The first store is destroyed before the second is built on the same storage, so the second can
// answer only from what was really written there.
TEST(WebPrefStoreTest, KindsAndValuesComeBackInANewVisit) {
    FakeStorage storage;
    {
        WebPrefStore prefs(storage);
        prefs.SetInt("UnlockLevel", 42);
        prefs.SetInt("Negative", -7);
        // 0.1 has no exact binary form, so the equality below holds only if the stored text leads
        // back to the very same float.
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
    // HasKey is asked because a stored empty string and an absent key are hard to tell apart by
    // value.
    EXPECT_TRUE(prefs.HasKey("Empty"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // A key holds one kind; asked for another it answers the default, as the desktop's store does.
    EXPECT_EQ(prefs.GetInt("Coins", 5), 5);
    EXPECT_EQ(prefs.GetFloat("UnlockLevel", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("UnlockLevel", "none"), "none");
    EXPECT_TRUE(prefs.Healthy());
}

// The batch is cut off at two points: after its journal is written, where the next store must
// complete it, and before the journal, where the old values must stand.
TEST(WebPrefStoreTest, ABatchCutOffHalfWayIsFinishedAtTheNextVisit) {
    FakeStorage storage;
    {
        WebPrefStore prefs(storage);
        prefs.SetInt("Coins", 100);
        prefs.SetString("Old", "x");
    }
    {
        WebPrefStore prefs(storage);
        // Declared after the store, so it is destroyed first and can still write through it when
        // the block ends. The write limit is set while it is open, to fall on those closing
        // writes.
        PrefBatch batch(prefs);
        prefs.SetInt("Coins", 150);
        prefs.SetInt("UnlockLevel", 2);
        prefs.DeleteKey("Old");
        // The page closes after the journal and one of the three item writes.
        storage.writesLeft = 2;
    }
    storage.writesLeft = -1;
    WebPrefStore prefs(storage);
    // One of the three changes may already be in storage when the journal is applied, so doing it
    // twice must give the same result: Coins becomes 150 either way.
    EXPECT_EQ(prefs.GetInt("Coins"), 150);
    EXPECT_EQ(prefs.GetInt("UnlockLevel"), 2);
    EXPECT_FALSE(prefs.HasKey("Old"));
    EXPECT_EQ(storage.items.count(WebPrefStore::kJournal), 0u) << "the journal is gone once applied";

    // Cut off before the journal: nothing of the batch, the old values whole.
    {
        WebPrefStore cut(storage);
        PrefBatch batch(cut);
        cut.SetInt("Coins", 999);
        // Clearing everything inside the batch makes a partial result easy to see: if any of it
        // got through, the 150 and 2 read below would be lost.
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
    EXPECT_TRUE(prefs.Failing());
    EXPECT_FALSE(prefs.Retry()) << "still full";
    storage.writesLeft = -1;
    EXPECT_TRUE(prefs.Retry()) << "written again without waiting for another change";
    EXPECT_FALSE(prefs.Failing());
    // A fresh store knows nothing of what the first one held in memory, so 300 here shows that
    // Retry reached the storage.
    EXPECT_EQ(WebPrefStore(storage).GetInt("Coins"), 300);
    storage.writesLeft = 0;
    // This value is refused, and Retry is not called afterwards: the write of another key, once
    // there is space, has to carry the 310 along with it.
    prefs.SetInt("Coins", 310);
    storage.writesLeft = -1;
    prefs.SetInt("UnlockLevel", 3);
    WebPrefStore next(storage);
    EXPECT_EQ(next.GetInt("Coins"), 310) << "written again with the next write";
    EXPECT_EQ(next.GetInt("UnlockLevel"), 3);
}

// The items are put into storage by hand, so the loader meets text the store would not have
// written itself.
TEST(WebPrefStoreTest, ItemsThatAreNotOursAreIgnored) {
    FakeStorage storage;
    storage.items["wordlamp/Coins"] = "i:12";
    // A number must take up the whole text after its kind: this is dropped and not read as 12.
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
    // The default of -1 differs from both the stored 12 and from 0, so only a truly absent key
    // gives this answer.
    EXPECT_TRUE(WebPrefStore(storage).GetInt("Coins", -1) == -1);
}

// The page's download as the files see it: requests from the page's thread are recorded, a
// worker's own fetch answers from `server` (a path missing there: the network is away).
class FakeLater : public LaterAssets {
  public:
    // Nothing is delivered from here: an asset asked for arrives only when the test itself calls
    // Landed.
    void Request(const std::string& path) override {
        std::lock_guard<std::mutex> hold(lock);
        requested.push_back(path);
    }
    // Only a thread other than the one that built this object may block, so a read on the test's
    // own thread behaves as one on the page's thread.
    bool MayWait() const override { return std::this_thread::get_id() != pageThread; }
    // The path is noted before the lookup, so failed fetches count in fetchedHere as well.
    std::optional<std::string> FetchHere(const std::string& path) override {
        std::lock_guard<std::mutex> hold(lock);
        fetchedHere.push_back(path);
        auto it = server.find(path);
        if (it == server.end()) return std::nullopt;
        return it->second;
    }
    std::thread::id pageThread = std::this_thread::get_id();
    std::map<std::string, std::string> server;
    // Guards the lists while a worker may be adding to them. The tests read them directly, but
    // only after the worker has been joined.
    std::mutex lock;
    std::vector<std::string> requested, fetchedHere;
};

class WebFilesTest : public ::testing::Test {
  protected:
    // files_ is given later_ and storage, so it is declared after them: members are built in that
    // order and destroyed in reverse. The process id keeps test runs going on at the same time out
    // of each other's folder. The index names one asset a line, and the font is left off the
    // server to stand for a failed fetch.
    WebFilesTest()
        : root_(std::filesystem::temp_directory_path() / ("wordlamp-webfiles-" + std::to_string(::getpid()))),
          files_(root_.string(),
                 "Data/Bonus/de_dict.bytes\nData/Bonus/en_dict.bytes\nData/Dictionary/en_meanings.bytes\n"
                 "Fonts/A.ttf\n",
                 &later_, storage) {
        std::filesystem::create_directories(root_);
        later_.server["Data/Dictionary/en_meanings.bytes"] = "meanings";
    }
    ~WebFilesTest() override { std::filesystem::remove_all(root_); }
    // Reads `path` on a worker thread.
    std::optional<std::string> ReadOnWorker(const std::string& path) {
        // The join comes before the return, so this suits only reads that end by themselves. Where
        // the test must call Landed or Failed while the read is waiting, it starts its own thread.
        std::optional<std::string> out;
        std::thread worker([&] { out = files_.ReadAsset(path); });
        worker.join();
        return out;
    }
    std::filesystem::path root_;  // the page's memory file system, where landed assets are kept
    FakeStorage storage;
    FakeLater later_;
    WebFiles files_;
};

TEST_F(WebFilesTest, ThePageThreadNeverWaitsAndHearsWhenAMissedAssetLands) {
    EXPECT_EQ(files_.ListAssets("Data/Bonus"), (std::vector<std::string>{"de_dict.bytes", "en_dict.bytes"}));
    EXPECT_EQ(files_.ListAssets("Data"), std::vector<std::string>{}) << "only the folder's own files";
    // Existence is answered from the index, so true here does not mean that a read will succeed
    // yet.
    EXPECT_TRUE(files_.AssetExists("Data/Bonus/de_dict.bytes")) << "listed before it has landed";
    EXPECT_FALSE(files_.AssetExists("Data/Bonus/xx_dict.bytes"));

    EXPECT_EQ(files_.ReadAsset("Data/Bonus/de_dict.bytes"), std::nullopt) << "not landed: missing for now";
    EXPECT_EQ(files_.ReadAsset("Data/Bonus/de_dict.bytes"), std::nullopt);
    EXPECT_EQ(later_.requested,
              (std::vector<std::string>{"Data/Bonus/de_dict.bytes", "Data/Bonus/de_dict.bytes"}))
        << "each read puts it first in line again";
    EXPECT_TRUE(later_.fetchedHere.empty()) << "the page's thread never fetches itself";

    EXPECT_TRUE(files_.Claim("Data/Bonus/de_dict.bytes"));
    EXPECT_FALSE(files_.Claim("Data/Bonus/de_dict.bytes")) << "one download a file";
    // Landed answers true because the reads above missed this file. For en_dict.bytes below,
    // claimed but never read, it answers false.
    EXPECT_TRUE(files_.Landed("Data/Bonus/de_dict.bytes", "words")) << "its reader reads it again";
    EXPECT_EQ(files_.ReadAsset("Data/Bonus/de_dict.bytes"), "words");
    EXPECT_FALSE(files_.Claim("Data/Bonus/de_dict.bytes")) << "landed: not fetched again";

    files_.Claim("Data/Bonus/en_dict.bytes");
    EXPECT_FALSE(files_.Landed("Data/Bonus/en_dict.bytes", "x")) << "nobody missed it";
    EXPECT_FALSE(files_.Landed("../escape", "x")) << "only assets of the index land";
    EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "escape"));
    EXPECT_EQ(files_.ReadAsset("Data/Nothing.txt"), std::nullopt) << "not in the index: never asked for";
    EXPECT_EQ(files_.ReadAsset("../etc/passwd"), std::nullopt);
}

TEST_F(WebFilesTest, AWorkerWaitsForTheBackgroundThenForThePagesDownload) {
    // Opened before the worker starts, so what is left to wait for is the claimed download.
    files_.OpenBackground();
    ASSERT_TRUE(files_.Claim("Data/Dictionary/en_meanings.bytes"));  // the page is fetching it
    std::optional<std::string> read;
    std::thread worker([&] { read = files_.ReadAsset("Data/Dictionary/en_meanings.bytes"); });
    // Gives the worker time to reach its wait. The result does not hang on it: a worker that
    // starts late finds the asset already landed and reads the same text.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    files_.Landed("Data/Dictionary/en_meanings.bytes", "from the page");
    worker.join();
    // The server's copy says "meanings", so this text can only have come through Landed.
    EXPECT_EQ(read, "from the page");
    EXPECT_TRUE(later_.fetchedHere.empty()) << "not fetched twice";
}

TEST_F(WebFilesTest, AWorkerFetchesWhatNobodyFetchesAndAFailureIsAMissingFile) {
    files_.OpenBackground();
    EXPECT_EQ(ReadOnWorker("Data/Dictionary/en_meanings.bytes"), "meanings");
    EXPECT_TRUE(files_.HasLanded("Data/Dictionary/en_meanings.bytes")) << "kept for the next reader";
    EXPECT_EQ(files_.ReadAsset("Data/Dictionary/en_meanings.bytes"), "meanings");
    // The failure must not be remembered, or the same read would still fail once the server has
    // the font.
    EXPECT_EQ(ReadOnWorker("Fonts/A.ttf"), std::nullopt) << "the network is away";
    later_.server["Fonts/A.ttf"] = "font";
    EXPECT_EQ(ReadOnWorker("Fonts/A.ttf"), "font") << "asked again later, it comes";
    // Three fetches for four reads: the second read of the meanings was answered by the landed
    // copy, while the font was tried twice.
    EXPECT_EQ(later_.fetchedHere,
              (std::vector<std::string>{"Data/Dictionary/en_meanings.bytes", "Fonts/A.ttf", "Fonts/A.ttf"}));
}

TEST_F(WebFilesTest, AFailedPageDownloadReleasesAWaitingWorker) {
    files_.OpenBackground();
    ASSERT_TRUE(files_.Claim("Fonts/A.ttf"));
    // Starts with a value, so the nullopt checked at the end must have been put there by the read.
    std::optional<std::string> read = "unset";
    std::thread worker([&] { read = files_.ReadAsset("Fonts/A.ttf"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    files_.Failed("Fonts/A.ttf");
    worker.join();
    EXPECT_EQ(read, std::nullopt) << "offline and not on the server's copy either";
}

TEST_F(WebFilesTest, RefusedDataWritesAreHeldReadBackAndWrittenByRetry) {
    storage.writesLeft = 0;  // the quota is full
    EXPECT_FALSE(files_.WriteData("layout.json", "v1")) << "never reported written when it was not";
    EXPECT_FALSE(files_.WriteData("layout.json", "v2"));
    EXPECT_FALSE(files_.RemoveData("old.json"));
    EXPECT_EQ(files_.ReadData("layout.json"), "v2") << "the visit goes on with the held copy";
    EXPECT_TRUE(files_.DataExists("layout.json"));
    // Held changes count by file, not by call: v2 takes the place of v1, which makes one, and the
    // removal of old.json is the other.
    EXPECT_EQ(files_.HeldWrites(), 2u);
    EXPECT_FALSE(files_.Retry()) << "still full";
    storage.writesLeft = -1;  // space again
    // Put in behind the store's back, so that the held removal has something to remove when it is
    // retried.
    storage.items[std::string(WebFiles::kDataPrefix) + "old.json"] = Base64Encode("stale");
    EXPECT_TRUE(files_.Retry());
    EXPECT_EQ(files_.HeldWrites(), 0u);
    WebFiles next(root_.string(), "", nullptr, storage);
    EXPECT_EQ(next.ReadData("layout.json"), "v2") << "nothing lost when space came back";
    EXPECT_FALSE(next.DataExists("old.json")) << "the held removal is carried out too";
}

TEST_F(WebFilesTest, DataFilesKeepEveryByteAcrossVisits) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Base64 works in groups of three bytes, and these lengths (256, 0, 1, 2 and 3) leave every
    // possible remainder: 256 is 85 groups and one byte over. The same name is used each time, so
    // each write must fully replace the one before.
    for (const std::string& b :
         {bytes, std::string(), std::string("a"), std::string("ab"), std::string("abc")}) {
        ASSERT_TRUE(files_.WriteData("ws_config_online.json", b));
        WebFiles later(root_.string(), "", nullptr, storage);
        EXPECT_EQ(later.ReadData("ws_config_online.json"), b);
    }
    EXPECT_FALSE(files_.WriteData("../outside", "x"));
    storage.items[std::string(WebFiles::kDataPrefix) + "damaged"] = "@@@";
    // "@" is not in the Base64 alphabet, so the item cannot be decoded and reads as an absent
    // file, not as empty or partial data.
    EXPECT_EQ(files_.ReadData("damaged"), std::nullopt);
    EXPECT_TRUE(files_.RemoveData("ws_config_online.json"));
    EXPECT_FALSE(files_.DataExists("ws_config_online.json"));
    storage.writesLeft = 0;
    EXPECT_FALSE(files_.WriteData("full", "x")) << "a refused write answers false";
}

// Numbers as text, with printf where the library lacks the floating-point to_chars: the same
// text as to_chars writes, which the analytics and the coin counter show.
TEST(FloatTextTest, SameAsToChars) {
    // The values cover zero, a negative, fractions, very small and very large numbers, and
    // 16777216, which is 2^24, beyond which a float can no longer hold every whole number.
    for (float v : {0.0f, 1.0f, 12.5f, 200.0f, 1e6f, 1234567.0f, 0.1f, 1e-7f, 3.4e38f, 1e10f, -45.25f,
                    16777216.0f, 0.3f, 99.99f}) {
        char buf[128];
        // to_chars writes no terminating zero, so the expected text is built from the start of the
        // buffer to the returned end.
        auto fixed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
        EXPECT_EQ(ShortestFloatText(v, true), std::string(buf, fixed.ptr)) << v;
        // Without a format to_chars takes the shorter notation: 1e6f gives "1e+06" here but
        // "1000000" in the fixed form above.
        auto general = std::to_chars(buf, buf + sizeof buf, v);
        EXPECT_EQ(ShortestFloatText(v, false), std::string(buf, general.ptr)) << v;
    }
}

}  // namespace
}  // namespace wl::test
