/*
 * Turns requests from the coin flights into timed sounds on a fixed set of audio channels. A
 * request with a delay becomes a timer owned by this object; when it fires, the first idle channel
 * of that kind plays the clip, which is loaded on first use and then kept.
 */
#include "play/CoinSoundControl.h"

#include <algorithm>

#include "content/GameSetting.h"
#include "engine/Resources.h"
#include "engine/Timers.h"
#include "platform/Log.h"

namespace wl {

namespace {

// Keeps the order of the channels that remain. On a device with four channels {2, 3, 4} becomes
// {2, 3} and {5, 6} becomes empty, which leaves the arrival sound silent.
std::vector<int> Available(std::vector<int> list, int count, const char* what) {
    auto missing = std::remove_if(list.begin(), list.end(), [count](int c) { return c < 0 || c >= count; });
    if (missing != list.end())
        LogWarning(std::string("coin sounds: the audio device has ") + std::to_string(count) +
                   " channels; some " + what + " players are left out");
    list.erase(missing, list.end());
    return list;
}

}  // namespace

CoinSoundControl::CoinSoundControl(Timers& timers, Resources& resources, Audio& audio, GameSetting* setting,
                                   Channels channels)
    : timers_(timers), resources_(resources), audio_(audio), setting_(setting) {
    PublishInstance();
    const int count = audio.ChannelCount();
    channels_.coinAudio = Available(std::move(channels.coinAudio), count, "clink");
    channels_.coinDoneAudio = Available(std::move(channels.coinDoneAudio), count, "arrival");
}

CoinSoundControl::~CoinSoundControl() {
    // Waiting timers hold a pointer to this object, so they must not outlive it.
    timers_.CancelOwner(this);
}

bool CoinSoundControl::SoundOn() const {
    return !setting_ || setting_->SoundOn();
}

void CoinSoundControl::PlayCoinSound(float delay) {
    // The setting is read when the sound is requested, not when the timer fires.
    if (!SoundOn()) return;
    timers_.After(this, delay, [this] { PlayCoinAudio(); });
}

void CoinSoundControl::PlayCoinDoneSound(float delay) {
    if (!SoundOn()) return;
    timers_.After(this, delay, [this] { PlayCoinDoneAudio(); });
}

void CoinSoundControl::PlayCoinAudio() {
    PlayFirstIdle(channels_.coinAudio, kCoinClip, coinClip_);
}

void CoinSoundControl::PlayCoinDoneAudio() {
    PlayFirstIdle(channels_.coinDoneAudio, kCoinDoneClip, coinDoneClip_);
}

void CoinSoundControl::PlayFirstIdle(const std::vector<int>& players, const char* clipPath, ClipId& clip) {
    // A missing clip (0) is asked for again: the resources answer at once until its file arrives.
    if (clip <= 0) clip = resources_.LoadClip(clipPath);
    if (clip == 0) return;
    for (int channel : players) {
        if (audio_.Playing(channel)) continue;
        audio_.Play(clip, channel, kVolume);
        return;
    }
}

}  // namespace wl
