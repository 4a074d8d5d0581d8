/*
 * Shows the coin balance and pulses the panel on a gain. Enabling only marks the counter as
 * waiting; Update polls until the configuration is ready, then reads the balance and subscribes to
 * its changes. Disabling undoes all of this, so the next enabling starts afresh.
 */
#include "play/PlayerCoinText.h"

#include <cmath>

#include "content/GameConfig.h"
#include "content/GameData.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/FloatText.h"

namespace wl {

std::string PlayerCoinText::ShortestForm(float value) {
    if (!std::isfinite(value)) return "0";
    // Fixed notation, fewest digits that read back as the same float: no "1e+06".
    std::string s = ShortestFloatText(value, true);
    // Negative zero is a finite value, so it passes the test above and would show a minus sign.
    return s == "-0" ? "0" : s;
}

void PlayerCoinText::OnDisable() {
    sub_.Reset();
    waiting_ = false;
    if (scaleTween_) scaleTween_->Kill();
    scaleTween_.reset();
    if (rt_) rt_->SetLocalScale(1);
}

void PlayerCoinText::Update(float) {
    if (!waiting_ || !config_.Ready) return;
    waiting_ = false;
    // Taken as the starting point before subscribing, so the first balance shown does not count as
    // a gain.
    lastCoinValue_ = data_.CoinBalance();
    if (coinText_) coinText_->SetText(ShortestForm(lastCoinValue_));
    sub_ = data_.onCoinBalanceChange.Subscribe([this] { OnBalanceChange(); });
}

void PlayerCoinText::OnBalanceChange() {
    float balance = data_.CoinBalance();
    if (coinText_) coinText_->SetText(ShortestForm(balance));
    if (balance > lastCoinValue_) Pulse();
    lastCoinValue_ = balance;
}

void PlayerCoinText::Pulse() {
    if (!rt_) return;
    if (scaleTween_) scaleTween_->Kill();
    auto seq = stage().tweens().NewSequence();
    seq->Append(DOScale(rt_, kPulseScale, kPulseUp)).Append(DOScale(rt_, 1.0f, kPulseDown));
    seq->SetTarget(rt_);
    scaleTween_ = seq;
}

}  // namespace wl
