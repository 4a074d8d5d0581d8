#pragma once
// The settings dialog: switches for sound effects, music, notifications, the dark theme, the
// colour-blind capsules, low power, reading aloud, less motion and (where the machine can speak)
// speaking what happens, a row that steps through the text sizes, buttons to the language dialog and to the
// Bible dialog, and one that starts the feedback mail. It follows the dimmed-dialog pattern; the switches
// show what the settings store says, and change only through its change event.
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/Popups.h"

namespace wl {

class GameSetting;
class LanguageText;
class PresentingStack;
class Resources;
class SoundManager;
class UISwitchButton;
class UIViewController;

class SettingViewController : public DimmedDialog {
  public:
    explicit SettingViewController(PresentingStack* stack) : DimmedDialog(stack) {}
};

class SettingView : public Component {
  public:
    static constexpr double kSupportDelay = 0.35;  // the dialog is gone from the picture by then

    SettingView(GameSetting& settings, UIViewController* coordinator, SettingViewController* dialog)
        : settings_(settings), coordinator_(coordinator), settingViewController(dialog) {}

    UISwitchButton* soundBtn = nullptr;
    UISwitchButton* musicBtn = nullptr;
    UISwitchButton* NotificationBtn = nullptr;
    UISwitchButton* darkThemeBtn = nullptr;
    UISwitchButton* colorBlindBtn = nullptr;
    UISwitchButton* lowPowerBtn = nullptr;
    UISwitchButton* lessMotionBtn = nullptr;
    UISwitchButton* speakBtn = nullptr;
    UISwitchButton* readAloudBtn = nullptr;
    LanguageText* textSizeName = nullptr;  // the text size row's caption: the step in force

    void ChangeSound();
    void ChangeMusic();
    void ChangeNotification();
    void ChangeDarkTheme();
    void ChangeColorBlind();
    void ChangeLowPower();
    void ChangeLessMotion();
    void ChangeSpeak();
    void ChangeReadAloud();
    // The next text size step; after the largest, the usual size again.
    void ChangeTextSize();
    void GetSupport();
    void OpenLanguageDialog();
    void OpenBibleDialog();

    Node* bibleDialog = nullptr;  // the Bible dialog's object, opened by activating it

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSettingChange(const std::string& name, bool on);
    void ShowTextSize();
    // The dialog is still coming or already going: a tap that would close it waits for nothing.
    bool busy() const;
    GameSetting& settings_;
    UIViewController* coordinator_;
    SettingViewController* settingViewController;
    Subscription change_;
};

struct SettingDialogDeps {
    PresentingStack* stack = nullptr;
    GameSetting* settings = nullptr;
    UIViewController* coordinator = nullptr;
    SoundManager* sound = nullptr;  // none: silent buttons
    Node* bibleDialog = nullptr;    // none: no Bible button
    bool speech = false;            // the machine can speak: the speak-what-happens switch
};

// Builds the dialog under `popupCanvas`, inactive; the coordinator opens it (pages.settingPage).
Node* BuildSettingDialog(Node* popupCanvas, const SettingDialogDeps& deps);

}  // namespace wl
