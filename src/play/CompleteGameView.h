#pragma once
// What the completion screen does: the staged appearance (a longer one with the sun, the points
// and the rewards for a first completion, a short one for a replay), the sun growing as the
// found-word capsules fly into it, the next button's face and what its tap leads to, the rating
// check, and the rewards waiting to be paid.
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "play/CompleteScreen.h"
#include "play/PendingRewards.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class CompleteLevelViewController;
class GUISequenceAnimation;
class LinesController;
class NextBtn;
class Text;
class WordLevel;
class WordSeries;

class CompleteGameView : public Component {
  public:
    static constexpr float kSunStart = 0.7f;
    static constexpr float kBonusCheckDelay = 0.8f, kBonusCreditDelay = 1.2f;
    static constexpr float kRateDelay = 0.5f, kSeriesEndDelay = 0.55f;

    struct Parts {
        // The four parts that come in one after the other.
        Node* header = nullptr;
        Node* sun = nullptr;
        Node* progress = nullptr;    // the series progress
        Node* nextHolder = nullptr;  // the next button's
        Node* sunPulse = nullptr;    // carries the sun's looping scale animation
        GUISequenceAnimation* sunLoop = nullptr;
        Text* levelText = nullptr;
        Text* referenceText = nullptr;
        NextBtn* nextBtn = nullptr;
    };

    CompleteGameView(CompleteLevelViewController& controller, CompleteScreenDeps deps, Parts parts);

    void prepareGameView();
    void ShowCompleteView();
    void CheckBonusWord();
    void determineBrilliancePointUpdate();
    void determineNextBtnAppearence();
    void Continue();
    void RateCheck();
    void SunScale(bool isLast);

    // The verse of the day's card, shown in place of the series progress when the day's verse
    // was finished; the points card of the header stays hidden then.
    void SetDailyParts(Node* dailyCard, Node* points) {
        dailyCard_ = dailyCard;
        points_ = points;
    }

    // Decided when the view is prepared, for the whole showing.
    bool firstCompletion() const { return first_; }
    bool daily() const { return daily_; }
    bool lastOfSeries() const { return last_; }
    Node* sun() const { return p_.sun; }
    const Parts& parts() const { return p_; }
    NextBtn* nextBtn() const { return p_.nextBtn; }
    PendingRewards& pending() { return pending_; }
    float scale = kSunStart;  // the sun's target scale

  protected:
    void OnDisable() override;
    void LateUpdate(float dt) override;

  private:
    void RecordPendingRewards();
    void ListenToLines();
    void SetLevelTexts();
    void ShowObject(Node* part, bool on);
    void ShowAll(bool on);
    // Asks for the switch; a refused one (another switch too close, a word still flying) gives
    // the button back so the player is not stranded here.
    bool Switch(void (SceneNavigator::*to)(), SceneType expected);
    void PaySeriesReward();
    void ContinueDaily();
    void PlayUI(const char* name);
    CompleteLevelViewController& controller_;
    CompleteScreenDeps d_;
    Parts p_;
    PendingRewards pending_;
    LinesController* lines_ = nullptr;
    bool first_ = false, last_ = false, daily_ = false;
    Node* dailyCard_ = nullptr;
    Node* points_ = nullptr;
    bool continued_ = false, rewardPaid_ = false;
    // Where the progress and the next button stand with the strip down, and the lift applied.
    Vec2 progressHome_, nextHome_;
    float lift_ = 0;
    void FollowBottomStrip();
    std::vector<Subscription> subs_;
    Subscription lineSub_;
};

}  // namespace wl
