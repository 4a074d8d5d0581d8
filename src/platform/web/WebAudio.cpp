/*
 * Decodes sounds to float samples in C++ and plays them through a Web Audio graph kept in
 * Module.wlAudio on the page. Clips are decoded at once and stored by number; music is decoded on
 * a worker thread and picked up by Poll, which must therefore be called regularly. The page's
 * state exists before its AudioContext does: loop flags, pause, volume and the wanted music are
 * recorded and take effect when the first touch or key creates the context. Only the thread
 * calling WebAudio talks to the page; the worker just fills its MusicJob.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <limits>

#include "platform/Log.h"

namespace wl {

namespace {

// Reads four bytes, lowest first. Going through uint8_t stops sign extension, and the top byte is
// widened to unsigned so its shift cannot reach a sign bit. The caller makes sure the bytes exist.
uint32_t Le32(const std::string& b, std::size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Walks the chunks in file order, remembering the format until the samples turn up; unknown chunks
// are stepped over. The first data chunk ends the walk.
std::optional<PcmSound> DecodeWave(const std::string& b, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<PcmSound> {
        if (error) *error = why;
        return std::nullopt;
    };
    int channels = 0, rate = 0, bits = 0;
    // Skips "RIFF", the file size and "WAVE", which DecodeSound has already found to be there.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap; adding
        // size to body first could.
        if (size > b.size() - body) return fail("a WAVE chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return fail("the WAVE format chunk is too short");
            if (Le16(b, body) != 1) return fail("only PCM WAVE files are played");
            channels = Le16(b, body + 2);
            rate = static_cast<int>(Le32(b, body + 4));
            bits = Le16(b, body + 14);
        } else if (id == "data") {
            // Channels are still 0 if no format chunk came first, so this also refuses data before
            // its format. A rate too large for int has turned negative and fails here too.
            if (channels < 1 || channels > 8 || rate < 1000 || (bits != 8 && bits != 16))
                return fail("the WAVE file is not 8- or 16-bit PCM with a format before its data");
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
            // Rounds down: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the
            // last 2 bytes are ignored.
            const std::size_t frames = size / frameBytes;
            PcmSound s;
            s.rate = rate;
            s.channels.assign(static_cast<std::size_t>(channels), std::vector<float>(frames));
            for (std::size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < channels; ++c) {
                    const std::size_t p = body + f * frameBytes + static_cast<std::size_t>(c) * (bits / 8);
                    // 8-bit WAVE samples are unsigned around 128, so 0 becomes -1 and 128 becomes
                    // 0; 16-bit ones are signed, so -32768 becomes -1.
                    s.channels[c][f] = bits == 8 ? (static_cast<uint8_t>(b[p]) - 128) / 128.0f
                                                 : static_cast<int16_t>(Le16(b, p)) / 32768.0f;
                }
            }
            return s;
        }
        // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte that its
        // size does not count.
        at = body + size + (size & 1);
    }
    return fail("the WAVE file has no data");
}

std::optional<PcmSound> DecodeVorbis(const std::string& b, std::string* error) {
    if (b.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (error) *error = "the Ogg file is too large";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    // The result counts frames per channel and is negative on failure. stb allocates `samples`
    // with malloc, so each way out of this function has to free it.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                                static_cast<int>(b.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples || channels < 1) {
        std::free(samples);
        if (error) *error = "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    PcmSound s;
    s.rate = rate;
    s.channels.assign(static_cast<std::size_t>(channels),
                      std::vector<float>(static_cast<std::size_t>(frames)));
    // stb interleaves the channels: in stereo, frame 3 sits at indices 6 and 7.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) s.channels[c][f] = samples[f * channels + c] / 32768.0f;
    std::free(samples);
    return s;
}

// The page's side: one AudioContext, buffers by number, one source a channel, the music.
// clang-format off
EM_JS(void, wl_audio_init, (int channels), {
    var a = {ctx: null, clips: {}, channels: [], loops: [], music: null, musicGain: null, paused: false,
             musicBuffer: null, musicLoop: false, musicVolume: 1, musicWanted: false};
    for (var i = 0; i < channels; ++i) {
        a.channels.push(null);
        a.loops.push(false);
    }
    // The context is made at the player's first touch or key: browsers let sound start only
    // then, and making it costs the start of the page a tenth of a second.
    a.startMusic = function() {
        // Called both when music is requested and when the context is created; whichever comes
        // last finds everything in place and starts the sound.
        if (!a.ctx || !a.musicBuffer || !a.musicWanted) return;
        if (a.music) {
            try { a.music.stop(); } catch (e) {}
        }
        // A source node can be started only once, so each start needs a new one; the buffer is
        // reused.
        var source = a.ctx.createBufferSource();
        source.buffer = a.musicBuffer;
        source.loop = a.musicLoop;
        source.connect(a.musicGain);
        a.musicGain.gain.value = a.musicVolume;
        a.music = source;
        source.start();
    };
    var wake = function() {
        if (!a.ctx) {
            var AC = window.AudioContext || window.webkitAudioContext;
            try {
                a.ctx = new AC();
            } catch (e) {
                console.error("audio: the browser gives no Web Audio: " + e);
                return;
            }
            a.musicGain = a.ctx.createGain();
            a.musicGain.connect(a.ctx.destination);
            // A pause requested before the context existed is applied now.
            if (a.paused) a.ctx.suspend();
            a.startMusic();
        }
        // The listeners stay installed, so a later touch also revives a context the browser
        // suspended, but not one the game paused.
        if (a.ctx.state === "suspended" && !a.paused) a.ctx.resume();
    };
    ["pointerdown", "touchstart", "touchend", "mousedown", "keydown"].forEach(function(name) {
        window.addEventListener(name, wake, {capture: true, passive: true});
    });
    Module.wlAudio = a;
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_buffer, (int id, int channels, int frames, int rate, const float* const* data, int music), {
    var a = Module.wlAudio;
    if (frames <= 0) return;
    var buffer;
    try {
        // Built without a context, so sounds can be stored before the player's first touch. The
        // constructor throws for rates the browser does not support.
        buffer = new AudioBuffer({numberOfChannels: channels, length: frames, sampleRate: rate});
    } catch (e) {
        console.error("audio: a sound of " + rate + " Hz cannot be kept: " + e);
        return;
    }
    for (var c = 0; c < channels; ++c) {
        // Heap addresses are in bytes and the views in 4-byte elements, hence the shift: address
        // 4096 is element 1024.
        var ptr = HEAPU32[(data >> 2) + c];
        // A copy off the shared heap: audio buffers take only unshared arrays.
        buffer.getChannelData(c).set(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + frames));
    }
    if (music) {
        a.musicBuffer = buffer;
    } else {
        a.clips[id] = buffer;
    }
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_play, (int id, int channel, float volume), {
    var a = Module.wlAudio;
    if (!a.ctx || !a.clips[id]) return;
    var old = a.channels[channel];
    if (old) {
        // A new sound replaces the one on its channel; the old handler is removed first so its end
        // is no longer reported.
        old.onended = null;
        try { old.stop(); } catch (e) {}
    }
    var source = a.ctx.createBufferSource();
    source.buffer = a.clips[id];
    source.loop = a.loops[channel];
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(a.ctx.destination);
    source.onended = function() {
        // Frees the slot only if it still holds this source, so a late end event cannot mark a
        // newer sound as finished. wl_audio_playing reads this slot.
        if (a.channels[channel] === source) a.channels[channel] = null;
    };
    a.channels[channel] = source;
    source.start();
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_stop, (int channel), {
    var a = Module.wlAudio;
    var s = a.channels[channel];
    if (!s) return;
    s.onended = null;
    try { s.stop(); } catch (e) {}
    a.channels[channel] = null;
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_set_loop, (int channel, int loop), { Module.wlAudio.loops[channel] = !!loop; });
// clang-format on

// clang-format off
EM_JS(int, wl_audio_playing, (int channel), { return Module.wlAudio.channels[channel] ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, wl_audio_music_start, (int loop, float volume), {
    var a = Module.wlAudio;
    a.musicLoop = !!loop;
    a.musicVolume = volume;
    a.musicWanted = true;
    a.startMusic();
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_music_volume, (float volume), {
    var a = Module.wlAudio;
    a.musicVolume = volume;
    if (a.musicGain) a.musicGain.gain.value = volume;
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_music_stop, (), {
    var a = Module.wlAudio;
    if (a.music) {
        try { a.music.stop(); } catch (e) {}
    }
    a.music = null;
    a.musicBuffer = null;
    a.musicWanted = false;
});
// clang-format on

// clang-format off
EM_JS(void, wl_audio_pause, (int paused), {
    var a = Module.wlAudio;
    a.paused = !!paused;
    if (!a.ctx) return;
    if (paused) a.ctx.suspend(); else a.ctx.resume();
});
// clang-format on

void HandOver(int id, const PcmSound& s, bool music) {
    // The pointers refer into `s` and are needed only during the call, since the page copies the
    // samples before returning.
    std::vector<const float*> data;
    for (const auto& c : s.channels) data.push_back(c.data());
    wl_audio_buffer(id, static_cast<int>(data.size()), static_cast<int>(s.Frames()), s.rate, data.data(),
                    music ? 1 : 0);
}

}  // namespace

// Chooses the decoder by the leading bytes, not by a file name. The 12-byte minimum also covers
// the header that DecodeWave skips.
std::optional<PcmSound> DecodeSound(const std::string& bytes, std::string* error) {
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
        return DecodeWave(bytes, error);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return DecodeVorbis(bytes, error);
    if (error) *error = "neither a WAVE nor an Ogg file";
    return std::nullopt;
}

// Creates the page's state, which the other wl_audio functions rely on, with one slot per channel.
// The range checks against channels_ below keep indices within those slots.
WebAudio::WebAudio(int channels) : channels_(channels) {
    wl_audio_init(channels);
}

// The worker writes into the job, and destroying a joinable std::thread would end the program, so
// decoding is waited for.
WebAudio::~WebAudio() {
    if (music_ && music_->worker.joinable()) music_->worker.join();
}

// Decodes on the calling thread. Ids start at 1, which leaves 0 for failure; Play ignores it, so a
// clip that did not load is simply silent.
ClipId WebAudio::LoadClip(const std::string& name, const std::string& fileBytes) {
    std::string error;
    auto sound = DecodeSound(fileBytes, &error);
    if (!sound) {
        LogError("audio: clip \"" + name + "\" does not load: " + error);
        return 0;
    }
    const ClipId id = next_++;
    HandOver(id, *sound, false);
    return id;
}

void WebAudio::Play(ClipId clip, int channel, float volume) {
    if (clip <= 0 || channel < 0 || channel >= channels_) return;
    wl_audio_play(clip, channel, volume);
}

void WebAudio::Stop(int channel) {
    if (channel >= 0 && channel < channels_) wl_audio_stop(channel);
}

void WebAudio::SetChannelLoop(int channel, bool loop) {
    if (channel >= 0 && channel < channels_) wl_audio_set_loop(channel, loop ? 1 : 0);
}

bool WebAudio::Playing(int channel) const {
    return channel >= 0 && channel < channels_ && wl_audio_playing(channel) != 0;
}

void WebAudio::PlayMusic(const std::string& name, const std::string& fileBytes, bool loop, float volume) {
    musicVolume_ = volume;
    // The same track with no other one pending keeps its position; only the volume changes.
    if (name == playingMusic_ && !music_) {
        wl_audio_music_volume(volume);
        return;
    }
    // The new volume is already in musicVolume_, which Poll uses when the track starts.
    if (music_ && music_->name == name) return;  // already being decoded
    // The worker holds a raw pointer to its job, so the job cannot be replaced until the thread
    // ends; this blocks for the rest of that decoding.
    if (music_ && music_->worker.joinable()) music_->worker.join();
    music_ = std::make_unique<MusicJob>();
    music_->name = name;
    music_->loop = loop;
    MusicJob* job = music_.get();
    // The bytes are copied into the thread because the caller's string may be gone before decoding
    // ends.
    job->worker = std::thread([job, bytes = fileBytes] {
        job->sound = DecodeSound(bytes, &job->error);
        // Set last: the atomic store makes `sound` and `error` visible to Poll, which reads them
        // only after seeing it.
        job->done = true;
    });
}

void WebAudio::Poll() {
    if (!music_ || !music_->done) return;
    // Returns almost at once, as setting the flag was the worker's last step.
    music_->worker.join();
    if (music_->sound) {
        // The buffer must reach the page before the start call, which plays whatever buffer is
        // there. Until then the previous music goes on, and it also goes on if decoding failed.
        HandOver(0, *music_->sound, true);
        wl_audio_music_start(music_->loop ? 1 : 0, musicVolume_);
        playingMusic_ = music_->name;
    } else {
        LogError("audio: music \"" + music_->name + "\" does not load: " + music_->error);
    }
    music_.reset();
}

void WebAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    wl_audio_music_volume(volume);
}

void WebAudio::StopMusic() {
    if (music_ && music_->worker.joinable()) music_->worker.join();
    music_.reset();
    // If the name stayed, asking for the same track again would only set its volume and leave it
    // silent.
    playingMusic_.clear();
    wl_audio_music_stop();
}

// Suspends the whole context, so clips and music hold their positions until it resumes.
void WebAudio::PauseAll(bool paused) {
    wl_audio_pause(paused ? 1 : 0);
}

}  // namespace wl
