/*
 * Fills the dictionary popups from a list of words and the word dictionary, through widget
 * pointers and callbacks that are checked before use. In the main view OnEnable resets the state
 * and builds the dots, and a delayed InitMeaning adds the pages; drags and arrows then meet in
 * ShowPage, which keeps title, dot and arrows in step with curIdx. The bonus list hands a word to
 * its detail popup, while the simple view prepares its texts on opening and switches between them.
 * The dialogs set fadeDuration before calling the DimmedDialog method that opens or closes them.
 */
#include "screens/DictionaryViews.h"

#include <algorithm>

#include "base/Utf8Text.h"
#include "content/WordDictionary.h"
#include "engine/GridLayout.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "uikit/Buttons.h"
#include "uikit/UIScrollView.h"

namespace wl {

namespace {

constexpr float kShownShade = 0.8f;
constexpr float kListShade = 0.7f;
constexpr float kShowFade = 0.5f;
constexpr float kHideFade = 0.3f;

// The detail popup shows the description without the heading, and an apology without its lead.
std::string DetailText(const WordDictionary& dictionary, const std::string& word, const std::string& code) {
    auto meanings = dictionary.FindMeaning(word, code);
    if (meanings) return meanings->Description();
    std::string apology = WordDictionary::kApologyText;
    // Cuts the leading newlines, so "\n\nSorry" would become "Sorry"; a text of newlines alone
    // would end up empty, since npos erases everything.
    apology.erase(0, apology.find_first_not_of('\n'));
    return apology;
}

}  // namespace

// --- main view ---

void DictionaryViewController::Awake() {
    shadowAlpha = kShownShade;
    if (!scrollView) return;
    auto follow = [this](int page) {
        if (lookupWords.size() > 1) ShowPage(page);
    };
    // Both drag events share one handler. Repeating ShowPage for the same page just sets the same
    // values again.
    subs_.push_back(scrollView->onScrollViewDragInPosition.Subscribe(follow));
    subs_.push_back(scrollView->onScrollViewEndDragInPosition.Subscribe(follow));
}

std::string DictionaryViewController::MeaningTextOf(const std::string& word) const {
    return d_.dictionary.MeaningText(word, d_.wordLanguage ? d_.wordLanguage() : std::string());
}

// Counts the active children only, each adding 0 or 1: three children with one switched off give
// 2.
int DictionaryViewController::pageCount() const {
    if (!scrollView || !scrollView->content()) return 0;
    Node* content = scrollView->content();
    int n = 0;
    for (int i = 0; i < content->childCount(); ++i) n += content->child(i)->activeSelf();
    return n;
}

void DictionaryViewController::OnEnable() {
    didCloseView = false;
    fadeDuration = kShowFade;
    curIdx = 0;
    lookupWords = d_.foundWords ? d_.foundWords() : std::vector<std::string>{};
    // Nothing of an earlier opening stays: its pages and dots go before anything is shown.
    if (scrollView && scrollView->content()) {
        Node* content = scrollView->content();
        // Switched off before being destroyed, so pageCount leaves old pages out even if they are
        // still attached.
        for (int i = 0; i < content->childCount(); ++i) content->child(i)->SetActive(false);
        content->DestroyChildren();
        content->SetAnchoredPosition({0, content->anchoredPosition().y});
    }
    for (RoundedRect* dot : indicatorList) dot->node()->Destroy();
    indicatorList.clear();
    // SetCurIndicator recolours the previous dot, so a pointer kept from the last opening would
    // reach a destroyed one.
    m_curIndicator = nullptr;

    const bool several = lookupWords.size() > 1;
    // The viewport and the grid cell get the same size, so one page fills the viewport: 1015 high
    // for a single word, 890 when the operate panel is shown too.
    const Vec2 page{kOneWordWidth, several ? kMultipleWordsHeight : kOneWordHeight};
    if (pageViewport) pageViewport->SetSizeDelta(page);
    if (scrollView) {
        if (auto* grid = scrollView->Layout()) grid->SetCellSize(page);
    }
    if (operatePanel) operatePanel->SetActive(several);
    if (several && indicatorRow) {
        const float step = 44;
        // Centres the row on 0: three words give left = -44 and dots at -44, 0 and 44; two give
        // -22 and 22.
        const float left = -step * static_cast<float>(lookupWords.size() - 1) / 2;
        for (std::size_t i = 0; i < lookupWords.size(); ++i) {
            Node* dot = indicatorRow->AddChild("Dot" + std::to_string(i));
            dot->SetSizeDelta({26, 26});
            dot->SetAnchoredPosition({left + step * static_cast<float>(i), 0});
            auto* face = dot->AddComponent<RoundedRect>(notCurColor, 13);
            face->SetRaycastTarget(false);
            indicatorList.push_back(face);
        }
    }
    if (CurLookupWordText) CurLookupWordText->SetText(lookupWords.empty() ? std::string() : lookupWords[0]);
    if (!indicatorList.empty()) SetCurIndicator(indicatorList[0]);
    Invoke(kInitMeaningDelay, [this] { InitMeaning(); });
    UpdateArrows();
    DimmedDialog::OnEnable();
}

// Adds one page per word in list order, so a page's index is also its word's index, which ShowPage
// relies on. It only appends: OnEnable must have emptied the content first.
void DictionaryViewController::InitMeaning() {
    if (!scrollView || !scrollView->content() || !makePage) return;
    Node* content = scrollView->content();
    for (const auto& word : lookupWords) makePage(content, MeaningTextOf(word));
    // The content is as wide as all pages side by side, for example 2843.19 for three words.
    content->SetSizeDelta({kOneWordWidth * static_cast<float>(lookupWords.size()), content->sizeDelta().y});
    // Movement is stopped before the position is reset, so that leftover scrolling does not carry
    // the content away from the first page.
    scrollView->StopMovement();
    content->SetAnchoredPosition({0, content->anchoredPosition().y});
    scrollView->MoveToIndex(0);
}

void DictionaryViewController::SetCurIndicator(RoundedRect* dot) {
    // The old dot is reset before the new one is coloured, so passing the current dot again leaves
    // it marked; null leaves none marked.
    if (m_curIndicator) m_curIndicator->SetColor(notCurColor);
    m_curIndicator = dot;
    if (dot) dot->SetColor(curColor);
}

// Does not move the scroller: after a drag it is already in place, and the arrow methods move it
// themselves.
void DictionaryViewController::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(lookupWords.size())) return;
    curIdx = index;
    if (CurLookupWordText) CurLookupWordText->SetText(lookupWords[static_cast<std::size_t>(index)]);
    // A single word has no dots, so the list can be shorter than lookupWords.
    if (static_cast<std::size_t>(index) < indicatorList.size())
        SetCurIndicator(indicatorList[static_cast<std::size_t>(index)]);
    UpdateArrows();
}

void DictionaryViewController::UpdateArrows() {
    // Signed on purpose: with no words count - 1 is -1 and both arrows are hidden, where an
    // unsigned size would wrap round.
    const int count = static_cast<int>(lookupWords.size());
    if (previousBtn) previousBtn->SetActive(curIdx > 0);
    if (nextBtn) nextBtn->SetActive(curIdx < count - 1);
}

void DictionaryViewController::previousWord() {
    if (curIdx <= 0) return;
    ShowPage(curIdx - 1);
    // ShowPage has already updated curIdx, so this scrolls to the new page.
    if (scrollView) scrollView->MoveToIndex(curIdx);
}

void DictionaryViewController::nextWord() {
    if (curIdx >= static_cast<int>(lookupWords.size()) - 1) return;
    ShowPage(curIdx + 1);
    if (scrollView) scrollView->MoveToIndex(curIdx);
}

void DictionaryViewController::CloseView() {
    // Once closing has begun, further requests change nothing, not even the fade time.
    if (didCloseView || closing()) return;
    fadeDuration = kHideFade;
    DimmedDialog::CloseView();
    // A close asked for during the entrance is carried out when it ends; it is not a second one.
    didCloseView = closing();
}

// --- bonus-word list and its detail ---

void BonusDictionaryViewController::OnEnable() {
    shadowAlpha = kListShade;
    fadeDuration = kShowFade;
    // The list is rebuilt on each opening, so words discovered since the last one appear.
    for (BonusDictionaryItem* item : items) {
        item->node()->SetActive(false);
        item->node()->Destroy();
    }
    items.clear();
    if (list && makeItem)
        for (const auto& word : d_.dictionary.playerDiscoveredBonusWord)
            items.push_back(makeItem(list, ToUpperUtf8(word)));
    // Judged by the items built, so the note also shows when there is no list or makeItem.
    if (emptyNote) emptyNote->SetActive(items.empty());
    DimmedDialog::OnEnable();
}

void BonusDictionaryViewController::CloseView() {
    fadeDuration = kHideFade;
    DimmedDialog::CloseView();
}

void BonusDictionaryViewController::OpenDetail(const std::string& word) {
    if (!detailObject) return;
    // Set before activation, because the detail's OnEnable reads it. Going off and then on gives a
    // fresh activation even if the popup is already up.
    detailObject->checkingWord = word;
    detailObject->node()->SetActive(false);
    detailObject->node()->SetActive(true);
}

void BonusDictionaryDetailViewController::OnEnable() {
    shadowAlpha = kListShade;
    fadeDuration = kShowFade;
    if (title) title->SetText(checkingWord);
    if (text)
        text->SetText(
            DetailText(d_.dictionary, checkingWord, d_.wordLanguage ? d_.wordLanguage() : std::string()));
    // Runs after the new text is set, since it fits the scroller to that text.
    if (afterText) afterText();
    DimmedDialog::OnEnable();
}

void BonusDictionaryDetailViewController::CloseView() {
    fadeDuration = kHideFade;
    DimmedDialog::CloseView();
}

// --- simple view ---

void SimpleDictionaryViewController::OnEnable() {
    didCloseView = false;
    fadeDuration = kShowFade;
    // The view has two word buttons and lookupThisWord takes only 0 and 1, so three words are cut
    // to the first two.
    if (lookupWords.size() > 2) lookupWords.resize(2);
    if (scroll) scroll->SetVertical(false);
    // One text for every word, in the words' order: a word without a meaning keeps its place
    // with the apology, so the second word never shows the first one's text or nothing at all.
    wordExplanation.clear();
    const std::string code = d_.wordLanguage ? d_.wordLanguage() : std::string();
    for (const auto& word : lookupWords) wordExplanation.push_back(d_.dictionary.MeaningText(word, code));
    // An empty list takes the single header too, with a blank title.
    const bool two = lookupWords.size() == 2;
    if (singleHeader) singleHeader->SetActive(!two);
    if (doubleHeader) doubleHeader->SetActive(two);
    if (!two && singleWord) singleWord->SetText(lookupWords.empty() ? std::string() : lookupWords[0]);
    for (int i = 0; i < 2; ++i)
        if (two && wordButtons[i]) wordButtons[i]->SetText(lookupWords[static_cast<std::size_t>(i)]);
    // Needs wordExplanation filled above; it also resets the view to the first word.
    lookupThisWord(0);
    DimmedDialog::OnEnable();
    // Vertical scrolling returns after 0.6, just past the 0.5 entrance fade.
    Invoke(kScrollBackOn, [this] {
        if (scroll) scroll->SetVertical(true);
    });
}

void SimpleDictionaryViewController::lookupThisWord(int idx) {
    if (idx < 0 || idx > 1) return;
    shownWord = idx;
    for (std::size_t i = 0; i < btnAroundImages.size(); ++i)
        if (btnAroundImages[i]) btnAroundImages[i]->SetActive(static_cast<int>(i) == idx);
    const std::size_t i = static_cast<std::size_t>(idx);
    // An index without a text, such as 0 when there are no words, shows the apology.
    if (text)
        text->SetText(i < wordExplanation.size() ? wordExplanation[i]
                                                 : std::string(WordDictionary::kApologyText));
    if (scroll) scroll->SetVerticalNormalizedPosition(1);  // from the top
}

void SimpleDictionaryViewController::CloseView() {
    if (didCloseView || closing()) return;
    // The view goes when its shade is gone.
    fadeDuration = static_cast<float>(kDeactivateDelay);
    DimmedDialog::CloseView();
    didCloseView = closing();
}

// --- the play view's button ---

void DictionaryButtonPresenter::TryShowAaBtn() {
    // Can be called after every find: a button that has already entered is left alone.
    if (AaBtn && !AaBtn->didEnter && hasFoundWord_ && hasFoundWord_()) AaBtn->Enter();
}

void DictionaryButtonPresenter::Hide() {
    if (AaBtn && AaBtn->didEnter) AaBtn->Evacuate();
}

}  // namespace wl
