#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "PlayScene.h"
#include "engine/Node.h"
#include "play/PlayGameView.h"
#include "screens/BibleSubView.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

// The way into the scripture views and out of them on the real scene flow: the home screen's
// books button, the play view's book button, the button between the two views and the shared
// back button, which leads back to wherever the collection was opened from.

namespace wl {
namespace {

using testing::PlayScene;

// Psalms, then Proverbs: the play view's book is the current level's.
const std::string kPack =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES.#PASTURES;GREEN\n"
    "Proverbs 3:5#TRUST in the LORD with all thine HEART.#TRUST;LORD;HEART\n";

// Taps a visible button and lets the switch and the entrance run.
void Go(PlayScene& s, const std::string& button) {
    ASSERT_TRUE(s.Press(button)) << button;
    s.Run(1.2);
}

std::string ShownBook() {
    auto* controller = BibleSubViewController::Instance;
    auto* view = controller ? controller->node()->GetComponent<BibleSubView>() : nullptr;
    return view ? view->SectionName : "";
}

TEST(BibleNavigation, FromHomeTheCollectionLeadsBackHome) {
    PlayScene s;
    s.BootHome(kPack, 1, 2);
    s.Run(1.0);
    Go(s, "BooksButton");
    EXPECT_EQ(s.View(), SceneType::BibleMon);
    Go(s, "Book_PROVERBS");
    EXPECT_EQ(s.View(), SceneType::BibleSub);
    EXPECT_EQ(ShownBook(), "PROVERBS");
    Go(s, "BookListButton");
    EXPECT_EQ(s.View(), SceneType::BibleMon);
    Go(s, "BackButton");
    EXPECT_EQ(s.View(), SceneType::Home) << "moving between the two views keeps where they were opened";

    // The passage list left for home by the back key, too.
    Go(s, "BooksButton");
    Go(s, "Book_PSALM");
    s.stage->onBack();
    s.Run(1.2);
    EXPECT_EQ(s.View(), SceneType::Home);
}

TEST(BibleNavigation, FromALevelTheCollectionLeadsBackToIt) {
    PlayScene s;
    s.BootHome(kPack, 3, 3);
    s.Run(1.0);
    Go(s, "PlayButton");
    ASSERT_EQ(s.View(), SceneType::GamePlay);
    Go(s, "BookButton");
    EXPECT_EQ(s.View(), SceneType::BibleSub);
    EXPECT_EQ(ShownBook(), "PROVERBS") << "the book of the level in play";
    Go(s, "BackButton");
    EXPECT_EQ(s.View(), SceneType::GamePlay);
    EXPECT_EQ(s.CurrentOrder(), 3);

    Go(s, "BookButton");
    Go(s, "BookListButton");
    EXPECT_EQ(s.View(), SceneType::BibleMon);
    Go(s, "BackButton");
    EXPECT_EQ(s.View(), SceneType::GamePlay);
    EXPECT_EQ(s.CurrentOrder(), 3);
}

TEST(BibleNavigation, TheBookButtonWaitsWhileThePlayViewHoldsItsButtons) {
    PlayScene s;
    s.BootHome(kPack, 1, 1);
    s.Run(1.0);
    Go(s, "PlayButton");
    s.play().view()->DisableButtonFor(5);
    Go(s, "BookButton");
    EXPECT_EQ(s.View(), SceneType::GamePlay);
}

bool Visible(PlayScene& s, const std::string& name) {
    for (const auto& b : s.probe().VisibleButtons())
        if (b.name == name) return true;
    return false;
}

// The daily reward comes up over home 1.5 s after it shows: the books button, like the play
// button, is away until then, so the reward cannot open over the book list.
TEST(BibleNavigation, OnANewDayTheBooksButtonWaitsForTheDailyReward) {
    PlayScene s;
    s.newDay = true;
    s.configJson = testing::kEconomyConfig;
    s.BootHome(testing::kEconomyPack, 1, 1);
    s.Run(0.3);
    EXPECT_FALSE(Visible(s, "BooksButton"));
    EXPECT_FALSE(s.Press("BooksButton"));
    s.Run(2.5);
    s.stage->onBack();  // the reward put away
    s.Run(1.0);
    EXPECT_TRUE(Visible(s, "PlayButton"));
    EXPECT_TRUE(Visible(s, "BooksButton"));
    EXPECT_EQ(s.View(), SceneType::Home);
}

}  // namespace
}  // namespace wl
