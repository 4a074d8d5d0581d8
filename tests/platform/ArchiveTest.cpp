/*
 * Builds zip archives in memory, opens them with Archive and checks what Read returns for good,
 * damaged and misleading input. A test makes the bytes with MakeZip, or once with the system's zip
 * tool, opens them and then reads by index or by name with a password and a size limit. Opening
 * and reading fail separately: Open refuses bytes that have no usable directory, while Read
 * reports an error for one entry. Failed reads are expected to hand back no partial bytes.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "TestZip.h"
#include "platform/Archive.h"

namespace wl {
namespace {

using test::MakeZip;
using test::TestZipEntry;

const std::string kPassword = "5079310357kt";
const std::string kText = "In the beginning God created the heaven and the earth.#GENESIS 1:1#heaven;earth\n";

// Repeating one line gives data that deflate shrinks well, so the deflated cases really differ
// from the stored ones.
std::string Repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

// encrypted decides how the entry is written, readPassword is what the reader offers, and the two
// vary independently. The label becomes part of the test name, so it must be unique and consist of
// letters, digits and underscores.
struct PasswordCase {
    const char* label;
    bool deflate;
    bool encrypted;
    std::string readPassword;
    ArchiveError expected;
};

class ArchivePasswords : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(ArchivePasswords, ReadsOrRefusesTheEntry) {
    const PasswordCase& c = GetParam();
    const std::string data = Repeated(kText, 40);
    std::string zip = MakeZip({{"levels.txt", data, c.deflate, c.encrypted ? kPassword : "", std::nullopt}});
    auto archive = Archive::Open(zip);
    ASSERT_TRUE(archive);
    ArchiveRead r = archive->Read(0, c.readPassword, 1 << 20);
    EXPECT_EQ(r.error, c.expected) << r.message;
    // The name is filled in even when the read is refused, so a caller can say which entry failed.
    EXPECT_EQ(r.name, "levels.txt");
    if (c.expected == ArchiveError::None) {
        EXPECT_EQ(r.bytes, data);
        EXPECT_TRUE(r.message.empty());
    } else {
        // A failure carries a message and no bytes, a success the reverse. Callers can rely on not
        // seeing half-decrypted data.
        EXPECT_TRUE(r.bytes.empty());
        EXPECT_FALSE(r.message.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchivePasswords,
    ::testing::Values(
        PasswordCase{"stored_plain", false, false, "", ArchiveError::None},
        PasswordCase{"deflated_plain", true, false, "", ArchiveError::None},
        PasswordCase{"plain_entry_ignores_password", true, false, kPassword, ArchiveError::None},
        PasswordCase{"stored_right_password", false, true, kPassword, ArchiveError::None},
        PasswordCase{"deflated_right_password", true, true, kPassword, ArchiveError::None},
        PasswordCase{"stored_wrong_password", false, true, "wrong", ArchiveError::WrongPassword},
        PasswordCase{"deflated_wrong_password", true, true, "5079310357ku", ArchiveError::WrongPassword},
        PasswordCase{"stored_no_password", false, true, "", ArchiveError::WrongPassword},
        PasswordCase{"deflated_no_password", true, true, "", ArchiveError::WrongPassword}),
    [](const auto& info) { return std::string(info.param.label); });

// One archive mixes encrypted and plain entries, stored and deflated ones, and holds a name twice.
// Entries() lists all four in archive order, duplicates included, and needs no password.
TEST(Archive, NamedEntriesAndListing) {
    std::string zip = MakeZip({{"chapters_en.json", "{\"en\":1}", true, kPassword, std::nullopt},
                               {"chapters_de.json", "{\"de\":2}", false, kPassword, std::nullopt},
                               {"readme.txt", "plain", false, "", std::nullopt},
                               {"chapters_de.json", "second copy", false, kPassword, std::nullopt}});
    auto archive = Archive::Open(zip);
    ASSERT_TRUE(archive);

    auto entries = archive->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].name, "chapters_en.json");
    // The size is that of the content, 8 characters, not of its compressed or encrypted form.
    EXPECT_EQ(entries[0].uncompressedSize, 8u);
    EXPECT_TRUE(entries[0].encrypted);
    EXPECT_FALSE(entries[2].encrypted);

    ArchiveRead de = archive->Read("chapters_de.json", kPassword, 1000);
    ASSERT_TRUE(de.ok()) << de.message;
    EXPECT_EQ(de.bytes, "{\"de\":2}");  // the first of two entries of that name
    EXPECT_EQ(archive->Read("readme.txt", "", 1000).bytes, "plain");

    ArchiveRead missing = archive->Read("chapters_fr.json", kPassword, 1000);
    EXPECT_EQ(missing.error, ArchiveError::NoEntry);
    // Names are matched with case, so a capital C finds nothing.
    EXPECT_EQ(archive->Read("Chapters_en.json", kPassword, 1000).error, ArchiveError::NoEntry);
    // Valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(archive->Read(std::size_t{4}, kPassword, 1000).error, ArchiveError::NoEntry);
}

// An archive without entries is still valid and opens, unlike the zero bytes that the damage test
// expects to be refused.
TEST(Archive, EmptyArchiveOpensWithNoEntry) {
    std::string zip = MakeZip({});
    auto archive = Archive::Open(zip);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->Entries().empty());
    EXPECT_EQ(archive->Read(std::size_t{0}, kPassword, 1000).error, ArchiveError::NoEntry);
}

TEST(Archive, DamagedBytesAreRefused) {
    const std::string good = MakeZip({{"a.txt", Repeated(kText, 50), true, "", std::nullopt}});
    struct Case {
        const char* label;
        std::string bytes;
    };
    // The record that ends a zip is at least 22 bytes long, so dropping the last 10 cuts into it
    // and the directory can no longer be located.
    std::string noEnd = good.substr(0, good.size() - 10);
    std::vector<Case> notArchives = {{"empty", ""},
                                     {"text", "this is not a zip archive at all"},
                                     {"truncated", noEnd},
                                     {"only_local_header", good.substr(0, 40)}};
    for (const Case& c : notArchives) {
        // Declared inside the loop so that each case starts with an empty message. A text left
        // from an earlier case would hide a failure that sets none.
        std::string message;
        EXPECT_FALSE(Archive::Open(c.bytes, &message)) << c.label;
        EXPECT_FALSE(message.empty()) << c.label;
    }

    // Directory intact, compressed data scrambled: opens, but the read fails cleanly.
    std::string scrambled = good;
    // The data starts after the 30-byte local header and the 5-byte name, at offset 35, so the
    // damage begins five bytes into the compressed stream. XOR with a nonzero mask changes every
    // byte it touches.
    for (std::size_t i = 40; i < 90; ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ 0xa5);
    auto archive = Archive::Open(scrambled);
    ASSERT_TRUE(archive);
    ArchiveRead r = archive->Read(0, "", 1 << 20);
    EXPECT_EQ(r.error, ArchiveError::ReadFailed) << r.message;
    EXPECT_TRUE(r.bytes.empty());

    // A flipped byte of a stored entry only shows in the CRC.
    std::string stored = MakeZip({{"b.txt", kText, false, "", std::nullopt}});
    // Offset 38 is the fourth content byte. Flipping one bit keeps the length, and a stored entry
    // has no compressed stream that could break.
    stored[30 + 5 + 3] ^= 0x01;
    auto crcArchive = Archive::Open(stored);
    ASSERT_TRUE(crcArchive);
    EXPECT_EQ(crcArchive->Read(0, "", 1000).error, ArchiveError::ReadFailed);
}

TEST(Archive, SizeLimitIsKeptWhateverTheHeaderSays) {
    // A header claiming 3 GB is refused before anything is read or allocated.
    std::string huge = MakeZip({{"big.txt", kText, false, kPassword, 3000000000u}});
    auto archive = Archive::Open(huge);
    ASSERT_TRUE(archive);
    // 3000000000 does not fit a signed 32-bit integer, so the size must be carried unsigned or
    // wider. The listing passes on the header's claim without checking it against the data.
    EXPECT_EQ(archive->Entries()[0].uncompressedSize, 3000000000u);
    ArchiveRead r = archive->Read(0, kPassword, 64 << 20);
    EXPECT_EQ(r.error, ArchiveError::TooLarge);
    EXPECT_TRUE(r.bytes.empty());

    // Just at the limit is fine; one byte less is not.
    std::string exact = MakeZip({{"e.txt", kText, true, kPassword, std::nullopt}});
    auto exactArchive = Archive::Open(exact);
    ASSERT_TRUE(exactArchive);
    // The limit is inclusive: the text is 80 bytes, so a limit of 80 reads it and 79 gives
    // TooLarge.
    EXPECT_TRUE(exactArchive->Read(0, kPassword, kText.size()).ok());
    EXPECT_EQ(exactArchive->Read(0, kPassword, kText.size() - 1).error, ArchiveError::TooLarge);

    // A header claiming less than the entry holds must not let more than the limit through.
    const std::string zeros(4 << 20, '\0');
    std::string liar = MakeZip({{"bomb.bin", zeros, true, "", 100u}});
    auto liarArchive = Archive::Open(liar);
    ASSERT_TRUE(liarArchive);
    // The claimed 100 bytes pass a check against the limit of 1000, but the entry unpacks to 4
    // MiB. The limit therefore has to hold for the bytes actually produced. The test leaves open
    // which error is reported.
    ArchiveRead bomb = liarArchive->Read(0, "", 1000);
    EXPECT_FALSE(bomb.ok());
    EXPECT_TRUE(bomb.bytes.empty());
}

// Covers archives made by an independent program, so that the reader and MakeZip cannot merely
// agree with each other. Without the tool the test is skipped, not failed.
TEST(Archive, ReadsArchivesOfTheZipTool) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "the zip tool is not installed";
    test::TempDir dir;
    test::WriteFileBytes(dir / "bible_level_en.txt", Repeated(kText, 100));
    test::WriteFileBytes(dir / "short.txt", "abc");
    // Changing into the directory first keeps the entry names free of a path. The files are added
    // in the order given, which makes the long text index 0.
    std::string cmd =
        "cd " + dir.Path() + " && zip -q -P " + kPassword + " pack.zip bible_level_en.txt short.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string bytes = test::ReadFileBytes(dir / "pack.zip");
    auto archive = Archive::Open(bytes);
    ASSERT_TRUE(archive);
    ArchiveRead first = archive->Read(0, kPassword, 1 << 20);
    ASSERT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(first.bytes, Repeated(kText, 100));
    EXPECT_EQ(archive->Read("short.txt", kPassword, 100).bytes, "abc");
}

TEST(Archive, MovedArchiveStillReads) {
    std::string zip = MakeZip({{"a.txt", "one", false, "", std::nullopt}});
    auto opened = Archive::Open(zip);
    ASSERT_TRUE(opened);
    // The source object stays alive but moved from, so the read must work entirely from what the
    // new object took over.
    Archive moved = std::move(*opened);
    EXPECT_EQ(moved.Read(0, "", 10).bytes, "one");
}

}  // namespace
}  // namespace wl
