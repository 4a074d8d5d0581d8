/*
 * Plays clips and music through SDL_mixer. The constructor sets open_ once the mixer is open, and
 * playback calls check it before they reach the mixer. names_ and chunks_ grow together, so a clip
 * id minus one indexes both. Clips are decoded on loading, while music streams from a copy of its
 * bytes that must outlive it.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/QuietAlsa.h"

namespace wl {

namespace {

int MixVolume(float volume) {
    // Clamps before scaling: MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.7 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(int channels)
    : channels_(std::max(1, channels)), loop_(static_cast<std::size_t>(channels_)) {
    // The probe for a device: without one, our line below is the only one printed.
    QuietAlsa quiet;
    // Audio that is already running is used as it is; the flag makes the destructor quit only what
    // was started here.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarning(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    // Stereo at 44.1 kHz in buffers of 1,024 samples, about 23 ms each.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("audio: cannot open sound (") + Mix_GetError() + "); the game runs silent");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(channels_);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // Playback stops first, then music and chunks are freed, and only then does the mixer
        // close, since they must not be freed after it.
        Mix_HaltChannel(-1);
        FreeMusic();
        for (Mix_Chunk* c : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const std::string& name, const std::string& fileBytes) {
    if (fileBytes.empty()) {
        LogError("audio: clip \"" + name + "\" has no data");
        return 0;
    }
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        // The chunk is decoded in full, so the bytes are not needed afterwards.
        SDL_RWops* rw = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
        // The 1 hands rw to SDL_mixer, which closes it even if decoding fails.
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            LogError("audio: cannot decode clip \"" + name + "\": " + Mix_GetError());
            return 0;
        }
    }
    names_.push_back(name);
    chunks_.push_back(chunk);
    // The size after the push is the id, so the first clip gets 1 and 0 is left to mean failure.
    return static_cast<ClipId>(names_.size());
}

void SdlAudio::Play(ClipId clip, int channel, float volume) {
    if (!open_ || clip <= 0 || clip > static_cast<ClipId>(chunks_.size()) || !ValidChannel(channel)) return;
    Mix_Chunk* chunk = chunks_[clip - 1];
    if (!chunk) return;
    Mix_Volume(channel, MixVolume(volume));
    // The count is of repeats: 0 plays once, -1 loops until stopped. The loop flag is read here,
    // so changing it does not affect a clip already playing.
    if (Mix_PlayChannel(channel, chunk, loop_[channel] ? -1 : 0) < 0)
        LogWarning("audio: cannot play \"" + names_[clip - 1] + "\": " + Mix_GetError());
}

void SdlAudio::Stop(int channel) {
    if (open_ && ValidChannel(channel)) Mix_HaltChannel(channel);
}

void SdlAudio::SetChannelLoop(int channel, bool loop) {
    if (ValidChannel(channel)) loop_[channel] = loop;
}

bool SdlAudio::Playing(int channel) const {
    // A paused channel still counts as playing.
    return open_ && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

void SdlAudio::FreeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    // The bytes go last, because the music may read from them until it is freed.
    musicBytes_.reset();
}

void SdlAudio::PlayMusic(const std::string& name, const std::string& fileBytes, bool loop, float volume) {
    if (!open_) return;
    // The old music ends even if the new data proves empty or undecodable.
    FreeMusic();
    if (fileBytes.empty()) {
        LogError("audio: music \"" + name + "\" has no data");
        return;
    }
    musicBytes_ = std::make_unique<std::string>(fileBytes);
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_->data(), static_cast<int>(musicBytes_->size()));
    music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!music_) {
        LogError("audio: cannot decode music \"" + name + "\": " + Mix_GetError());
        musicBytes_.reset();
        return;
    }
    Mix_VolumeMusic(MixVolume(volume));
    // Here the count is of plays, not repeats: 1 plays once, -1 loops.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        LogWarning("audio: cannot play music \"" + name + "\": " + Mix_GetError());
}

void SdlAudio::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudio::StopMusic() {
    // The music and its bytes stay loaded until the next PlayMusic or the destructor.
    if (open_) Mix_HaltMusic();
}

void SdlAudio::PauseAll(bool paused) {
    if (!open_) return;
    if (paused) {
        // -1 means every effect channel; music is not one of them and needs its own call.
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace wl
