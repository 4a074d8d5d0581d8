// The dictionary popups in the whole game: the play view's button and the main view with its
// pages, dots and arrows, the completion view's button, the bonus-word list and its detail, and
// the language each word's meaning is read in.
#include <gtest/gtest.h>

#include <algorithm>

#include "../content/ContentTestSupport.h"
#include "PlayScene.h"
#include "base/LanguageType.h"
#include "board/LetterLayout.h"
#include "content/GameData.h"
#include "content/MeaningIndex.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "screens/DictionaryViews.h"
#include "screens/UIViewController.h"
#include "uikit/UIScrollView.h"

namespace wl {
namespace {

using testing::PlayScene;

// Four targets, so that three can be found without finishing the level.
const std::string kPack =
    "Psalm 119:105#Thy WORD is a lamp unto my FEET, and a LIGHT unto my PATH.#WORD;FEET;LIGHT;PATH\n"
    "Psalm 23:1#The LORD is my shepherd#LORD\n";

// Level 1's grid (6 rows of 5): the targets in rows 0-3 and "LAMP" spelled by fillers along row 4.
const std::string kLayout =
    "WORD,WORD,0,0,1;FEET,FEET,0,1,1;LIGHT,LIGHT,0,2,1;PATH,PATH,0,3,1;"
    "Empty_0,X,4,0,0;Empty_1,X,4,1,0;Empty_2,X,4,3,0;"
    "Empty_3,L,0,4,0;Empty_4,A,1,4,0;Empty_5,M,2,4,0;Empty_6,P,3,4,0;Empty_7,Q,4,4,0;"
    "Empty_8,Q,0,5,0;Empty_9,Q,1,5,0;Empty_10,Q,2,5,0;Empty_11,Q,3,5,0;Empty_12,Q,4,5,0";

// The first node of that name under `root`, depth first.
Node* Named(Node* root, const std::string& name) {
    if (root->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Node* n = Named(root->child(i), name)) return n;
    return nullptr;
}

// Where a node is drawn, in world units.
struct Box {
    Vec2 lo, hi;
    bool Meets(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};
Box WorldBox(Node* n) {
    auto c = n->WorldCorners();
    Box b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y)};
        b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y)};
    }
    return b;
}

std::string Packed(std::vector<std::pair<std::string, std::string>> words) {
    std::vector<std::pair<std::string, PartOfSpeechMeanings>> entries;
    for (auto& [word, meaning] : words) {
        PartOfSpeechMeanings m;
        m.meaningItems = {{"noun", {meaning}}};
        entries.emplace_back(word, m);
    }
    return MeaningIndex::Pack(std::move(entries));
}

class DictionarySceneTest : public ::testing::Test {
  protected:
    // "feet" has no English meaning; "lamp" has one in English and in German.
    void Boot(LanguageType language = LanguageType::EN) {
        scene.files.SetAsset("Data/Dictionary/en_meanings.bytes",
                             english.empty() ? Packed({{"word", "a unit of language"},
                                                       {"light", "electromagnetic radiation"},
                                                       {"path", "a way"},
                                                       {"lamp", "a source of light"}})
                                             : english);
        scene.files.SetAsset("Data/Dictionary/de_meanings.bytes", Packed({{"lamp", "eine Leuchte"}}));
        for (const char* code : {"en", "de", "es"})
            scene.files.SetAsset(std::string("Data/Bonus/") + code + "_dict.bytes",
                                 test::MakeZip({{"w.txt", "LAMP\n"}}));
        scene.files.SetAsset("Fonts/NotoSans-Regular.ttf", "box font");  // the meanings' font
        scene.prefs.SetInt("language", static_cast<int>(language));
        scene.Boot(kPack, 1, 1, 1, [&] {
            scene.stores->dictionary().WaitForBuilds();
            scene.prefs.SetString(GameData::SaveLayoutStr(), kLayout);
        });
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
    }
    const DictionaryViews& views() { return *scene.flow->dictionaries(); }
    DictionaryViewController& main() { return *views().main; }
    bool Shown(Component* popup) {
        return popup->node()->activeInHierarchy() &&
               scene.flow->coordinator()->popups().Contains(popup->node());
    }
    std::vector<std::string> PageTexts() {
        std::vector<std::string> out;
        Node* content = main().scrollView->content();
        for (int i = 0; i < content->childCount(); ++i)
            if (content->child(i)->activeSelf())
                out.push_back(content->child(i)->GetComponentInChildren<Text>()->text());
        return out;
    }
    void Back() {
        scene.flow->coordinator()->TryHidePresendingView();
        scene.Run(0.6);
    }
    PlayScene scene;
    std::string english;  // the English meanings, when a test needs others
};

TEST_F(DictionarySceneTest, OneFoundWordOpensOnePageWithoutDotsOrArrows) {
    Boot();
    EXPECT_FALSE(scene.Press("DictionaryButton")) << "nothing found yet: the button is away";
    scene.SwipeWord("WORD");
    scene.Run(1);
    ASSERT_TRUE(scene.Press("DictionaryButton"));
    scene.Run(0.6);
    ASSERT_TRUE(Shown(&main()));
    EXPECT_EQ(main().lookupWords, std::vector<std::string>{"WORD"});
    EXPECT_FALSE(main().operatePanel->activeSelf());
    EXPECT_EQ(main().CurLookupWordText->text(), "WORD");
    EXPECT_EQ(main().pageViewport->sizeDelta().y, DictionaryViewController::kOneWordHeight);
    EXPECT_EQ(PageTexts(),
              std::vector<std::string>{"\n\n<size=70>word</size>\n\n1.(noun) a unit of language\n\n"});
    Back();
    EXPECT_FALSE(main().node()->activeSelf());
    EXPECT_TRUE(scene.flow->coordinator()->popups().empty());
}

// Three words: one page each, in finding order, a word without a meaning apologises on its page,
// the arrows hide at the ends, and nothing of the first opening stays.
TEST_F(DictionarySceneTest, SeveralWordsPageWithArrowsAndDrags) {
    Boot();
    scene.SwipeWord("WORD");
    scene.Run(1);
    ASSERT_TRUE(scene.Press("DictionaryButton"));
    scene.Run(0.6);
    Back();
    for (const char* w : {"FEET", "LIGHT"}) {
        scene.SwipeWord(w);
        scene.Run(1);
    }
    ASSERT_TRUE(scene.Press("DictionaryButton"));
    scene.Run(0.6);
    DictionaryViewController& v = main();
    EXPECT_EQ(v.lookupWords, (std::vector<std::string>{"WORD", "FEET", "LIGHT"}));
    ASSERT_EQ(PageTexts().size(), 3u);
    EXPECT_EQ(PageTexts()[1], WordDictionary::kApologyText);
    EXPECT_EQ(v.indicatorList.size(), 3u);
    EXPECT_TRUE(v.operatePanel->activeSelf());
    EXPECT_EQ(v.pageViewport->sizeDelta().y, DictionaryViewController::kMultipleWordsHeight);
    EXPECT_FALSE(v.previousBtn->activeSelf());
    EXPECT_TRUE(v.nextBtn->activeSelf());
    EXPECT_EQ(v.curIndicator(), v.indicatorList[0]);

    ASSERT_TRUE(scene.Press("NextWordButton"));
    scene.Run(0.1);
    ASSERT_TRUE(scene.Press("NextWordButton"));
    scene.Run(0.7);
    EXPECT_EQ(v.curIdx, 2);
    EXPECT_EQ(v.CurLookupWordText->text(), "LIGHT");
    EXPECT_EQ(v.curIndicator(), v.indicatorList[2]);
    EXPECT_EQ(v.indicatorList[0]->color(), v.notCurColor);
    EXPECT_FALSE(v.nextBtn->activeSelf());
    EXPECT_TRUE(v.previousBtn->activeSelf());
    EXPECT_FALSE(scene.Press("NextWordButton")) << "no page after the last";
    EXPECT_FLOAT_EQ(v.scrollView->content()->anchoredPosition().x,
                    -2 * DictionaryViewController::kOneWordWidth);

    // A drag of the pages to the right by a page and a bit ends on the middle page.
    const Vec2 at = v.pageViewport->position();
    scene.Down(at);
    for (int i = 1; i <= 8; ++i) {
        scene.Move(at + Vec2{1100.0f * static_cast<float>(i) / 8, 0});
        scene.Run(1.0 / 60);
    }
    scene.Up(at + Vec2{1100, 0});
    scene.Run(0.7);
    EXPECT_EQ(v.curIdx, 1);
    EXPECT_EQ(v.CurLookupWordText->text(), "FEET");
    EXPECT_TRUE(v.nextBtn->activeSelf() && v.previousBtn->activeSelf());
    EXPECT_FLOAT_EQ(v.scrollView->content()->anchoredPosition().x, -DictionaryViewController::kOneWordWidth);
}

// Meanings longer than their page scroll down on it; a sideways drag on the text still turns the
// page.
TEST_F(DictionarySceneTest, ALongMeaningScrollsOnItsPage) {
    PartOfSpeechMeanings many;
    many.meaningItems = {
        {"noun", std::vector<std::string>(30, "a meaning long enough to fill most of a line")}};
    PartOfSpeechMeanings one;
    one.meaningItems = {{"noun", {"a way"}}};
    english = MeaningIndex::Pack({{"word", many}, {"path", one}});
    Boot();
    for (const char* w : {"WORD", "PATH"}) {
        scene.SwipeWord(w);
        scene.Run(1);
    }
    ASSERT_TRUE(scene.Press("DictionaryButton"));
    scene.Run(0.6);
    DictionaryViewController& v = main();
    Node* page = v.scrollView->content()->child(0);
    Node* body = page->child(0);
    ASSERT_GT(body->sizeDelta().y, page->sizeDelta().y * 2) << "the body holds all thirty meanings";
    const float top = body->anchoredPosition().y;

    const Vec2 at = v.pageViewport->position();
    auto drag = [&](Vec2 by) {
        scene.Down(at);
        for (int i = 1; i <= 8; ++i) {
            scene.Move(at + by * (static_cast<float>(i) / 8));
            scene.Run(1.0 / 60);
        }
        scene.Up(at + by);
        scene.Run(0.7);
    };
    drag({0, 400});  // up: further down the text
    EXPECT_GT(body->anchoredPosition().y, top + 300);
    EXPECT_EQ(v.curIdx, 0);
    drag({-600, 20});
    EXPECT_EQ(v.curIdx, 1);
    EXPECT_EQ(v.CurLookupWordText->text(), "PATH");
}

// The level's saves are gone once it completes; the completion view's button still shows every
// word the player found, in finding order.
TEST_F(DictionarySceneTest, CompletionViewShowsTheWordsOfTheLevelJustDone) {
    Boot();
    for (const char* w : {"PATH", "WORD", "FEET", "LIGHT"}) {
        scene.SwipeWord(w);
        scene.Run(1);
    }
    scene.Run(3);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    EXPECT_FALSE(scene.Press("DictionaryButton")) << "the play view's button left with it";
    ASSERT_TRUE(scene.Press("CompleteDictionaryButton"));
    scene.Run(0.6);
    ASSERT_TRUE(Shown(&main()));
    EXPECT_EQ(main().lookupWords, (std::vector<std::string>{"PATH", "WORD", "FEET", "LIGHT"}));
    EXPECT_EQ(PageTexts().size(), 4u);
}

// Before the first bonus word the list says how one is found; the note goes once there is one.
TEST_F(DictionarySceneTest, TheBonusListExplainsItselfUntilTheFirstBonusWord) {
    Boot();
    ASSERT_TRUE(scene.Press("BonusWordButton"));
    scene.Run(0.6);
    ASSERT_TRUE(Shown(views().bonusList));
    ASSERT_NE(views().bonusList->emptyNote, nullptr);
    EXPECT_TRUE(views().bonusList->items.empty());
    EXPECT_TRUE(views().bonusList->emptyNote->activeInHierarchy());
    Back();
    scene.Swipe({0, 4}, {3, 4});  // LAMP, a bonus word
    scene.Run(1);
    ASSERT_TRUE(scene.Press("BonusWordButton"));
    scene.Run(0.6);
    ASSERT_EQ(views().bonusList->items.size(), 1u);
    EXPECT_FALSE(views().bonusList->emptyNote->activeInHierarchy());
}

// The completion view's big button, its darker lower edge included, keeps clear of the round
// dictionary and bonus-word buttons in the corners below it.
TEST_F(DictionarySceneTest, CompletionViewsNextButtonClearsTheRoundButtonsBelow) {
    Boot();
    for (const char* w : {"PATH", "WORD", "FEET", "LIGHT"}) {
        scene.SwipeWord(w);
        scene.Run(1);
    }
    scene.Run(4);
    ASSERT_EQ(scene.View(), SceneType::GameComplete);
    Node *next = nullptr, *dictionary = nullptr, *bonus = nullptr;
    for (Node* canvas : scene.flow->canvases()) {
        if (!next) next = Named(canvas, "NextButton");
        if (!dictionary) dictionary = Named(canvas, "CompleteDictionaryButton");
        if (!bonus) bonus = Named(canvas, "BonusWordButton");
    }
    ASSERT_TRUE(next && dictionary && bonus);
    ASSERT_NE(next->Find("Edge"), nullptr);
    for (Node* part : {next, next->Find("Edge")})
        for (Node* round : {dictionary, bonus}) {
            SCOPED_TRACE(part->name() + " against " + round->name());
            EXPECT_FALSE(WorldBox(part).Meets(WorldBox(round)));
        }
}

// Target words are the English pack's and keep their English meanings in any interface language;
// bonus words are the word list's, read in the interface language, which may have none.
// The words are the Bible's: on the King James both the target and the bonus words are English,
// whatever the interface language, and so are their meanings (the Reina-Valera's Spanish words
// are looked up in Spanish, BibleSwitchTest).
TEST_F(DictionarySceneTest, MeaningsFollowTheLanguageOfTheirWords) {
    struct Case {
        LanguageType language;
        const char* bonusDetail;
    } cases[] = {
        {LanguageType::EN, "1.(noun) a source of light\n\n"},
        {LanguageType::DE, "1.(noun) a source of light\n\n"},
        {LanguageType::ES, "1.(noun) a source of light\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        scene.Shutdown();  // each language keeps its own saves, so the cases do not meet
        Boot(c.language);
        ASSERT_EQ(scene.play().layout().LayoutString(), kLayout);
        scene.Swipe({0, 4}, {3, 4});  // LAMP, a bonus word
        scene.Run(1);
        ASSERT_EQ(scene.stores->dictionary().playerDiscoveredBonusWord, std::vector<std::string>{"LAMP"});
        ASSERT_TRUE(scene.Press("BonusWordButton"));
        scene.Run(0.6);
        ASSERT_TRUE(Shown(views().bonusList));
        ASSERT_EQ(views().bonusList->items.size(), 1u);
        ASSERT_TRUE(scene.Press("BonusWord_LAMP"));
        scene.Run(0.6);
        ASSERT_TRUE(Shown(views().bonusDetail));
        EXPECT_EQ(views().bonusDetail->title->text(), "LAMP");
        EXPECT_EQ(views().bonusDetail->text->text(), c.bonusDetail);
        Back();
        EXPECT_FALSE(views().bonusDetail->node()->activeSelf());
        EXPECT_TRUE(Shown(views().bonusList)) << "back closes the top popup only";
        Back();

        scene.SwipeWord("WORD");
        scene.Run(1);
        ASSERT_TRUE(scene.Press("DictionaryButton"));
        scene.Run(0.6);
        EXPECT_EQ(PageTexts(),
                  std::vector<std::string>{"\n\n<size=70>word</size>\n\n1.(noun) a unit of language\n\n"});
        Back();
    }
}

// The simple view keeps one text per word: a first word without a meaning does not hand its
// place to the second one's.
TEST_F(DictionarySceneTest, SimpleViewHasOneTextPerWord) {
    Boot();
    SimpleDictionaryViewController& simple = *views().simple;
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> texts;
        bool twoWords;
    } cases[] = {
        {{"feet", "path"},
         {WordDictionary::kApologyText, "\n\n<size=70>path</size>\n\n1.(noun) a way\n\n"},
         true},
        {{"feet"}, {WordDictionary::kApologyText}, false},
        {{"light"}, {"\n\n<size=70>light</size>\n\n1.(noun) electromagnetic radiation\n\n"}, false},
    };
    for (const auto& c : cases) {
        simple.lookupWords = c.words;
        scene.flow->coordinator()->OpenSimpleDictionary();
        scene.Run(0.7);
        ASSERT_TRUE(Shown(&simple));
        EXPECT_EQ(simple.wordExplanation, c.texts);
        EXPECT_EQ(simple.text->text(), c.texts[0]);
        EXPECT_EQ(simple.doubleHeader->activeSelf(), c.twoWords);
        if (c.twoWords) {
            EXPECT_TRUE(simple.btnAroundImages[0]->activeSelf());
            ASSERT_TRUE(scene.Press("SimpleWord_1"));
            EXPECT_EQ(simple.text->text(), c.texts[1]);
            EXPECT_TRUE(simple.btnAroundImages[1]->activeSelf());
            EXPECT_FALSE(simple.btnAroundImages[0]->activeSelf());
        }
        Back();
        EXPECT_FALSE(simple.node()->activeSelf());
    }
}

// The bonus word's detail: the meaning stands in a rect of its own height at the top of its
// scroller (not in the tall rect it is measured in); the list and the detail close in 0.3 s, the
// simple view goes 0.35 s after its close.
TEST_F(DictionarySceneTest, BonusDetailFitsItsTextAndThePopupsCloseOnTime) {
    Boot();
    scene.Swipe({0, 4}, {3, 4});  // LAMP, a bonus word
    scene.Run(1);
    ASSERT_TRUE(scene.Press("BonusWordButton"));
    scene.Run(0.6);
    ASSERT_TRUE(scene.Press("BonusWord_LAMP"));
    scene.Run(0.6);
    BonusDictionaryDetailViewController& detail = *views().bonusDetail;
    ASSERT_TRUE(Shown(&detail));
    scene.stage->UpdateLayout();
    Node* meaning = detail.text->node();
    EXPECT_LT(meaning->size().y, 400) << "two short lines, not the measuring rect";
    const Box text = WorldBox(meaning), title = WorldBox(detail.title->node());
    const Box area = WorldBox(meaning->parent()->parent());  // the scroller's viewport
    EXPECT_LE(text.hi.y, area.hi.y) << "the first line is inside the viewport";
    EXPECT_FALSE(text.Meets(title)) << "and clear of the title";

    struct Case {
        DimmedDialog* popup;
        double stillThere, gone;
    };
    for (const Case& c : {Case{&detail, 0.25, 0.32}, Case{views().bonusList, 0.25, 0.32}}) {
        c.popup->CloseView();
        scene.Run(c.stillThere);
        EXPECT_TRUE(c.popup->node()->activeSelf()) << c.popup->node()->name();
        scene.Run(c.gone - c.stillThere);
        EXPECT_FALSE(c.popup->node()->activeSelf()) << c.popup->node()->name();
    }
    SimpleDictionaryViewController& simple = *views().simple;
    simple.lookupWords = {"light"};
    scene.flow->coordinator()->OpenSimpleDictionary();
    scene.Run(0.7);
    ASSERT_TRUE(Shown(&simple));
    simple.CloseView();
    scene.Run(0.32);
    EXPECT_TRUE(simple.node()->activeSelf());
    scene.Run(0.05);
    EXPECT_FALSE(simple.node()->activeSelf());
}

}  // namespace
}  // namespace wl
