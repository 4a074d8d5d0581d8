#pragma once
// Sound through SDL_mixer: clips on a few effect channels and one music stream. Without a sound
// device it turns silent after one log line: clips still load as names, plays do nothing, and
// the game runs on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace wl {

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(int channels = 4);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Silent() const { return !open_; }

    ClipId LoadClip(const std::string& name, const std::string& fileBytes) override;
    int ChannelCount() const override { return channels_; }
    void Play(ClipId clip, int channel, float volume) override;
    void Stop(int channel) override;
    void SetChannelLoop(int channel, bool loop) override;
    bool Playing(int channel) const override;
    void PlayMusic(const std::string& name, const std::string& fileBytes, bool loop, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void PauseAll(bool paused) override;

  private:
    bool ValidChannel(int channel) const { return channel >= 0 && channel < channels_; }
    void FreeMusic();

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    int channels_;
    std::vector<std::string> names_;  // by clip id - 1
    std::vector<Mix_Chunk*> chunks_;  // null when silent or undecodable
    std::vector<bool> loop_;
    _Mix_Music* music_ = nullptr;
    std::unique_ptr<std::string> musicBytes_;  // SDL_mixer streams from these while the music plays
};

}  // namespace wl
