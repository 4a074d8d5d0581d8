/*
 * Runs the daily gift: the player picks one of several boxes, sees what was in it, then collects
 * it or, for coins, may watch a video to double it. The gift is drawn once, when the panel is
 * first enabled, and stays the same if the panel is hidden and shown again. A box reports its
 * choice and its opening through events that the panel subscribes to in Awake, and from there
 * timed steps lead to the buttons. Two click flags make sure that collecting and watching exclude
 * each other, so the gift is paid by one route only.
 */
#include "play/DailyReward.h"

#include "base/LanguageService.h"
#include "content/GameData.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/FormatText.h"
#include "play/PendingRewards.h"
#include "play/PlayerCoinText.h"
#include "play/RewardCoinFlight.h"
#include "services/AdPolicy.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/PresentingStack.h"
#include "uikit/SequenceAnimation.h"

namespace wl {

namespace {
// The panel's nodes are optional; a null one is skipped.
void Show(Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

// --- the boxes ---

void DailyRewardBox::Select() {
    // The panel hears of the choice before anything moves, so the other boxes are already leaving
    // when this one starts to pop.
    onSelectSelfAsDailyReward(this);
    if (btn) btn->SetInteractable(false);
    Tweens& tweens = stage().tweens();
    if (giftBoxMask) {
        auto flash = tweens.NewSequence();
        flash->Append(DOFade(giftBoxMask, 0.18f, 0.05f))
            .AppendInterval(0.15f)
            .Append(DOFade(giftBoxMask, 0, 0.1f));
        flash->SetTarget(giftBoxMask);
    }
    // The animation that scaled the box is removed before the pop below takes over the same scale.
    if (scaleAnimation) {
        scaleAnimation->Destroy();
        scaleAnimation = nullptr;
    }
    Node* self = selfRect ? selfRect : node();
    tweens.Kill(self);
    auto pop = tweens.NewSequence();
    pop->Append(DOScale(self, 1.0f, 0.15f))
        .Append(DOScale(self, 0.9f, 0.15f))
        .Append(DOScale(self, 1.2f, 0.3f));
    pop->SetTarget(self);
    // The slide to the middle ends at 0.15 + 0.5 = 0.65 s, just after the 0.6 s pop, so the box
    // opens only when it has come to rest.
    DOAnchorPosX(self, 0, 0.5f)->SetDelay(0.15f).OnComplete([this] {
        if (rotateAnimation) rotateAnimation->SetEnabled(true);
        onOpenGiftBox();
    });
}

// Ends with the box's node destroyed, after a 0.35 s fade if it has a canvas group and at once if
// not. Nothing may use the box after that.
void DailyRewardBox::Abandon() {
    if (btn) btn->SetInteractable(false);
    Node* n = node();
    if (canvasGroup)
        DOFade(canvasGroup, 0, 0.35f)->OnComplete([n] { n->Destroy(); });
    else
        n->Destroy();
}

void DailyRewardBox::FadeOut() {
    Abandon();
}

// --- the panel ---

DailyRewardViewController::DailyRewardViewController(DailyRewardDeps deps, Parts parts)
    : d_(std::move(deps)), p_(std::move(parts)) {}

// Picks an index by weight, with r on a scale of 0 to 999. The weights need not add up to 1: for
// 1, 1 and 2 the limits are 250, 500 and 1000, so r = 499 gives index 1 and r = 500 gives index 2.
// A total that is not positive gives index 0, as does an r beyond the last limit.
int DailyRewardViewController::calculateDailyReward(const std::vector<DailyRewardItem>& table, int r) {
    float total = 0;
    for (const auto& item : table) total += item.prob;
    if (!(total > 0)) return 0;
    float running = 0;
    for (size_t j = 0; j < table.size(); ++j) {
        running += table[j].prob;
        if (static_cast<float>(r) < running / total * 1000.0f) return static_cast<int>(j);
    }
    return 0;
}

void DailyRewardViewController::Awake() {
    for (DailyRewardBox* box : p_.candicateBoxs) {
        subs_.push_back(box->onSelectSelfAsDailyReward.Subscribe([this](DailyRewardBox* b) { PickABox(b); }));
        subs_.push_back(box->onOpenGiftBox.Subscribe([this] { openGiftBox(); }));
    }
    subs_.push_back(d_.language.ChangeLanguageEvent.Subscribe([this] { OnLanguageChanged(); }));
}

// Returns true once a gift is set, and later calls keep that gift. False means that the table is
// empty and nothing was drawn.
bool DailyRewardViewController::Draw() {
    if (drawn_) return true;
    const auto& table = d_.config.DailyReward;
    // No table even in the packed default: there is nothing to draw, so no gift today.
    if (table.empty()) return false;
    reward_ = table[static_cast<size_t>(calculateDailyReward(table, d_.random.Range(0, 1000)))];
    // Every box gets the same gift, so the player's choice of box does not change what is won.
    for (DailyRewardBox* box : p_.candicateBoxs) {
        box->reward_type = reward_.type;
        box->reward_count = reward_.count;
        box->reward_prob = reward_.prob;
    }
    drawn_ = true;
    return true;
}

void DailyRewardViewController::OnEnable() {
    if (!Draw()) {
        LogWarning("daily reward: the configuration has no reward table; no gift is offered");
        node()->SetActive(false);
        return;
    }
    // Reached only with a gift in hand; a panel without one has already switched itself off.
    d_.stack.Push(node());
}

void DailyRewardViewController::OnDisable() {
    d_.stack.PopMatch(node());
    // A video's result still to come keeps its listeners: the reward is paid when it comes.
}

std::string DailyRewardViewController::Localised(const char* key, const char* fallback) const {
    return d_.language.GetStringByKey(key, fallback);
}

void DailyRewardViewController::OnLanguageChanged() {
    // Before a box is picked the message still holds its opening text, so it is left alone.
    if (selectedBoxs && p_.msgText) p_.msgText->SetText(Localised("Congratulation", "Congratulation!"));
    if (p_.halfPriceMessageText)
        p_.halfPriceMessageText->SetText(
            FormatText(Localised("HalfPrice", "Not Found"), {std::to_string(reward_.count)}));
}

void DailyRewardViewController::PickABox(DailyRewardBox* box) {
    // Only the first pick counts. It is also what keeps the message and the other boxes from being
    // handled twice.
    if (selectedBoxs) return;
    selectedBoxs = box;
    if (Text* msg = p_.msgText) {
        // The text is changed and moved while it is invisible. ShowRotateCoin() fades it back in
        // for coins; a half-price gift has its own message.
        DOFade(msg, 0, 0.3f)->OnComplete([this, msg] {
            msg->SetText(Localised("Congratulation", "Congratulation!"));
            msg->node()->SetAnchoredPosition({0, 200});
        });
    }
    for (DailyRewardBox* other : p_.candicateBoxs)
        if (other != box) other->Abandon();
}

void DailyRewardViewController::openGiftBox() {
    AfterOpenGiftBox();
}

void DailyRewardViewController::AfterOpenGiftBox() {
    for (Node* p : p_.particleObjects) Show(p, true);
    // The gift appears 0.15 s into the particles, which are put away at 0.5 s. Counted from the
    // tap on the box, that is about 0.8 s and 1.15 s.
    Invoke(0.15, [this] {
        if (reward_.type == "coins")
            ShowRotateCoin();
        else
            ShowHalfPriceObject();
    });
    Invoke(0.5, [this] { HideParticle(); });
}

void DailyRewardViewController::HideParticle() {
    for (Node* p : p_.particleObjects) Show(p, false);
}

void DailyRewardViewController::ShowRotateCoin() {
    if (p_.rewardText) p_.rewardText->SetText("+" + std::to_string(reward_.count));
    if (p_.msgText) DOFade(p_.msgText, 1, 0.5f);
    Node* coin = p_.rotateCoinObject;
    Show(coin, true);
    if (p_.rotateCoinCanvasGroup) DOFade(p_.rotateCoinCanvasGroup, 1, 0.1f);
    Invoke(0.2, [this] {
        if (selectedBoxs) selectedBoxs->FadeOut();
    });
    // With no coin to animate, the button comes at once; otherwise the player could not collect.
    if (!coin) {
        ShowButton();
        return;
    }
    auto rise = stage().tweens().NewSequence();
    // The coin rises for 0.4 s, then drops back while growing to full size for 0.5 s, so the
    // button follows after 0.9 s.
    rise->Append(DOAnchorPosY(coin, 85, 0.4f))
        .Append(DOAnchorPosY(coin, 0, 0.5f))
        .Join(DOScale(coin, 1.0f, 0.5f));
    rise->AppendCallback([this] { ShowButton(); });
    rise->SetTarget(coin);
}

void DailyRewardViewController::ShowHalfPriceObject() {
    const float price = d_.config.HintRequiredCoins;
    if (p_.halfPriceText) p_.halfPriceText->SetText(PlayerCoinText::ShortestForm(price * 0.5f));
    if (p_.normalPriceText) p_.normalPriceText->SetText(PlayerCoinText::ShortestForm(price));
    // Called here to fill in the half-price message, which needs the count of the drawn gift.
    OnLanguageChanged();
    Node* card = p_.halfPriceObject;
    Show(card, true);
    if (card) DOScale(card, 1.0f, 0.5f);
    Invoke(0.2, [this] {
        if (selectedBoxs) selectedBoxs->FadeOut();
    });
    if (p_.halfPriceCanvasGroup)
        DOFade(p_.halfPriceCanvasGroup, 1, 0.5f)->OnComplete([this] { ShowButton(); });
    else
        ShowButton();
}

void DailyRewardViewController::ShowButton() {
    // The video offer starts hidden; Update() brings it up once buttonsShown_ is set and a video
    // is ready.
    Show(p_.WatchVideoBtnObject, false);
    if (Node* collect = p_.CollectBtnRect) {
        collect->SetAnchoredPosition({0, 60});
        collect->SetActive(true);
    }
    buttonsShown_ = true;
}

void DailyRewardViewController::Update(float) {
    // Coins may be doubled by a video: the offer shows as soon as one is ready, until an action.
    if (!buttonsShown_ || didClickCollect_ || didClickWatchVideo_ || reward_.type != "coins") return;
    // This works both ways: the offer goes away again if the video is no longer ready. The
    // comparison keeps SetActive from being called on every frame.
    const bool ready = d_.ads && d_.ads->isCached();
    if (p_.WatchVideoBtnObject && p_.WatchVideoBtnObject->activeSelf() != ready)
        Show(p_.WatchVideoBtnObject, ready);
}

void DailyRewardViewController::PayCoins(float coins) {
    // The coins are credited before the flight starts, so the balance does not depend on the
    // animation finishing.
    d_.data.GetCoin(coins);
    RewardCoinFlight f;
    f.parent = node();
    f.place = p_.coinGeneratePlace;
    f.target = d_.coinTarget.get();
    f.trail = p_.coinParticle;
    f.random = &d_.random;
    f.sound = d_.coinSound.get();
    f.duration = duration;
    FlyRewardCoins(f);
}

void DailyRewardViewController::TakeReward() {
    // A second tap, a tap after the video was chosen, or a call before the draw does nothing.
    if (didClickCollect_ || didClickWatchVideo_ || !drawn_) return;
    didClickCollect_ = true;
    Show(p_.CollectBtnRect, false);
    Show(p_.WatchVideoBtnObject, false);
    // Coins are paid in full here. Any other type starts the half-price countdown with the count
    // times 60, so a count of 30 passes 1800.
    if (reward_.type == "coins")
        PayCoins(static_cast<float>(reward_.count));
    else
        d_.data.StartHalfPriceCountdown(static_cast<int64_t>(reward_.count) * 60);
    // The panel stays for one more second so that the coin flight, which is parented to it, can be
    // seen.
    Invoke(1.0, [this] { DisableSelf(); });
}

void DailyRewardViewController::WatchVideo() {
    if (didClickWatchVideo_ || didClickCollect_ || !d_.ads || !d_.ads->isCached()) return;
    didClickWatchVideo_ = true;
    // The reward waits for the video: neither button takes another tap meanwhile.
    Show(p_.CollectBtnRect, false);
    Show(p_.WatchVideoBtnObject, false);
    // Earned now: kept until the video's result pays it, so that a game closed meanwhile pays it
    // at its next start.
    const float count = static_cast<float>(reward_.count);
    // The single count is stored, because whether it doubles is known only when the video ends.
    if (d_.prefs) PendingRewards(d_.data, *d_.prefs).StoreDailyReward(count);
    // With a count of 50 and VideoRewardCoins of 20, a watched video pays 80 here and 20 through
    // the coin rules, 100 in all. An interrupted one pays the plain 50.
    auto done = [this, count](bool watched) {
        videoSubs_.clear();
        if (d_.prefs) PendingRewards(d_.data, *d_.prefs).ClearDailyReward();
        // Every finished video pays its own coins through the coin rules; this tops up to twice.
        const float coins = watched ? 2 * count - d_.config.VideoRewardCoins : count;
        if (!node()->activeInHierarchy()) {
            d_.data.GetCoin(coins);  // put away before the result came: paid without the flight
            return;
        }
        PayCoins(coins);
        Invoke(1.0, [this] { DisableSelf(); });
    };
    // Both listeners are in place before the video is asked for, so even a result that comes at
    // once is heard.
    videoSubs_.push_back(d_.hub.onRewardVideoCompleted.Subscribe([done] { done(true); }));
    videoSubs_.push_back(d_.hub.onRewardVideoInterrupted.Subscribe([done] { done(false); }));
    d_.ads->TryShowRewardVideo();
}

// Switching the node off also runs OnDisable(), which takes the panel off the presenting stack.
void DailyRewardViewController::DisableSelf() {
    node()->SetActive(false);
}

}  // namespace wl
