/*
 * Connects the shared buttons, the presented scene and the popups. Buttons are registered by slot
 * number, and PrepareForView compares the slot lists of two scenes to slide only the difference.
 * Taps travel the other way: a method casts the presented scene's state to the small interface for
 * that action and does nothing if the state lacks it. Start subscribes to the hub's events and
 * holds the first banner layout back until the configuration is ready. Dependencies may be null,
 * so the code tests them before use.
 */
#include "screens/UIViewController.h"

#include <algorithm>

#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "platform/PrefStore.h"
#include "play/ScreenShotStep.h"
#include "services/AdPolicy.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/GUIEventHandler.h"

namespace wl {

UIViewController::UIViewController(Deps deps) : deps_(deps) {
    PublishInstance();
}

const std::array<std::vector<int>, kSceneTypeCount>& UIViewController::ButtonIndexArrayForScene() {
    // Indexed by SceneType, from the scene table; the bonus-word button has rules of its own.
    static const std::array<std::vector<int>, kSceneTypeCount> table = [] {
        std::array<std::vector<int>, kSceneTypeCount> rows{};
// Keeps two things from a table entry: its value, which picks the row, and the trailing slot
// numbers, which fill it. The order of entries in the table therefore does not matter.
#define WL_SCENE_BUTTONS(type, value, name, view, canvas, method, state, ...) rows[value] = {__VA_ARGS__};
        WL_SCENE_TABLE(WL_SCENE_BUTTONS)
#undef WL_SCENE_BUTTONS
        return rows;
    }();
    return table;
}

// A slot outside 0 to 8 is ignored here and reads as null in ButtonAt, so callers test the pointer
// rather than the number.
void UIViewController::SetButton(int slot, UIViewAnimatableButton* button) {
    if (slot >= 0 && slot < kButtonCount) ButtonAnimationController[static_cast<size_t>(slot)] = button;
}

UIViewAnimatableButton* UIViewController::ButtonAt(int slot) const {
    return slot >= 0 && slot < kButtonCount ? ButtonAnimationController[static_cast<size_t>(slot)] : nullptr;
}

void UIViewController::Start() {
    if (GUIEventHandler* hub = deps_.hub) {
        subs_.push_back(hub->onRateViewDisplay.Subscribe([this] { DisplayRateView(); }));
        subs_.push_back(hub->onEnterPlayGameView.Subscribe([this] { PrepareButtonsOnLevelStart(); }));
        subs_.push_back(hub->onBannerADAboutToShow.Subscribe([this] { handleBannerAdLayout(); }));
    }
    // The banner waits for the configuration, which decides whether ads run at all.
    StartSteps().WaitUntil([this] { return !deps_.config || deps_.config->Ready; }).Then([this] {
        // With no configuration object the wait's condition holds from the start, so the layout is
        // not held up.
        handleBannerAdLayout();
    });
    layoutBottomViewRect();
    if (deps_.hub)
        subs_.push_back(deps_.hub->testOnAdHeightChange.Subscribe([this] { test_ADHeight_change(); }));
}

// Buttons in both lists stay where they are. Going from slots {1, 2, 3} to {2, 3} evacuates 1 and
// leaves the other two untouched.
void UIViewController::PrepareForView(SceneType source, SceneType destination) {
    const auto& table = ButtonIndexArrayForScene();
    const auto& from = table[static_cast<size_t>(source)];
    const auto& to = table[static_cast<size_t>(destination)];
    auto has = [](const std::vector<int>& list, int i) {
        return std::find(list.begin(), list.end(), i) != list.end();
    };
    for (int i : from)
        if (!has(to, i))
            if (auto* b = ButtonAt(i)) b->Evacuate();
    for (int i : to)
        if (!has(from, i))
            if (auto* b = ButtonAt(i)) b->Enter();
    auto* bonus = ButtonAt(kBonusWords);
    const bool bonusIn = bonus && bonus->didEnter;
    // The bonus-word button stays through the step between play and completion, in either
    // direction; leaving that pair for another scene sends it away.
    if (bonusIn && ((source == SceneType::GamePlay && destination != SceneType::GameComplete) ||
                    (source == SceneType::GameComplete && destination != SceneType::GamePlay)))
        HideBonusWordBtn();
    // On entering play it comes in by itself only for the newest unlocked level, and only while
    // the key marking all levels complete is absent. A replayed level does not bring it in here.
    if (destination == SceneType::GamePlay && bonus && !bonus->didEnter && deps_.info && deps_.data &&
        deps_.prefs) {
        const auto& level = deps_.info->currentLevel();
        if (level && level->order == deps_.data->UnlockLevel() &&
            !deps_.prefs->HasKey(deps_.data->IsAllLevelComplete()))
            bonus->Enter();
    }
}

void UIViewController::ShowSlot(UIViewAnimatableButton* button, bool on) {
    if (button) button->node()->SetActive(on);
}

void UIViewController::PrepareButtonsOnLevelStart() {
    if (FanBtn) FanBtn->SetInteractable(true);
    const auto& level = deps_.info ? deps_.info->currentLevel() : nullptr;
    // With no current level the order is 0, so only the saved keys can show a button.
    const int order = level ? level->order : 0;
    auto seen = [this](const char* key) { return deps_.prefs && deps_.prefs->HasKey(key); };
    // Level 3 with no saved keys shows shuffle and hint but not fan. Replaying level 1 still shows
    // shuffle once its key has been stored.
    ShowSlot(ButtonAt(kShuffle), order >= 2 || seen("First_Play_Level_2"));
    ShowSlot(ButtonAt(kHint), order >= 3 || seen("First_Play_Level_3"));
    ShowSlot(ButtonAt(kFan), order >= 4 || seen("First_Play_Level_4"));
}

void UIViewController::GoBack() {
    if (!buttonCanResponse) return;
    if (auto* s = Presented<IBack>()) s->OnBackBtnTap();
}

void UIViewController::OpenDictionary() {
    if (!buttonCanResponse) return;
    if (auto* s = Presented<IDic>()) s->OnDictionaryBtnTap();
}

// This and the hint, fan and shuffle actions do not look at buttonCanResponse, so a button lock
// does not hold them back.
void UIViewController::CheckBonusWord() {
    if (auto* s = Presented<IBonusWords>()) s->OnBonusWordBtnTap();
}

void UIViewController::TakeTheHint() {
    if (auto* s = Presented<IHint>()) s->OnHintBtnTap();
}

void UIViewController::TakeTheFan() {
    if (auto* s = Presented<IFan>()) s->OnFanBtnTap();
}

// The sound plays even when the presented state does not handle shuffling.
void UIViewController::ShuffleWord() {
    if (deps_.sound) deps_.sound->PlayAudioEffect("shuffle");
    if (auto* s = Presented<IShuffle>()) s->OnShuffleBtnTap();
}

void UIViewController::InviteFriends() {
    if (!buttonCanResponse) return;
    if (auto* s = Presented<IInvite>()) s->OnInviteBtnTap();
}

void UIViewController::OpenChapters() {
    if (!buttonCanResponse) return;
    if (auto* s = Presented<IChapters>()) s->OnChaptersBtnTap();
}

void UIViewController::ShowBonusWordBtn() {
    if (auto* b = ButtonAt(kBonusWords); b && !b->didEnter) b->Enter();
}

void UIViewController::HideBonusWordBtn() {
    if (auto* b = ButtonAt(kBonusWords)) b->Evacuate();
}

void UIViewController::Activate(Node* page) {
    if (page) page->SetActive(true);
}

void UIViewController::OpenSettingPage() {
    if (buttonCanResponse) Activate(pages.settingPage);
}

void UIViewController::ShowLanguageDialog() {
    if (buttonCanResponse) Activate(pages.LanguageDialogObj);
}

void UIViewController::OpenMainDictionary() {
    Activate(pages.MainDictionaryPage);
}

void UIViewController::OpenSimpleDictionary() {
    Activate(pages.simpleDictionary);
}

void UIViewController::OpenBonusWordDictionary() {
    Node* page = pages.BonusWordDictionaryPage;
    if (!page) return;
    // A second call closes the page through the presenting stack rather than by switching the node
    // off.
    if (page->activeSelf())
        PopViewFromPresendingStack();
    else
        page->SetActive(true);
}

void UIViewController::DisplayRateView() {
    Activate(pages.rateView);
}

void UIViewController::ShowDailyReward() {
    Activate(pages.dailyRewardPanel);
}

void UIViewController::TryShowPopupViewOnLaunch() {
    // launchWaiting_ keeps a second timer from starting when home is shown again within the
    // second. Once the reward has been shown, launchShown_ makes the first test fail for the rest
    // of the run, which is why launchDue_ needs no reset.
    if (!isPopupViewAboutToShow() || launchWaiting_) return;
    auto show = [this] {
        launchShown_ = true;
        ShowDailyReward();
    };
    // Its delay ran out while home was away: it comes at once now that home is back.
    if (launchDue_) return show();
    launchWaiting_ = true;
    Invoke(1.0, [this, show] {
        launchWaiting_ = false;
        if (deps_.scenes && deps_.scenes->presentedScene() == SceneType::Home) return show();
        launchDue_ = true;  // home was left meanwhile: its next showing brings it
    });
}

void UIViewController::DisableButtonFor(float delay) {
    // The earliest pending release ends the lock: 1.25 s set at time 0 and 2 s set at time 1
    // unlock at 1.25, not at 3.
    buttonCanResponse = false;
    // A later lock does not cancel an earlier pending release: each is a plain delayed call.
    Invoke(delay, [this] { EnableButton(); });
}

bool UIViewController::bannerShown() const {
    return deps_.ads && deps_.ads->ShouldShowBannerAD();
}

void UIViewController::StandOnBanner(Node* node) {
    if (!node) return;
    // The present position is stored as the place without a banner, so register a node once and
    // before it has been raised. A second call would store the raised place and add the height
    // twice.
    onBanner_.emplace_back(node, node->anchoredPosition());
    handleBannerAdLayout();
}

void UIViewController::handleBannerAdLayout() {
    const float height = bannerShown() ? deps_.ads->UIBannerAdHeight() : 0;
    // Computed from the stored place, not the current one, so repeated calls do not push the node
    // higher and a height of 0 brings it back.
    for (auto& [node, place] : onBanner_) node->SetAnchoredPosition(place + Vec2{0, height});
    if (!BottomViewRect) return;
    // The strip rises 32.5 units less than the banner's height: a banner of 150 puts it at 117.5.
    BottomViewRect->SetAnchoredPosition(bannerShown() ? Vec2{0, height - 32.5f} : Vec2{0, 0});
}

void UIViewController::layoutBottomViewRect() {
    if (!BottomViewRect || deps_.screenRatio >= 1) return;
    const float banner = bannerShown() ? deps_.ads->UIBannerAdHeight() : 0;
    Vec2 size = BottomViewRect->sizeDelta();
    // At a ratio of 0.75 without a banner this is (1440 - 140) * 0.5494506, about 714; a banner of
    // 150 lowers it to about 632. A ratio of 1 or more returned above and keeps the built size.
    size.y = (1920 * deps_.screenRatio - 140 - banner) * 0.5494506f;
    BottomViewRect->SetSizeDelta(size);
}

void UIViewController::HandleSendEmail(std::function<void()> beforeScreenShot,
                                       std::function<void()> afterScreen,
                                       std::function<void()> afterFileCreate) {
    // Without a screenshot step none of the callbacks runs, so SendEmailRequest sends no mail
    // either.
    if (!screenShotStep) return;
    screenShotStep->Run(
        *this, {std::move(beforeScreenShot), std::move(afterScreen), std::move(afterFileCreate), {}});
}

void UIViewController::SendEmail() {
    if (sendEmail) sendEmail();
}

void UIViewController::SendEmailRequest() {
    HandleSendEmail({}, {}, [this] { SendEmail(); });
}

void UIViewController::test_ADHeight_change() {
    // Both the strip's height and its offset depend on the banner's height, so both are worked out
    // again.
    layoutBottomViewRect();
    handleBannerAdLayout();
}

}  // namespace wl
