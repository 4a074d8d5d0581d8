#include "tutorials/GuideViewController.h"

#include "board/GameEventController.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "play/PlayGameViewController.h"
#include "play/RewardVideoFreeCoinView.h"
#include "tutorials/GuideLayouts.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/PresentingStack.h"

namespace wl {

void GuideViewController::Awake() {
    subs_.push_back(d_.hub.onEnterPlayGameView.Subscribe([this] { onEnterPlayGameView(); }));
    subs_.push_back(
        d_.hub.onFinishSeriesAtChapterSelectPage.Subscribe([this] { onFinishSeriesAtChapterSelectPage(); }));
    subs_.push_back(d_.events.onBonusWordReveal.Subscribe([this] { onBonusWordReveal(); }));
    // A lesson due on a level the player has already left would come up over another screen.
    subs_.push_back(d_.play.onViewWillDisappear.Subscribe([this] {
        if (pending_) CancelInvoke(pending_);
        pending_ = 0;
    }));
    subs_.push_back(stage().onBack.Subscribe([this] { OnBack(); }));
}

void GuideViewController::GuideViewPresent(const std::string& type) {
    // current_ changes before the event goes out, so a listener that reads currentType() sees the
    // new guide here and an empty string on dismissal, where the id comes from the argument.
    current_ = type;
    onGuideViewPresent(type);
}

void GuideViewController::GuideViewDismiss(const std::string& type) {
    current_.clear();
    onGuideViewDismiss(type);
    // The first level's closing page follows its swipe lesson; the buttons stay blocked between.
    if (type == guide::kFirstEnterGame1) {
        // At the front, so that it overtakes lessons that were already waiting.
        waiting_.push_front("FirstEnterGame_2New");
    }
    ShowWaitingSoon();
}

void GuideViewController::ShowWaitingSoon() {
    if (waiting_.empty()) return;
    Invoke(0.1, [this] {
        // The checks belong inside the timer because a guide or a pop-up may have appeared during
        // the 0.1 s. A blocked name is left in the queue rather than taken out and lost.
        if (waiting_.empty() || currentGuide() || MustWait(waiting_.front())) return;
        std::string next = waiting_.front();
        waiting_.pop_front();
        Present(next);
    });
}

// A lesson does not come up over a pop-up the player has just opened (the bonus-word list opened
// by the bonus-word lesson itself, say): it waits until the pop-ups are closed. The first level's
// pages belong to the board and the completion view, and never wait.
bool GuideViewController::MustWait(const std::string& panel) const {
    return !d_.popups.empty() && panel.rfind("FirstEnterGame", 0) != 0;
}

void GuideViewController::OnPopupsCleared() {
    if (!currentGuide()) ShowWaitingSoon();
}

Node* GuideViewController::currentGuide() const {
    // A destroyed child can still be in the child list, so it is skipped; otherwise a guide on its
    // way out would block the next one.
    for (int i = 0; i < node()->childCount(); ++i)
        if (Node* child = node()->child(i); !child->destroyed()) return child;
    return nullptr;
}

void GuideViewController::DestroyGuideView() {
    if (Node* guide = currentGuide()) guide->Destroy();
}

void GuideViewController::Show(const std::string& panel) {
    // One lesson at a time: a second one waits until the first has gone.
    if (currentGuide() || MustWait(panel)) {
        waiting_.push_back(panel);
        return;
    }
    Present(panel);
}

void GuideViewController::Present(const std::string& panel) {
    if (!views_)
        views_ = std::make_unique<GUIView>(stage(), [this](const std::string& name) -> GUIView::Template {
            GuidePanelBuilder build = FindGuidePanel(name);
            if (!build) return {};
            return [this, build](Node* parent) { return build(*this, parent); };
        });
    // Under the guide canvas, at its centre, at once (the panel fades in below), never kept.
    GUIView::Placement placement;
    placement.type = GUIView::PresentType::directly;
    const std::string parent =
        node()->parent() ? node()->parent()->name() + "/" + node()->name() : node()->name();
    Node* view = views_->PresentPopoverViewFormPath(parent, panel, placement, false);
    if (!view) {
        LogError("GuideViewController: no guide panel named \"" + panel + "\"");
        return;
    }
    view->SetActive(true);
    if (auto* group = view->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        DOFade(group, 1, 0.5f)->SetEase(Ease::Linear).SetUnscaled().SetTarget(group);
    }
}

void GuideViewController::OnBack() {
    Node* guide = currentGuide();
    if (!guide) return;
    auto* script = guide->GetComponent<GuideViewScript>();
    // The first level's lesson stays until its words are found; any other lesson steps aside.
    if (script && script->closableByBack) guide->Destroy();
}

void GuideViewController::OnPresentedSceneChange() {
    // Emptied before the guide is destroyed, because the dismissal that follows would otherwise
    // bring up a lesson queued for the screen just left.
    waiting_.clear();
    Node* guide = currentGuide();
    auto* script = guide ? guide->GetComponent<GuideViewScript>() : nullptr;
    if (script && !guide::IsFirstGame(script->guideViewType)) guide->Destroy();
}

bool GuideViewController::ShowRewardVideoPanel() {
    if (!rewardVideoPanel && d_.createRewardVideoPanel) rewardVideoPanel = d_.createRewardVideoPanel();
    if (!rewardVideoPanel) {
        LogWarning("GuideViewController: no free-coins panel to show");
        return false;
    }
    return rewardVideoPanel->ShowRewardVideoPanel();
}

void GuideViewController::onEnterPlayGameView() {
    // The lessons belong to the first levels of the progression, not to the day's verse that
    // happens to be one of them.
    if (d_.info.dailyLevel()) return;
    const auto& level = d_.info.currentLevel();
    const int order = level ? level->order : 0;
    if (order < 1 || order > 4) return;
    const char* key = kFirstPlayLevelKeys[order - 1];
    if (d_.prefs.HasKey(key)) return;
    d_.prefs.SetInt(key, 1);
    if (pending_) CancelInvoke(pending_);
    pending_ = Invoke(kPlayGuideDelay, [this, order] {
        pending_ = 0;
        switch (order) {
            case 1:
                ShowPlayGuideView_1();
                break;
            case 2:
                ShowUseShuffleGuideView();
                break;
            case 3:
                ShowUseHintGuideView();
                break;
            default:
                ShowUseFanGuideView();
                break;
        }
    });
}

void GuideViewController::onBonusWordReveal() {
    if (d_.prefs.HasKey(kFirstBonusWordKey)) return;
    d_.prefs.SetInt(kFirstBonusWordKey, 1);
    ShowFirstFoundBonusWordView();
}

void GuideViewController::onFinishSeriesAtChapterSelectPage() {
    if (d_.prefs.HasKey(kFirstFinishSeriesKey)) return;
    d_.prefs.SetInt(kFirstFinishSeriesKey, 1);
    // The key is already used up at this point: with UnlockLevel() at 5 the card still comes, at 6
    // it is skipped for good.
    if (d_.data.UnlockLevel() < 6) Invoke(kSeriesGuideDelay, [this] { ShowFirstCompleteOneSeriesView(); });
}

void GuideViewScript::OnEnable() {
    // presented_ pairs each present event with one dismiss event, even if a callback arrives twice
    // or the view is disabled without having been presented.
    if (presented_) return;
    presented_ = true;
    controller_.GuideViewPresent(guideViewType);
    if (HidePopViewOnEnable && popups_) popups_->HideForeground();
}

void GuideViewScript::OnDisable() {
    if (!presented_) return;
    presented_ = false;
    // The dismissal only schedules a waiting lesson, so the foreground pop-up is back before that
    // lesson checks whether it must wait.
    controller_.GuideViewDismiss(guideViewType);
    if (ShowPopViewOnDisable && popups_) popups_->ShowForeground();
}

}  // namespace wl
