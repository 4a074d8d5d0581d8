#pragma once
// The sound, music and notification switches (default on); SettingChange follows each write
// with "Sound", "Music" or "Notification" and the new value.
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

    Event<std::string, bool> SettingChange;

  private:
    PrefStore& prefs_;
};

}  // namespace wl
