/*
 * Keeps one looping music track in step with the music switch, pause and resume: Start subscribes
 * once, the switch then drives Play and Stop, and the ducked flag picks the volume.
 */
#include "services/BGMControl.h"

#include "content/GameSetting.h"
#include "engine/Resources.h"
#include "platform/Audio.h"

namespace wl {

BGMControl::BGMControl(Resources& resources, Audio& audio, GameSetting& settings, Event<>* pause,
                       Event<>* resume)
    : resources_(resources), audio_(audio), settings_(settings), pause_(pause), resume_(resume) {}

void BGMControl::Start() {
    // A second call would start the track over from the beginning and subscribe again.
    if (started_) return;
    started_ = true;
    if (settings_.MusicOn()) Play();
    settingSub_ = settings_.SettingChange.Subscribe(
        [this](const std::string& name, bool on) { OnSettingChange(name, on); });
    if (pause_) pauseSub_ = pause_->Subscribe([this] { audio_.PauseAll(true); });
    if (resume_) resumeSub_ = resume_->Subscribe([this] { audio_.PauseAll(false); });
}

void BGMControl::Play() {
    // Loaded once and kept by the resources; a missing file is logged there once.
    auto bytes = resources_.LoadBytes(kMusic);
    if (!bytes || bytes->empty()) return;
    // The ducked flag is kept even while nothing plays, so music switched on during a reading
    // starts at 0.15 instead of 0.6.
    audio_.PlayMusic(kMusic, *bytes, true, ducked_ ? kDuckedVolume : kVolume);
    playing_ = true;
}

void BGMControl::SetDucked(bool ducked) {
    if (ducked == ducked_) return;
    ducked_ = ducked;
    audio_.SetMusicVolume(ducked ? kDuckedVolume : kVolume);
}

void BGMControl::Stop() {
    if (!playing_) return;
    audio_.StopMusic();
    playing_ = false;
}

void BGMControl::OnSettingChange(const std::string& name, bool on) {
    if (name != "Music") return;
    if (on)
        Play();
    else
        Stop();
}

}  // namespace wl
