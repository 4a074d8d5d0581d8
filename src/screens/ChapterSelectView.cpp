#include "screens/ChapterSelectView.h"

#include <algorithm>

#include "content/ChapterData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/Node.h"
#include "engine/RecyclingList.h"
#include "screens/ChapterSelectViewCell.h"
#include "screens/UIViewController.h"
#include "screens/WordSetBtn.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ViewController.h"

namespace wl {

namespace {
constexpr double kHoldButtons = 2;  // shared and series buttons after a finished series or chapter
constexpr double kHoldList = 2.2;
constexpr double kHoldBackAfterChapter = 2.2;
constexpr double kHoldBackAfterSeries = 1.5;
}  // namespace

ChapterSelectView::ChapterSelectView(Deps deps, Node* loopScrollRect, RecyclingList* scrollRect_loop,
                                     Node* blockLayer)
    : deps_(deps),
      loopScrollRect_(loopScrollRect),
      scrollRect_loop_(scrollRect_loop),
      blockLayer_(blockLayer) {
    PublishInstance();
    hold_ = std::make_unique<BackKeyHold>(deps_.backKey);
}

void ChapterSelectView::OnCreate() {
    // Subscribed before any row exists, so the list is in place before the rows' cascades run.
    appear_ = deps_.screen.onViewWillAppear.Subscribe([this] { ActionOnViewWillAppear(); });
}

void ChapterSelectView::Start() {
    Invoke(0.2, [this] { Init(); });
}

void ChapterSelectView::Init() {
    if (loopScrollRect_) loopScrollRect_->SetActive(true);
    Invoke(0.2, [this] { FindCurrentPlayingChapter(); });
}

void ChapterSelectView::OnDisable() {
    // Its timers are gone with it: nothing may stay held for good.
    deps_.pool.buttonCanResponse = true;
    releaseButtons_ = 0;
    releaseBlock_ = 0;
    if (hold_) hold_->Release();
}

bool ChapterSelectView::FinishSeries() const {
    return deps_.info.chapterScreenFlag == ChapterScreenFlag::FinishSeries;
}

bool ChapterSelectView::FinishChapter() const {
    return deps_.info.chapterScreenFlag == ChapterScreenFlag::FinishChapter;
}

void ChapterSelectView::ClearFlag() {
    deps_.info.chapterScreenFlag = ChapterScreenFlag::None;
}

void ChapterSelectView::onReuseCell(ChapterSelectViewCell* cell, int) {
    itemCell.erase(std::remove(itemCell.begin(), itemCell.end(), cell), itemCell.end());
    if (currentPlayingCell == cell) currentPlayingCell = nullptr;
    cell->BeforeReuseCell();
}

void ChapterSelectView::onSetupCell(ChapterSelectViewCell* cell, int index) {
    if (index < 0 || index >= static_cast<int>(deps_.chapters.allChapters.size())) return;
    cell->SetupCellView(deps_.chapters.allChapters[static_cast<size_t>(index)], false);
    // On the list's clock, not the row's: a row bound while the screen is being switched on is
    // not live yet.
    StartSteps().WaitFrames(1).Then([cell] { cell->setOnTrayScaleToOne(); });
    itemCell.push_back(cell);
}

ChapterSelectViewCell* ChapterSelectView::CellContaining(int order) const {
    for (ChapterSelectViewCell* cell : itemCell) {
        // A row the list has put away keeps its last chapter: it does not count as bound.
        if (!cell->node()->activeSelf() || !cell->chapter) continue;
        if (cell->chapter->firstLevelAtChapter <= order && order <= cell->chapter->lastLevelAtChapter)
            return cell;
    }
    return nullptr;
}

void ChapterSelectView::FindCurrentPlayingChapter() {
    currentPlayingCell = CellContaining(deps_.data.UnlockLevel());
    if (!currentPlayingCell || FinishChapter()) return;
    if (FinishSeries())
        currentPlayingCell->FindLastPlayedSeries();
    else
        currentPlayingCell->FindCurrentPlayingSeries();
}

void ChapterSelectView::FindLastPlayingChapter() {
    // The level finished is the one before the frontier, except at the end of the pack, where
    // the frontier stays on the last level (a last chapter of one level is not its neighbour's).
    const int u = deps_.data.UnlockLevel();
    const int finished = FinishChapter() && u >= deps_.data.LastLevelAtAll() ? u : u - 1;
    currentPlayingCell = CellContaining(finished);
    if (!currentPlayingCell || FinishChapter()) return;
    if (FinishSeries())
        currentPlayingCell->FindLastPlayedSeries();
    else
        currentPlayingCell->FindCurrentPlayingSeries();
}

float ChapterSelectView::ScrollFraction(int k, int chapterCount, float rowHeight, float viewHeight) {
    const float hidden = chapterCount * rowHeight - viewHeight;
    if (hidden <= 0) return 0;  // every row fits: the list stays at its top
    return std::clamp(static_cast<float>(k) * rowHeight, 0.0f, hidden) / hidden;
}

void ChapterSelectView::ScrollToChapter(int k) {
    // The list puts row k at the top as far as its end allows, and binds the rows there at once.
    if (scrollRect_loop_) scrollRect_loop_->ScrollToIndex(std::max(0, k));
}

void ChapterSelectView::HoldSeriesButtons(double seconds) {
    deps_.pool.buttonCanResponse = false;
    if (releaseButtons_) CancelInvoke(releaseButtons_);
    releaseButtons_ = Invoke(seconds, [this] {
        releaseButtons_ = 0;
        deps_.pool.buttonCanResponse = true;
    });
}

void ChapterSelectView::HoldBackKeyFor(double seconds) {
    if (hold_) hold_->Start(*this, seconds);
}

void ChapterSelectView::ActionOnViewWillAppear() {
    if (releaseBlock_) CancelInvoke(releaseBlock_);
    releaseBlock_ = 0;
    if (blockLayer_) blockLayer_->SetActive(false);
    const bool series = FinishSeries(), chapter = FinishChapter();
    if (series || chapter) {
        deps_.coordinator.DisableButtonFor(static_cast<float>(kHoldButtons));
        HoldSeriesButtons(kHoldButtons);
    }
    const int k = deps_.info.currentChapter ? deps_.info.currentChapter->indexOfAllChapter : 0;
    auto blockFor = [this](double seconds) {
        if (!blockLayer_) return;
        blockLayer_->SetActive(true);
        releaseBlock_ = Invoke(seconds, [this] {
            releaseBlock_ = 0;
            blockLayer_->SetActive(false);
        });
    };
    if (chapter) {
        ScrollToChapter(k - 1);
        blockFor(kHoldList);
        Invoke(0.2, [this] { FindLastPlayingChapter(); });
        Invoke(0.4, [this] { UnlockNextChapterOrSeriesOnEnable(); });
    } else if (series) {
        ScrollToChapter(k);
        blockFor(kHoldList);
        Invoke(0.2, [this] { FindCurrentPlayingChapter(); });
        Invoke(0.4, [this] { UnlockNextChapterOrSeriesOnEnable(); });
    } else {
        ScrollToChapter(k);
        FindCurrentPlayingChapter();
        if (currentPlayingCell) currentPlayingCell->UpdateProgressText();
    }
}

void ChapterSelectView::UnlockNextChapterOrSeriesOnEnable() {
    if (FinishChapter()) {
        HoldBackKeyFor(kHoldBackAfterChapter);
        ChapterSelectViewCell* finished = currentPlayingCell;
        if (finished) finished->playCompletedChapterAnimation();
        const int u = deps_.data.UnlockLevel();
        bool wasLast = true;
        if (!deps_.chapters.allChapters.empty()) {
            const auto& all = deps_.chapters.allChapters;
            // The finished chapter is the celebrating row's; without one bound, the frontier
            // tells (it stays on the last level once the pack is done).
            wasLast = finished && finished->chapter
                          ? finished->chapter->indexOfAllChapter + 1 >= static_cast<int>(all.size())
                          : u >= deps_.data.LastLevelAtAll() || u - 1 >= all.back()->firstLevelAtChapter;
        }
        if (!wasLast) {
            if (finished) finished->currentPlayingSetBtn = nullptr;
            ChapterSelectViewCell* next = CellContaining(u);
            if (next) currentPlayingCell = next;
            if (currentPlayingCell) currentPlayingCell->FindCurrentPlayingSeries();
            // Only a row found for the new chapter lights up (none, when it is not bound).
            if (next) {
                auto shown = next->chapter;
                Invoke(0.6, [next, shown] {
                    if (next->chapter == shown) next->playStartPlayingChapterAnimation();
                });
            }
        }
        ClearFlag();
    } else if (FinishSeries()) {
        HoldBackKeyFor(kHoldBackAfterSeries);
        deps_.hub.FinishSeriesAtChapterSelectPage();
        if (currentPlayingCell) currentPlayingCell->unlockNextSeries();
        ClearFlag();
    }
}

// --- the list's row count ---

void InitOnStart::Start() {
    Refill();
    isFirstIn = false;
}

void InitOnStart::OnEnable() {
    if (!isFirstIn) Refill();
}

void InitOnStart::Refill() {
    if (!loopRect_) return;
    totalCount = chapters_ ? static_cast<int>(chapters_->allChapters.size()) : 0;
    // Every row is bound afresh (the catalogue or the progress may have changed meanwhile).
    loopRect_->SetItemCount(totalCount);
    loopRect_->ScrollToIndex(0);
}

}  // namespace wl
