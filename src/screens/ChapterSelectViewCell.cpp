/*
 * Fills a recycled list row with one chapter and animates its changes. OnCellScroll passes a new
 * row index to the list view, reuse call first and setup call second. SetupCellView binds a
 * chapter, and LayoutSeries takes buttons from a shared pool and settles kind_, which later
 * language changes rely on. BeforeReuseCell has to undo one binding before the next.
 * unlockNextSeries and playStartPlayingChapterAnimation act on currentPlayingSetBtn, so one of the
 * Find methods must run before them. The cascades started by the screen's appear and disappear
 * events share cascade_ and appeared_.
 */
#include "screens/ChapterSelectViewCell.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/LanguageService.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/WordChapter.h"
#include "content/WordSeries.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "screens/ChapterSelectView.h"
#include "screens/WordSetBtn.h"
#include "uikit/ViewController.h"

namespace wl {

namespace {
constexpr Vec2 kTraySize{956, 180};
constexpr Vec2 kBadgePlace{-31, 66};
constexpr Vec2 kShortBadgePlace{-190, 66};
constexpr float kMaskAlpha = 0.5f;
constexpr float kCascadeStep = 0.15f;

// Replaces the first {0} and the first {1}, so "{0}-{1}" with 10 and 17 becomes 10-17. A
// placeholder that the format lacks is skipped.
std::string Fill(std::string format, const std::string& a, const std::string& b = {}) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, a);
    if (auto at = format.find("{1}"); at != std::string::npos) format.replace(at, 3, b);
    return format;
}
}  // namespace

ChapterSelectViewCell::ChapterSelectViewCell(Deps deps, ChapterRowNodes views) : deps_(deps), v_(views) {}

void ChapterSelectViewCell::OnCreate() {
    subs_.push_back(deps_.language.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); }));
    subs_.push_back(deps_.screen.onViewWillAppear.Subscribe([this] { BtnAppearCascade(); }));
    subs_.push_back(deps_.screen.onViewWillDisappear.Subscribe([this] { BtnDisappearCascade(); }));
}

void ChapterSelectViewCell::OnDestroy() {
    subs_.clear();
}

std::string ChapterSelectViewCell::Localized(const char* key, const char* fallback) const {
    return deps_.language.GetStringByKey(key, fallback);
}

// With five pictures, chapters 0 to 4 take pictures 0 to 4; chapter 5 gives 5 % 4 = 1, and chapter
// 8 gives 0, which becomes picture 4. A single picture returns before the modulo, which would
// divide by zero. The 0 returned for no pictures is not a valid index, so the caller checks for an
// empty list first.
int ChapterSelectViewCell::PictureIndex(int chapterIndex, int pictureCount) {
    if (pictureCount <= 0 || chapterIndex < 0) return 0;
    if (chapterIndex < pictureCount) return chapterIndex;
    if (pictureCount == 1) return 0;
    int rest = chapterIndex % (pictureCount - 1);
    return rest == 0 ? pictureCount - 1 : rest;
}

void ChapterSelectViewCell::BeforeReuseCell() {
    // The timers go first: their callbacks look buttons up by index in setOnTray, which is about
    // to be emptied.
    for (size_t i = 0; i < cascade_.size(); ++i) CancelInvoke(cascade_[i]);
    cascade_.clear();
    for (WordSetBtn* b : setOnTray) {
        b->disableAnimationObject();
        if (Node* ring = b->AnimationCircleRt()) ring->SetAnchoredPosition({0, 0});
        deps_.pool.Return(b);
    }
    setOnTray.clear();
    // A returned button belongs to the pool now: the row must not drive it any more.
    currentPlayingSetBtn = nullptr;
    // Tweens are stopped before the values are reset below; one left running would write over them
    // on the next chapter's row.
    Tweens& tweens = stage().tweens();
    for (Node* n : {v_.wordSetTrayIMGRt, v_.chapterProgressTextRT, v_.CompletedChapterTextRT,
                    v_.CompletedChapterBadgeRt})
        if (n) tweens.Kill(n);
    if (v_.bgImgColorMask) tweens.Kill(v_.bgImgColorMask);
    if (v_.chapterCompletedBadge) tweens.Kill(v_.chapterCompletedBadge);
    if (v_.CompletedChapterCanvasGroup) tweens.Kill(v_.CompletedChapterCanvasGroup);

    if (v_.bgImg) v_.bgImg->SetSprite(nullptr);
    if (v_.bgImgColorMask) v_.bgImgColorMask->SetAlpha(kMaskAlpha);
    if (v_.wordSetTrayIMGRt) {
        // SetupCellView sets the tray's size only for short chapters, so a longer one depends on
        // this reset.
        v_.wordSetTrayIMGRt->SetSizeDelta(kTraySize);
        v_.wordSetTrayIMGRt->SetLocalScale(1);
    }
    if (v_.chapterProgressTextRT) {
        // A locked row switches this node off, and LayoutSeries does not switch it back on for the
        // other kinds.
        v_.chapterProgressTextRT->SetActive(true);
        v_.chapterProgressTextRT->SetLocalScale(1);
    }
    if (v_.chapterCompletedBadge) {
        v_.chapterCompletedBadge->SetEnabled(false);
        v_.chapterCompletedBadge->SetColor(Color::White());
    }
    if (v_.CompletedChapterTextRT) v_.CompletedChapterTextRT->SetLocalScale(1);
    if (v_.CompletedChapterCanvasGroup) v_.CompletedChapterCanvasGroup->SetAlpha(0);
    if (v_.CompletedChapterBadgeRt) {
        v_.CompletedChapterBadgeRt->SetAnchoredPosition(kBadgePlace);
        v_.CompletedChapterBadgeRt->SetLocalScale(1);
    }
}

// Expects a fresh row or one cleared by BeforeReuseCell, because LayoutSeries appends to setOnTray
// without emptying it. A null chapter is stored and the rest of the row is left alone.
void ChapterSelectViewCell::SetupCellView(std::shared_ptr<WordChapter> c, bool onEnter) {
    chapter = std::move(c);
    if (!chapter) return;
    if (v_.chapterNameText) v_.chapterNameText->SetText(chapter->package_name);
    if (v_.CompleteChapterText)
        v_.CompleteChapterText->SetText(
            Fill(Localized("chapter_COMPLETE!", "{0} COMPLETE!"), chapter->package_name));

    if (v_.bgImg && !deps_.pictures.empty()) {
        const int n = static_cast<int>(deps_.pictures.size());
        v_.bgImg->SetSprite(deps_.pictures[static_cast<size_t>(PictureIndex(chapter->indexOfAllChapter, n))]);
    }

    // Up to four series get a tray 0.6 times as wide, 573.6 instead of 956, and the badge moves
    // left with its edge.
    if (chapter->wordSeriesInChapter.size() <= 4) {
        if (v_.wordSetTrayIMGRt) v_.wordSetTrayIMGRt->SetSizeDelta({kTraySize.x * 0.6f, kTraySize.y});
        if (v_.CompletedChapterBadgeRt) v_.CompletedChapterBadgeRt->SetAnchoredPosition(kShortBadgePlace);
    }

    // With a flag set, the row is drawn as it stood one level earlier, so that the change can
    // still be animated. For unlock level 18, a chapter ending at level 17 is laid out with 17 and
    // is still Playing.
    const bool beforeUnlock = deps_.info.chapterScreenFlag != ChapterScreenFlag::None;
    const int u = deps_.data.UnlockLevel();
    LayoutSeries(beforeUnlock ? u - 1 : u);
    // Fresh buttons stand at full size unless the row is entering with its buttons popping in.
    for (WordSetBtn* b : setOnTray) b->node()->SetLocalScale(onEnter ? 0.0f : 1.0f);

    if (deps_.data.AllLevelsComplete() && v_.chapterCompletedBadge)
        v_.chapterCompletedBadge->SetEnabled(true);
    FitPills();
}

// Needs a bound chapter. For levels 10 to 17, u = 9 gives Locked, 10 to 17 Playing and 18
// Completed; once all levels are complete the kind is Completed whatever u is.
void ChapterSelectViewCell::LayoutSeries(int u) {
    const bool all = deps_.data.AllLevelsComplete();
    const int first = chapter->firstLevelAtChapter, last = chapter->lastLevelAtChapter;
    if (!all && first <= u && u <= last)
        kind_ = Kind::Playing;
    else if (all || last < u)
        kind_ = Kind::Completed;
    else
        kind_ = Kind::Locked;

    int before = first - 1;  // levels of the chapter before the series at hand
    const auto& series = chapter->wordSeriesInChapter;
    for (size_t i = 0; i < series.size(); ++i) {
        WordSetState state = WordSetState::Lock;
        if (kind_ == Kind::Completed) {
            state = WordSetState::Complete;
        } else if (kind_ == Kind::Playing) {
            // Take two series of four levels starting at level 10. With u = 15 the first ends at
            // 13 and is Complete, and the second, 14 to 17, is Playing. With u = 12 the first is
            // Playing and the second is locked.
            if (before + series[i]->levels < u)
                state = WordSetState::Complete;
            else if (u < before + 1)
                state = WordSetState::Lock;
            else
                state = WordSetState::Playing;
        }
        before += series[i]->levels;
        WordSetBtn* b = deps_.pool.New();
        // The level count has already moved on, so later series keep their right state, but
        // setOnTray may end up shorter than the series list.
        if (!b) continue;
        b->node()->SetParent(v_.wordsetGrid, false);
        b->node()->SetName("Series_" + std::to_string(chapter->indexOfAllChapter + 1) + "_" +
                           std::to_string(i + 1));
        b->setView(series[i], state);
        setOnTray.push_back(b);
    }

    switch (kind_) {
        case Kind::Playing:
            if (v_.chapterProgressText)
                v_.chapterProgressText->SetText(Fill("{0}-{1}", std::to_string(first), std::to_string(last)));
            if (v_.bgImgColorMask) v_.bgImgColorMask->SetEnabled(false);
            break;
        case Kind::Completed:
            if (v_.chapterProgressText) v_.chapterProgressText->SetText(Localized("COMPLETE", "COMPLETE"));
            if (v_.chapterCompletedBadge) v_.chapterCompletedBadge->SetEnabled(true);
            if (v_.bgImgColorMask) v_.bgImgColorMask->SetEnabled(false);
            break;
        case Kind::Locked:
            if (v_.chapterProgressTextRT) v_.chapterProgressTextRT->SetActive(false);
            if (v_.bgImgColorMask) v_.bgImgColorMask->SetEnabled(true);
            break;
    }
}

void ChapterSelectViewCell::FitPills() {
    // Each pill hugs its text; the name gives way to the progress when both are long.
    constexpr float kCardInner = 1000 - 2 * 30 - 24;  // the card less its margins and the gap between
    float progress = 0;
    if (v_.chapterProgressTextRT && v_.chapterProgressText) {
        // Best fit is off while the text is measured and on again once the pill has its width, so
        // a text too wide for the limit can shrink.
        v_.chapterProgressText->SetBestFit(false);
        // A text 200 wide gives a pill of 248 and leaves the name at most 916 - 248 = 668. Even at
        // 360 the name keeps 556, above its minimum of 200, as std::clamp requires.
        progress = std::clamp(v_.chapterProgressText->preferredSize().x + 48, 180.0f, 360.0f);
        v_.chapterProgressTextRT->SetSizeDelta({progress, v_.chapterProgressTextRT->sizeDelta().y});
        v_.chapterProgressText->SetBestFit(true, 36, 40);
    }
    if (v_.namePill && v_.chapterNameText) {
        v_.chapterNameText->SetBestFit(false);
        const float width =
            std::clamp(v_.chapterNameText->preferredSize().x + 56, 200.0f, kCardInner - progress);
        v_.namePill->SetSizeDelta({width, v_.namePill->sizeDelta().y});
        v_.chapterNameText->SetBestFit(true, 36, 44);
    }
}

void ChapterSelectViewCell::UpdateProgressText() {
    if (!chapter || !v_.chapterProgressText) return;
    if (deps_.data.AllLevelsComplete())
        v_.chapterProgressText->SetText(Localized("COMPLETE", "COMPLETE"));
    else
        v_.chapterProgressText->SetText(Fill("{0}-{1}", std::to_string(chapter->firstLevelAtChapter),
                                             std::to_string(chapter->lastLevelAtChapter)));
    FitPills();
}

// Matches by name and takes the first hit. Without a current series or a match,
// currentPlayingSetBtn keeps its former value.
void ChapterSelectViewCell::FindCurrentPlayingSeries() {
    const auto& current = deps_.info.currentSeries;
    if (!current) return;
    for (WordSetBtn* b : setOnTray)
        if (b->data && b->data->name == current->name) {
            currentPlayingSetBtn = b;
            return;
        }
}

void ChapterSelectViewCell::FindLastPlayedSeries() {
    const auto& current = deps_.info.currentSeries;
    if (!current) return;
    for (size_t i = 0; i < setOnTray.size(); ++i)
        if (setOnTray[i]->data && setOnTray[i]->data->name == current->name) {
            // Takes the button before the current series, so that unlockNextSeries can complete it
            // and move on to the current one. If the current series stands first, its own button
            // is taken.
            currentPlayingSetBtn = i > 0 ? setOnTray[i - 1] : setOnTray[i];
            return;
        }
}

// Buttons and kind_ get their final state at once; only the decoration is animated. The caption
// grows for 0.5 s and then fades for 0.5 s.
void ChapterSelectViewCell::playCompletedChapterAnimation() {
    for (WordSetBtn* b : setOnTray) b->SetToComplete();
    kind_ = Kind::Completed;
    if (Node* caption = v_.CompletedChapterTextRT) {
        caption->SetLocalScale(0);
        if (v_.CompletedChapterCanvasGroup) v_.CompletedChapterCanvasGroup->SetAlpha(1);
        DOScale(caption, 1, 0.5f)->OnComplete([this] {
            if (v_.CompletedChapterCanvasGroup) DOFade(v_.CompletedChapterCanvasGroup, 0, 0.5f);
        });
    }
    if (v_.chapterProgressText) v_.chapterProgressText->SetText(Localized("COMPLETE", "COMPLETE"));
    FitPills();
    if (Node* progress = v_.chapterProgressTextRT) {
        progress->SetActive(true);
        progress->SetLocalScale(0);
        DOScale(progress, 1, 0.5f);
    }
    if (Image* badge = v_.chapterCompletedBadge) {
        badge->SetEnabled(true);
        badge->SetColor(Color{1, 1, 1, 0.5f});
        badge->node()->SetLocalScale(1.5f);
        DOScale(badge->node(), 1, 0.5f);
        DOFade(badge, 1, 0.5f);
    }
}

void ChapterSelectViewCell::playStartPlayingChapterAnimation() {
    kind_ = Kind::Playing;
    if (v_.bgImgColorMask) DOFade(v_.bgImgColorMask, 0, 0.3f);
    Node* tray = v_.wordSetTrayIMGRt;
    if (!tray) return;
    // The button and the progress text change when the tray is at its largest, after 0.3 s.
    // currentPlayingSetBtn is read at that moment, not when the method is called.
    DOScale(tray, 1.17f, 0.3f)->OnComplete([this, tray] {
        DOScale(tray, 1, 0.3f);
        if (currentPlayingSetBtn) currentPlayingSetBtn->updateViewFromLockedToPlaying();
        if (v_.chapterProgressTextRT) v_.chapterProgressTextRT->SetActive(true);
        UpdateProgressText();
    });
}

void ChapterSelectViewCell::unlockNextSeries() {
    // A null pointer, a button of another row and the last button on the tray all end here with
    // nothing changed.
    auto at = std::find(setOnTray.begin(), setOnTray.end(), currentPlayingSetBtn);
    if (at == setOnTray.end() || at + 1 == setOnTray.end()) return;
    currentPlayingSetBtn->updateViewFromPlayingToComplete();
    currentPlayingSetBtn = *(at + 1);
    currentPlayingSetBtn->updateViewFromLockedToPlaying();
}

void ChapterSelectViewCell::setOnTrayScaleToOne() {
    // Buttons still waiting for their turn in the entrance cascade stay hidden.
    for (size_t i = 0; i < setOnTray.size() && static_cast<int>(i) < appeared_; ++i)
        setOnTray[i]->node()->SetLocalScale(1);
}

void ChapterSelectViewCell::BtnAppearCascade() {
    if (!isActiveAndEnabled()) return;
    for (TimerId id : cascade_) CancelInvoke(id);
    cascade_.clear();
    appeared_ = 0;
    for (size_t i = 0; i < setOnTray.size(); ++i) {
        // Hidden until its turn, so no button shows at full size and then pops from nothing.
        setOnTray[i]->node()->SetLocalScale(0);
        // Button i pops in after i * 0.15 s, the third at 0.3 s. The callback keeps an index, not
        // a pointer, and checks it against the tray as it is then.
        cascade_.push_back(Invoke(static_cast<double>(i) * kCascadeStep, [this, i] {
            appeared_ = static_cast<int>(i) + 1;
            if (i < setOnTray.size()) setOnTray[i]->btnAppear();
        }));
    }
    // Without buttons no callback would raise appeared_ from 0, and buttons added later would
    // count as waiting.
    if (setOnTray.empty()) appeared_ = INT_MAX;
}

void ChapterSelectViewCell::BtnDisappearCascade() {
    if (!isActiveAndEnabled()) return;
    for (TimerId id : cascade_) CancelInvoke(id);
    cascade_.clear();
    appeared_ = INT_MAX;
    const size_t n = setOnTray.size();
    for (size_t k = 0; k < n; ++k) {
        // With three buttons, k = 0, 1, 2 picks buttons 2, 1, 0 at 0, 0.15 and 0.3 s.
        const size_t i = n - 1 - k;  // the last button leaves first
        cascade_.push_back(Invoke(static_cast<double>(k) * kCascadeStep, [this, i] {
            if (i < setOnTray.size()) setOnTray[i]->btnDisappear();
        }));
    }
}

void ChapterSelectViewCell::OnLanguageChanged() {
    if (!chapter) return;
    if (v_.CompleteChapterText)
        v_.CompleteChapterText->SetText(
            Fill(Localized("chapter_COMPLETE!", "{0} COMPLETE!"), chapter->package_name));
    // Only the COMPLETE text depends on the language; a range such as 10-17 stays. The pills are
    // refitted because translated texts differ in width.
    if (kind_ == Kind::Completed && v_.chapterProgressText)
        v_.chapterProgressText->SetText(Localized("COMPLETE", "COMPLETE"));
    FitPills();
}

// --- row binding ---

void OnCellScroll::ScrollCellIndex(int index) {
    if (!view_ || !cell_) return;
    view_->onReuseCell(cell_, index);
    view_->onSetupCell(cell_, index);
}

}  // namespace wl
