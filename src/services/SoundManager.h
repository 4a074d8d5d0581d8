#pragma once
// Plays the game's short sounds by name: one effect channel (a new effect cuts the old one) and a
// UI channel for button clicks, both silent while the sound switch is off. Clips are loaded from
// "AudioClip/<name>" on first use and kept for the run.
#include <functional>
#include <map>
#include <string>

#include "base/SingleInstance.h"
#include "platform/Audio.h"

namespace wl {

class Resources;

enum class UIAFX { buy_click = 0, close_click = 1, ui_click = 2, play_click = 3, next_click = 4 };

class SoundManager : public SingleInstance<SoundManager> {
  public:
    static constexpr int kEffectChannel = 0, kUiChannel = 1;
    static constexpr float kEffectVolume = 0.6f, kUiVolume = 1.0f;

    SoundManager(Resources& resources, Audio& audio, std::function<bool()> soundOn);

    void PlayAudioEffect(const std::string& audioEffectName, bool loop = false);
    void StopAudioEffect();
    void PlayUIAudio(const std::string& name);
    void PlayUISoundEffect(UIAFX afxType);
    ClipId clipForName(const std::string& name);  // 0 when there is no such clip

  private:
    Resources& resources_;
    Audio& audio_;
    std::function<bool()> soundOn_;
    std::map<std::string, ClipId, std::less<>> soundDictionary_;
};

}  // namespace wl
