/*
 * Builds the developer tools over the game and carries out what their buttons and keys ask for.
 * BuildDeveloperPanel puts a TestMode on a root node, hangs a hidden card of buttons under it and
 * writes the labels it creates back into TestMode's fields. A button press then runs a TestMode
 * method, which acts on the game through the references in d_, and methods that change a shown
 * switch or height call Refresh to rewrite the captions. The level buttons meet in SelectAndPlay,
 * which stores the order, selects the level and brings up the play scene. Optional services may be
 * absent, so they are tested before use.
 */
#include "devtools/DeveloperPanel.h"

#include <cstdio>
#include <cstdlib>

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

// Works from the root node, not from the card, so the keys answer while the panel is hidden.
void TestMode::Awake() {
    // The developer keys: T reveals a whole word on the board, Q saves a screenshot.
    keySub_ = stage().onKey.Subscribe([this](int key) {
        if (key == 't') HintAWord();
        if (key == 'q') ScreenShot();
    });
    // The label fields can still be null at this point, because BuildDeveloperPanel fills them
    // after adding the component; Refresh skips those that are, and the builder calls it again at
    // its end.
    Refresh();
}

// Does nothing unless the platform offers capture, files and prefs together, so no number is used
// up on a device without them.
void TestMode::ScreenShot() {
    const Platform& platform = stage().platform();
    if (!platform.screenCapture || !platform.files || !platform.prefs) return;
    const int n = platform.prefs->GetInt("ScreenShotID", 0);
    // Straight in the data folder: "ScreenShot<n>_ScreenShot.png".
    const std::string path =
        platform.files->DataDir() + "/ScreenShot" + std::to_string(n) + "_ScreenShot.png";
    // The counter moves on before the capture reports back, so a second press gets a new name even
    // if the first picture is still being written. With 3 stored, the file is
    // ScreenShot3_ScreenShot.png and 4 is stored; a failed capture leaves a gap in the numbers.
    // The callback holds its own copy of the path, as this function may have returned by then.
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
    // A missing ad client counts as not loaded, so the lines after the early return can use d_.ads
    // without testing it again.
    const bool loaded = d_.ads && d_.ads->bridge().IsInterstitialLoaded(0);
    LogError(std::string("InterAD: ") + (loaded ? "true" : "false"));
    if (!loaded) return;
    // Hidden before the ad is shown, so that the panel does not stay open over the game.
    if (panel) panel->SetActive(false);
    d_.ads->ShowInterstitialAd();
    if (d_.ads->bridge().IsInterstitialLoaded(0)) d_.ads->bridge().ShowBanner(0, BannerPosition::Bottom);
}

void TestMode::UnlockToLastLevel() {
    // Level orders start at 1, so the number of levels is also the order of the last one.
    d_.data.SetUnlockLevel(d_.levels.Count());
}

// Shared by the T key and the panel button. A word already in flight blocks a new one, so repeated
// presses cannot start two at once.
void TestMode::HintAWord() {
    auto* grid = d_.board.grid();
    if (!grid || grid->isFlying) return;
    // Gives no result; whether a word was really started shows in isFlying, which was false just
    // above and is tested again below.
    grid->RandomRevealOneWord();
    // A key or a panel button is no finger on the board: the word is judged at once, as the
    // release of a finger would judge it.
    if (grid->isFlying)
        if (auto* gesture = d_.board.gesture()) gesture->PointerReleased();
}

// Common end of the next and previous buttons. The order is stored first and then read back, so
// the level selected is the one GameData reports, not necessarily the number passed in.
void TestMode::SelectAndPlay(int order) {
    d_.data.SetLastPlayingLevelOrder(order);
    d_.info.SelectLevel(d_.data.LastPlayingLevelOrder());
    if (panel) panel->SetActive(false);
    // From any other scene the play scene can be opened directly; only a switch from play to play
    // needs the detour below.
    if (d_.scenes.presentedScene() != SceneType::GamePlay) {
        d_.scenes.SwitchToPlayGameScene();
        return;
    }
    // The play view is not presented twice in a row: through home, past the switch guard.
    d_.scenes.SwitchToHomeScene();
    // The timer belongs to this component, which sits on the root node, so hiding the panel above
    // does not cancel it. Disabling or destroying the component within the 0.7 s would, and the
    // game would stay at home.
    Invoke(0.7, [this] { d_.scenes.SwitchToPlayGameScene(); });
}

// Reads the step typed in the panel and passes it to the overload below. With no field left, as
// after RemoveSelection, the step is 1.
void TestMode::NextLevel() {
    int step = 1;
    const Text* first =
        selection.empty() || !selection[0] ? nullptr : selection[0]->GetComponentInChildren<Text>(true);
    if (first) {
        const std::string& field = first->text();
        char* end = nullptr;
        const long n = std::strtol(field.c_str(), &end, 10);
        // The whole text must be a number from 1 to 99999: "12" steps by 12, while "12a", "0" and
        // an empty field fall back to 1. The test of end rejects trailing characters that strtol
        // would otherwise ignore.
        if (!field.empty() && end && *end == '\0' && n > 0 && n < 100000) step = static_cast<int>(n);
    }
    NextLevel(step);
}

void TestMode::RemoveSelection() {
    // The list is emptied at once and the nodes go later, so NextLevel stops reading the field
    // immediately and a second press finds nothing to destroy twice. The timer's function keeps
    // its own copy of the pointers.
    std::vector<Node*> fields = std::move(selection);
    selection.clear();
    Invoke(0.5, [fields] {
        for (Node* n : fields) n->Destroy();
    });
}

void TestMode::NextLevel(int step) {
    const int last = d_.data.LastPlayingLevelOrder();
    // Already at the last level there is nowhere to go, so the call ends without switching scenes.
    if (last >= d_.levels.Count()) return;
    // A zero or negative step counts as 1, so this overload cannot be used to go back.
    SelectAndPlay(last + (step > 0 ? step : 1));
}

void TestMode::PreviousLevel() {
    const int last = d_.data.LastPlayingLevelOrder();
    // Level 1 is the first, so from there the button does nothing.
    if (last > 1) SelectAndPlay(last - 1);
}

void TestMode::OpenFreeCoins() {
    // An unset callback is treated like one that found no video: the panel stays open and a
    // warning is logged.
    const bool shown = d_.openFreeCoins && d_.openFreeCoins();
    if (!shown) LogWarning("free coins: no rewarded video is ready yet");
    if (shown && panel) panel->SetActive(false);
}

void TestMode::OpenDailyReward() {
    if (d_.openDailyReward) d_.openDailyReward();
    if (panel) panel->SetActive(false);
}

void TestMode::ToggleAdFill() {
    // Flips the setting in place on the house ad client; without one nothing changes, and Refresh
    // goes on showing "off".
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
    // The height is set before the hub announces the change, so listeners that ask for it get the
    // new one; the caption is rewritten last.
    d_.ads->testBannerHeight = next;
    d_.hub.TestAdHeightChange();
    Refresh();
}

void TestMode::Toggle() {
    if (panel) panel->SetActive(!panel->activeSelf());
    Refresh();
}

// Safe to call at any stage of the build, since each label is tested on its own. Without a house
// ad client both switches read as off, and without an ad client the banner height reads 0.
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
        if (d_.dpi > 0)
            std::snprintf(buf, sizeof buf, "DPI:%.0f", d_.dpi);
        else
            std::snprintf(buf, sizeof buf, "DPI: not known");
        statusText->SetText(buf);
    }
}

TestMode* BuildDeveloperPanel(Node* canvas, DeveloperPanelDeps deps) {
    Node* root = AddNode(canvas, "DeveloperTools", Place::Fill());
    // The dependencies are moved into the component, so deps must not be read below this line.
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
    // One button of the grid. A non-null label is the address of a TestMode field that receives
    // the button's caption, so that Refresh can rewrite it later.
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
        // Two columns, filled left to right and then down: button 3 lands at x 225, y 225, and the
        // eleventh (index 10) at x -225, y -295. Another row would sit 130 lower, towards the step
        // field.
        const float x = i % 2 == 0 ? -225.0f : 225.0f;
        const float y = 355.0f - static_cast<float>(i / 2) * 130.0f;
        PillButton b = AddPillButton(panel, rows[i].name, Place::Centre({430, 110}, {x, y}),
                                     Color::Hex("4B8FE2"), rows[i].caption, 40);
        if (rows[i].label) *rows[i].label = b.caption;
        if (rows[i].action) b.button->onClick.Add(rows[i].action);
    }

    // The step of "Next level": a number field with a row of digit keys under it (a phone would
    // show its keyboard; these work with a mouse, a finger and a script alike).
    Node* field = AddNode(panel, "DevStepField", Place::Bottom({900, 230}, 20));
    // Registered as the first selection field, which is the one NextLevel reads.
    mode->selection.push_back(field);
    RoundedRect* box = AddCard(field, "Box", Place::Centre({260, 96}, {-110, 55}), Color::Hex("E6ECF5"), 24);
    box->ClearShadow();
    // NextLevel takes the first Text its search finds under the field, so a text reached before
    // this one would be taken for the step. It starts as "1", the same as the fallback.
    Text* step = AddLabel(box->node(), "Step", Place::Fill(), style::kDisplayFont, 44, style::TitleBlue(),
                          TextAnchor::MiddleCenter, "1");
    AddLabel(field, "Caption", Place::Centre({180, 96}, {-340, 55}), style::kBodyFont, 38, style::BodyText(),
             TextAnchor::MiddleCenter, "Step");
    auto key = [field, step](const std::string& name, const std::string& caption, Vec2 at, Vec2 size,
                             std::function<std::string(const std::string&)> edit) {
        PillButton b =
            AddPillButton(field, name.c_str(), Place::Centre(size, at), Color::Hex("8E7CC3"), caption, 40);
        // Each key turns the old text into the new one through its edit function, and the result
        // is cut to five characters, which keeps the number within the range NextLevel accepts.
        b.button->onClick.Add([step, edit] { step->SetText(edit(step->text()).substr(0, 5)); });
    };
    // Leaves the text empty, not "0"; NextLevel then steps by 1.
    key("DevStepClearButton", "C", {115, 55}, {110, 96}, [](const std::string&) { return std::string(); });
    for (int d = 0; d <= 9; ++d) {
        const std::string digit = std::to_string(d);
        // Digits are appended, but a lone "0" is replaced: "1" and then 2 gives "12", "0" and then
        // 5 gives "5". The ten keys run from x -405 to 405, 90 apart.
        key("DevStepDigit" + digit, digit, {-405.0f + 90.0f * static_cast<float>(d), -60}, {84, 96},
            [digit](const std::string& s) { return (s == "0" ? std::string() : s) + digit; });
    }
    PillButton remove = AddPillButton(field, "DevRemoveSelectionButton", Place::Centre({150, 96}, {330, 55}),
                                      Color::Hex("E05A3A"), "Del", 40);
    remove.button->onClick.Add([mode] { mode->RemoveSelection(); });
    // Only the card is switched off; the root with the DEV button and TestMode stays active.
    panel->SetActive(false);
    mode->Refresh();
    return mode;
}

}  // namespace wl
