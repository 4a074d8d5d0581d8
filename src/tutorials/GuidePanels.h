#pragma once
// What the guide views hold: an arrow over the control to use with a line of text (the power-up
// and bonus-word lessons, which end when the control is used), the first level's swipe lesson,
// its closing card, and the finished-series card that leads on to the next series.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class AdPolicy;
class ChapterData;
class GameInfoHolder;
class GuideAnim;
class LevelData;
class PickupedLetterHandler;
class PlayGameViewController;
class PlayerCoinManager;
class SceneNavigator;
class Text;

// Keeps an arrow pointing down at a control, wherever the control slides.
class GuideArrow : public Component {
  public:
    GuideArrow(Node* arrow, std::function<Node*()> target, float above = 100)
        : arrow_(arrow), target_(std::move(target)), above_(above) {}
    void Place();

  protected:
    void Start() override { Place(); }
    void LateUpdate(float) override { Place(); }

  private:
    Node* arrow_;
    std::function<Node*()> target_;
    float above_;
};

// The shuffle, hint and fan lessons: using any power-up ends the lesson. The hint and fan
// lessons make the next use of their power-up free (the shuffle is free anyway); the free use
// stays until that power-up is used, whichever power-up ended the lesson.
class PowerUpGuide : public Component {
  public:
    enum class Kind { Shuffle, Hint, Fan };
    // `coins`: where the lesson's free hint or fan is given (none: the lesson gives nothing).
    PowerUpGuide(Kind kind, PlayGameViewController* play, PlayerCoinManager* coins)
        : kind_(kind), play_(play), coins_(coins) {}
    void Close();
    Kind kind() const { return kind_; }

  protected:
    void Awake() override;
    void OnDestroy() override { subs_.clear(); }

  private:
    Kind kind_;
    PlayGameViewController* play_;
    PlayerCoinManager* coins_;
    std::vector<Subscription> subs_;
};

// The first bonus word: opening the bonus-word list ends the lesson. The text card rises above
// a banner when one shows.
class BonusWordGuide : public Component {
  public:
    static constexpr float kContainerY = 88.3f;
    BonusWordGuide(PlayGameViewController* play, AdPolicy* ads, Node* container)
        : play_(play), ads_(ads), container_(container) {}
    void Close();
    static float ContainerY(bool banner, float bannerHeight) {
        return banner ? bannerHeight + kContainerY - 32.5f : kContainerY;
    }

  protected:
    void Awake() override;
    void OnDestroy() override { subs_.clear(); }

  private:
    PlayGameViewController* play_;
    AdPolicy* ads_;
    Node* container_;
    std::vector<Subscription> subs_;
};

// The first level's swipe lesson: one word at a time, in the level's order; the page goes half a
// second after the last guided word is found, and any word counts again.
class FirstEnterGameGuideView : public Component {
  public:
    FirstEnterGameGuideView(GuideAnim& anim, PickupedLetterHandler* handler)
        : guideAnim(anim), handler_(handler) {}
    void onWordMatch();
    GuideAnim& guideAnim;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    PickupedLetterHandler* handler_;
    bool closing_ = false;
    std::vector<Subscription> subs_;
};

// The finished-series card: its button opens the level list of the first chapter's second
// series.
class FirstCompleteOneSeriesView : public Component {
  public:
    FirstCompleteOneSeriesView(ChapterData& chapters, GameInfoHolder& info, SceneNavigator* scenes)
        : chapters_(chapters), info_(info), scenes_(scenes) {}
    void DisposeAndGo();

  private:
    ChapterData& chapters_;
    GameInfoHolder& info_;
    SceneNavigator* scenes_;
};

// A card with a line of text and a button that puts it away (the first level's closing page).
class TipsView : public Component {
  public:
    void GotIt();
};

}  // namespace wl
