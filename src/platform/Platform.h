#pragma once
// The set of platform services one run of the game uses: the real desktop backends or the
// test doubles. Nothing here is owned; whoever builds the set keeps the objects alive.
#include "platform/Analytics.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/DesktopAppearance.h"
#include "platform/DeviceDescription.h"
#include "platform/Files.h"
#include "platform/GlyphRasterizer.h"
#include "platform/Http.h"
#include "platform/ImageDecoder.h"
#include "platform/Notifications.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/ScreenCapture.h"
#include "platform/Speech.h"
#include "platform/UrlOpener.h"
#include "platform/Window.h"

namespace wl {

struct Platform {
    Window* window = nullptr;  // none when headless
    Renderer* renderer = nullptr;
    GlyphRasterizer* glyphs = nullptr;
    ImageDecoder* images = nullptr;  // none: pictures do not load
    Audio* audio = nullptr;
    PrefStore* prefs = nullptr;
    Http* http = nullptr;
    Files* files = nullptr;
    // Where the settings file and downloaded copies live ($XDG_CONFIG_HOME, $XDG_CACHE_HOME);
    // null: the data folder of `files`.
    Files* settingsFiles = nullptr;
    Files* cacheFiles = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;

    // The services a phone gives and a desktop does not; each may be absent, and the game then
    // does without (no links opened, no notifications, no usage log, no screenshot).
    UrlOpener* urls = nullptr;
    Notifications* notifications = nullptr;
    Analytics* analytics = nullptr;
    ScreenCapture* screenCapture = nullptr;
    DesktopAppearance* appearance = nullptr;  // none: the game starts light
    Speech* speech = nullptr;                 // none: nothing is read aloud
    Clipboard* clipboard = nullptr;           // none: nothing can be copied
    DeviceDescription device;
};

}  // namespace wl
