/*
 * Keeps the hint and fan price labels in step with the player's free uses and the configuration.
 * Each setup() paints the priced state and then, if a free use is held, lets GuideFree() swap in
 * the badge. Enabling the component, a change of the hint's multiplier, the end of a lesson and a
 * changed free flag seen in Update() all lead back to setup(), so the label is built in one place
 * for each button.
 */
#include "play/PowerUpPrices.h"

#include <cstdio>

#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/PlayerCoinManager.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "play/PlayerCoinText.h"

namespace wl {

namespace {
void Show(Node* n, bool on) {
    if (n) n->SetActive(on);
}
}  // namespace

// Pads both parts to two digits, so 4 and 9 give "04:09"; a longer part is not cut to two, so 120
// and 5 give "120:05". The casts match %lld where int64_t is not long long.
std::string HintPriceObject::CountDownText(int64_t minutes, int64_t seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds));
    return buf;
}

void HintPriceObject::Awake() {
    subs_.push_back(data_.onHintCostMultiplyChange.Subscribe([this] { onHintCostMultiplyChange(); }));
    subs_.push_back(data_.onCountDownUpdateAction.Subscribe(
        [this](int64_t m, int64_t s) { onCountDownUpdateAction(m, s); }));
}

void HintPriceObject::setup() {
    // Recorded before the wait for the configuration: Update() compares against it, and a late
    // record would make it call setup() again on every frame of the wait.
    free_ = coins_.FreeHint;
    CancelAllInvokes();
    StartSteps().WaitUntil([this] { return config_.Ready; }).Then([this] {
        // With a factor of 0.5 and a cost of 100 the label shows 50 and the count-down appears; a
        // factor of exactly 1 hides it.
        const float factor = data_.HintCostMultiply();
        if (p_.priceText)
            p_.priceText->SetText(PlayerCoinText::ShortestForm(factor * config_.HintRequiredCoins));
        Show(p_.countDownObject, factor != 1);
        Show(p_.FreeGo, false);
        Show(p_.PriceGo, true);
        // A hidden count-down is reset so that it does not reappear with the last period's time.
        if (p_.countDownObject && !p_.countDownObject->activeSelf() && p_.countDownText)
            p_.countDownText->SetText("--:--");
        // Must come last: it undoes the price and count-down visibility set above.
        if (free_) GuideFree("Hint");
    });
}

void HintPriceObject::Update(float) {
    // The free use is given and spent elsewhere: the label follows it, so it never says a price
    // the next tap does not charge.
    if (coins_.FreeHint != free_) setup();
}

void HintPriceObject::onCountDownUpdateAction(int64_t minutes, int64_t seconds) {
    if (p_.countDownText) p_.countDownText->SetText(CountDownText(minutes, seconds));
}

void HintPriceObject::GuideFree(const std::string& type) {
    if (type != "Hint") return;
    Show(p_.FreeGo, true);
    Show(p_.PriceGo, false);
    Show(p_.countDownObject, false);
}

void HintPriceObject::OriginalPrice(const std::string& type) {
    if (type == "Hint") setup();
}

void FanPriceObject::setup() {
    free_ = coins_.FreeFan;
    CancelAllInvokes();
    StartSteps().WaitUntil([this] { return config_.Ready; }).Then([this] {
        if (p_.priceText) p_.priceText->SetText(PlayerCoinText::ShortestForm(config_.FanRequiredCoins));
        Show(p_.FreeGo, false);
        Show(p_.PriceGo, true);
        if (p_.countDownObject && !p_.countDownObject->activeSelf() && p_.countDownText)
            p_.countDownText->SetText("--:--");
        if (free_) GuideFree("Fan");
    });
}

void FanPriceObject::Update(float) {
    if (coins_.FreeFan != free_) setup();
}

void FanPriceObject::GuideFree(const std::string& type) {
    if (type != "Fan") return;
    Show(p_.FreeGo, true);
    Show(p_.PriceGo, false);
}

void FanPriceObject::OriginalPrice(const std::string& type) {
    if (type == "Fan") setup();
}

}  // namespace wl
