#pragma once
// The one coordinator of the interface, above every screen: it slides the shared buttons of each
// screen in and out when the presented screen changes, keeps the presenting stack of popups,
// routes the shared buttons' taps to the presented scene's state, opens the popups that belong
// to no screen, decides once per run whether the daily reward comes up on launch, owns the
// button lock, lays out the bottom strip for the banner, and takes the screenshot of the feedback
// mail.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "uikit/PresentingStack.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class AdPolicy;
class Button;
class GameConfig;
class GameData;
class GameInfoHolder;
class GUIEventHandler;
class PrefStore;
class ScreenShotStep;
class SoundManager;
class UIViewAnimatableButton;

class UIViewController : public Component, public SingleInstance<UIViewController> {
  public:
    static constexpr int kButtonCount = 9;
    // Roles of the shared buttons (the lists below say where each shows).
    enum ButtonSlot {
        kSettings = 0,
        kChapters = 1,
        kBack = 2,
        kCoins = 3,
        kShuffle = 4,
        kHint = 5,
        kBonusWords = 6,
        kCompleteDictionary = 7,
        kFan = 8,
    };
    struct Deps {
        SceneNavigator* scenes = nullptr;
        GameData* data = nullptr;
        GameInfoHolder* info = nullptr;
        GameConfig* config = nullptr;
        PrefStore* prefs = nullptr;
        GUIEventHandler* hub = nullptr;
        SoundManager* sound = nullptr;
        AdPolicy* ads = nullptr;  // none: no banner
        bool isNewDay = false;    // the first launch of a calendar day
        float screenRatio = 1;    // 1 on screens 9:16 or taller, below 1 on wider ones
    };
    explicit UIViewController(Deps deps);

    // --- presenting stack ---
    PresentingStack& popups() { return stack_; }
    void PushViewToPresendingStack(Node* object) { stack_.Push(object); }
    void PopViewFromPresendingStack() { stack_.Pop(); }
    void PopPresendingViewMatchObject(Node* object) { stack_.PopMatch(object); }
    bool TryHidePresendingView() { return stack_.TryHide(); }
    void HideForegroundPopView() { stack_.HideForeground(); }
    void ShowForegroundPopView() { stack_.ShowForeground(); }

    // --- shared buttons ---
    static const std::array<std::vector<int>, kSceneTypeCount>& ButtonIndexArrayForScene();
    void SetButton(int slot, UIViewAnimatableButton* button);
    UIViewAnimatableButton* ButtonAt(int slot) const;
    void PrepareForView(SceneType source, SceneType destination);
    void PrepareButtonsOnLevelStart();
    void GoBack();
    void OpenDictionary();
    void CheckBonusWord();
    void TakeTheHint();
    void TakeTheFan();
    void ShuffleWord();
    void InviteFriends();
    void OpenChapters();
    void ShowBonusWordBtn();
    void HideBonusWordBtn();

    // --- popups of no screen (a page left unset makes its opener do nothing) ---
    struct Pages {
        Node* dailyRewardPanel = nullptr;
        Node* settingPage = nullptr;
        Node* LanguageDialogObj = nullptr;
        Node* rateView = nullptr;
        Node* MainDictionaryPage = nullptr;
        Node* BonusWordDictionaryPage = nullptr;
        Node* simpleDictionary = nullptr;
    };
    Pages pages;
    void OpenSettingPage();
    void ShowLanguageDialog();
    void OpenMainDictionary();
    void OpenSimpleDictionary();
    void OpenBonusWordDictionary();
    void DisplayRateView();
    void ShowDailyReward();

    // --- launch popup ---
    // Home calls this each time it is shown: on a new day the daily reward comes up a second
    // later, over home only; home left before then brings it as soon as it is next shown. Once
    // a run.
    void TryShowPopupViewOnLaunch();
    // A new day's daily reward is still to come (there is a daily reward popup to bring).
    bool isPopupViewAboutToShow() const { return deps_.isNewDay && pages.dailyRewardPanel && !launchShown_; }

    // --- button lock ---
    void DisableButtonFor(float delay);
    void EnableButton() { buttonCanResponse = true; }
    void disableButtonOnGameComplete() { DisableButtonFor(1.25f); }
    bool buttonCanResponse = true;
    Button* FanBtn = nullptr;

    // --- feedback mail: the screenshot step, then the mail the scene flow gives ---
    ScreenShotStep* screenShotStep = nullptr;
    std::function<void()> sendEmail;
    void HandleSendEmail(std::function<void()> beforeScreenShot, std::function<void()> afterScreen,
                         std::function<void()> afterFileCreate);
    void SendEmail();
    // The settings' support button: the screenshot, then the mail.
    void SendEmailRequest();

    // --- banner ---
    Node* BottomViewRect = nullptr;
    // A view's own button near the bottom edge (home's statistics button) that rises with the
    // banner so the banner never covers it; its placement without a banner is where it stands now.
    void StandOnBanner(Node* node);
    void handleBannerAdLayout();
    void layoutBottomViewRect();
    void test_ADHeight_change();

  protected:
    void Start() override;

  private:
    template <class I>
    I* Presented() const {
        return deps_.scenes ? dynamic_cast<I*>(deps_.scenes->PresentingSceneFSM()) : nullptr;
    }
    static void Activate(Node* page);
    static void ShowSlot(UIViewAnimatableButton* button, bool on);
    bool bannerShown() const;
    Deps deps_;
    PresentingStack stack_;
    std::array<UIViewAnimatableButton*, kButtonCount> ButtonAnimationController{};
    std::vector<Subscription> subs_;
    std::vector<std::pair<Node*, Vec2>> onBanner_;  // a node and its place without a banner
    bool launchShown_ = false;                      // the day's reward came up in this run
    bool launchWaiting_ = false;                    // its one-second delay runs
    bool launchDue_ = false;                        // the delay ran out away from home
};

}  // namespace wl
