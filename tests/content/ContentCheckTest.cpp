// The content check: each kind of broken content is reported, and the shipped content (when it
// has been built) passes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/BuiltContent.h"
#include "ContentTestSupport.h"
#include "content/ContentValidator.h"
#include "content/MeaningIndex.h"
#include "platform/DiskFiles.h"

namespace wl {
namespace {

using test::MakeZip;

// Complete, consistent content for all sixteen languages, two levels.
void GoodContent(MemoryFiles& files) {
    // This writes the language table with its sixteen entries but interface texts for English and
    // German alone; the folder loop further down supplies the other fourteen and overwrites the
    // German file.
    test::AddLocalization(files);
    // A pack line is reference, passage and target words, split by '#', with the words split by
    // ';'. Each word here occurs in its passage, and the three packs have two levels apiece, so
    // neither the word check nor the comparison between packs finds anything.
    files.SetAsset("Data/Bible/bible_level_en.bytes",
                   MakeZip({{"b.txt", "A 1:1#God is love#God;love\nA 1:2#Let there be light#light\n"}}));
    files.SetAsset("Data/Bible/bible_level_web.bytes",
                   MakeZip({{"b.txt", "A 1:1#God is love#God;love\nA 1:2#There will be light#light\n"}}));
    files.SetAsset("Data/Bible/bible_level_rv.bytes",
                   MakeZip({{"b.txt", "B 1:1#Dios es amor#Dios;amor\nB 1:2#Sea la luz#luz\n"}}));
    // The catalogues are entries of one archive, so they are gathered over the whole loop and
    // zipped once after it. The "levels" value has to equal the two lines of the packs.
    std::vector<std::pair<std::string, std::string>> catalogues;
    for (const char* code :
         {"en", "de", "fr", "es", "it", "nl", "da", "pt", "pl", "se", "cs", "hu", "jp", "fi", "no", "ru"}) {
        catalogues.push_back({std::string("chapters_") + code + ".json",
                              R"([{"package_name":"C","chapters":[{"name":"S","levels":2}]}])"});
        files.SetAsset(std::string("Data/Bonus/") + code + "_dict.bytes", MakeZip({{"w.txt", "WORD\n"}}));
    }
    files.SetAsset("Data/chapters.bytes", MakeZip(catalogues));
    // These names must match the folder values in the language table written by AddLocalization.
    // English is left out because its texts are already there.
    for (const char* folder :
         {"Deutsch", "Francais", "Espanol", "Italiano", "Nederlands", "Dansk", "Portugues", "Polski",
          "Svenska", "Cestina", "Magyar", "Japanese", "Suomi", "Norsk", "Russkij"})
        files.SetAsset(std::string("Localization/") + folder + "/ui.json", R"({"PLAY":"x"})");
    // One word with one noun meaning, which is where the expected meaning count of 1 comes from.
    PartOfSpeechMeanings word;
    word.meaningItems = {{"noun", {"a unit"}}};
    files.SetAsset("Data/Dictionary/en_meanings.bytes", MeaningIndex::Pack({{"word", word}}));
    files.SetAsset("Data/ws_config.json",
                   R"({"brilliance_number":[1],"daily_reward":[{"type":"coins"}],"notification":[{}]})");
}

// A substring search over all problems, so a case still passes when its damage causes further
// problems or when the pack size complaints stand beside it.
bool Mentions(const ContentReport& r, const std::string& part) {
    for (const auto& p : r.problems)
        if (p.find(part) != std::string::npos) return true;
    return false;
}

TEST(ContentCheck, ConsistentContentPasses) {
    MemoryFiles files;
    GoodContent(files);
    // The count of three matters as much as the texts below: a fourth problem would mean that the
    // sample content itself is faulty, and the damage cases would then prove little.
    ContentReport r = ContentValidator::Validate(files);
    // Only the sizes of so small a pack, for each Bible.
    EXPECT_EQ(r.problems.size(), 3u) << r.ToJson();
    EXPECT_TRUE(Mentions(r, "the level pack has 2 levels, not 1680"));
    EXPECT_TRUE(Mentions(r, "bible_level_web has 2 levels, not 1680"));
    EXPECT_TRUE(Mentions(r, "bible_level_rv has 2 levels, not 1680"));
    // The levels of one pack, not the sum over the three, which would be 6.
    EXPECT_EQ(r.levelCount, 2);
    EXPECT_EQ(r.meaningCount, 1);
    EXPECT_EQ(r.languagesChecked.size(), 16u);
}

// Starts from the consistent content, breaks one thing per case and looks for a fragment of the
// resulting problem.
TEST(ContentCheck, ReportsEachKindOfFault) {
    struct Case {
        const char* what;
        std::function<void(MemoryFiles&)> damage;
        const char* reported;
    } cases[] = {
        {"word missing from its passage",
         [](MemoryFiles& f) {
             // "hope" does not occur in "God is love". The second line stays valid, so the pack
             // keeps its two levels and the word is the fault under test.
             f.SetAsset("Data/Bible/bible_level_en.bytes",
                        MakeZip({{"b.txt", "A 1:1#God is love#hope\nA 1:2#x#x\n"}}));
         },
         "level 1: word \"hope\" is not in its passage"},
        {"empty target word",
         [](MemoryFiles& f) {
             // The trailing ';' makes "God;" split into "God" and an empty word.
             f.SetAsset("Data/Bible/bible_level_en.bytes",
                        MakeZip({{"b.txt", "A 1:1#God#God;\nA 1:2#x#x\n"}}));
         },
         "level 1: empty target word"},
        {"catalogue short of the pack",
         [](MemoryFiles& f) {
             // This replaces the whole archive, so the other languages lose their catalogues as
             // well; the case looks just for the English shortfall of 1 against 2.
             f.SetAsset("Data/chapters.bytes",
                        MakeZip({{"chapters_en.json",
                                  R"([{"package_name":"C","chapters":[{"name":"S","levels":1}]}])"}}));
         },
         "en: the catalogue covers 1 of 2 levels"},
        {"catalogue entry missing",
         [](MemoryFiles& f) {
             // The archive still opens and holds an English entry, so what is reported is the
             // absent German entry rather than an unreadable file.
             f.SetAsset("Data/chapters.bytes", MakeZip({{"chapters_en.json", "[]"}}));
         },
         "de: no catalogue entry chapters_de.json"},
        {"word list missing", [](MemoryFiles& f) { f.RemoveAsset("Data/Bonus/fi_dict.bytes"); },
         "fi: the word list"},
        {"word list with the wrong password",
         [](MemoryFiles& f) {
             // Same entry and text as the good list; the password is the sole difference.
             f.SetAsset("Data/Bonus/en_dict.bytes", MakeZip({{"w.txt", "WORD\n"}}, "nope"));
         },
         "en: the word list"},
        {"meanings broken", [](MemoryFiles& f) { f.SetAsset("Data/Dictionary/en_meanings.bytes", "[{"); },
         "en_meanings"},
        {"configuration without tables", [](MemoryFiles& f) { f.SetAsset("Data/ws_config.json", "{}"); },
         "\"daily_reward\" is empty"},
        {"interface texts missing", [](MemoryFiles& f) { f.RemoveAsset("Localization/Suomi/ui.json"); },
         "fi: no interface texts"},
        {"another Bible's pack missing",
         [](MemoryFiles& f) { f.RemoveAsset("Data/Bible/bible_level_rv.bytes"); },
         "Data/Bible/bible_level_rv is missing"},
        {"another Bible's pack short of levels",
         [](MemoryFiles& f) {
             // One line against the two of the King James pack: the packs are compared with each
             // other, apart from the check against 1680.
             f.SetAsset("Data/Bible/bible_level_web.bytes", MakeZip({{"b.txt", "A 1:1#God is love#God\n"}}));
         },
         "bible_level_web has 1 levels, the King James pack 2"},
        {"another Bible's word not in its passage",
         [](MemoryFiles& f) {
             // "amor" is gone from the passage but still a target word. The expected text names
             // the pack, which tells this fault from the same one in the King James pack.
             f.SetAsset("Data/Bible/bible_level_rv.bytes",
                        MakeZip({{"b.txt", "B 1:1#Dios#amor\nB 1:2#x#x\n"}}));
         },
         "bible_level_rv: level 1: word \"amor\" is not in its passage"},
        {"pack unreadable", [](MemoryFiles& f) { f.SetAsset("Data/Bible/bible_level_en.bytes", "garbage"); },
         "0 levels"},
    };
    for (const auto& c : cases) {
        // Fresh files for each case, so that damage does not pile up from one case to the next.
        MemoryFiles files;
        GoodContent(files);
        c.damage(files);
        ContentReport r = ContentValidator::Validate(files);
        EXPECT_TRUE(Mentions(r, c.reported)) << c.what << "\n" << r.ToJson();
    }
}

// The real assets, when the content build has made them.
TEST(ShippedContent, PassesTheCheck) {
    // The environment variable takes precedence over the build folder, so the check can be pointed
    // at another set of assets.
    const char* env = std::getenv("WORDLAMP_ASSETS");
    std::string assets = env ? env : std::string(WL_BINARY_DIR) + "/assets";
    // The English pack stands for the whole build here. If it exists but other content is absent,
    // the test goes on and the validator reports the gaps.
    if (!std::filesystem::exists(assets + "/Data/Bible/bible_level_en.bytes"))
        WL_CONTENT_MISSING("no built content at " << assets << " (build the content target)");
    // The disk backend needs a data folder. This one is declared before `files`, so it is removed
    // after the backend is destroyed.
    test::ScratchDir data;
    DiskFiles files(assets, data.path().string());
    ContentReport r = ContentValidator::Validate(files);
    EXPECT_TRUE(r.ok()) << r.ToJson();
    EXPECT_EQ(r.levelCount, 1680);
    // A lower bound, so that the dictionary can grow or shrink a little without a change here.
    EXPECT_GT(r.meaningCount, 1000);
}

}  // namespace
}  // namespace wl
