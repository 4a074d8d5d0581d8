#pragma once
// The one-time lessons: decides when each guide comes up (the first visits of levels 1 to 4, the
// first bonus word, the first finished series), loads its panel onto the guide canvas and tells
// the rest of the game by the guide's id when one appears and when it goes. Whoever lifts a
// control above the overlay, blocks buttons or shows a power-up as free listens to those two
// events. Each first-time key is written before its guide shows, so no guide ever comes twice.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/OptionalRef.h"
#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/GUIView.h"

namespace wl {

class AdPolicy;
class BackKeyGuard;
class Board;
class ChapterData;
class GameData;
class GameEventController;
class GameInfoHolder;
class GUIEventHandler;
class LanguageService;
class LevelData;
class PlayGameViewController;
class PlayerCoinManager;
class PrefStore;
class PresentingStack;
class RewardVideoFreeCoinView;
class SceneNavigator;

// The controls the lessons point at.
enum class GuideTarget { Shuffle, Hint, Fan, BonusWords, CurrentSeries };

// The guide ids the rest of the game compares.
namespace guide {
inline constexpr const char* kFirstEnterGame1 = "FirstEnterGame1";
inline constexpr const char* kFirstEnterGame2 = "FirstEnterGame2";
inline constexpr const char* kShuffle = "Shuffle";
inline constexpr const char* kHint = "Hint";
inline constexpr const char* kFan = "Fan";
inline constexpr const char* kFirstFoundBonusWord = "FirstFoundBonusWord";
inline constexpr const char* kFirstCompleteOneScript = "FirstCompleteOneScript";
// The two pages of the level-1 lesson, during which the board keeps taking swipes.
inline bool IsFirstGame(const std::string& type) {
    return type == kFirstEnterGame1 || type == kFirstEnterGame2;
}
}  // namespace guide

struct GuideDeps {
    PrefStore& prefs;
    GameData& data;
    GameInfoHolder& info;
    LevelData& levels;
    ChapterData& chapters;
    LanguageService& language;
    Board& board;                              // the board in play (the first lesson's cells)
    PlayerCoinManager& coins;                  // the power-up lessons' free hint and fan
    PlayGameViewController& play;              // power-up events; its leaving drops a pending lesson
    GameEventController& events;               // the first bonus word
    GUIEventHandler& hub;                      // entering the play view, a finished series
    PresentingStack& popups;                   // the foreground popup steps back while a guide shows
    SceneNavigator& scenes;                    // the finished-series lesson goes to the level list
    BackKeyGuard& backKey;                     // held while a guide shows; back closes the guide
    OptionalRef<AdPolicy> ads = {};            // the banner lifts the bonus-word lesson (none: no banner)
    std::function<Node*(GuideTarget)> target;  // the button a lesson points at (none: no arrow)
    // Builds the free-coins pop-up the first time it is asked for.
    std::function<RewardVideoFreeCoinView*()> createRewardVideoPanel;
};

class GuideViewController : public Component, public SingleInstance<GuideViewController> {
  public:
    // The first-time keys, by the order of the level whose first visit shows a lesson.
    static constexpr const char* kFirstPlayLevelKeys[4] = {"First_Play_Level_1", "First_Play_Level_2",
                                                           "First_Play_Level_3", "First_Play_Level_4"};
    static constexpr const char* kFirstBonusWordKey = "First_onBonusWordReveal";
    static constexpr const char* kFirstFinishSeriesKey = "first_FinishSeries_AtChapterSelectPage";
    static constexpr double kPlayGuideDelay = 0.8;
    static constexpr double kSeriesGuideDelay = 0.5;

    explicit GuideViewController(GuideDeps deps) : d_(std::move(deps)) { PublishInstance(); }

    void GuideViewPresent(const std::string& type);
    void GuideViewDismiss(const std::string& type);

    void ShowPlayGuideView_1() { Show("FirstEnterGame_New"); }
    void ShowPlayGuideView_2() { Show("FirstEnterGame_2New"); }
    void ShowUseShuffleGuideView() { Show("UseShuffleGuide"); }
    void ShowUseHintGuideView() { Show("UseHintGuide"); }
    void ShowUseFanGuideView() { Show("UseFanGuide"); }
    void ShowFirstFoundBonusWordView() { Show("BonusWordFirstFoundGuide"); }
    void ShowFirstCompleteOneSeriesView() { Show("FirstCompleteOneSeries"); }
    // The free-coins pop-up, made once and reopened afterwards; false when no video is ready.
    bool ShowRewardVideoPanel();
    RewardVideoFreeCoinView* rewardVideoPanel = nullptr;

    void DestroyGuideView();
    // The guide on screen (its root), if any.
    Node* currentGuide() const;
    const std::string& currentType() const { return current_; }

    // The presented screen changed: a lesson of the screen left behind goes with it (the first
    // level's pages stay: its closing page follows the player to the completion screen).
    void OnPresentedSceneChange();
    // The last pop-up has closed: a lesson that waited for it comes up.
    void OnPopupsCleared();

    // Schedule handlers.
    void onEnterPlayGameView();
    void onBonusWordReveal();
    void onFinishSeriesAtChapterSelectPage();

    Event<std::string> onGuideViewPresent;
    Event<std::string> onGuideViewDismiss;

    const GuideDeps& deps() const { return d_; }

  protected:
    void Awake() override;

  private:
    // Presents the panel of that name now, or after the guide on screen has gone.
    void Show(const std::string& panel);
    void Present(const std::string& panel);
    void OnBack();
    GuideDeps d_;
    std::string current_;
    void ShowWaitingSoon();
    bool MustWait(const std::string& panel) const;
    std::deque<std::string> waiting_;
    TimerId pending_ = 0;
    std::vector<Subscription> subs_;
    std::unique_ptr<GUIView> views_;  // opens the panels, made with the first one
};

// The component on the root of every guide view: it brackets the guide's life with the present
// and dismiss events, and steps the foreground popup back while the guide shows.
class GuideViewScript : public Component {
  public:
    GuideViewScript(GuideViewController& controller, std::string type, PresentingStack* popups)
        : guideViewType(std::move(type)), controller_(controller), popups_(popups) {}

    GuideViewController& controller() const { return controller_; }

    std::string guideViewType;
    bool HidePopViewOnEnable = true;
    bool ShowPopViewOnDisable = true;
    // The level-1 lesson cannot be put away with the back key.
    bool closableByBack = true;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    GuideViewController& controller_;
    PresentingStack* popups_;
    bool presented_ = false;
};

}  // namespace wl
