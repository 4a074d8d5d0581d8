#pragma once
// The rating view: five stars and a submit button. Submitting without a star shakes the stars;
// any rating marks the player as rated (through the event hub); five stars open the game's page
// in the store, fewer start the feedback mail with a screenshot of the screen behind the view.
#include <array>
#include <cstdint>

#include "base/OptionalRef.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class FeedbackMail;
class GUIEventHandler;
class Image;
class InviteToStore;
class PresentingStack;
class ScreenShotStep;
class SoundManager;

class RateView : public Component, public IPopupView {
  public:
    static constexpr int kStars = 5;
    static constexpr double kShakeSeconds = 0.5;

    struct Deps {
        PresentingStack& stack;
        GUIEventHandler& hub;
        InviteToStore& store;
        FeedbackMail& mail;
        ScreenShotStep& screenShot;
    };
    explicit RateView(Deps deps) : deps_(deps) {}

    SpritePtr star, noStar;
    std::array<Image*, kStars> starImages{};
    std::array<Node*, kStars> starRotationController{};  // carriers of the stars' shake
    Node* waitASecondObj = nullptr;
    Node* mainViewObj = nullptr;
    Node* appearAnimationObject = nullptr;  // restarted each time the view opens
    bool didSelectStar = false;
    int32_t rateStar = 0;

    void SetStarNumber(int idx);
    void Submit();
    void ShakeStars();
    void TurnOffShakeStars();
    void ShowInvitationView();
    void CloseView() override;
    bool mailing() const { return mailing_; }

  protected:
    void OnEnable() override;

  private:
    Deps deps_;
    bool mailing_ = false;
};

struct RateViewDeps {
    RateView::Deps view;
    OptionalRef<SoundManager> sound = {};  // none: silent buttons
};

// Builds the view under `popupCanvas`, inactive (the coordinator's pages.rateView).
Node* BuildRateView(Node* popupCanvas, const RateViewDeps& deps);

}  // namespace wl
