#include "content/GameSetting.h"

#include "content/GUIPrefs.h"

namespace wl {

namespace {
constexpr const char* kSound = "tarnwick_sound_setting";
constexpr const char* kMusic = "tarnwick_music_setting";
constexpr const char* kNotification = "notification_setting";
constexpr const char* kColorBlind = "color_blind_capsules_setting";
constexpr const char* kDarkTheme = "dark_theme_setting";
constexpr const char* kReadAloud = "read_aloud_setting";
}  // namespace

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
    return GUIPrefs::HasKey(prefs_, kDarkTheme);
}
void GameSetting::FollowDesktopTheme(bool dark) {
    if (HasThemeChoice()) return;
    SetDarkThemeOn(dark);
}

}  // namespace wl
