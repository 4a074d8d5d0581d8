#pragma once
// The platform of the scene tests: a double of every seam they use, wired into one Platform
// (memory preferences and files, a manual clock, scripted HTTP, recording audio, a null renderer,
// box glyphs, the real image decoder and a seeded random source). A scene fixture derives from it,
// so its doubles are made first and outlive the game it builds on them.
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/NullRenderer.h"
#include "platform/testing/RecordingAudio.h"
#include "platform/testing/ScriptedHttp.h"

namespace wl::testing {

struct DoublesPlatform {
    explicit DoublesPlatform(int audioChannels = 4) : audio(audioChannels) {
        platform.renderer = &renderer;
        platform.glyphs = &glyphs;
        platform.images = &images;
        platform.audio = &audio;
        platform.prefs = &prefs;
        platform.http = &http;
        platform.files = &files;
        platform.clock = &clock;
        platform.random = &random;
    }
    DoublesPlatform(const DoublesPlatform&) = delete;
    DoublesPlatform& operator=(const DoublesPlatform&) = delete;

    MemoryPrefStore prefs;
    ManualClock clock;
    MemoryFiles files;
    ScriptedHttp http;
    RecordingAudio audio;
    NullRenderer renderer;
    BoxGlyphRasterizer glyphs;
    SdlImageDecoder images;
    Random random;
    Platform platform;
};

}  // namespace wl::testing
