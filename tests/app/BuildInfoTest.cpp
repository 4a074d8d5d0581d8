// Where the binary finds its assets in a build tree and in an installed tree, and what
// --version says.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/BuildInfo.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder, so the folders one test makes cannot change what
// another finds.
class AssetFolder : public ::testing::Test {
  protected:
    AssetFolder() {
        // mkdtemp writes the final name over the X's in place, so it needs a mutable string. If it
        // fails, root stays empty, which the tests check before they build paths on it.
        std::string made = (fs::temp_directory_path() / "wl-assets-XXXXXX").string();
        if (::mkdtemp(made.data())) root = made;
    }
    ~AssetFolder() override {
        // The error_code overload reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string Make(const std::string& relative) {
        fs::create_directories(root / relative);
        return (root / relative).string();
    }
    fs::path root;
};

TEST_F(AssetFolder, BuildTreeThenInstalledTreeAndTheOptionAlwaysWins) {
    ASSERT_FALSE(root.empty());
    const std::string bin = Make("prefix/bin");
    const std::string installed = Make("prefix/share/wordlamp");
    std::string error;
    // No assets folder exists beside the binary yet, so the relative path is taken:
    // prefix/bin/../share/wordlamp has to come back as prefix/share/wordlamp, since the strings
    // are compared whole.
    EXPECT_EQ(FindAssetFolder("", bin, "../share/wordlamp", error), installed);

    // Both default folders exist from here on, so this checks their order and not just their
    // presence.
    const std::string buildTree = Make("prefix/bin/assets");
    EXPECT_EQ(FindAssetFolder("", bin, "../share/wordlamp", error), buildTree);

    const std::string given = Make("elsewhere");
    EXPECT_EQ(FindAssetFolder(given, bin, "../share/wordlamp", error), given);
}

TEST_F(AssetFolder, MissingFoldersAreNamed) {
    ASSERT_FALSE(root.empty());
    const std::string bin = Make("bin");
    std::string error;
    EXPECT_FALSE(FindAssetFolder("", bin, "../share/wordlamp", error));
    // Both places searched have to appear in the one message.
    EXPECT_NE(error.find(bin + "/assets"), std::string::npos) << error;
    EXPECT_NE(error.find((root / "share/wordlamp").string()), std::string::npos) << error;

    // A wrong --assets is an error even when the default folders exist.
    Make("bin/assets");
    // Cleared so that the message of the first search cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(FindAssetFolder((root / "nowhere").string(), bin, "../share/wordlamp", error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
}

TEST(Version, NamesTheGameTheVersionAndTheCommit) {
    EXPECT_EQ(VersionText({"0.1", "8580868e5918", ""}), "Wordlamp 0.1 (commit 8580868e5918)");
    EXPECT_EQ(VersionText({"0.1", "", ""}), "Wordlamp 0.1 (commit unknown)");
}

}  // namespace
}  // namespace wl
