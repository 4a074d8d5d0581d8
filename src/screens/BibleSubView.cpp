/*
 * Fills and empties a scrolling list of passage cards. The controller drives it: Refresh runs
 * before the screen appears, and Clear only after the fade-out, so the cards stay visible while
 * the screen fades. Refresh looks up the section by SectionName, which must be set beforehand,
 * borrows one card per level from BiblePool, then sets the progress texts, the bar and the scroll
 * position. Cards move between ItemList and the pool's idle list, and a new one is built only when
 * that list is empty.
 */
#include "screens/BibleSubView.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "content/GameData.h"
#include "content/LevelData.h"
#include "content/WordLevel.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayout.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "platform/Log.h"

namespace wl {

BibleSubViewController::BibleSubViewController(SceneNavigator* navigator, BibleSubView* view)
    // The list draws its own sky, so the shared backdrop is left as it is.
    : ScreenController(navigator, ScreenStyle{ScreenStyle::Backdrop::Untouched, 0.1f, true, false}),
      view_(view) {
    PublishInstance();
}

void BibleSubViewController::BeforeAppear() {
    if (view_) view_->Refresh();
}

void BibleSubViewController::AfterDisappearFade() {
    if (view_) view_->Clear();
}

// With unlock at 12, card 11 shows in full, 12 is marked current and 13 drops to half alpha. Once
// allComplete is set, no card is current or dimmed, whatever unlock says.
void BibleSubpageItem::Fill(const WordLevel& level, int unlock, bool allComplete) {
    order_ = level.order;
    node()->SetName("Passage_" + std::to_string(level.order));
    node()->SetLocalScale(1);
    n_.Content->SetText(level.original);
    n_.Provenance->SetText(level.LevelName);
    const bool current = !allComplete && level.order == unlock;
    const bool later = !allComplete && level.order > unlock;
    // Set for both outcomes, because a pooled card still carries the alpha of its last use.
    n_.canvasGroup->SetAlpha(later ? 0.5f : 1.0f);
    if (n_.Current->activeSelf() != current) n_.Current->SetActive(current);
}

// Takes the card that has been idle longest, or builds one under the parking node. Either way the
// caller must move it into the list and fill it, since a reused card still holds its old passage.
BibleSubpageItem* BiblePool::GetBibleSubpageItem() {
    if (!SubpageItemPool.empty()) {
        BibleSubpageItem* item = SubpageItemPool.front();
        SubpageItemPool.erase(SubpageItemPool.begin());
        return item;
    }
    return template_(SubpageItemRoot);
}

void BiblePool::ClearSubpageItem(BibleSubpageItem* item) {
    if (!item) return;
    item->node()->SetParent(SubpageItemRoot, false);
    SubpageItemPool.push_back(item);
}

// Emptying the list as well keeps a repeated call harmless: Clear runs after the fade-out and
// again at the next Refresh.
void BiblePool::ClearSubpageItem(std::vector<BibleSubpageItem*>& list) {
    for (BibleSubpageItem* item : list) ClearSubpageItem(item);
    list.clear();
}

BibleSubView::BibleSubView(BibleSubViewDeps deps, BibleSubNodes nodes, BiblePool::CardTemplate cardTemplate)
    : SubpageItemRoot(nodes.itemRoot),
      deps_(deps),
      n_(nodes),
      pool_(nodes.parking, std::move(cardTemplate)) {}

void BibleSubView::Awake() {
    if (n_.booksButton) books_ = n_.booksButton->onClick.Subscribe([this] { EnterMonpage(); });
}

void BibleSubView::EnterMonpage() {
    deps_.scenes.SwitchToBibleMonScene();
}

void BibleSubView::SetTexts() {
    if (n_.booksCaption) n_.booksCaption->SetText(deps_.language.GetStringByKey("Books", "Books"));
}

void BibleSubView::Refresh() {
    // Shown again without having left (the same scene presented twice): start from an empty list.
    Clear();
    SetTexts();
    n_.Title->SetText(SectionName);
    const LevelData& levels = deps_.levels;
    const SectionNode* section = levels.sectionDic.Find(SectionName);
    if (!section) {
        // The title alone: nothing in the pack belongs to this name.
        LogWarning("passage list: no book named \"" + ClipForLog(SectionName, 80) + "\" in the level pack");
        // Blanked so that nothing of a previously shown book remains under the new title.
        n_.Collect->SetText({});
        n_.ProcessNum->SetText({});
        fill_ = 0;
        SetBarFill(n_.Bar, 0);
        return;
    }
    const int unlock = deps_.data.UnlockLevel();
    const bool allComplete = deps_.data.AllLevelsComplete();
    const BibleBook book = ReckonBook(levels, *section, unlock, allComplete);
    for (int index : book.levels) {
        BibleSubpageItem* item = pool_.GetBibleSubpageItem();
        item->node()->SetParent(SubpageItemRoot, false);
        item->Fill(*levels.allLevelsData[static_cast<size_t>(index)], unlock, allComplete);
        ItemList.push_back(item);
    }
    const std::string pattern =
        deps_.language.GetStringByKey("CollectFromLevel", "Collect from level {0}~{1}");
    n_.Collect->SetText(FormatRange(pattern, book));
    n_.ProcessNum->SetText(FormatCount(book));
    fill_ = book.fill();
    SetBarFill(n_.Bar, fill_);

    // Two passages to a row; the row of the newest unlocked level comes into view.
    const float height = n_.grid ? n_.grid->preferredSize().y : 0;
    SubpageItemRoot->SetSizeDelta({SubpageItemRoot->sizeDelta().x, height});
    // Leftover scroll momentum could otherwise carry the list away from the position set below.
    if (n_.scroll) n_.scroll->StopMovement();
    const float view = n_.viewport ? n_.viewport->rect().h : 0;
    // Zero when the list is shorter than its viewport, which also keeps the clamp's upper bound
    // from falling below its lower one.
    const float room = std::max(0.0f, height - view);
    // Integer division pairs the positions: 4 and 5 both give row 3, 6 gives row 4. A negative
    // offset then clamps to the top, and one beyond room stops at the list's end.
    const int row = (book.position() + 2) / 2;
    const float y = std::clamp(static_cast<float>(row) * kPassageRowStep - 1040.0f, 0.0f, room);
    SubpageItemRoot->SetAnchoredPosition({SubpageItemRoot->anchoredPosition().x, y});
}

void BibleSubView::Clear() {
    pool_.ClearSubpageItem(ItemList);
}

}  // namespace wl
