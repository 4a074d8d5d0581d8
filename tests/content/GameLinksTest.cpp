// The store page, the support address and the product name: the build's, or the settings file's
// when those are usable; anything else is logged and the build's kept.
#include <gtest/gtest.h>

#include <optional>

#include "ContentTestSupport.h"
#include "content/GameSettingsFile.h"
#include "platform/MailUrl.h"
#include "platform/UrlOpener.h"

namespace wl {
namespace {

// Every row loads the links from its own in-memory file and compares all three fields, so a value
// that is absent or unusable must come back as the build's, and a usable one as written.
TEST(GameLinks, TheSettingsFileReplacesWhatIsUsable) {
    const GameLinks build = GameSettingsFile::DefaultLinks();
    // A build names a store page and a support address only when it was given them.
    EXPECT_TRUE(build.storeUrl.empty() ||
                (IsOpenableUrl(build.storeUrl) && build.storeUrl.rfind("http", 0) == 0))
        << build.storeUrl;
    EXPECT_TRUE(build.supportAddress.empty() || IsPlainMailAddress(build.supportAddress))
        << build.supportAddress;
    EXPECT_FALSE(build.productName.empty());

    // Warnings are counted per refused field, not per file: three bad fields give 3, and a number
    // as store_url together with a 100-character name gives 2. Text that does not parse adds none
    // to this count.
    struct Case {
        const char* what;
        std::optional<std::string> file;
        GameLinks expected;
        int warnings;
    } cases[] = {
        {"no file", std::nullopt, build, 0},
        {"all three",
         R"({"store_url": "https://example.org/game", "support_address": "help@example.org", "product_name": "Lamp"})",
         {"https://example.org/game", "help@example.org", "Lamp"},
         0},
        {"one of them",
         R"({"support_address": "help@example.org"})",
         {build.storeUrl, "help@example.org", build.productName},
         0},
        {"not web links, not plain addresses, not one-line names",
         R"j({"store_url": "javascript:alert(1)", "support_address": "help@example.org?cc=evil@x.example",
             "product_name": "Lamp\nBcc: evil@x.example"})j",
         build, 3},
        {"a local file and a missing @", R"({"store_url": "file:///etc/passwd", "support_address": "help"})",
         build, 2},
        {"numbers and a name too long",
         R"({"store_url": 5, "product_name": ")" + std::string(100, 'x') + R"("})", build, 2},
        {"not JSON", "{broken", build, 0},
    };
    for (const Case& c : cases) {
        MemoryFiles files;
        // With no value nothing is written, so that row tests an absent file, not an empty one.
        if (c.file) files.WriteData("settings.json", *c.file);
        // Made anew for each row and before the load, so that the count covers this load alone.
        test::LogCapture log;
        GameLinks got = GameSettingsFile::LoadLinks(files);
        EXPECT_EQ(got.storeUrl, c.expected.storeUrl) << c.what;
        EXPECT_EQ(got.supportAddress, c.expected.supportAddress) << c.what;
        EXPECT_EQ(got.productName, c.expected.productName) << c.what;
        EXPECT_EQ(log.Count("is not usable"), c.warnings) << c.what;
    }
}

// The second store is a fallback. While the first has no file, "Lamp" comes from the data folder;
// once the first has one, its "Other" wins although the older file is still there.
TEST(GameLinks, ASettingsFileLeftInTheDataFolderIsRead) {
    MemoryFiles settings("/memory/config"), data;
    data.WriteData("settings.json", R"({"product_name": "Lamp"})");
    EXPECT_EQ(GameSettingsFile::LoadLinks(settings, &data).productName, "Lamp");
    settings.WriteData("settings.json", R"({"product_name": "Other"})");
    EXPECT_EQ(GameSettingsFile::LoadLinks(settings, &data).productName, "Other");
}

}  // namespace
}  // namespace wl
