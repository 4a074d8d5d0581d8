#pragma once
// The sound, music and notification switches (default on), the colour-blind capsules (default
// off) and the dark theme (the desktop's preference until the player chooses); SettingChange
// follows each write with "Sound", "Music", "Notification", "ColorBlind", "DarkTheme" or "ReadAloud" and the
// new value.
#include <string>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "platform/PrefStore.h"

namespace wl {

class GameSetting : public SingleInstance<GameSetting> {
  public:
    explicit GameSetting(PrefStore& prefs);

    bool SoundOn();
    void SetSoundOn(bool on);
    bool MusicOn();
    void SetMusicOn(bool on);
    bool NotificaitonOn();
    void SetNotificaitonOn(bool on);
    bool ColorBlindOn();
    void SetColorBlindOn(bool on);
    // The speaker button that reads the passage aloud (default on).
    bool ReadAloudOn();
    void SetReadAloudOn(bool on);
    bool DarkThemeOn();
    void SetDarkThemeOn(bool on);
    // Whether a theme is stored (chosen, or taken from the desktop at the first start).
    bool HasThemeChoice();
    // The desktop's answer at the first start: stored (and announced) unless a theme is stored
    // already, so later starts keep it whatever the desktop does.
    void FollowDesktopTheme(bool dark);

    Event<std::string, bool> SettingChange;

  private:
    PrefStore& prefs_;
};

}  // namespace wl
