#pragma once
// The background music: "AudioClip/background_music" on the music stream, looping, played when
// the control starts if the music switch is on, and following the switch: on plays it again from
// the start, off stops it. The sound switch does not touch it. Going to the background pauses all
// sound, as a phone does, and coming back resumes it.
#include <string>

#include "engine/Event.h"

namespace wl {

class Audio;
class GameSetting;
class Resources;

class BGMControl {
  public:
    static constexpr const char* kMusic = "AudioClip/background_music";
    static constexpr float kVolume = 0.6f;

    // `pause` and `resume` are the stage's events (none: the music ignores the background).
    BGMControl(Resources& resources, Audio& audio, GameSetting& settings, Event<>* pause = nullptr,
               Event<>* resume = nullptr);
    void Start();
    void Play();
    void Stop();
    bool playing() const { return playing_; }
    // Lowers the music under a voice reading aloud, and back.
    static constexpr float kDuckedVolume = 0.15f;
    void SetDucked(bool ducked);
    bool ducked() const { return ducked_; }

  private:
    void OnSettingChange(const std::string& name, bool on);
    Resources& resources_;
    Audio& audio_;
    GameSetting& settings_;
    Event<>* pause_;
    Event<>* resume_;
    Subscription settingSub_, pauseSub_, resumeSub_;
    bool playing_ = false;
    bool started_ = false;
    bool ducked_ = false;
};

}  // namespace wl
