#include "devtools/DeveloperPanel.h"

#include <cstdio>

#include "board/Board.h"
#include "board/GestureController.h"
#include "board/LetterGridLayout.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/ScreenCapture.h"
#include "services/ADClient.h"
#include "services/HouseAdClient.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/Layout.h"
#include "uikit/ViewProtocol.h"

namespace wl {

void TestMode::Awake() {
    // The developer keys: T reveals a whole word on the board, Q saves a screenshot.
    keySub_ = stage().onKey.Subscribe([this](int key) {
        if (key == 't') HintAWord();
        if (key == 'q') ScreenShot();
    });
    Refresh();
}

void TestMode::ScreenShot() {
    const Platform& platform = stage().platform();
    if (!platform.screenCapture || !platform.files || !platform.prefs) return;
    const int n = platform.prefs->GetInt("ScreenShotID", 0);
    // Straight in the data folder: "ScreenShot<n>_ScreenShot.png".
    const std::string path =
        platform.files->DataDir() + "/ScreenShot" + std::to_string(n) + "_ScreenShot.png";
    platform.prefs->SetInt("ScreenShotID", n + 1);
    platform.screenCapture->CaptureFrame(path, [path](bool written) {
        if (written)
            LogInfo("screenshot saved: " + path);
        else
            LogWarning("screenshot not saved: " + path);
    });
}

void TestMode::Add100000Coin() {
    d_.data.GetCoin(kCoins);
}

void TestMode::PlayInterisitalAD() {
    const bool loaded = d_.ads && d_.ads->bridge().IsInterstitialLoaded(0);
    LogError(std::string("InterAD: ") + (loaded ? "true" : "false"));
    if (!loaded) return;
    if (panel) panel->SetActive(false);
    d_.ads->ShowInterstitialAd();
    if (d_.ads->bridge().IsInterstitialLoaded(0)) d_.ads->bridge().ShowBanner(0, BannerPosition::Bottom);
}

void TestMode::UnlockToLastLevel() {
    d_.data.SetUnlockLevel(d_.levels.Count());
}

void TestMode::HintAWord() {
    auto* grid = d_.board ? d_.board->grid() : nullptr;
    if (!grid || grid->isFlying) return;
    grid->RandomRevealOneWord();
    // A key or a panel button is no finger on the board: the word is judged at once, as the
    // release of a finger would judge it.
    if (grid->isFlying)
        if (auto* gesture = d_.board->gesture()) gesture->PointerReleased();
}

void TestMode::SelectAndPlay(int order) {
    d_.data.SetLastPlayingLevelOrder(order);
    d_.info.SelectLevel(d_.data.LastPlayingLevelOrder());
    if (panel) panel->SetActive(false);
    if (!d_.scenes) return;
    if (d_.scenes->presentedScene() != SceneType::GamePlay) {
        d_.scenes->SwitchToPlayGameScene();
        return;
    }
    // The play view is not presented twice in a row: through home, past the switch guard.
    d_.scenes->SwitchToHomeScene();
    Invoke(0.7, [this] {
        if (d_.scenes) d_.scenes->SwitchToPlayGameScene();
    });
}

void TestMode::NextLevel(int step) {
    const int last = d_.data.LastPlayingLevelOrder();
    if (last >= d_.levels.Count()) return;
    SelectAndPlay(last + (step > 0 ? step : 1));
}

void TestMode::PreviousLevel() {
    const int last = d_.data.LastPlayingLevelOrder();
    if (last > 1) SelectAndPlay(last - 1);
}

void TestMode::OpenFreeCoins() {
    const bool shown = d_.openFreeCoins && d_.openFreeCoins();
    if (!shown) LogWarning("free coins: no rewarded video is ready yet");
    if (shown && panel) panel->SetActive(false);
}

void TestMode::OpenDailyReward() {
    if (d_.openDailyReward) d_.openDailyReward();
    if (panel) panel->SetActive(false);
}

void TestMode::ToggleAdFill() {
    if (d_.houseAds) d_.houseAds->settings().fill = !d_.houseAds->settings().fill;
    Refresh();
}

void TestMode::ToggleAdFailure() {
    if (d_.houseAds) d_.houseAds->settings().failShow = !d_.houseAds->settings().failShow;
    Refresh();
}

void TestMode::NextBannerHeight() {
    if (!d_.ads) return;
    // 0 is the policy's own height; then a few taller test strips.
    const float next = d_.ads->testBannerHeight >= 300 ? 0 : std::max(150.0f, d_.ads->testBannerHeight) + 50;
    d_.ads->testBannerHeight = next;
    if (d_.hub) d_.hub->TestAdHeightChange();
    Refresh();
}

void TestMode::Toggle() {
    if (panel) panel->SetActive(!panel->activeSelf());
    Refresh();
}

void TestMode::Refresh() {
    if (fillText)
        fillText->SetText(std::string("Ad fill: ") +
                          (d_.houseAds && d_.houseAds->settings().fill ? "on" : "off"));
    if (failText)
        failText->SetText(std::string("Ad shows fail: ") +
                          (d_.houseAds && d_.houseAds->settings().failShow ? "yes" : "no"));
    if (bannerText) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "Banner %.0f", d_.ads ? d_.ads->UIBannerAdHeight() : 0.0f);
        bannerText->SetText(buf);
    }
    if (statusText) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "DPI:%.0f", d_.dpi);
        statusText->SetText(buf);
    }
}

TestMode* BuildDeveloperPanel(Node* canvas, DeveloperPanelDeps deps) {
    Node* root = AddNode(canvas, "DeveloperTools", Place::Fill());
    auto* mode = root->AddComponent<TestMode>(std::move(deps));
    PillButton open = AddPillButton(root, "DevButton", Place::At({1, 1}, {140, 84}, {0, -190}),
                                    Color::Hex("7A5AF8"), "DEV", 40);
    open.button->onClick.Add([mode] { mode->Toggle(); });

    RoundedRect* card = AddCard(root, "DeveloperPanel", Place::Centre({960, 1220}, {0, 60}), Color::White());
    Node* panel = card->node();
    card->SetRaycastTarget(true);  // the panel takes the taps that miss its buttons
    mode->panel = panel;
    AddLabel(panel, "Title", Place::Top({800, 90}, 30), style::kDisplayFont, 52, style::TitleBlue(),
             TextAnchor::MiddleCenter, "Developer");
    mode->statusText = AddLabel(panel, "Dpi", Place::Top({800, 60}, 110), style::kBodyFont, 36,
                                style::BodyText(), TextAnchor::MiddleCenter, "");
    struct Row {
        const char* name;
        const char* caption;
        std::function<void()> action;
        Text** label;
    };
    const std::vector<Row> rows = {
        {"DevCoinsButton", "+500 coins", [mode] { mode->Add100000Coin(); }, nullptr},
        {"DevInterstitialButton", "Interstitial", [mode] { mode->PlayInterisitalAD(); }, nullptr},
        {"DevUnlockButton", "Unlock all", [mode] { mode->UnlockToLastLevel(); }, nullptr},
        {"DevRevealWordButton", "Reveal a word", [mode] { mode->HintAWord(); }, nullptr},
        {"DevPreviousLevelButton", "Previous level", [mode] { mode->PreviousLevel(); }, nullptr},
        {"DevNextLevelButton", "Next level", [mode] { mode->NextLevel(); }, nullptr},
        {"FreeCoinsButton", "Free coins", [mode] { mode->OpenFreeCoins(); }, nullptr},
        {"DevDailyRewardButton", "Daily gift", [mode] { mode->OpenDailyReward(); }, nullptr},
        {"DevAdFillButton", "Ad fill", [mode] { mode->ToggleAdFill(); }, &mode->fillText},
        {"DevAdFailButton", "Ad shows fail", [mode] { mode->ToggleAdFailure(); }, &mode->failText},
        {"DevBannerHeightButton", "Banner", [mode] { mode->NextBannerHeight(); }, &mode->bannerText},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const float x = i % 2 == 0 ? -225.0f : 225.0f;
        const float y = 380.0f - static_cast<float>(i / 2) * 150.0f;
        PillButton b = AddPillButton(panel, rows[i].name, Place::Centre({430, 120}, {x, y}),
                                     Color::Hex("4B8FE2"), rows[i].caption, 40);
        if (rows[i].label) *rows[i].label = b.caption;
        if (rows[i].action) b.button->onClick.Add(rows[i].action);
    }
    panel->SetActive(false);
    return mode;
}

}  // namespace wl
