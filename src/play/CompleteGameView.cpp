/*
 * Runs the screen shown after a level: it stores the rewards when the level is passed, reveals its
 * parts in timed steps and decides where the next button leads. prepareGameView reads the level's
 * state into first_, last_ and daily_, and the later steps choose their path by these flags.
 * Rewards are stored as pending first and cleared when paid, so the recording must come before the
 * showing. continued_ and rewardPaid_ guard one showing against repeated taps and a second
 * payment, also when a scene switch is refused.
 */
#include "play/CompleteGameView.h"

#include <algorithm>
#include <string>

#include "base/LanguageService.h"
#include "board/LinesController.h"
#include "content/ColorConfig.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/PlayerCoinManager.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "play/CompleteLevelViewController.h"
#include "play/FormatText.h"
#include "play/NextBtn.h"
#include "services/AdPolicy.h"
#include "services/SoundManager.h"
#include "uikit/BackgroundControl.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

// The deps are moved into d_ first, so pending_ has to be built from d_ and not from the
// parameter. The home positions are taken here, before any lift shifts the nodes.
CompleteGameView::CompleteGameView(CompleteLevelViewController& controller, CompleteScreenDeps deps,
                                   Parts parts)
    : controller_(controller), d_(std::move(deps)), p_(parts), pending_(d_.data, d_.prefs) {
    if (Node* n = p_.progress) progressHome_ = n->anchoredPosition();
    if (Node* n = p_.nextHolder) nextHome_ = n->anchoredPosition();
    subs_.push_back(controller_.onViewWillAppear.Subscribe([this] { prepareGameView(); }));
    // Raised while the completion is recorded, before anything else of the level is reset.
    subs_.push_back(d_.info.onLevelPassed.Subscribe([this](int) { RecordPendingRewards(); }));
    ListenToLines();
}

// Called again at each showing because d_.lines may point to another controller by then. An
// unchanged pointer keeps its subscription; a null one leaves an empty subscription.
void CompleteGameView::ListenToLines() {
    LinesController* lines = d_.lines;
    if (lines == lines_) return;
    lines_ = lines;
    lineSub_ =
        lines ? lines->OnLineMoveOver.Subscribe([this](bool isLast) { SunScale(isLast); }) : Subscription();
}

// Stores the amounts without paying them, and only for a first completion, so a replay earns
// nothing here. With a reward of 2 coins per word, three bonus words store 6.
void CompleteGameView::RecordPendingRewards() {
    if (!d_.info.IsFirstCompletion()) return;
    const auto& level = d_.info.completedLevel;
    auto series = level->Series();
    if (series && level->order == series->lastLevelAtSet)
        pending_.StoreSeriesReward(d_.config.ChapterRewardCoins);
    const int bonusWords = d_.bonusWordNumber ? d_.bonusWordNumber() : 0;
    if (bonusWords > 0)
        pending_.StoreBonusCoins(d_.config.BonusWordRewardCoins * static_cast<float>(bonusWords));
}

// The lift is added to the home position, not to the current one, so changes do not pile up: going
// from 0 to 90 and back to 0 ends exactly at home.
void CompleteGameView::FollowBottomStrip() {
    const float lift = d_.bottomStripLift ? d_.bottomStripLift() : 0;
    if (lift == lift_) return;
    lift_ = lift;
    if (Node* n = p_.progress) n->SetAnchoredPosition(progressHome_ + Vec2{0, lift});
    if (Node* n = p_.nextHolder) n->SetAnchoredPosition(nextHome_ + Vec2{0, lift});
}

// The banner can come while the view is up; the strip moves at once, and so do we.
void CompleteGameView::LateUpdate(float) {
    FollowBottomStrip();
}

void CompleteGameView::prepareGameView() {
    FollowBottomStrip();
    // A second appearance without an exit starts over.
    CancelAllInvokes();
    ShowAll(false);
    ListenToLines();
    const auto& level = d_.info.completedLevel;
    if (!level) LogError("completion screen shown without a completed level");
    first_ = d_.info.IsFirstCompletion();
    daily_ = d_.info.completedDaily;
    auto series = level ? level->Series() : nullptr;
    // A daily verse never counts as the end of a series, even if its level is the last of one.
    last_ = !daily_ && series && level->order == series->lastLevelAtSet;
    if (points_) points_->SetActive(!daily_);
    continued_ = rewardPaid_ = false;
    if (d_.background) {
        Color color = d_.colors ? d_.colors->currentSeriesColor() : style::TitleBlue();
        d_.background->SetBackgrounImage(series ? series : d_.info.currentSeries, color);
    }
    SetLevelTexts();
    ShowCompleteView();
    Invoke(kBonusCheckDelay, [this] { CheckBonusWord(); });
}

void CompleteGameView::SetLevelTexts() {
    const auto& level = d_.info.completedLevel;
    if (p_.levelText && daily_) {
        p_.levelText->SetText(d_.language ? d_.language->GetStringByKey("DailyVerse", "Today's verse")
                                          : std::string("Today's verse"));
    } else if (p_.levelText) {
        std::string pattern =
            d_.language ? d_.language->GetStringByKey("Level", "Level {0}") : std::string("Level {0}");
        p_.levelText->SetText(FormatText(pattern, {level ? std::to_string(level->order) : std::string("-")}));
    }
    if (p_.referenceText) p_.referenceText->SetText(level ? level->LevelName : std::string());
}

// Callers may treat the progress part alike for all levels: on a daily verse, showing it brings up
// the card and keeps the progress hidden, while hiding it hides both.
void CompleteGameView::ShowObject(Node* part, bool on) {
    // The day's verse has no series to show progress in: its own card takes that turn.
    if (part && part == p_.progress && dailyCard_) {
        dailyCard_->SetActive(on && daily_);
        if (daily_) on = false;
    }
    if (part) part->SetActive(on);
    // The level and its passage are said as they come up.
    if (part && part == p_.header && on && d_.announcer) AnnounceWhenShown(node(), *d_.announcer);
}

void CompleteGameView::ShowAll(bool on) {
    for (Node* part : {p_.header, p_.sun, p_.progress, p_.nextHolder}) ShowObject(part, on);
}

void CompleteGameView::ShowCompleteView() {
    Node* sunNode = sun();
    if (sunNode) stage().tweens().Kill(sunNode);
    if (first_) {
        // SunScale adds to this total with each line, so it must start afresh or the sun would go
        // on from the previous level's size.
        scale = kSunStart;
        if (sunNode) sunNode->SetLocalScale(scale);
        if (p_.sunLoop) p_.sunLoop->SetEnabled(true);
        ShowObject(p_.sun, true);
        StartSteps()
            .Wait(2)
            .Then([this] {
                if (Node* n = p_.header) n->SetLocalScale(0);
                ShowObject(p_.header, true);
            })
            .Wait(0.2)
            .Then([this] { determineBrilliancePointUpdate(); })
            .Wait(0.35)
            .Then([this] { ShowObject(p_.progress, true); })
            .Wait(0.8)
            .Then([this] {
                ShowObject(p_.nextHolder, true);
                determineNextBtnAppearence();
            });
        return;
    }
    ShowObject(p_.header, true);
    StartSteps()
        .Wait(0.1)
        .Then([this, sunNode] {
            if (p_.sunLoop) p_.sunLoop->SetEnabled(false);
            ShowObject(p_.sun, true);
            if (sunNode) DOScale(sunNode, 1.0f, 0.7f);
        })
        .Wait(0.1)
        .Then([this] { ShowObject(p_.progress, true); })
        .Wait(0.1)
        .Then([this] {
            ShowObject(p_.nextHolder, true);
            determineNextBtnAppearence();
        });
}

// The count is read when the check runs, not when the screen opens. Without a delivery callback
// the stored coins are paid directly, with no flight.
void CompleteGameView::CheckBonusWord() {
    if (!first_ || !d_.bonusWordNumber || d_.bonusWordNumber() <= 0) return;
    Invoke(kBonusCreditDelay, [this] {
        if (d_.deliverBonusCredit)
            d_.deliverBonusCredit();
        else
            pending_.PayBonusCoins();
    });
}

void CompleteGameView::determineBrilliancePointUpdate() {
    if (!first_) return;
    if (d_.sound) d_.sound->PlayAudioEffect("welldone");
    d_.data.UpdateBrilliancePointAfterPlayingANewLevel();
}

// The label must match what Continue will do. A daily verse whose reward is no longer pending gets
// the plain next button, and a series end offers a reward only on its first completion.
void CompleteGameView::determineNextBtnAppearence() {
    if (!p_.nextBtn) return;
    if (daily_) {
        const float reward = pending_.DailyVerseReward();
        if (reward > 0)
            p_.nextBtn->SetViewAsCollect(reward);
        else
            p_.nextBtn->SetViewAsNext();
        return;
    }
    if (first_ && last_)
        p_.nextBtn->SetViewAsCollectBonusLevelCompleted();
    else if (last_)
        p_.nextBtn->SetViewAsLevelCompleted();
    else
        p_.nextBtn->SetViewAsNext();
}

void CompleteGameView::PlayUI(const char* name) {
    if (d_.sound) d_.sound->PlayUIAudio(name);
}

// The flag makes a second call do nothing, which matters when a refused switch lets the player tap
// again.
void CompleteGameView::PaySeriesReward() {
    if (rewardPaid_) return;
    rewardPaid_ = true;
    // One transaction: a game stopped in between neither pays the reward twice nor loses it.
    PrefBatch batch(d_.prefs);
    d_.coins.PlayerFinishChapter();
    pending_.ClearSeriesReward();
}

// Checks the presented scene after the call to learn whether the switch took place. If not, the
// button is restored and Continue is unlocked, or the player would be stuck here. Without a
// navigator it reports success.
bool CompleteGameView::Switch(void (SceneNavigator::*to)(), SceneType expected) {
    if (d_.scenes) (d_.scenes->*to)();
    if (!d_.scenes || d_.scenes->presentedScene() == expected) return true;
    LogWarning("completion screen: the switch was refused, the next button is back");
    continued_ = false;
    // A replayed series end hides the holder before switching, so it has to be shown again.
    ShowObject(p_.nextHolder, true);
    if (p_.nextBtn) {
        p_.nextBtn->SetInteractable(true);
        if (rewardPaid_)
            p_.nextBtn->SetViewAsNext();  // paid already: a second tap only moves on
        else
            determineNextBtnAppearence();
    }
    return false;
}

void CompleteGameView::Continue() {
    // One move on per showing, however fast the taps come.
    if (continued_) return;
    continued_ = true;
    if (p_.nextBtn) p_.nextBtn->SetInteractable(false);
    if (daily_) {
        ContinueDaily();
        return;
    }
    if (d_.ads) d_.ads->TryShowInterstitalAD();
    // No reward is due on a replay, so the switch needs no delay.
    if (!first_ && last_) {
        ShowObject(p_.nextHolder, false);
        PlayUI("click");
        d_.info.GoToChapterSelectAction();
        Switch(&SceneNavigator::SwitchToSelectChapterScene, SceneType::ChapterSelect);
        return;
    }
    if (first_ && last_) {
        if (!rewardPaid_ && p_.nextBtn) p_.nextBtn->PlayCoinAnimation();
        PaySeriesReward();
        PlayUI("click");
        d_.info.GoToChapterSelectAction();
        // The coins are paid already; the delay only leaves time for their flight. The call is
        // queued on the controller, not among this view's own invokes.
        controller_.After(kSeriesEndDelay, [this] {
            if (Switch(&SceneNavigator::SwitchToSelectChapterScene, SceneType::ChapterSelect)) RateCheck();
        });
        return;
    }
    d_.info.GoToNextLevel();
    PlayUI("play");
    // Switch stands left of && so that it runs on replays too; only the rating check depends on
    // first_.
    if (Switch(&SceneNavigator::SwitchToPlayGameScene, SceneType::GamePlay) && first_)
        controller_.After(kRateDelay, [this] { RateCheck(); });
}

void CompleteGameView::ContinueDaily() {
    // The day's verse leads home; its reward flies to the coins on the way.
    PlayUI("click");
    if (pending_.DailyVerseReward() > 0) {
        if (p_.nextBtn) p_.nextBtn->PlayCoinAnimation();
        // Set so that a refused switch brings back a plain next button instead of offering the
        // reward again.
        rewardPaid_ = true;
        pending_.PayDailyVerseReward();
        controller_.After(kSeriesEndDelay,
                          [this] { Switch(&SceneNavigator::SwitchToHomeScene, SceneType::Home); });
        return;
    }
    Switch(&SceneNavigator::SwitchToHomeScene, SceneType::Home);
}

// Asks only unrated players, and only after listed levels: with ReviewLevels {5, 20}, level 5 asks
// and level 6 does not.
void CompleteGameView::RateCheck() {
    const auto& level = d_.info.completedLevel;
    if (!level || d_.data.isRated()) return;
    const auto& list = d_.config.ReviewLevels;
    if (std::find(list.begin(), list.end(), level->order) == list.end()) return;
    if (GUIEventHandler* hub = d_.hub) hub->DisplayRateView();
}

// Each finished line raises the target size, and the running tween is killed so that only the
// newest target counts. After the last line the sun settles to its normal size in half a second.
void CompleteGameView::SunScale(bool isLast) {
    Node* sunNode = sun();
    if (!sunNode) return;
    if (lines_) scale += lines_->SunScale;
    stage().tweens().Kill(sunNode);
    auto grow = DOScale(sunNode, scale, 0.03f);
    if (isLast) grow->OnComplete([sunNode] { DOScale(sunNode, 1.0f, 0.5f); });
}

// Leaves the parts hidden and the sun small, so the next showing does not open on the old picture.
void CompleteGameView::OnDisable() {
    ShowAll(false);
    if (Node* s = sun()) {
        stage().tweens().Kill(s);
        s->SetLocalScale(kSunStart);
    }
}

}  // namespace wl
