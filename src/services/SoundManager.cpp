#include "services/SoundManager.h"

#include "engine/Resources.h"

namespace wl {

SoundManager::SoundManager(Resources& resources, Audio& audio, std::function<bool()> soundOn)
    : resources_(resources), audio_(audio), soundOn_(std::move(soundOn)) {
    PublishInstance();
}

ClipId SoundManager::clipForName(const std::string& name) {
    if (auto it = soundDictionary_.find(name); it != soundDictionary_.end()) return it->second;
    // A missing clip is not remembered here: the resources remember it until its file arrives
    // (a browser fetches the clips while the game starts), and the next play finds it then.
    ClipId clip = resources_.LoadClip("AudioClip/" + name);
    if (clip != 0) soundDictionary_.emplace(name, clip);
    return clip;
}

void SoundManager::PlayAudioEffect(const std::string& audioEffectName, bool loop) {
    // An empty soundOn_ counts as sound on.
    if (soundOn_ && !soundOn_()) return;
    ClipId clip = clipForName(audioEffectName);
    if (clip == 0) return;
    // The loop flag is set on the channel, not passed with the clip, so it is written on each
    // call, false included.
    audio_.SetChannelLoop(kEffectChannel, loop);
    audio_.Play(clip, kEffectChannel, kEffectVolume);
}

void SoundManager::StopAudioEffect() {
    audio_.Stop(kEffectChannel);
}

void SoundManager::PlayUIAudio(const std::string& name) {
    if (soundOn_ && !soundOn_()) return;
    ClipId clip = clipForName(name);
    if (clip == 0) return;
    audio_.Play(clip, kUiChannel, kUiVolume);
}

void SoundManager::PlayUISoundEffect(UIAFX afxType) {
    switch (afxType) {
        case UIAFX::buy_click:
        case UIAFX::close_click:
        case UIAFX::ui_click:
            PlayUIAudio("click");
            break;
        case UIAFX::play_click:
        case UIAFX::next_click:
            PlayUIAudio("play");
            break;
    }
}

}  // namespace wl
