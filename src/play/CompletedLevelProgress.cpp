/*
 * Shows how far the completed level has brought its series, working out everything anew each time
 * the element is enabled. OnEnable picks the series and its total first, because the label and the
 * fill ratio both depend on them, then either sets the final state at once or runs a delayed tween
 * towards it. OnDisable stops the tween and hides both contents, so the next showing starts clean.
 */
#include "play/CompletedLevelProgress.h"

#include <algorithm>
#include <string>

#include "base/LanguageService.h"
#include "content/GameInfoHolder.h"
#include "engine/Node.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "play/FormatText.h"

namespace wl {

void CompletedLevelProgress::SetFillAmount(float amount) {
    // Clamped so the bar cannot run past its track.
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (p_.progressFill) p_.progressFill->SetAnchorMax({fill_, 1});
}

void CompletedLevelProgress::SetCount(int count) {
    count_ = count;
    if (p_.seriesNameProgressText)
        p_.seriesNameProgressText->SetText(FormatText(
            kLabelFormat,
            {series_ ? series_->name : std::string(), std::to_string(count), std::to_string(total_)}));
}

void CompletedLevelProgress::OnEnable() {
    const auto& level = info_.completedLevel;
    series_ = level ? level->Series() : nullptr;
    if (!series_ || series_->levels <= 0) {
        LogError("completion screen: no series for the completed level, progress left out");
        if (p_.progressObject) p_.progressObject->SetActive(false);
        if (p_.seriesCompletedObject) p_.seriesCompletedObject->SetActive(false);
        return;
    }
    total_ = series_->levels;
    // The position in the series counts from 1: a level of order 12 in a series whose first level
    // is 10 is number 3. The clamp keeps the label within 1 and the total.
    const int cur = std::clamp(level->order - series_->firstLevelAtSet + 1, 1, total_);
    const auto ratio = [this](int n) { return static_cast<float>(n) / static_cast<float>(total_); };
    if (p_.seriesCompletedObject) p_.seriesCompletedObject->SetActive(false);
    if (p_.progressObject) p_.progressObject->SetActive(true);
    // Without a callback the showing counts as a replay.
    if (!first_ || !first_()) {
        SetFillAmount(ratio(cur));
        SetCount(cur);
        return;
    }
    SetFillAmount(ratio(cur - 1));
    SetCount(cur - 1);
    // The count changes only when the bar arrives, after 0.75 s; for the last level the complete
    // line follows at 1 s.
    Invoke(kFillDelay, [this, cur, ratio] {
        stage()
            .tweens()
            .To([this] { return fill_; }, [this](float f) { SetFillAmount(f); }, ratio(cur), kFillDuration)
            ->SetTarget(this)
            .OnComplete([this, cur] {
                SetCount(cur);
                if (cur == total_) Invoke(kCompleteDelay, [this] { ShowSeriesCompletedObject(); });
            });
    });
}

void CompletedLevelProgress::OnDisable() {
    // Matches the SetTarget(this) above, so the fill tween stops with the element.
    stage().tweens().Kill(this);
    if (p_.progressObject) p_.progressObject->SetActive(false);
    if (p_.seriesCompletedObject) p_.seriesCompletedObject->SetActive(false);
}

void CompletedLevelProgress::ShowSeriesCompletedObject() {
    if (p_.seriesCompletedText) {
        std::string pattern = language_ ? language_->GetStringByKey("PUZZLES_COMPLETE!", "Not Found")
                                        : std::string("{0} COMPLETE!");
        p_.seriesCompletedText->SetText(FormatText(pattern, {series_ ? series_->name : std::string()}));
    }
    if (p_.progressObject) p_.progressObject->SetActive(false);
    if (p_.seriesCompletedObject) p_.seriesCompletedObject->SetActive(true);
}

}  // namespace wl
