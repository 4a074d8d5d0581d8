#pragma once
// The interface's event hub: parameterless events between components that do not know each
// other (the ad policy and the coin store, the completion screen and the rating popup, the chapter
// screen and the guides). Lower layers may include this header to raise or hear these events; it
// carries nothing but the events. Each raise method does nothing when nobody listens.
#include "base/SingleInstance.h"
#include "engine/Event.h"

namespace wl {

class GUIEventHandler : public SingleInstance<GUIEventHandler> {
  public:
    GUIEventHandler() { PublishInstance(); }
    void FinishSeriesAtChapterSelectPage() { onFinishSeriesAtChapterSelectPage(); }
    void EnterPlayGameView() { onEnterPlayGameView(); }
    void RewardVideoCompleted() { onRewardVideoCompleted(); }
    void RewardVideoInterrupted() { onRewardVideoInterrupted(); }
    void InterstitialCompleted() { onInterstitialCompleted(); }
    void DisplayRateView() { onRateViewDisplay(); }
    void RateCompleted() { onRateCompleted(); }
    void BannerADAboutToShow() { onBannerADAboutToShow(); }
    void FeedbackCompleted() { onFeedbackCompleted(); }
    void TestAdHeightChange() { testOnAdHeightChange(); }

    Event<> onFinishSeriesAtChapterSelectPage;
    Event<> onEnterPlayGameView;
    Event<> onRewardVideoCompleted;
    Event<> onRewardVideoInterrupted;
    Event<> onInterstitialCompleted;
    Event<> onRateViewDisplay;
    Event<> onRateCompleted;
    Event<> onBannerADAboutToShow;
    Event<> onFeedbackCompleted;
    Event<> testOnAdHeightChange;
};

}  // namespace wl
