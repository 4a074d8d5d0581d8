#pragma once
// Audio that plays nothing and records every call, with clip names, for tests.
#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace wl {

class RecordingAudio : public Audio {
  public:
    struct Call {
        enum class Kind { Play, Stop, PlayMusic, MusicVolume, StopMusic, PauseAll };
        Kind kind = Kind::Play;
        std::string clip;  // clip or music name (empty for Stop, StopMusic, PauseAll)
        int channel = -1;
        float volume = 0;
        bool loop = false;
        bool paused = false;  // for PauseAll
    };

    explicit RecordingAudio(int channels = 4) : channels_(channels) {}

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

    const std::vector<Call>& Calls() const { return calls_; }
    // Names of the clips played, in order (optionally on one channel only).
    std::vector<std::string> Played(int channel = -1) const;
    int LoadCount(const std::string& name) const;
    // The clip playing on `channel` now; empty when it is silent.
    std::string PlayingOn(int channel) const;
    // The clip on `channel` ends by itself, as a short sound would.
    void FinishChannel(int channel);
    std::string ClipName(ClipId clip) const;
    std::string MusicPlaying() const { return music_; }
    bool Paused() const { return paused_; }
    void Clear() { calls_.clear(); }

  private:
    bool ValidChannel(int channel) const { return channel >= 0 && channel < channels_; }
    int channels_;
    std::vector<std::string> clipNames_;  // by id - 1
    std::map<std::string, int> loads_;
    std::map<int, std::string> playing_;
    std::map<int, bool> loop_;
    std::vector<Call> calls_;
    std::string music_;
    bool paused_ = false;
};

}  // namespace wl
