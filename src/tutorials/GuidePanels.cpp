/*
 * Gives the guide panels their behaviour while they are on the stage. Awake subscribes to play or
 * board events, and those events, or a button's click, end the guide by destroying its own root
 * node. Subscriptions are held in subs_, so clearing that list is what stops further callbacks.
 * The swipe lesson differs in moving through several words before it closes.
 */
#include "tutorials/GuidePanels.h"

#include "board/PickupedLetterHandler.h"
#include "content/ChapterData.h"
#include "content/GameInfoHolder.h"
#include "content/PlayerCoinManager.h"
#include "engine/Node.h"
#include "platform/Log.h"
#include "play/PlayGameViewController.h"
#include "services/AdPolicy.h"
#include "tutorials/GuideAnim.h"
#include "uikit/ViewProtocol.h"

namespace wl {

void GuideArrow::Place() {
    Node* target = target_ ? target_() : nullptr;
    if (!arrow_) return;
    // Checked again on each LateUpdate, so the arrow returns once its target is active.
    if (!target || !target->activeInHierarchy()) {
        arrow_->SetActive(false);
        return;
    }
    arrow_->SetActive(true);
    // The gap scales with the target: 130 at a scale of 0.5 is 65 world units.
    const Vec2 world = target->position() + Vec2{0, above_ * target->lossyScale().y};
    arrow_->SetLocalPosition(arrow_->parent()->WorldToLocal(world));
}

void PowerUpGuide::Awake() {
    if (play_) {
        for (Event<>* e : {&play_->handleShuffleEvent, &play_->handleHintEvent, &play_->handleFanEvent})
            subs_.push_back(e->Subscribe([this] { Close(); }));
    }
    if (coins_ && kind_ == Kind::Hint) coins_->FreeHint = true;
    if (coins_ && kind_ == Kind::Fan) coins_->FreeFan = true;
}

void PowerUpGuide::Close() {
    // Dropped before the node goes, so a further power-up event cannot call Close again.
    subs_.clear();
    node()->Destroy();
}

void BonusWordGuide::Awake() {
    if (play_) subs_.push_back(play_->handleBonusViewEvent.Subscribe([this] { Close(); }));
    const bool banner = ads_ && ads_->ShouldShowBannerAD();
    // With a banner 100 high the container sits at 100 + 88.3 - 32.5 = 155.8, otherwise at 88.3.
    if (container_)
        container_->SetAnchoredPosition({0, ContainerY(banner, banner ? ads_->UIBannerAdHeight() : 0)});
}

void BonusWordGuide::Close() {
    subs_.clear();
    node()->Destroy();
}

void FirstEnterGameGuideView::Awake() {
    node()->SetStretch(0, 0, 0, 0);
    guideAnim.SetPanel();
    if (handler_) subs_.push_back(handler_->onPickupCorrectWord.Subscribe([this] { onWordMatch(); }));
    // A board without any of the words leaves nothing to teach.
    if (!guideAnim.Play()) {
        closing_ = true;
        Invoke(0.5, [this] { node()->Destroy(); });
    }
}

void FirstEnterGameGuideView::onWordMatch() {
    // A word found during the closing half second must not start another word or a second timer.
    if (closing_) return;
    if (guideAnim.GuideOver() || !guideAnim.Play()) {
        closing_ = true;
        Invoke(0.5, [this] { node()->Destroy(); });
    }
}

void FirstEnterGameGuideView::OnDestroy() {
    subs_.clear();
    // Done here so that word matching is unrestricted again however the guide ends.
    if (handler_) handler_->RequestMatchWord.clear();
}

void FirstCompleteOneSeriesView::DisposeAndGo() {
    const auto& all = chapters_.allChapters;
    // Index 1 needs at least two series; otherwise currentSeries is left unchanged.
    if (!all.empty() && all[0] && all[0]->wordSeriesInChapter.size() > 1)
        info_.currentSeries = all[0]->wordSeriesInChapter[1];
    else
        LogWarning(
            "FirstCompleteOneSeriesView: the first chapter has no second series; the level list "
            "shows the current one");
    if (scenes_) scenes_->SwitchToSelectLevelScene();
    node()->Destroy();
}

void TipsView::GotIt() {
    node()->Destroy();
}

}  // namespace wl
