/*
 * Keeps the player's switches and text size in the preference store under fixed keys, passing a
 * default with each read for a key that isn't there. Each setter writes first and raises
 * SettingChange afterwards, so a listener that calls the getter finds the new value. The Follow
 * methods take a value from the desktop or the battery only while their key is absent; they store
 * it through the ordinary setter, so the key then exists and later calls do nothing. No setting is
 * cached here: every getter goes to the store, which must outlive this object.
 */
#include "content/GameSetting.h"

#include "content/GUIPrefs.h"

namespace wl {

namespace {
// These names are the saved format: a renamed key leaves the player's stored value unread, so the
// default returns, and a Follow method would take the desktop's answer again as if nothing had
// been chosen.
constexpr const char* kSound = "tarnwick_sound_setting";
constexpr const char* kMusic = "tarnwick_music_setting";
constexpr const char* kNotification = "notification_setting";
constexpr const char* kColorBlind = "color_blind_capsules_setting";
constexpr const char* kDarkTheme = "dark_theme_setting";
constexpr const char* kLowPower = "low_power_setting";
constexpr const char* kLessMotion = "less_motion_setting";
constexpr const char* kSpeak = "speak_events_setting";
constexpr const char* kReadAloud = "read_aloud_setting";
constexpr const char* kTextSize = "text_size_setting";
}  // namespace

float TextScaleOf(TextSize step) {
    switch (step) {
        case TextSize::Large:
            return 1.25f;
        case TextSize::Larger:
            return 1.5f;
        default:
            return 1.0f;
    }
}

TextSize TextSizeForScaling(double factor) {
    // Halfway between the steps; a factor that is no number at all is the usual size.
    if (!(factor >= 1.125)) return TextSize::Normal;
    // After the test above, 1.125 up to just under 1.375 gives Large and 1.375 or more gives
    // Larger: 1.2 is Large, 1.4 is Larger.
    return factor < 1.375 ? TextSize::Large : TextSize::Larger;
}

GameSetting::GameSetting(PrefStore& prefs) : prefs_(prefs) {
    PublishInstance();
}

bool GameSetting::SoundOn() {
    return GUIPrefs::GetBool(prefs_, kSound, true);
}
void GameSetting::SetSoundOn(bool on) {
    GUIPrefs::SetBool(prefs_, kSound, on);
    SettingChange.Raise("Sound", on);
}
bool GameSetting::MusicOn() {
    return GUIPrefs::GetBool(prefs_, kMusic, true);
}
void GameSetting::SetMusicOn(bool on) {
    GUIPrefs::SetBool(prefs_, kMusic, on);
    SettingChange.Raise("Music", on);
}
bool GameSetting::NotificaitonOn() {
    return GUIPrefs::GetBool(prefs_, kNotification, true);
}
void GameSetting::SetNotificaitonOn(bool on) {
    GUIPrefs::SetBool(prefs_, kNotification, on);
    SettingChange.Raise("Notification", on);
}

bool GameSetting::ColorBlindOn() {
    return GUIPrefs::GetBool(prefs_, kColorBlind, false);
}
void GameSetting::SetColorBlindOn(bool on) {
    GUIPrefs::SetBool(prefs_, kColorBlind, on);
    SettingChange.Raise("ColorBlind", on);
}
bool GameSetting::ReadAloudOn() {
    return GUIPrefs::GetBool(prefs_, kReadAloud, true);
}
void GameSetting::SetReadAloudOn(bool on) {
    GUIPrefs::SetBool(prefs_, kReadAloud, on);
    SettingChange.Raise("ReadAloud", on);
}
bool GameSetting::DarkThemeOn() {
    return GUIPrefs::GetBool(prefs_, kDarkTheme, false);
}
void GameSetting::SetDarkThemeOn(bool on) {
    GUIPrefs::SetBool(prefs_, kDarkTheme, on);
    SettingChange.Raise("DarkTheme", on);
}
bool GameSetting::HasThemeChoice() {
    // Tests for the key, not its value: a stored false counts as a choice just as true does.
    return GUIPrefs::HasKey(prefs_, kDarkTheme);
}
void GameSetting::FollowDesktopTheme(bool dark) {
    if (HasThemeChoice()) return;
    SetDarkThemeOn(dark);
}

bool GameSetting::LowPowerOn() {
    return GUIPrefs::GetBool(prefs_, kLowPower, false);
}
void GameSetting::SetLowPowerOn(bool on) {
    GUIPrefs::SetBool(prefs_, kLowPower, on);
    SettingChange.Raise("LowPower", on);
}
bool GameSetting::HasLowPowerChoice() {
    return GUIPrefs::HasKey(prefs_, kLowPower);
}
void GameSetting::FollowBattery(bool low) {
    if (HasLowPowerChoice()) return;
    SetLowPowerOn(low);
}
bool GameSetting::LessMotionOn() {
    return GUIPrefs::GetBool(prefs_, kLessMotion, false);
}
void GameSetting::SetLessMotionOn(bool on) {
    GUIPrefs::SetBool(prefs_, kLessMotion, on);
    SettingChange.Raise("LessMotion", on);
}
bool GameSetting::HasLessMotionChoice() {
    return GUIPrefs::HasKey(prefs_, kLessMotion);
}
bool GameSetting::SpeakOn() {
    return GUIPrefs::GetBool(prefs_, kSpeak, false);
}
void GameSetting::SetSpeakOn(bool on) {
    GUIPrefs::SetBool(prefs_, kSpeak, on);
    SettingChange.Raise("Speak", on);
}
void GameSetting::FollowDesktopMotion(bool less) {
    if (HasLessMotionChoice()) return;
    SetLessMotionOn(less);
}

TextSize GameSetting::TextSizeStep() {
    const int stored = GUIPrefs::GetInt(prefs_, kTextSize, 0);
    // A value no step has (a hand-edited store) reads as the usual size.
    if (stored < 0 || stored >= kTextSizeSteps) return TextSize::Normal;
    // The range test above makes this cast land on a named step.
    return static_cast<TextSize>(stored);
}
void GameSetting::SetTextSizeStep(TextSize step) {
    // The enum's number is what is stored, so renumbering the steps would change what saved
    // settings mean.
    GUIPrefs::SetInt(prefs_, kTextSize, static_cast<int>(step));
    SettingChange.Raise("TextSize", step != TextSize::Normal);
}
bool GameSetting::HasTextSizeChoice() {
    return GUIPrefs::HasKey(prefs_, kTextSize);
}
void GameSetting::FollowDesktopTextScaling(double factor) {
    if (HasTextSizeChoice()) return;
    // A factor of 1 stores Normal, and that too settles the choice: a later call with 1.5 changes
    // nothing.
    SetTextSizeStep(TextSizeForScaling(factor));
}

}  // namespace wl
