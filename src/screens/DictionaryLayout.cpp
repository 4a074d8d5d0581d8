// The dictionary popups as lists of elements, and the two buttons that open the main one.
#include "base/LanguageText.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Stage.h"
#include "screens/DictionaryViews.h"
#include "screens/SharedButtons.h"
#include "screens/UIViewController.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"
#include "uikit/UIScrollView.h"

namespace wl {

namespace {

constexpr float kMeaningSize = 40;
constexpr float kCardWidth = 1000;
constexpr float kTitleBand = 150;

Color Dot() {
    return Color::Hex("C9D3EE");
}
Color Accent() {
    return Color::Hex("4B8FE2");
}

// The frame's title shows a word, not a text of the language.
void TitleIsAWord(DialogFrame& f) {
    // Left enabled, the LanguageText could put the translated title back over the word. The text
    // is cleared so that the placeholder title does not show before a word is set.
    if (auto* label = f.title->node()->GetComponent<LanguageText>()) label->SetEnabled(false);
    f.title->SetText({});
}

// Hands the frame's parts to the dialog's fields of the same role, so Dialog can be any class with
// these four members and CloseView. The close handler keeps a bare pointer to the dialog, which
// must live as long as the button.
template <class Dialog>
void UseFrame(Dialog* dialog, const DialogFrame& f, SoundManager* sound) {
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;
    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, sound, UIAFX::ui_click);
}

// A meaning text that scrolls down when it is longer than its place (`size`); a sideways drag on
// it goes to `pages` when it stands on a page of the scroller. `fit` measures the text after it
// has changed.
struct MeaningScroll {
    Node* node = nullptr;
    Text* text = nullptr;
    // Has to be called after each change of the text; AddMeaningScroll itself does not call it. It
    // holds bare pointers to the nodes, so it must not be used once they are gone.
    std::function<void()> fit;
};

// Nests a tall body inside a masked viewport and puts the label in the body, so that scrolling
// moves the body while the mask cuts it to `size`. The body starts as high as the viewport, and
// fit later sets the height that the text needs.
MeaningScroll AddMeaningScroll(Node* parent, const char* name, const Place& place, Vec2 size,
                               UIScrollView* pages) {
    constexpr float kTall = 4000;
    // Leaves 56 free at each side: an area 970 wide gives lines of 858.
    const float width = size.x - 112;
    MeaningScroll m;
    m.node = AddNode(parent, name, place);
    // Draws nothing, but gives the viewport a surface that a drag can land on between the letters.
    m.node->AddComponent<Image>(Color::White().WithAlpha(0));
    m.node->AddComponent<RectMask>();
    auto* scroll = m.node->AddComponent<PageScrollRect>(pages);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(true);
    Node* body = AddNode(m.node, "Body", Place::Top({width, size.y}, 0));
    scroll->SetContent(body);
    Text* text = AddLabel(body, "Meaning", Place::Top({width, kTall}, 24), style::kBodyFont, kMeaningSize,
                          style::BodyText(), TextAnchor::UpperLeft);
    text->SetWrap(true);
    text->SetRichText(true);
    text->SetLineSpacing(1.15f);
    m.text = text;
    m.fit = [text, body, scroll, width, size] {
        // Laid out in a tall rect first, so the height of the wrapped lines is known.
        text->node()->SetSizeDelta({width, kTall});
        // The label's y axis points up, so the text's height is the top edge less the lowest
        // character corner. A text without characters leaves lowest at top and measures 0.
        const float top = text->node()->rect().max().y;  // in the label's node space
        float lowest = top;
        for (const CharQuad& q : text->CharacterQuads()) lowest = std::min(lowest, q.corners[0].y);
        const float textHeight = top - lowest;
        text->node()->SetSizeDelta({width, textHeight + 8});
        // The extra 64 covers the label's offset of 24 at the top and 40 below the text. In a
        // viewport 910 high, a text of 600 keeps the body at 910 and has nothing to scroll, while
        // one of 1000 makes it 1064, with 154 to scroll.
        body->SetSizeDelta({width, std::max(size.y, textHeight + 64)});
        // A new text starts at its top, and any coasting left over from the former one is stopped
        // so that it cannot carry the new text away.
        body->SetAnchoredPosition({0, 0});
        scroll->StopMovement();
    };
    return m;
}

// Builds the paged dialog without any page in it: the controller gets the scroller, the viewport
// and makePage, and pages come into being when makePage is called. The card's height is the title
// band, one page and a margin of 30.
DictionaryViewController* BuildMainDictionary(Node* popupCanvas, const DictionaryViewsDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    const float pageTop = kTitleBand;
    const Vec2 card{kCardWidth, pageTop + DictionaryViewController::kOneWordHeight + 30};
    DialogFrame f = AddDialogFrame(popupCanvas, "MainDictionary", card, res, "Play", "Dictionary",
                                   "Dictionary", "DictionaryCloseButton");
    TitleIsAWord(f);
    auto* view = f.root->AddComponent<DictionaryViewController>(
        DictionaryViewController::Deps{.stack = deps.stack,
                                       .dictionary = deps.dictionary,
                                       .foundWords = deps.foundWords,
                                       .wordLanguage = deps.targetLanguage});
    UseFrame(view, f, deps.sound.get());
    view->CurLookupWordText = f.title;
    view->curColor = style::TitleBlue();
    view->notCurColor = Dot();

    // The pages: a row under a mask, one page wide, moved by the page scroller.
    Node* viewport = AddNode(
        f.card, "Pages",
        Place::Top({DictionaryViewController::kOneWordWidth, DictionaryViewController::kOneWordHeight},
                   pageTop));
    viewport->AddComponent<Image>(Color::White().WithAlpha(0));
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<UIScrollView>();
    Node* content = viewport->AddChild("Content");
    // Anchored and pivoted at the left middle, the row keeps its left edge in place and grows to
    // the right as it is widened for more pages.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta(
        {DictionaryViewController::kOneWordWidth, DictionaryViewController::kOneWordHeight});
    // A single row with cells the size of the viewport, so one page fills the view and moving by
    // one cell width brings the next one in.
    auto* grid = content->AddComponent<GridLayout>();
    grid->SetConstraint(GridConstraint::FixedRowCount, 1);
    grid->SetCellSize({DictionaryViewController::kOneWordWidth, DictionaryViewController::kOneWordHeight});
    scroll->SetContent(content);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    // Clamped and without coasting: the pages stop at the ends and the glide alone settles them.
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    view->scrollView = scroll;
    view->pageViewport = viewport;
    // Runs after this function has returned, so it copies the scroll pointer. The page size comes
    // from the grid's cell at the time of the call, so pages made after a change of cell size
    // follow it.
    view->makePage = [scroll](Node* parent, const std::string& text) {
        const Vec2 size = scroll->Layout()->cellSize();
        MeaningScroll page = AddMeaningScroll(parent, "Page", Place::Centre(size), size, scroll);
        page.text->SetText(text);
        // The text has to be set before it is measured. Only the node is returned and fit is
        // dropped, so a page is made for one text and not refilled through this path.
        page.fit();
        return page.node;
    };

    // The dots and arrows under the pages, with several words.
    Node* panel =
        AddNode(f.card, "OperatePanel", Place::Bottom({DictionaryViewController::kOneWordWidth, 125}, 20));
    view->operatePanel = panel;
    view->indicatorRow = AddNode(panel, "Dots", Place::Centre({600, 40}));
    PillButton previous =
        AddPillButton(panel, "PreviousWordButton", Place::At({0, 0.5f}, {108, 108}, {40, 0}), Accent(), {}, 0,
                      &res, "Sprites/icons/back");
    // The arrows only call the controller; whether there is a word to go to is not checked here.
    previous.button->onClick.Add([view] { view->previousWord(); });
    previous.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    view->previousBtn = previous.node;
    PillButton next = AddPillButton(panel, "NextWordButton", Place::At({1, 0.5f}, {108, 108}, {-40, 0}),
                                    Accent(), {}, 0, &res, "Sprites/icons/back");
    if (next.icon) next.icon->node()->SetLocalScale(Vec2{-1, 1});  // the chevron turned to point on
    next.button->onClick.Add([view] { view->nextWord(); });
    next.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    view->nextBtn = next.node;
    return view;
}

// Builds the dialog for a single bonus word. It differs from the main dictionary in using the
// bonus language and one scrolling text in place of pages.
BonusDictionaryDetailViewController* BuildBonusDetail(Node* popupCanvas, const DictionaryViewsDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    DialogFrame f = AddDialogFrame(popupCanvas, "BonusWordDetail", {kCardWidth, 1100}, res, "Play",
                                   "Dictionary", "Dictionary", "BonusDetailCloseButton");
    TitleIsAWord(f);
    auto* view =
        f.root->AddComponent<BonusDictionaryDetailViewController>(BonusDictionaryDetailViewController::Deps{
            .stack = deps.stack, .dictionary = deps.dictionary, .wordLanguage = deps.bonusLanguage});
    UseFrame(view, f, deps.sound.get());
    view->title = f.title;
    const Vec2 area{kCardWidth - 30, 1100 - kTitleBand - 40};
    // The area is 970 by 910 and starts right under the title band. No page scroller is passed,
    // since this text does not stand on a page.
    MeaningScroll text = AddMeaningScroll(f.card, "Text", Place::Top(area, kTitleBand), area, nullptr);
    view->text = text.text;
    // The text is empty at this point, so measuring is left to the controller, which must call
    // afterText once it has set the meaning.
    view->afterText = text.fit;
    return view;
}

// Needs the detail dialog already built, because the list keeps a pointer to it for opening a
// word. The list starts without pills; makeItem adds one per call.
BonusDictionaryViewController* BuildBonusList(Node* popupCanvas, const DictionaryViewsDeps& deps,
                                              BonusDictionaryDetailViewController* detail) {
    Resources& res = popupCanvas->stage().resources();
    DialogFrame f = AddDialogFrame(popupCanvas, "BonusWordList", {kCardWidth, 1000}, res, "Play",
                                   "BonusWords", "Bonus Words", "BonusListCloseButton");
    auto* view = f.root->AddComponent<BonusDictionaryViewController>(
        BonusDictionaryViewController::Deps{.stack = deps.stack, .dictionary = deps.dictionary});
    UseFrame(view, f, deps.sound.get());
    view->detailObject = detail;

    // Two columns of word pills that scroll when the level has many.
    Node* viewport = AddNode(f.card, "Words", Place::Fill(50, 50, 50, kTitleBand + 30));
    viewport->AddComponent<Image>(Color::White().WithAlpha(0));
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    Node* list = viewport->AddChild("List");
    // Stretched along the viewport's top edge, so a width of 0 in SetSizeDelta means the full
    // width. With the pivot at the top, a greater height extends the list downwards and the first
    // row stays put.
    list->SetAnchors({0, 1}, {1, 1});
    list->SetPivot({0.5f, 1});
    list->SetSizeDelta({0, 1200});
    auto* grid = list->AddComponent<GridLayout>();
    // Two columns of 430 with a gap of 20 take 880 of the viewport's 900.
    grid->SetCellSize({430, 120});
    grid->SetSpacing({20, 24});
    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    scroll->SetContent(list);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    view->list = list;
    // An empty card would look broken: until the first bonus word, say how one is found.
    Text* note = AddLabel(f.card, "EmptyNote", Place::Fill(70, 50, 70, kTitleBand + 30), style::kBodyFont, 44,
                          style::BodyText(), TextAnchor::MiddleCenter,
                          "No bonus words yet. Swipe other words you spot in the grid to find them!");
    note->node()->AddComponent<LanguageText>("Play", "BonusWordsNone");
    // Hidden from the start; the controller has emptyNote to show it while the list has no words.
    note->node()->SetActive(false);
    view->emptyNote = note->node();
    // makeItem outlives this call and deps is only a reference, so the plain pointer is taken out
    // here and copied into the lambda. The sound manager must outlive the pills.
    SoundManager* sound = deps.sound.get();
    view->makeItem = [view, sound](Node* parent, const std::string& word) {
        PillButton pill = AddPillButton(parent, ("BonusWord_" + word).c_str(), Place::Centre({430, 120}),
                                        Color::Hex("F29E4C"), word, 52);
        if (pill.caption) {
            pill.caption->SetWrap(false);
            pill.caption->SetBestFit(true, 36, 52);
        }
        auto* item = pill.node->AddComponent<BonusDictionaryItem>();
        item->Word = word;
        item->WordText = pill.caption;
        // The word is copied into the handler, because the reference passed to makeItem need not
        // last until the tap.
        pill.button->onClick.Add([view, word] { view->OpenDetail(word); });
        pill.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
        // The list grows with its rows so that the scroll rect can reach the last one.
        const int rows = (parent->childCount() + 1) / 2;
        // The new pill is already among the children, so three pills give (3 + 1) / 2 = 2 rows and
        // a height of 288, each row being 120 plus the gap of 24. The count is right only while
        // the list holds nothing but pills.
        parent->SetSizeDelta({0, static_cast<float>(rows) * 144});
        return item;
    };
    return view;
}

// Builds one dialog with two headers: the frame's title for a single word and a pair of tabs for
// two. Both are created here and handed to the controller, which has to choose between them.
// foundWords is passed empty, unlike in the main dictionary.
SimpleDictionaryViewController* BuildSimpleDictionary(Node* popupCanvas, const DictionaryViewsDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    DialogFrame f = AddDialogFrame(popupCanvas, "SimpleDictionary", {kCardWidth, 1200}, res, "Play",
                                   "Dictionary", "Dictionary", "SimpleDictionaryCloseButton");
    TitleIsAWord(f);
    auto* view = f.root->AddComponent<SimpleDictionaryViewController>(
        SimpleDictionaryViewController::Deps{.stack = deps.stack,
                                             .dictionary = deps.dictionary,
                                             .foundWords = {},
                                             .wordLanguage = deps.targetLanguage});
    UseFrame(view, f, deps.sound.get());
    view->singleHeader = f.title->node();
    view->singleWord = f.title;

    // Two words: a tab for each, the shown one framed.
    Node* tabs = AddNode(f.card, "TwoWords", Place::Top({820, 120}, 24));
    view->doubleHeader = tabs;
    // Tab 0 stands at the left end of the row and tab 1 at the right, 380 wide each with 60
    // between them. The order must hold, because wordButtons, btnAroundImages and the index passed
    // to lookupThisWord all use the same i.
    for (int i = 0; i < 2; ++i) {
        const std::string name = "SimpleWord_" + std::to_string(i);
        PillButton tab = AddPillButton(tabs, name.c_str(),
                                       Place::At({i == 0 ? 0.0f : 1.0f, 0.5f}, {380, 110}), Accent(), {}, 52);
        view->wordButtons[i] = AddLabel(tab.node, "Word", Place::Fill(20, 0, 20, 0), style::kDisplayFont, 52,
                                        Color::White(), TextAnchor::MiddleCenter);
        view->wordButtons[i]->SetWrap(false);
        view->wordButtons[i]->SetBestFit(true, 36, 52);
        // Reaches 10 beyond the tab on each side, which makes it 130 high, and the radius of 65 is
        // half of that. Only the outline is drawn, and the frame takes no touches, so a tap still
        // reaches the tab.
        auto* frame = AddNode(tab.node, "Frame", Place::Fill(-10, -10, -10, -10))
                          ->AddComponent<RoundedRect>(Color::White().WithAlpha(0), 65);
        frame->SetOutline(8, style::Gold());
        frame->SetFillCenter(false);
        frame->SetRaycastTarget(false);
        view->btnAroundImages.push_back(frame->node());
        tab.button->onClick.Add([view, i] { view->lookupThisWord(i); });
        tab.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    }

    Node* viewport = AddNode(f.card, "Text", Place::Fill(60, 50, 60, kTitleBand + 10));
    viewport->AddComponent<Image>(Color::White().WithAlpha(0));
    viewport->AddComponent<RectMask>();
    auto* scroll = viewport->AddComponent<ScrollRect>();
    Node* body = viewport->AddChild("Body");
    body->SetAnchors({0, 1}, {1, 1});
    body->SetPivot({0.5f, 1});
    // A starting height that nothing in this function adapts to the text. There is no fit function
    // as in AddMeaningScroll; the controller gets the scroll rect and the label instead.
    body->SetSizeDelta({0, 1600});
    scroll->SetContent(body);
    scroll->SetHorizontal(false);
    view->scroll = scroll;
    // Fills the body, so the label's size follows whenever the body is resized.
    view->text = AddLabel(body, "Meaning", Place::Fill(), style::kBodyFont, kMeaningSize, style::BodyText(),
                          TextAnchor::UpperLeft);
    view->text->SetWrap(true);
    view->text->SetRichText(true);
    view->text->SetLineSpacing(1.15f);
    return view;
}

// A white round button with "Aa" on it, sliding in and out like the other shared buttons.
Node* AddDictionaryButton(Node* layer, const char* name, const Place& place, UIViewController* coordinator,
                          SoundManager* sound) {
    PillButton b = AddPillButton(layer, name, place, Color::White(), "Aa", 60);
    if (b.caption) b.caption->SetColor(style::TitleBlue());
    // Without a coordinator the button still appears and clicks, but opens nothing.
    if (coordinator) b.button->onClick.Add([coordinator] { coordinator->OpenDictionary(); });
    b.node->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return b.node;
}

}  // namespace

// Builds the four dialogs, registers three of them as the coordinator's pages and then adds the
// two opening buttons. The detail dialog comes before the list, which takes it as an argument, and
// is not registered because it is reached from the list.
DictionaryViews BuildDictionaryViews(Node* popupCanvas, SharedButtons& shared,
                                     const DictionaryViewsDeps& deps) {
    DictionaryViews v;
    v.main = BuildMainDictionary(popupCanvas, deps);
    v.bonusDetail = BuildBonusDetail(popupCanvas, deps);
    v.bonusList = BuildBonusList(popupCanvas, deps, v.bonusDetail);
    v.simple = BuildSimpleDictionary(popupCanvas, deps);
    // The detail stands above the list it comes from.
    v.bonusDetail->node()->SetSiblingIndex(v.bonusList->node()->siblingIndex() + 1);

    UIViewController::Pages& pages = deps.coordinator.pages;
    pages.MainDictionaryPage = v.main->node();
    pages.BonusWordDictionaryPage = v.bonusList->node();
    pages.simpleDictionary = v.simple->node();
    // The pages are registered before this return, so the dialogs can be opened even when there is
    // no layer for buttons; the button fields of the result then stay as they were initialised.
    if (!shared.layer) return v;
    // The play view's button under the coin counter; the completion view's on the bottom strip
    // at the left, in the row of the round buttons, so a banner lifts it with them.
    v.playButton =
        AddDictionaryButton(shared.layer, "DictionaryButton", Place::At({1, 1}, {120, 120}, {-40, -176}),
                            &deps.coordinator, deps.sound.get());
    // The offset is positive for this button at the right edge and negative for the one at the
    // left, so each slides out over its own side. This slide is returned to the caller, while the
    // other goes to the coordinator.
    v.playButtonSlide = MakeSlidingButton(v.playButton, 400, 0);
    // Without a bottom strip the button goes straight on the shared layer, at the same place
    // relative to its parent's corner.
    Node* row = shared.bottomStrip ? shared.bottomStrip : shared.layer;
    v.completeButton = AddDictionaryButton(
        row, "CompleteDictionaryButton",
        Place::At({0, 0}, {kRoundButtonSide, kRoundButtonSide}, {190, kRoundButtonRowY}).Pivot({0.5f, 0.5f}),
        &deps.coordinator, deps.sound.get());
    // The slot and the coordinator's button share one key, so both must be changed together if the
    // key changes.
    shared.slots[UIViewController::kCompleteDictionary] = v.completeButton;
    deps.coordinator.SetButton(UIViewController::kCompleteDictionary,
                               MakeSlidingButton(v.completeButton, -400, 0));
    return v;
}

}  // namespace wl
