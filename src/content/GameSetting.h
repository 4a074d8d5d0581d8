#pragma once
// The sound, music and notification switches (default on), the colour-blind capsules (default
// off) and the dark theme (the desktop's preference until the player chooses); SettingChange
// follows each write with "Sound", "Music", "Notification", "ColorBlind", "DarkTheme",
// "ReadAloud", "LowPower", "LessMotion" or "Speak" and the new value ("TextSize" with whether the
// text is larger than normal: read the step itself from TextSizeStep()).
#include <string>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "platform/PrefStore.h"

namespace wl {

// The text size steps: normal, large and larger (about 1, 1.25 and 1.5 times).
enum class TextSize { Normal = 0, Large = 1, Larger = 2 };
inline constexpr int kTextSizeSteps = 3;
float TextScaleOf(TextSize step);
// The step nearest a desktop's or browser's text scaling factor (1 = the usual size).
TextSize TextSizeForScaling(double factor);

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
    // Low power: still backgrounds and no ambient decoration (default off).
    bool LowPowerOn();
    void SetLowPowerOn(bool on);
    bool HasLowPowerChoice();
    // At a window's first start, on when the machine runs on a low battery: stored (and
    // announced) unless a choice is stored already, so the player's choice wins after that.
    void FollowBattery(bool low);
    // Less motion: no ambient decoration, no shakes, flights shown as fades (default off).
    bool LessMotionOn();
    void SetLessMotionOn(bool on);
    bool HasLessMotionChoice();
    // The desktop's or browser's wish at the first start: stored (and announced) unless a choice
    // is stored already, so the player's choice wins after that.
    void FollowDesktopMotion(bool less);
    // Speak what happens: the announcements said aloud by the desktop's speech (default off).
    bool SpeakOn();
    void SetSpeakOn(bool on);

    // Text size: the passage, the grid's letters, dialogs and lessons (default normal).
    TextSize TextSizeStep();
    void SetTextSizeStep(TextSize step);
    bool HasTextSizeChoice();
    // The desktop's or browser's text scaling at the first start: stored (and announced) unless a
    // choice is stored already, so the player's choice wins after that.
    void FollowDesktopTextScaling(double factor);

    Event<std::string, bool> SettingChange;

  private:
    PrefStore& prefs_;
};

}  // namespace wl
