// The browser build reads the game's archives with a ZIP reader of its own: it must read what the
// desktop's libzip reads, byte for byte, and refuse what libzip refuses, with the same kind of error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/BuiltContent.h"
#include "platform/Archive.h"
#include "platform/web/ZipReader.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Both readers over the same bytes, read the same way.
void ExpectSameAsLibzip(const std::string& zip, std::string_view password, std::size_t limit,
                        const std::string& what) {
    std::string libzipMessage, ourMessage;
    auto theirs = Archive::Open(zip, &libzipMessage);
    auto ours = ZipReader::Open(zip, &ourMessage);
    ASSERT_EQ(theirs.has_value(), ours.has_value())
        << what << ": libzip says \"" << libzipMessage << "\", ours \"" << ourMessage << "\"";
    if (!ours) return;
    auto a = theirs->Entries(), b = ours->Entries();
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name) << what;
        EXPECT_EQ(a[i].uncompressedSize, b[i].uncompressedSize) << what;
        EXPECT_EQ(a[i].encrypted, b[i].encrypted) << what;
        ArchiveRead x = theirs->Read(i, password, limit), y = ours->Read(i, password, limit);
        // The same answer; but where libzip only finds a wrong password when the data does not
        // inflate, ours may already see it in the encryption header.
        if (x.ok() || x.error != ArchiveError::ReadFailed || y.error != ArchiveError::WrongPassword) {
            EXPECT_EQ(static_cast<int>(x.error), static_cast<int>(y.error))
                << what << " entry " << a[i].name << ": libzip \"" << x.message << "\", ours \"" << y.message
                << "\"";
        }
        EXPECT_TRUE(x.bytes == y.bytes) << what << " entry " << a[i].name << ": " << x.bytes.size()
                                        << " bytes from libzip, " << y.bytes.size() << " from ours";
        if (!y.ok()) {
            EXPECT_FALSE(y.message.empty()) << what << ": a refusal says why";
        }
    }
    EXPECT_EQ(ours->Read("no such entry", password, limit).error, ArchiveError::NoEntry);
}

TEST(ZipReaderTest, ReadsTheGamesArchivesAsLibzipDoes) {
    const fs::path assets = fs::path(WL_BINARY_DIR) / "assets" / "Data";
    if (!fs::exists(assets / "Bible")) WL_CONTENT_MISSING("the content is not built");
    for (const char* name :
         {"Bible/bible_level_en.bytes", "chapters.bytes", "Bonus/en_dict.bytes", "Bonus/de_dict.bytes"}) {
        const std::string zip = ReadFile(assets / name);
        ExpectSameAsLibzip(zip, WORDLAMP_ARCHIVE_PASSWORD, 64u << 20, name);
        ExpectSameAsLibzip(zip, "not the password", 64u << 20, std::string(name) + " with a wrong password");
        ExpectSameAsLibzip(zip, "", 64u << 20, std::string(name) + " without a password");
    }
}

class ZipFixture : public ::testing::Test {
  protected:
    ZipFixture() : dir_(fs::temp_directory_path() / ("wordlamp-zip-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        std::ofstream(dir_ / "psalm.txt", std::ios::binary) << [] {
            std::string s;
            for (int i = 0; i < 200; ++i)
                s += "The LORD is my shepherd; I shall not want. " + std::to_string(i) + "\n";
            return s;
        }();
        std::ofstream(dir_ / "empty.txt", std::ios::binary) << "";
        std::ofstream(dir_ / "short.txt", std::ios::binary) << "Jesus wept.";
    }
    ~ZipFixture() override { fs::remove_all(dir_); }

    // An archive made by Info-ZIP's zip: the tool that made archives like the game's.
    std::string Zip(const std::string& options) {
        const fs::path out = dir_ / "out.zip";
        fs::remove(out);
        const std::string cmd =
            "cd '" + dir_.string() + "' && zip -q -X " + options + " out.zip psalm.txt empty.txt short.txt";
        if (std::system(cmd.c_str()) != 0) return {};
        return ReadFile(out);
    }
    fs::path dir_;
};

TEST_F(ZipFixture, StoredDeflatedEncryptedAndPlainAgreeWithLibzip) {
    struct Case {
        const char* options;  // for zip
        const char* password;
        std::size_t limit;
    } cases[] = {
        {"-0", "", 1 << 20},         // stored, no encryption
        {"-9", "", 1 << 20},         // deflated
        {"-9", "ignored", 1 << 20},  // a password for entries that need none
        {"-0 -P 5079310357kt", "5079310357kt", 1 << 20},
        {"-9 -P 5079310357kt", "5079310357kt", 1 << 20},
        {"-9 -P 5079310357kt", "5079310357ku", 1 << 20},  // wrong password
        {"-9 -P 5079310357kt", "", 1 << 20},              // no password
        {"-9 -P 5079310357kt", "5079310357kt", 100},      // an entry over the limit
    };
    for (const Case& c : cases) {
        const std::string zip = Zip(c.options);
        ASSERT_FALSE(zip.empty()) << "zip " << c.options;
        ExpectSameAsLibzip(zip, c.password, c.limit,
                           std::string("zip ") + c.options + " read with \"" + c.password + "\"");
    }
    // The decrypted, inflated text itself (not only agreement).
    const std::string secretZip = Zip("-9 -P secret");  // the reader keeps a view of these bytes
    auto ours = ZipReader::Open(secretZip);
    ASSERT_TRUE(ours);
    ArchiveRead r = ours->Read("short.txt", "secret", 1000);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.bytes, "Jesus wept.");
}

TEST_F(ZipFixture, DamagedArchivesAreRefusedNotMisread) {
    const std::string good = Zip("-9 -P secret");
    ASSERT_FALSE(good.empty());
    const std::size_t dataAt = 30 + std::string("psalm.txt").size() + 12 + 40;  // inside psalm.txt's data
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", good.substr(0, good.size() - 10)},
        {"only the end record", good.substr(good.size() - 22)},
        {"no bytes", std::string()},
        {"not a zip", std::string(4096, 'x')},
        {"a changed data byte",
         [&] {
             std::string s = good;
             s[dataAt] = static_cast<char>(s[dataAt] ^ 0x5a);
             return s;
         }()},
        {"a directory pointing past the end",
         [&] {
             std::string s = good;
             const std::size_t end = s.rfind(std::string("PK\x05\x06", 4));
             s[end + 16] = '\xff';
             s[end + 17] = '\xff';
             return s;
         }()},
    };
    for (const Case& c : cases) ExpectSameAsLibzip(c.bytes, "secret", 1 << 20, c.what);
    // And the changed byte is caught by ours (not read as text).
    auto ours = ZipReader::Open(cases[4].bytes);
    ASSERT_TRUE(ours);
    EXPECT_FALSE(ours->Read("psalm.txt", "secret", 1 << 20).ok());
}

TEST(Crc32Test, KnownValues) {
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u) << "continues over pieces";
}

}  // namespace
}  // namespace wl::test
