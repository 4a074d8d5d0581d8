/*
 * Builds encrypted level archives in memory and follows them through the archive writer, the
 * game's reader, the pack opener and the preference store that keeps a pack's progress.
 * WriteEncryptedZip makes the input, so no fixture files are needed, and CustomPack::Open either
 * returns a pack or leaves its reason in the error string. An accepted pack carries a second
 * archive, its catalogue, which is read back with the same password. The last test wraps one store
 * in another and checks from both sides which keys are kept apart. The tests share constant text
 * and no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "base/LanguageService.h"
#include "content/ChapterData.h"
#include "content/CustomPack.h"
#include "content/DecryptLevelDataTool.h"
#include "content/LevelData.h"
#include "platform/PrefixedPrefStore.h"
#include "platform/ZipWriter.h"
#include "platform/testing/MemoryPrefStore.h"

namespace wl {
namespace {

using test::MakeZip;
using test::Password;
using test::ScratchDir;

// A line is a name, a passage and its targets, parted by '#', with semicolons between the targets.
// The two lines here make the count of 2 below, and a line appended to them is reported as level
// 3.
const std::string kLines =
    "Psalm 23:1#The LORD is my shepherd; I shall not want.#LORD;shepherd;want\n"
    "Psalm 23:2#He maketh me to lie down in green pastures.#green;pastures\n";

TEST(ZipWriterTest, WrittenArchivesOpenInTheGamesReaderAndInUnzip) {
    // 70000 is more than 65535, so a length cut to 16 bits anywhere on the way would damage this
    // entry.
    const std::string big(70000, 'x');
    const std::string zip =
        WriteEncryptedZip({{"first", kLines}, {"second.json", "[1,2]"}, {"big", big}}, Password());
    std::string text;
    // The call names no entry, and what comes back is the first one, so the order of the list
    // above matters.
    ASSERT_TRUE(DecryptLevelDataTool::UnzipFile(zip, text));
    EXPECT_EQ(text, kLines);
    EXPECT_EQ(DecryptLevelDataTool::DecryptFile(zip, "second.json", Password()), "[1,2]");
    EXPECT_EQ(DecryptLevelDataTool::DecryptFile(zip, "big", Password()), big);
    // A wrong password must end in an exception and not in garbled text handed on as level data.
    EXPECT_THROW(DecryptLevelDataTool::DecryptFile(zip, "second.json", "wrong"), ArchiveReadFailure);
    // The same entries give the same bytes.
    EXPECT_EQ(zip,
              WriteEncryptedZip({{"first", kLines}, {"second.json", "[1,2]"}, {"big", big}}, Password()));

    // An independent reader agrees.
    ScratchDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell command reads it.
    std::ofstream(dir.path() / "a.zip", std::ios::binary) << zip;
    const std::string cmd = "unzip -qq -P '" + Password() + "' -p '" + (dir.path() / "a.zip").string() +
                            "' second.json > '" + (dir.path() / "out").string() + "'";
    // Where the unzip command is not installed this part is skipped and the test still passes on
    // the checks above.
    if (std::system("command -v unzip > /dev/null") == 0) {
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(dir.path() / "out");
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), "[1,2]");
    }
}

TEST(CustomPackTest, RefusesWhatIsNoPlayablePack) {
    const std::string good = WriteEncryptedZip({{"bible_level_en", kLines}}, Password());
    struct Case {
        std::string bytes;
        const char* why;
    };
    // The first three rows are not whole archives. The others are well formed, so their refusal
    // has to come from the password or from what the entry holds.
    const Case cases[] = {
        {"", "empty file"},
        {"just some text, not an archive", "no archive"},
        {good.substr(0, good.size() / 2), "cut short"},
        {WriteEncryptedZip({{"bible_level_en", kLines}}, "another password"), "another password"},
        {WriteEncryptedZip({{"bible_level_en", ""}}, Password()), "no levels"},
        {WriteEncryptedZip({{"bible_level_en", "\n\r\n"}}, Password()), "blank lines only"},
        {WriteEncryptedZip({{"bible_level_en", kLines + "NoSpace#passage#word\n"}}, Password()),
         "a name without space"},
        {WriteEncryptedZip({{"bible_level_en", "Psalm 1:1 passage only\n"}}, Password()), "no fields"},
        {WriteEncryptedZip({{"bible_level_en", "Psalm 1:1#passage#\n"}}, Password()), "no words"},
        {test::EmptyZip(), "an archive with no entry"},
    };
    for (const auto& c : cases) {
        // A fresh string per row, so that a message left by the row before cannot satisfy the
        // check that a reason was given.
        std::string error;
        EXPECT_FALSE(CustomPack::Open(c.bytes, "x.pack", error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    std::string error;
    auto pack = CustomPack::Open(good, "/home/me/Morning Psalms.pack", error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->levels, 2);
    // The name is the file name without its directory and extension. The space stays here but
    // becomes an underscore in the key prefix.
    EXPECT_EQ(pack->name, "Morning Psalms");
    // rfind from position 0 can match nowhere but at the start, which makes this a starts-with
    // test.
    EXPECT_EQ(pack->keyPrefix.rfind("pack_Morning_Psalms_", 0), 0u);
    EXPECT_EQ(
        pack->keyPrefix.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
        std::string::npos);
    // Two names that clean up alike keep apart.
    auto other = CustomPack::Open(good, "Morning-Psalms.pack", error);
    ASSERT_TRUE(other);
    // Both packs were opened from the same bytes, so the difference must come from the path that
    // was passed in.
    EXPECT_NE(other->keyPrefix, pack->keyPrefix);
}

// Packs made by hand that the pack tool would never make: a one-letter target cannot be found, a
// repeated one leaves the level unfinished under its lesson card, a level without a word to place
// completes at once, and a huge pack took minutes and gigabytes to start. Each is refused, naming
// the level.
TEST(CustomPackTest, RefusesLevelsThePackToolWouldNeverMake) {
    struct Case {
        std::string lines;
        // Text the error must contain; an empty string marks a pack that has to be accepted.
        const char* said;
    };
    std::string many;
    // One level over the limit. The last row below cuts the text at its final "Psalm" and so holds
    // exactly kMaxLevels, which tests the limit from both sides.
    for (int i = 1; i <= CustomPack::kMaxLevels + 1; ++i)
        many += "Psalm " + std::to_string(i) + "#The LORD is my shepherd.#LORD;shepherd\n";
    // "Way" and "WAY" count as the same target, so case is ignored. "beginnings" has 10 letters,
    // the most allowed, and passes although the passage has just "beginning".
    const Case cases[] = {
        {"Psalm 1:1#I shall not want.#I;want\n", "level 1: the target \"I\" has 1 letters"},
        {kLines + "Psalm 1:2#The way of the ungodly.#ungodly;Way;WAY\n",
         "level 3: the target \"WAY\" comes twice"},
        {"Psalm 1:3#In the beginning.#beginnings\n", ""},
        {"Psalm 1:3#Extraordinarily.#extraordinarily\n", "has 15 letters; a target has 3 to 10"},
        {"Psalm 1:4#Nothing to place.#;;\n", "level 1: it has no target word"},
        {many, "the pack has more than 5000 levels"},
        {many.substr(0, many.rfind("Psalm")), ""},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, because the oversized pack would otherwise put thousands of lines
        // into a failure message.
        SCOPED_TRACE(c.lines.substr(0, 60));
        std::string error;
        auto pack =
            CustomPack::Open(WriteEncryptedZip({{"bible_level_en", c.lines}}, Password()), "x.pack", error);
        if (*c.said == '\0') {
            EXPECT_TRUE(pack) << error;
        } else {
            EXPECT_FALSE(pack);
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
        }
    }
}

TEST(CustomPackTest, CatalogueIsOneChapterOfSeriesOfTenForEveryLanguage) {
    std::string error;
    std::string lines;
    for (int i = 1; i <= 23; ++i) lines += "Book 1:" + std::to_string(i) + "#Word of light.#light\n";
    auto pack =
        CustomPack::Open(WriteEncryptedZip({{"bible_level_en", lines}}, Password()), "Mine.pack", error);
    ASSERT_TRUE(pack) << error;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
        // The catalogue holds one entry per language, found by its language code. The result is
        // optional, so the ASSERT below must come before it is dereferenced.
        auto json = DecryptLevelDataTool::DecryptFile(
            pack->catalogueBytes, "chapters_" + LanguageService::LanguageCode(lang) + ".json", Password());
        ASSERT_TRUE(json) << LanguageService::LanguageCode(lang);
        auto root = nlohmann::json::parse(*json);
        ASSERT_EQ(root.size(), 1u);
        EXPECT_EQ(root[0]["package_name"], "Mine");
        std::vector<int> sizes;
        for (const auto& s : root[0]["chapters"]) sizes.push_back(s["levels"]);
        // 23 levels fill two series of ten, and the remaining 3 form a short last one.
        EXPECT_EQ(sizes, (std::vector<int>{10, 10, 3}));
    }
}

TEST(PrefixedPrefStoreTest, KeepsACollectionsProgressApartAndRefusesToWipeTheStore) {
    MemoryPrefStore base;
    base.SetInt("UnlockLevel", 57);
    base.SetInt("language", 2);
    PrefixedPrefStore pack(base, "pack_Mine_1_", CustomPack::SharedKeys());
    // The base store holds 57 under the plain name, but the wrapper looks for the prefixed key,
    // finds none and returns the default given here.
    EXPECT_EQ(pack.GetInt("UnlockLevel", 1), 1);
    pack.SetInt("UnlockLevel", 3);
    EXPECT_EQ(pack.GetInt("UnlockLevel"), 3);
    EXPECT_EQ(base.GetInt("UnlockLevel"), 57);
    EXPECT_EQ(base.GetInt("pack_Mine_1_UnlockLevel"), 3);
    // The interface settings are the player's everywhere.
    EXPECT_EQ(pack.GetInt("language"), 2);
    // A shared key goes through without the prefix, so the write must show up in the base store
    // under its plain name.
    pack.SetInt("tarnwick_sound_setting", 0);
    EXPECT_TRUE(base.HasKey("tarnwick_sound_setting"));
    pack.DeleteKey("UnlockLevel");
    EXPECT_FALSE(pack.HasKey("UnlockLevel"));
    EXPECT_TRUE(base.HasKey("UnlockLevel"));
    pack.DeleteAll();
    EXPECT_EQ(base.GetInt("UnlockLevel"), 57);
}

}  // namespace
}  // namespace wl
