/*
 * Connects the settings rows to the settings store and leads on to the mail, Bible and language
 * dialogs. A tap writes the opposite of the stored value; the store's change event then comes back
 * by name and OnSettingChange moves the matching switch. The view listens while it is enabled and
 * reads every value afresh in OnEnable, so changes made in between are picked up. The ways out
 * share the busy check and close this dialog before going on.
 */
#include "screens/dialogs/SettingDialog.h"

#include "base/LanguageText.h"
#include "content/GameSetting.h"
#include "screens/UIViewController.h"
#include "uikit/Buttons.h"

namespace wl {

void SettingView::OnEnable() {
    // Any switch may be null, since a layout need not build them all.
    if (soundBtn) soundBtn->SetButtonState(settings_.SoundOn());
    if (musicBtn) musicBtn->SetButtonState(settings_.MusicOn());
    if (NotificationBtn) NotificationBtn->SetButtonState(settings_.NotificaitonOn());
    if (darkThemeBtn) darkThemeBtn->SetButtonState(settings_.DarkThemeOn());
    if (colorBlindBtn) colorBlindBtn->SetButtonState(settings_.ColorBlindOn());
    if (lowPowerBtn) lowPowerBtn->SetButtonState(settings_.LowPowerOn());
    if (lessMotionBtn) lessMotionBtn->SetButtonState(settings_.LessMotionOn());
    if (speakBtn) speakBtn->SetButtonState(settings_.SpeakOn());
    if (readAloudBtn) readAloudBtn->SetButtonState(settings_.ReadAloudOn());
    ShowTextSize();
    change_ = settings_.SettingChange.Subscribe(
        [this](const std::string& name, bool on) { OnSettingChange(name, on); });
}

void SettingView::OnDisable() {
    // Ends the subscription, so a hidden view gets no changes.
    change_ = {};
}

void SettingView::OnSettingChange(const std::string& name, bool on) {
    // These names must match those the store sends with its event. An unknown name leaves the
    // button null and changes nothing; "TextSize" has no switch and is dealt with below.
    UISwitchButton* button = name == "Sound"          ? soundBtn
                             : name == "Music"        ? musicBtn
                             : name == "Notification" ? NotificationBtn
                             : name == "DarkTheme"    ? darkThemeBtn
                             : name == "ColorBlind"   ? colorBlindBtn
                             : name == "LowPower"     ? lowPowerBtn
                             : name == "LessMotion"   ? lessMotionBtn
                             : name == "Speak"        ? speakBtn
                             : name == "ReadAloud"    ? readAloudBtn
                                                      : nullptr;
    if (button) button->SetButtonState(on);
    if (name == "TextSize") ShowTextSize();
}

void SettingView::ShowTextSize() {
    if (!textSizeName) return;
    switch (settings_.TextSizeStep()) {
        case TextSize::Large:
            textSizeName->Key = "TextSizeLarge";
            break;
        case TextSize::Larger:
            textSizeName->Key = "TextSizeLarger";
            break;
        default:
            textSizeName->Key = "TextSizeNormal";
    }
    // A new Key alone does not count on being noticed; the refresh follows it so that the caption
    // shows the new step.
    textSizeName->Refresh();
}

void SettingView::ChangeTextSize() {
    // The last step, kTextSizeSteps - 1, plus one wraps to 0. This relies on the enum's values
    // running from 0 without gaps.
    const int next = (static_cast<int>(settings_.TextSizeStep()) + 1) % kTextSizeSteps;
    settings_.SetTextSizeStep(static_cast<TextSize>(next));
}

void SettingView::ChangeSound() {
    // The new value comes from the store and not from the switch, so the two cannot drift apart
    // through a tap. The other switches work alike.
    settings_.SetSoundOn(!settings_.SoundOn());
}

void SettingView::ChangeMusic() {
    settings_.SetMusicOn(!settings_.MusicOn());
}

void SettingView::ChangeNotification() {
    settings_.SetNotificaitonOn(!settings_.NotificaitonOn());
}

void SettingView::ChangeDarkTheme() {
    settings_.SetDarkThemeOn(!settings_.DarkThemeOn());
}

void SettingView::ChangeColorBlind() {
    settings_.SetColorBlindOn(!settings_.ColorBlindOn());
}

void SettingView::ChangeLowPower() {
    settings_.SetLowPowerOn(!settings_.LowPowerOn());
}

void SettingView::ChangeLessMotion() {
    settings_.SetLessMotionOn(!settings_.LessMotionOn());
}

void SettingView::ChangeSpeak() {
    settings_.SetSpeakOn(!settings_.SpeakOn());
}

void SettingView::ChangeReadAloud() {
    settings_.SetReadAloudOn(!settings_.ReadAloudOn());
}

bool SettingView::busy() const {
    // Without a dialog controller this is false, and the actions below still run, just with
    // nothing to close.
    return settingViewController && settingViewController->didCloseSetting();
}

void SettingView::GetSupport() {
    if (busy()) return;
    // The busy check has to come before this call, which starts the very closing it tests for.
    if (settingViewController) settingViewController->CloseView();
    // The coordinator outlives the dialog, whose timers end when it closes.
    if (UIViewController* c = coordinator_) c->Invoke(kSupportDelay, [c] { c->SendEmailRequest(); });
}

void SettingView::OpenBibleDialog() {
    // All conditions are tested before the close, so a refused tap leaves the settings open. A
    // missing coordinator does not block the tap.
    if (busy() || !bibleDialog || (coordinator_ && !coordinator_->buttonCanResponse)) return;
    if (settingViewController) settingViewController->CloseView();
    bibleDialog->SetActive(true);
}

void SettingView::OpenLanguageDialog() {
    if (busy()) return;
    if (settingViewController) settingViewController->CloseView();
    if (coordinator_) coordinator_->ShowLanguageDialog();
}

}  // namespace wl
