/*
 * Logs playback requests as Call entries and tracks what would be sounding: a clip name per
 * channel in playing_ and the music name in music_. LoadClip must come first, since Play turns its
 * id back into a name and ignores ids it does not know. No time passes here, so a clip stays on
 * its channel until Stop, FinishChannel or another Play.
 */
#include "platform/testing/RecordingAudio.h"

#include "platform/Log.h"

namespace wl {

ClipId RecordingAudio::LoadClip(const std::string& name, const std::string& fileBytes) {
    // Counted before the data is checked, so LoadCount() includes failed loads.
    ++loads_[name];
    if (fileBytes.empty()) {
        LogError("audio: clip \"" + name + "\" has no data");
        return 0;
    }
    clipNames_.push_back(name);
    // The id is the count after the push: the first clip gets 1, and 0 means failure. Loading a
    // name twice gives two ids.
    return static_cast<ClipId>(clipNames_.size());
}

std::string RecordingAudio::ClipName(ClipId clip) const {
    if (clip <= 0 || clip > static_cast<ClipId>(clipNames_.size())) return {};
    return clipNames_[clip - 1];
}

void RecordingAudio::Play(ClipId clip, int channel, float volume) {
    std::string name = ClipName(clip);
    // An empty name marks an unknown id, so a clip loaded under an empty name is ignored as well.
    // Ignored plays are not recorded.
    if (name.empty() || !ValidChannel(channel)) {
        LogWarning("audio: play of clip " + std::to_string(clip) + " on channel " + std::to_string(channel) +
                   " ignored");
        return;
    }
    Call c;
    c.kind = Call::Kind::Play;
    c.clip = name;
    c.channel = channel;
    c.volume = volume;
    // The loop setting is copied as it stands at this moment, false if the channel was never set;
    // a later SetChannelLoop leaves this entry unchanged.
    c.loop = loop_[channel];
    calls_.push_back(c);
    // A new clip replaces the one on the channel without recording a Stop.
    playing_[channel] = name;
}

// Recorded even when the channel is silent or out of range, so tests see each request.
void RecordingAudio::Stop(int channel) {
    Call c;
    c.kind = Call::Kind::Stop;
    c.channel = channel;
    calls_.push_back(c);
    playing_.erase(channel);
}

void RecordingAudio::SetChannelLoop(int channel, bool loop) {
    if (ValidChannel(channel)) loop_[channel] = loop;
}

bool RecordingAudio::Playing(int channel) const {
    return playing_.count(channel) > 0;
}

void RecordingAudio::PlayMusic(const std::string& name, const std::string& fileBytes, bool loop,
                               float volume) {
    // Failing here leaves the earlier music as the current one and records nothing.
    if (fileBytes.empty()) {
        LogError("audio: music \"" + name + "\" has no data");
        return;
    }
    Call c;
    c.kind = Call::Kind::PlayMusic;
    c.clip = name;
    c.volume = volume;
    c.loop = loop;
    calls_.push_back(c);
    music_ = name;
}

void RecordingAudio::SetMusicVolume(float volume) {
    Call c;
    c.kind = Call::Kind::MusicVolume;
    c.volume = volume;
    calls_.push_back(c);
}

void RecordingAudio::StopMusic() {
    Call c;
    c.kind = Call::Kind::StopMusic;
    calls_.push_back(c);
    music_.clear();
}

// Only the flag changes: Playing() and MusicPlaying() answer the same while paused.
void RecordingAudio::PauseAll(bool paused) {
    Call c;
    c.kind = Call::Kind::PauseAll;
    c.paused = paused;
    calls_.push_back(c);
    paused_ = paused;
}

std::vector<std::string> RecordingAudio::Played(int channel) const {
    std::vector<std::string> names;
    for (const Call& c : calls_) {
        // A negative channel selects all channels; entries come out in call order, with repeats.
        if (c.kind == Call::Kind::Play && (channel < 0 || c.channel == channel)) names.push_back(c.clip);
    }
    return names;
}

std::string RecordingAudio::PlayingOn(int channel) const {
    auto it = playing_.find(channel);
    return it == playing_.end() ? std::string() : it->second;
}

int RecordingAudio::LoadCount(const std::string& name) const {
    auto it = loads_.find(name);
    return it == loads_.end() ? 0 : it->second;
}

void RecordingAudio::FinishChannel(int channel) {
    // A looping clip does not end by itself, so it stays. The setting is read now, not taken from
    // when the clip was played: turning the loop off first lets the clip finish.
    if (!loop_[channel]) playing_.erase(channel);
}

}  // namespace wl
