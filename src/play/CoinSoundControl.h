#pragma once
// The one place the coin flights play their clinks: a few audio channels hold the clink and a few
// the arrival sound, so overlapping flights spread over them. A request takes the first idle
// channel of its kind; when all are busy it stays silent rather than cutting a clink short.
#include <functional>
#include <string>
#include <vector>

#include "base/SingleInstance.h"
#include "platform/Audio.h"

namespace wl {

class GameSetting;
class Resources;
class Timers;

// The audio channels of each kind; the sound manager keeps 0 and 1, so the device needs seven
// channels for these defaults. Channels the device lacks are left out.
struct CoinSoundChannels {
    std::vector<int> coinAudio{2, 3, 4};
    std::vector<int> coinDoneAudio{5, 6};
};

class CoinSoundControl : public SingleInstance<CoinSoundControl> {
  public:
    using Channels = CoinSoundChannels;
    static constexpr const char* kCoinClip = "AudioClip/coin";
    static constexpr const char* kCoinDoneClip = "AudioClip/coin_done";
    static constexpr float kVolume = 0.8f;

    // `setting` null: sound always on.
    CoinSoundControl(Timers& timers, Resources& resources, Audio& audio, GameSetting* setting,
                     Channels channels = Channels());
    ~CoinSoundControl();

    // With sound on, a clink (or the arrival sound) `delay` seconds from now; otherwise nothing.
    void PlayCoinSound(float delay);
    void PlayCoinDoneSound(float delay);
    void PlayCoinAudio();
    void PlayCoinDoneAudio();
    const Channels& channels() const { return channels_; }

  private:
    bool SoundOn() const;
    void PlayFirstIdle(const std::vector<int>& players, const char* clipPath, ClipId& clip);
    Timers& timers_;
    Resources& resources_;
    Audio& audio_;
    GameSetting* setting_;
    Channels channels_;
    ClipId coinClip_ = -1, coinDoneClip_ = -1;  // -1: not loaded yet, 0: missing so far
};

}  // namespace wl
