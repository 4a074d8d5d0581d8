/*
 * Checks the scripture views by building them on a simulated scene, moving simulated time forward
 * and reading back their nodes. BibleScene boots the stores, loads a pack as text and builds the
 * passages screen, then the book list that is handed it. A test sets the unlock level, calls the
 * appear or disappear hooks, runs the clock so that the transitions can play, then compares texts,
 * alphas, scroll and card pointers. The navigator records a requested switch without carrying it
 * out, so a test that follows a tap calls the hooks of both views itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ScreensScene.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "screens/BibleMonView.h"
#include "screens/BibleScreen.h"
#include "screens/BibleSubView.h"

// The scripture views on the test doubles: the book list and one book's passages for a pack in
// which a book comes back after another one, the reached and current passages, the reuse of the
// passage cards, and the taps that lead from one view to the other.

namespace wl {
namespace {

using testing::ScreensScene;

// Genesis comes back after Exodus (levels 8 and 9); 1 Samuel's name has a space of its own.
const std::string kPack =
    "Genesis 1:1#In the beginning God created the heaven and the earth.#GOD;HEAVEN;EARTH\n"
    "Genesis 1:3#And God said, Let there be light: and there was light.#GOD;LIGHT\n"
    "Genesis 1:5#And God called the light Day, and the darkness he called Night.#DAY;NIGHT\n"
    "Genesis 1:16#And God made two great lights.#GREAT;LIGHTS\n"
    "Exodus 3:14#And God said unto Moses, I AM THAT I AM.#MOSES;SAID\n"
    "Exodus 14:21#And Moses stretched out his hand over the sea.#HAND;SEA\n"
    "Exodus 20:3#Thou shalt have no other gods before me.#GODS;OTHER\n"
    "Genesis 2:1#Thus the heavens and the earth were finished.#HEAVENS;EARTH\n"
    "Genesis 2:2#And on the seventh day God ended his work.#DAY;WORK\n"
    "1 Samuel 3:10#Speak; for thy servant heareth.#SPEAK;SERVANT\n"
    "Leviticus 19:18#Thou shalt love thy neighbour as thyself.#LOVE;NEIGHBOUR\n"
    "Leviticus 19:2#Ye shall be holy.#HOLY;SHALL\n";

// Upper-cased names in the order in which each book first occurs in the pack. GENESIS appears once
// although its levels are 1 to 4, 8 and 9, and "1 SAMUEL" keeps the space inside its name.
const std::vector<std::string> kBooks = {"GENESIS", "EXODUS", "1 SAMUEL", "LEVITICUS"};

// Owns the scene and the two canvases for one test. The public view and controller pointers refer
// to components on those canvases, so they are valid only as long as the scene lives.
class BibleScene {
  public:
    // unlock is the level being played: the levels before it count as collected, the level itself
    // does not. With allComplete the last level counts too, as in the case of 12 with "2/2" for
    // Leviticus.
    explicit BibleScene(int unlock, bool allComplete = false, int windowHeight = 1920,
                        const std::string& pack = kPack) {
        // Boots one chapter with one series of twelve levels, as many as the default pack has. The
        // verses come from the pack text loaded below.
        s.Boot({{"A", {12}, {}}}, unlock, allComplete);
        s.renderer.SetOutputSize(1080, windowHeight);
        s.stage->SetOutputSize(1080, windowHeight);
        s.stores->levels().BuildFromText(pack);
        BibleScreenDeps deps{.scenes = s.navigator,
                             .levels = s.stores->levels(),
                             .data = s.stores->data(),
                             .language = s.stores->language()};
        subCanvas_ = s.stage->CreateCanvas("BibleSubCanvas");
        monCanvas_ = s.stage->CreateCanvas("BibleMonCanvas");
        // The passages screen has to exist first, because the book list is built with its
        // controller and a tapped card sets the section name there.
        passages = BuildBibleSubScreen(subCanvas_, deps);
        books = BuildBibleMonScreen(monCanvas_, deps, passages);
        sub = passages->node()->GetComponent<BibleSubView>();
        mon = books->node()->GetComponent<BibleMonView>();
        s.Run(0.5);
    }
    // The body runs before the member s is destroyed, so the canvases and their views go while the
    // stage and stores they were built on are still alive. The flush completes the destruction
    // here instead of leaving it to a later frame.
    ~BibleScene() {
        subCanvas_->Destroy();
        monCanvas_->Destroy();
        s.stage->FlushDestroyed();
    }

    void ShowBooks() {
        books->ViewWillAppear();
        s.Run(0.8);
    }
    // The name goes in before the appear hook, since that hook fills the title and the list from
    // it. Calling this twice without HideBook is allowed and starts the list over.
    void ShowBook(const std::string& name) {
        sub->SectionName = name;
        passages->ViewWillAppear();
        s.Run(0.8);
    }
    // Leaving empties ItemList and puts its cards into the pool, from which the next book takes
    // them.
    void HideBook() {
        passages->ViewWillDisappear();
        s.Run(0.8);
    }
    // Level numbers of the listed passages in list order. These are positions in the whole pack,
    // not in the book, so Genesis gives 1, 2, 3, 4, 8, 9.
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (BibleSubpageItem* item : sub->ItemList) out.push_back(item->order());
        return out;
    }

    // Declared before the raw pointers and outliving the canvases: the destructor body tears those
    // down first.
    ScreensScene s;
    BibleSubViewController* passages = nullptr;
    BibleMonViewController* books = nullptr;
    BibleSubView* sub = nullptr;
    BibleMonView* mon = nullptr;

  private:
    Node* subCanvas_ = nullptr;
    Node* monCanvas_ = nullptr;
};

// The book list, with the scroll expected: -1 for as far as the list goes.
struct BooksCase {
    int unlock;
    bool allComplete;
    // Written "collected/total", one entry for each name in kBooks.
    std::vector<std::string> counts;  // by book, in pack order
    std::string genesisExcerpt;       // the newest passage collected from Genesis
    // In list units, compared with the anchored y of the list root; it grows as the list moves up.
    float scroll;
};

TEST(BibleBooks, ListEachBookOnceCountingOnlyItsOwnLevels) {
    const std::vector<BooksCase> cases = {
        {1, false, {"0/6", "0/3", "0/1", "0/2"}, "", 0},
        // Level 6 is Exodus: Genesis has its first four; its two later levels are not reached.
        {6, false, {"4/6", "1/3", "0/1", "0/2"}, "And God made two great lights.", 0},
        // Level 9 is Genesis again: the levels of Exodus between do not count for it.
        {9, false, {"5/6", "3/3", "0/1", "0/2"}, "Thus the heavens and the earth were finished.", 0},
        // Three books done: the first unfinished one comes two cards down.
        {11, false, {"6/6", "3/3", "1/1", "0/2"}, "And on the seventh day God ended his work.", 585},
        {12, true, {"6/6", "3/3", "1/1", "2/2"}, "And on the seventh day God ended his work.", -1},
    };
    // First and last level of the book in the pack, whatever lies between. Genesis reads 1~9
    // though 5 to 7 belong to Exodus, and a book with a single level repeats its number, 10~10.
    const std::vector<std::string> ranges = {"Collect from level 1~9", "Collect from level 5~7",
                                             "Collect from level 10~10", "Collect from level 11~12"};
    const std::vector<int> totals = {6, 3, 1, 2};
    for (const BooksCase& c : cases) {
        SCOPED_TRACE("unlock " + std::to_string(c.unlock));
        BibleScene b(c.unlock, c.allComplete);
        b.ShowBooks();
        ASSERT_EQ(b.mon->ItemList.size(), kBooks.size());
        for (size_t i = 0; i < kBooks.size(); ++i) {
            const BibleMonCardNodes& card = b.mon->ItemList[i]->nodes();
            EXPECT_EQ(card.root->name(), "Book_" + kBooks[i]);
            EXPECT_EQ(card.Title->text(), kBooks[i]);
            EXPECT_EQ(card.Collect->text(), ranges[i]);
            EXPECT_EQ(card.Process->text(), c.counts[i]) << kBooks[i];
            // stoi stops at the slash, so "4/6" gives 4; divided by the total of 6 it is the
            // expected bar fill of about 0.667.
            const int reached = std::stoi(c.counts[i]);
            EXPECT_FLOAT_EQ(b.mon->ItemList[i]->barFill(), static_cast<float>(reached) / totals[i]);
            // The excerpt part and the locked part exclude each other. A book whose first level is
            // being played still counts as locked: at unlock 1 Genesis has 0/6.
            EXPECT_EQ(card.said->activeSelf(), reached > 0);
            EXPECT_EQ(card.locked->activeSelf(), reached == 0);
        }
        if (!c.genesisExcerpt.empty()) {
            EXPECT_EQ(b.mon->ItemList[0]->nodes().excerpt->text(), c.genesisExcerpt);
        }
        // The furthest the list can scroll: its full height less the height of the viewport. The
        // expected scroll of -1 stands for this value, which keeps the last case independent of
        // the card height.
        const float room = b.mon->MonitemRoot->sizeDelta().y - b.mon->nodes().viewport->rect().h;
        ASSERT_GT(room, 0) << "four cards are more than the screen holds";
        EXPECT_FLOAT_EQ(b.mon->MonitemRoot->anchoredPosition().y, c.scroll < 0 ? room : c.scroll);
    }
}

TEST(BibleBooks, ARefilledListKeepsItsCardsAndFollowsTheBooksOfThePack) {
    BibleScene b(1);
    b.ShowBooks();
    // A copy of the card pointers. Comparing it later with ItemList checks identity and order, not
    // just the number of cards.
    const std::vector<BibleMonpageItem*> first = b.mon->ItemList;
    b.books->ViewWillDisappear();
    b.s.Run(0.8);
    // Changed while the list is away, so the new count can appear only if showing the list again
    // refills the cards. Levels 1 to 4 lie before level 6, hence "4/6".
    b.s.stores->data().SetUnlockLevel(6);
    b.ShowBooks();
    EXPECT_EQ(b.mon->ItemList, first);
    EXPECT_EQ(b.mon->ItemList[0]->nodes().Process->text(), "4/6");

    // Another pack (another translation) with books of other names and fewer of them.
    b.books->ViewWillDisappear();
    b.s.Run(0.8);
    // The pack is replaced in the same store the views were built with, and the views are not
    // rebuilt. Both new levels lie before unlock level 6, so each book has its one passage
    // collected.
    b.s.stores->levels().BuildFromText(
        "Génesis 1:1#En el principio creó Dios los cielos y la tierra.#DIOS;CIELOS\n"
        "Éxodo 3:14#Y respondió Dios a Moisés: YO SOY EL QUE SOY.#DIOS;MOISES\n");
    b.ShowBooks();
    ASSERT_EQ(b.mon->ItemList, first) << "no card is made or destroyed";
    // The accented letters are capitalised as well, which needs more than an ASCII upper-casing of
    // the bytes.
    EXPECT_EQ(b.mon->ItemList[0]->nodes().Title->text(), "GÉNESIS");
    EXPECT_EQ(b.mon->ItemList[1]->nodes().Title->text(), "ÉXODO");
    EXPECT_EQ(b.mon->ItemList[1]->nodes().Process->text(), "1/1");
    // The two surplus cards stay in ItemList but are switched off, so code that walks the list
    // must not take its length for the number of books.
    EXPECT_FALSE(b.mon->ItemList[2]->node()->activeSelf());
    EXPECT_FALSE(b.mon->ItemList[3]->node()->activeSelf());
}

// One book at one unlock level. orders and alphas run in parallel: alpha is 1 for a level up to
// and including the unlock level, and 0.5 for one beyond it.
struct PassagesCase {
    std::string book;
    int unlock;
    bool allComplete;
    std::vector<int> orders;
    std::vector<float> alphas;
    // Set only if the level being played belongs to this book. At unlock 6 that is Exodus 14:21,
    // so Genesis has no current passage; with the pack complete there is none either.
    int current;  // 0: none
    // The current passage is shown in full but not counted: 1 Samuel at unlock 10 has alpha 1 and
    // still reads "0/1".
    std::string count;
};

TEST(BiblePassages, ListOnlyTheBooksOwnLevels) {
    const std::vector<PassagesCase> cases = {
        {"GENESIS", 9, false, {1, 2, 3, 4, 8, 9}, {1, 1, 1, 1, 1, 1}, 9, "5/6"},
        {"GENESIS", 6, false, {1, 2, 3, 4, 8, 9}, {1, 1, 1, 1, 0.5f, 0.5f}, 0, "4/6"},
        {"EXODUS", 6, false, {5, 6, 7}, {1, 1, 0.5f}, 6, "1/3"},
        {"LEVITICUS", 1, false, {11, 12}, {0.5f, 0.5f}, 0, "0/2"},
        {"1 SAMUEL", 10, false, {10}, {1}, 10, "0/1"},
        {"GENESIS", 12, true, {1, 2, 3, 4, 8, 9}, {1, 1, 1, 1, 1, 1}, 0, "6/6"},
    };
    for (const PassagesCase& c : cases) {
        SCOPED_TRACE(c.book + " at " + std::to_string(c.unlock));
        BibleScene b(c.unlock, c.allComplete);
        b.ShowBook(c.book);
        EXPECT_EQ(b.sub->nodes().Title->text(), c.book);
        EXPECT_EQ(b.sub->nodes().ProcessNum->text(), c.count);
        ASSERT_EQ(b.Orders(), c.orders);
        for (size_t i = 0; i < c.orders.size(); ++i) {
            BibleSubpageItem* item = b.sub->ItemList[i];
            // Looked up by the pack-wide number, so a card filled by its index within the book
            // would show the wrong verse from level 8 on.
            const auto level = b.s.stores->levels().LevelAt(c.orders[i]);
            EXPECT_EQ(item->nodes().Content->text(), level->original);
            EXPECT_EQ(item->nodes().Provenance->text(), level->LevelName);
            EXPECT_FLOAT_EQ(item->nodes().canvasGroup->alpha(), c.alphas[i]) << c.orders[i];
            EXPECT_EQ(item->nodes().Current->activeSelf(), c.orders[i] == c.current) << c.orders[i];
            EXPECT_EQ(item->node()->parent(), b.sub->SubpageItemRoot);
        }
    }
}

TEST(BiblePassages, ASecondBookReusesTheCardsOfTheFirst) {
    BibleScene b(6);
    b.ShowBook("GENESIS");
    // A set of pointers, so a card that is used again adds nothing and the final size is the
    // number of distinct cards ever made.
    std::set<BibleSubpageItem*> made(b.sub->ItemList.begin(), b.sub->ItemList.end());
    b.HideBook();
    EXPECT_TRUE(b.sub->ItemList.empty());
    EXPECT_EQ(b.sub->Pool().SubpageItemPool.size(), 6u);

    b.ShowBook("EXODUS");
    EXPECT_EQ(b.Orders(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(b.sub->SubpageItemRoot->childCount(), 3) << "only this book's passages are in the list";
    // Six cards went in and Exodus took three, which leaves three.
    EXPECT_EQ(b.sub->Pool().SubpageItemPool.size(), 3u);
    for (BibleSubpageItem* item : b.sub->ItemList)
        EXPECT_TRUE(made.count(item)) << "a card of the first visit";
    EXPECT_FLOAT_EQ(b.sub->ItemList[2]->nodes().canvasGroup->alpha(), 0.5f) << "refilled, not left as it was";

    // Shown again without leaving: the list starts over rather than growing.
    b.ShowBook("GENESIS");
    EXPECT_EQ(b.Orders(), (std::vector<int>{1, 2, 3, 4, 8, 9}));
    EXPECT_TRUE(b.sub->Pool().SubpageItemPool.empty());
    for (BibleSubpageItem* item : b.sub->ItemList) made.insert(item);
    EXPECT_EQ(made.size(), 6u) << "the pool grows only to the largest book";
}

TEST(BiblePassages, ANameOfNoBookShowsTheTitleAlone) {
    BibleScene b(6);
    // A real book comes first, so that the cards, the count "1/3" and the bar have something in
    // them that the unknown name must clear.
    b.ShowBook("EXODUS");
    b.HideBook();
    b.ShowBook("NUMBERS");
    EXPECT_EQ(b.sub->nodes().Title->text(), "NUMBERS");
    EXPECT_TRUE(b.sub->ItemList.empty());
    EXPECT_EQ(b.sub->SubpageItemRoot->childCount(), 0);
    EXPECT_EQ(b.sub->nodes().ProcessNum->text(), "");
    EXPECT_FLOAT_EQ(b.sub->barFill(), 0);
}

// On a window taller than the frame, the screens' sky reaches into the bars above and below
// (300 units each at 9:21) instead of leaving them black.
TEST(BibleScreens, TheSkyCoversTheLetterboxBarsOfATallWindow) {
    // 1080 by 2520 is 600 units taller than the 1920-unit frame, 300 at each end. The frame runs
    // from y 0 to 1920, so the sky must reach from -300 to 2220.
    BibleScene b(4, false, 2520);
    b.s.stage->UpdateLayout();
    for (Node* root : {b.books->node(), b.passages->node()}) {
        SCOPED_TRACE(root->name());
        Node* sky = root->Find("Background");
        ASSERT_NE(sky, nullptr);
        // Starts beyond any real coordinate, so the first corner replaces both values.
        float low = 1e9f, high = -1e9f;
        for (const Vec2& c : sky->WorldCorners()) low = std::min(low, c.y), high = std::max(high, c.y);
        EXPECT_LE(low, -300);
        EXPECT_GE(high, 1920 + 300);
        EXPECT_TRUE(sky->graphic()->drawsBeyondFrame());
    }
}

TEST(BibleScreens, ABookCardOpensItsPassagesAndTheBooksButtonTheList) {
    BibleScene b(6);
    b.ShowBooks();
    // Card 1 is Exodus. The tap records the switch and sets the section name, but the view itself
    // changes only through the hooks called below.
    b.s.Tap(b.mon->ItemList[1]->node());
    EXPECT_EQ(b.s.navigator.Switches(), (std::vector<std::string>{"BibleSub"}));
    EXPECT_EQ(b.sub->SectionName, "EXODUS");

    b.books->ViewWillDisappear();
    b.passages->ViewWillAppear();
    b.s.Run(0.8);
    EXPECT_EQ(b.Orders(), (std::vector<int>{5, 6, 7}));
    b.s.Tap(b.sub->nodes().booksButton->node());
    EXPECT_EQ(b.s.navigator.Switches(), (std::vector<std::string>{"BibleSub", "BibleMon"}));
    // Counts the recorded calls of every kind, so any request other than the two switches would
    // show here.
    EXPECT_EQ(b.s.navigator.calls.size(), 2u) << "the scripture views leave the shared backdrop alone";
}

TEST(BibleScreens, ADragOverTheCardsScrollsWithoutOpeningABook) {
    BibleScene b(1);
    b.ShowBooks();
    // Positions have to be laid out before the card's centre is turned into the world point where
    // the pointer goes down.
    b.s.stage->UpdateLayout();
    Node* card = b.mon->ItemList[1]->node();
    const Vec2 from = card->LocalToWorld(card->rect().center());
    b.s.stage->QueuePointer(InputEvent::Type::PointerDown, 0, from);
    b.s.stage->Frame(1.0 / 60);
    // Ten steps of 40 units, one per frame, 400 in all. The pointer goes down on a card and comes
    // up far from there, so the gesture has to go to the list and not end as a tap.
    for (int i = 1; i <= 10; ++i) {
        b.s.stage->QueuePointer(InputEvent::Type::PointerMove, 0, from + Vec2{0, 40.0f * i});
        b.s.stage->Frame(1.0 / 60);
    }
    b.s.stage->QueuePointer(InputEvent::Type::PointerUp, 0, from + Vec2{0, 400});
    b.s.Run(1.0);
    EXPECT_GT(b.mon->MonitemRoot->anchoredPosition().y, 100) << "the list moved up";
    EXPECT_TRUE(b.s.navigator.Switches().empty());
}

// A book card's excerpt has a box of a few lines: a longer passage ends in an ellipsis after its last
// whole word inside them, a short one stands whole.
TEST(BibleBooks, ALongExcerptEndsInAnEllipsisInsideItsLines) {
    const std::string pack =
        "Esther 4:14#For if thou altogether holdest thy peace at this time, then shall there "
        "enlargement and deliverance arise to the Jews from another place; but thou and thy "
        "father's house shall be destroyed: and who knoweth whether thou art come to the kingdom "
        "for such a time as this?#PEACE;TIME\n"
        "Ruth 1:16#Whither thou goest, I will go.#WHITHER;GO\n";
    // Unlock level 3 lies past both levels of this pack, so both books are collected and both
    // cards have an excerpt to show.
    BibleScene b(3, false, 1920, pack);
    b.ShowBooks();
    ASSERT_EQ(b.mon->ItemList.size(), 2u);
    for (BibleMonpageItem* item : b.mon->ItemList) {
        Text* excerpt = item->nodes().excerpt;
        // The Esther verse is well over 100 bytes and the Ruth verse is 30, so the limit separates
        // the two cards without relying on their order.
        const bool isLong = excerpt->text().size() > 100;
        SCOPED_TRACE(excerpt->text().substr(0, 20));
        // text() still holds the whole verse; plainText() is what is displayed after shortening.
        const std::string shown = excerpt->plainText();
        const std::string ellipsis = "\u2026";
        // The ellipsis takes three bytes in UTF-8, hence the 3. The size check comes first because
        // size() - 3 would wrap around for a shorter string.
        const bool ends =
            shown.size() >= ellipsis.size() && shown.compare(shown.size() - 3, 3, ellipsis) == 0;
        EXPECT_EQ(ends, isLong);
        if (isLong) {
            // rfind with position 0 can match only at the start, which makes this a prefix test of
            // the shown text without its ellipsis.
            EXPECT_EQ(excerpt->text().rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a beginning of it";
        } else {
            EXPECT_EQ(shown, excerpt->text());
        }
        const Rect r = excerpt->node()->rect();
        // Corner 0 is a lower corner and corner 1 an upper one. The small margin absorbs float
        // rounding for glyphs that touch the edge of the box.
        for (const CharQuad& q : excerpt->CharacterQuads()) {
            EXPECT_GE(q.corners[0].y, r.y - 1e-3f) << "a line below the box";
            EXPECT_LE(q.corners[1].y, r.yMax() + 1e-3f) << "a line above the box";
        }
    }
}

}  // namespace
}  // namespace wl
