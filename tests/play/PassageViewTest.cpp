/*
 * Compares the boxes and colour tags laid over a passage with the text as it is drawn and stored.
 * The first test replays an earlier level, matches each box's centre to the centre of its word's
 * letters, then finds the words and expects the bare passage back. The second plays the newest
 * level and follows the coloured passage into the preferences and through a restart. Positions are
 * compared in world space, since box and text are different nodes.
 */
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "board/GamePuzzleWord.h"
#include "board/LetterGridLayout.h"
#include "board/PassageMarkup.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace wl {
namespace {

using testing::PlayScene;

const std::string kPack =
    "Psalm 51:10#Create in me a clean HEART, O God; and renew an ART of a right spirit within "
    "me.#ART;HEART;SPIRIT\n"
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n";

// The world-space centre of the passage characters [first, first + count).
Vec2 WordCentre(Text* text, int first, int count) {
    // The bounds start inverted so that the first corner replaces them. If no character matches,
    // they cancel out and the result is (0, 0).
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& q : text->CharacterQuads()) {
        if (q.plainIndex < first || q.plainIndex >= first + count) continue;
        for (Vec2 c : q.corners) {
            Vec2 w = text->node()->LocalToWorld(c);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    return (lo + hi) * 0.5f;
}

TEST(PassageViewTest, BoxesLieOverTheirWholeWordsAndTagsNeverCutThePassage) {
    PlayScene scene;
    scene.Boot(kPack, 1, 2);  // a replayed level: nothing saved, a fresh passage
    auto* grid = LetterGridLayout::Instance;
    Text* text = scene.play().nodes().contentText;
    const std::string plain =
        "Create in me a clean HEART, O God; and renew an ART of a right spirit within me.";
    ASSERT_EQ(grid->boxes().size(), 2u);  // SPIRIT is not in the passage (it is written lower case)
    for (const auto& [word, box] : grid->boxes()) {
        // A plain search for ART would stop at offset 23, inside HEART; the word standing alone
        // begins at 48.
        size_t at = PassageMarkup::FindWord(plain, word);
        // The offset counts bytes while the quads are numbered by character, hence the conversion.
        // The length needs none because the words are ASCII.
        Vec2 expected =
            WordCentre(text, PassageMarkup::CodePointIndex(plain, at), static_cast<int>(word.size()));
        auto corners = box->node()->WorldCorners();
        // Corners 0 and 2 are opposite, so their midpoint is the centre.
        Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        EXPECT_NEAR(centre.x, expected.x, 1.0f) << word;
        EXPECT_NEAR(centre.y, expected.y, 1.0f) << word;
    }
    // ART is coloured where it stands alone, not inside HEART
    EXPECT_NE(grid->content().find("<Color=#"), std::string::npos);
    EXPECT_NE(grid->content().find(">ART</Color>"), std::string::npos);
    EXPECT_NE(grid->content().find(">HEART</Color>"), std::string::npos);
    scene.SwipeWord("ART");
    scene.SwipeWord("HEART");
    scene.Run(1.5);
    // With both boxed words found, no colour tag may remain.
    EXPECT_EQ(grid->content(), plain);
    EXPECT_EQ(text->plainText(), plain);
}

TEST(PassageViewTest, FrontierPassageIsStoredAndShownAsStored) {
    PlayScene scene;
    scene.Boot(kPack, 2, 2);
    scene.SwipeWord("WANT");
    scene.Run(1.2);
    const std::string stored = scene.prefs.GetString(GameData::ContentWithColorSaveKey());
    EXPECT_EQ(stored, LetterGridLayout::Instance->content());
    // A found word loses its colour in the save, while LORD, still to be found, keeps its tag.
    EXPECT_EQ(stored.find(">WANT<"), std::string::npos);
    EXPECT_NE(stored.find(">LORD</Color>"), std::string::npos);
    scene.Shutdown();
    scene.Boot(kPack, 2, 2);
    EXPECT_EQ(LetterGridLayout::Instance->content(), stored);
}

}  // namespace
}  // namespace wl
