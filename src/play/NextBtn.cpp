/*
 * Switches the completion button between its two captions and plays the coin flight that follows a
 * collect tap. PlayCoinAnimation hides the button's face and starts the coins, and FlyCoin builds
 * each one with its own move, scale and fade tweens. The list coins_ holds those not yet removed:
 * a coin leaves it shortly after landing, or all go when the component is disabled. Enabling
 * brings back the face and the input but not a caption, so one of the SetViewAs methods must
 * choose that.
 */
#include "play/NextBtn.h"

#include <algorithm>

#include "base/LanguageService.h"
#include "board/GUIBezierPathTool.h"
#include "content/GameConfig.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/CoinSoundControl.h"
#include "play/FormatText.h"
#include "play/PlayerCoinText.h"

namespace wl {

NextBtn::NextBtn(Parts parts, LanguageService* language, GameConfig& config, CoinSoundControl* coinSound,
                 Node* coinTarget, Random* random)
    : p_(std::move(parts)),
      language_(language),
      config_(config),
      coinSound_(coinSound),
      coinTarget_(coinTarget),
      random_(random) {}

void NextBtn::OnEnable() {
    ShowImage(true);
    SetInteractable(true);
}

void NextBtn::OnDisable() {
    SetInteractable(false);
    // Coins cut off by the screen leaving must not be there when it shows again.
    for (Node* coin : coins_)
        if (!coin->destroyed()) coin->Destroy();
    coins_.clear();
}

void NextBtn::SetInteractable(bool on) {
    if (p_.btn) p_.btn->SetInteractable(on);
}

void NextBtn::ShowImage(bool on) {
    for (Graphic* g : p_.btnImg)
        if (g) g->SetEnabled(on);
}

void NextBtn::SetViewAsNext() {
    if (p_.nextTextObj) p_.nextTextObj->SetActive(true);
    if (p_.collectObj) p_.collectObj->SetActive(false);
}

void NextBtn::SetViewAsLevelCompleted() {
    SetViewAsNext();
}

void NextBtn::SetViewAsCollectBonusLevelCompleted() {
    SetViewAsCollect(config_.ChapterRewardCoins);
}

void NextBtn::SetViewAsCollect(float coins) {
    if (p_.nextTextObj) p_.nextTextObj->SetActive(false);
    if (p_.collectObj) p_.collectObj->SetActive(true);
    if (p_.collectText) {
        std::string pattern = language_ ? language_->GetStringByKey("COLLECT", "Not Found") : "COLLECT {0}";
        p_.collectText->SetText(FormatText(pattern, {PlayerCoinText::ShortestForm(coins)}));
    }
}

int NextBtn::flyingCoins() const {
    return static_cast<int>(
        std::count_if(coins_.begin(), coins_.end(), [](Node* c) { return !c->destroyed(); }));
}

void NextBtn::PlayCoinAnimation() {
    ShowImage(false);
    if (p_.collectObj) p_.collectObj->SetActive(false);
    // Checked after the face is hidden, so the button changes in the same way with or without a
    // counter.
    if (!coinTarget_) {
        LogWarning("completion screen: no coin counter to fly the reward coins to");
        return;
    }
    for (int i = 0; i < kCoinCount; ++i) FlyCoin(i);
}

void NextBtn::FlyCoin(int i) {
    // Coins leave one after another: with a step of 0.02 s, the fifth starts at 0.08 s and, at the
    // default duration, arrives at 0.48 s.
    const float d = static_cast<float>(i) * kCoinDelayStep;
    // Beside the button, not in it: the button's click bounce must not carry the coins along.
    Node* holder = node()->parent() ? node()->parent() : node();
    Node* coin = holder->AddChild("RewardCoin");
    coin->SetSizeDelta({kCoinSize, kCoinSize});
    auto* image = coin->AddComponent<Image>(stage().resources().LoadSprite("Sprites/icons/coin"));
    image->SetRaycastTarget(false);
    coin->SetLocalScale(random_ ? random_->Range(0.45f, 0.55f) : 0.5f);
    Vec2 start = p_.coinGeneratePlace ? p_.coinGeneratePlace->anchoredPosition() : Vec2{};
    // Half the width serves as the scatter range on both axes. A place 200 wide spreads the coins
    // up to 100 each way.
    const float w = p_.coinGeneratePlace ? p_.coinGeneratePlace->size().x * 0.5f : 0;
    if (random_) start += Vec2{random_->Range(-w, w), random_->Range(-w, w)};
    // The start place is measured inside the button, so when the coin hangs beside the button, the
    // button's own offset must be added to begin at the same spot.
    coin->SetAnchoredPosition(start + (holder != node() ? node()->anchoredPosition() : Vec2{}));
    coins_.push_back(coin);

    // A curve bent towards the lower left of the two ends, so the coins swing out before rising.
    const Vec2 s = coin->position(), e = coinTarget_->position();
    const Vec2 low{std::min(s.x, e.x), std::min(s.y, e.y)};
    // From (300, 0) to (100, 400) the low corner is (100, 0) and the midpoint (200, 200), so the
    // control point is (160, 120).
    const Vec2 c = Vec2::Lerp(low, (s + e) * 0.5f, 0.6f);
    const std::vector<Vec2> points = GUIBezierPathTool::bezierPathForPoints({s, c, e}, 5);

    Tweens& tweens = stage().tweens();
    auto move = tweens.NewSequence();
    move->AppendInterval(d);
    // Less motion: the coin shows at the counter and fades there, arriving on time.
    AppendStepsOrLand(*move, coin, points, duration, stage().lessMotion());
    move->AppendCallback([this] {
        if (coinSound_) coinSound_->PlayCoinDoneSound(0);
    });
    // The coin is kept for another 0.1 s after the landing sound, then leaves the list before it
    // is destroyed, so the list does not keep a dead pointer.
    move->AppendInterval(0.1f);
    move->AppendCallback([this, coin] {
        coins_.erase(std::remove(coins_.begin(), coins_.end(), coin), coins_.end());
        coin->Destroy();
    });
    move->SetTarget(coin);
    DOScale(coin, 0.7f, duration)->SetDelay(d);
    auto fade = tweens.NewSequence();
    // Each half of the flight has its own fade, up to full and then down to nothing, so the coin
    // vanishes as it arrives.
    fade->AppendInterval(d).Append(DOFade(image, 1, duration / 2)).Append(DOFade(image, 0, duration / 2));
    fade->SetTarget(coin);
    if (coinSound_) coinSound_->PlayCoinSound(d);
}

}  // namespace wl
