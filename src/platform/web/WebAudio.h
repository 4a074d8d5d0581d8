#pragma once
// Sound through the browser's Web Audio: clips (WAV, or Ogg Vorbis through stb_vorbis) decoded to
// samples here and handed to the page as audio buffers; one source a channel; the music decoded on
// a worker thread, so a minute of it does not stall a frame, then looped by the browser. Browsers
// keep sound off until the player first touches the page: the context is resumed on that touch.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"

namespace wl {

// Samples of a sound, channels apart, as floats in [-1, 1].
struct PcmSound {
    int rate = 0;
    std::vector<std::vector<float>> channels;
    std::size_t Frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// A RIFF WAVE file of 8- or 16-bit PCM, or an Ogg Vorbis file; nullopt (with a reason) otherwise.
std::optional<PcmSound> DecodeSound(const std::string& bytes, std::string* error);

class WebAudio : public Audio {
  public:
    explicit WebAudio(int channels);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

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

    // Once a frame: starts music whose decoding has finished.
    void Poll();

  private:
    struct MusicJob {
        std::string name;
        bool loop = false;
        std::atomic<bool> done{false};
        std::optional<PcmSound> sound;
        std::string error;
        std::thread worker;
    };
    int channels_;
    ClipId next_ = 1;
    std::unique_ptr<MusicJob> music_;
    std::string playingMusic_;
    float musicVolume_ = 1;
};

}  // namespace wl
