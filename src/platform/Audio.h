#pragma once
// Named clips on effect channels and one music stream.
#include <string>

namespace wl {

using ClipId = int;  // 0 is "no clip"

class Audio {
  public:
    virtual ~Audio() = default;
    virtual ClipId LoadClip(const std::string& name, const std::string& fileBytes) = 0;
    virtual int ChannelCount() const = 0;
    // Plays on `channel` (0-based), cutting what that channel was playing.
    virtual void Play(ClipId clip, int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // Whether later plays on `channel` repeat until stopped (off by default).
    virtual void SetChannelLoop(int channel, bool loop) = 0;
    virtual bool Playing(int channel) const = 0;
    virtual void PlayMusic(const std::string& name, const std::string& fileBytes, bool loop,
                           float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseAll(bool paused) = 0;
};

}  // namespace wl
