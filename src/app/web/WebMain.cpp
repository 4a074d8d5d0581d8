// Wordlamp in the browser: the web backends, the same game on them, and the page's frame loop.
// The page (web/shell.html) loads the packed assets and starts main(); the loop then runs from
// the browser's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ComposedGame.h"
#include "app/HeadlessProbe.h"
#include "app/web/AccessibleLayer.h"
#include "base/BibleService.h"
#include "content/ContentStores.h"
#include "content/WordDictionary.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/SystemClock.h"
#include "platform/web/BrowserAppearance.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttp.h"
#include "platform/web/GlesRenderer.h"
#include "platform/web/PageAssets.h"
#include "platform/web/StbGlyphRasterizer.h"
#include "platform/web/StbImageDecoder.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebFiles.h"
#include "platform/web/WebPrefStore.h"
#include "platform/web/WebSpeech.h"
#include "platform/web/WebUrlOpener.h"
#include "platform/web/WebWindow.h"
#include "services/BGMControl.h"
#include "shell/SceneFlow.h"

namespace wl {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetRoot = "/assets";
constexpr double kLeastTouchCss = 44;  // the least touch area of a button, in CSS pixels
// WebGL shows whole frames only: decoration (endless loops, the living scenes) steps 20 times a
// second, so a page with only decoration moving draws that often; the player's motion keeps
// every frame.
constexpr double kDecorationSeconds = 1.0 / 20.0;
// The longest frame whose time the game's clock takes as it is, and the step after a longer gap.
constexpr double kLongestStep = 0.5;
constexpr double kStepAfterGap = 0.1;

// The page's notice that the browser refuses to keep the progress (1), or keeps it again (0).
// clang-format off
EM_JS(void, wl_page_storage_refused, (int refused), {
    if (window.wordlamp && window.wordlamp.storageRefused) window.wordlamp.storageRefused(!!refused);
});
// clang-format on

// clang-format off
EM_JS(void, wl_page_mark, (const char* name), {
    if (window.wordlamp) window.wordlamp.timeline[UTF8ToString(name)] = performance.now();
});
// clang-format on

// How far the page's bar got (0 to 1), for the game's loading screen to carry on from.
// clang-format off
EM_JS(double, wl_page_progress, (), {
    return window.wordlamp && window.wordlamp.progress ? window.wordlamp.progress() : 0;
});
// clang-format on

// clang-format off
EM_JS(void, wl_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

std::string ReadIndex() {
    std::string text;
    if (FILE* f = std::fopen("/assets/asset-index.txt", "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// One run of the game in the page, in construction order (destroyed in reverse).
struct WebGame {
    BrowserStorage storage;
    std::unique_ptr<WebWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
    StbGlyphRasterizer glyphs;
    StbImageDecoder images;
    std::unique_ptr<WebAudio> audio;
    PageAssets later;
    std::unique_ptr<WebFiles> files;
    std::unique_ptr<WebPrefStore> prefs;
    FetchHttp http;
    SystemClock clock;
    std::unique_ptr<Random> random;
    WebUrlOpener urls;
    WebSpeech speech;
    WebClipboard clipboard;
    Platform platform;
    std::unique_ptr<ComposedGame> game;
    std::unique_ptr<AccessibleLayer> accessible;
    BrowserAppearance appearance;
    Subscription readyMark;

    double last = 0;
    double nextStorageTry = 0;
    bool storageRefused = false;
    bool firstFrame = true;
    bool drawEveryFrame = false;
    // What the page's hook reports: passes of the loop and the time spent in them.
    struct Stats {
        long frames = 0, drawn = 0;
        double frameMs = 0, drawMs = 0, maxDrawMs = 0;
    } stats;
    std::string answer;  // the last hook answer, alive until the next call

    ~WebGame() {
        accessible.reset();
        game.reset();  // the game first, then the platform
    }

    bool Boot() {
        window = std::make_unique<WebWindow>(kCanvas);
        renderer = std::make_unique<GlesRenderer>(kCanvas);
        if (!renderer->Ok()) return false;
        audio = std::make_unique<WebAudio>(8);  // effect and interface channels, the coin sounds
        files = std::make_unique<WebFiles>(kAssetRoot, ReadIndex(), &later, storage);
        prefs = std::make_unique<WebPrefStore>(storage);
        random = std::make_unique<Random>(RandomSeedFromSystem());

        platform.window = window.get();
        platform.renderer = renderer.get();
        platform.glyphs = &glyphs;
        platform.images = &images;
        platform.audio = audio.get();
        platform.prefs = prefs.get();
        platform.http = &http;
        platform.files = files.get();
        platform.clock = &clock;
        platform.random = random.get();
        platform.urls = &urls;
        platform.appearance = &appearance;  // less motion as the browser asks
        platform.speech = speech.Available() ? &speech : nullptr;
        platform.clipboard = &clipboard;
        platform.device.operatingSystem = "web browser";
        platform.device.model = "browser";
        platform.device.appVersion = WORDLAMP_VERSION;
        platform.loadingProgress = static_cast<float>(wl_page_progress());

        game = std::make_unique<ComposedGame>(platform,
                                              ComposedGameOptions{.outputWidth = renderer->OutputWidth(),
                                                                  .outputHeight = renderer->OutputHeight(),
                                                                  .decorationSeconds = kDecorationSeconds,
                                                                  .buildViewsOnceConfigured = true});
        game->stage().onQuit.Add([this] { window->LeavePage(); });
        if (game->playable()) {
            readyMark = game->stores().config().onInitCompleted.Subscribe([] { wl_page_mark("configMs"); });
            // Home is on screen: the rest of the game comes in the background now.
            game->flow().onMainSceneStarted.Add([this] {
                wl_page_mark("homeMs");
                files->OpenBackground();
                PageAssets::StartBackground();
            });
            accessible = std::make_unique<AccessibleLayer>(
                game->stage(), game->probe(), &game->stores().language(), game->flow().announcer(),
                [this] { return game->flow().keyboardFocus(); });
        }
        last = emscripten_get_now();
        return true;
    }

    // An asset the page fetched. What the game read while it was missing is read again.
    void AssetLanded(const std::string& path, std::string_view bytes) {
        if (!files->Landed(path, bytes)) return;
        game->stage().resources().ForgetMissing();
        BibleService& bible = game->stores().bible();
        if (path.rfind("AudioClip/background_music", 0) == 0) {
            if (game->playable()) game->flow().music().Play();
            return;
        }
        if (path == bible.PackResource() + ".bytes") {
            bible.ChangeBibleEvent.Raise();
        } else if (path.rfind("Data/Bonus/" + game->stores().dictionary().WordsCode() + "_dict", 0) == 0) {
            game->stores().dictionary().OnLanguageChanged();
        }
    }

    // A refused write is held in memory and tried again every few seconds; the player hears of it
    // once, and the notice goes when the writes get through again.
    void KeepTryingStorage(double now) {
        const bool refused = prefs->Failing() || files->HeldWrites() > 0;
        if (refused && now >= nextStorageTry) {
            nextStorageTry = now + 3000;
            const bool prefsOk = prefs->Retry();
            const bool filesOk = files->Retry();
            if (prefsOk && filesOk) LogWarning("storage: the held progress is saved now");
        }
        const bool still = prefs->Failing() || files->HeldWrites() > 0;
        if (still != storageRefused) {
            storageRefused = still;
            wl_page_storage_refused(still ? 1 : 0);
        }
    }

    void Tick() {
        const double start = emscripten_get_now();
        KeepTryingStorage(start);
        InputEvent e;
        while (window->PollEvent(e)) {
            if (e.type == InputEvent::Type::Resize) game->stage().SetOutputSize(e.width, e.height);
            game->stage().QueueInput(e);
        }
        double dt = (start - last) / 1000.0;
        last = start;
        // A tab that was hidden comes back after a long gap: moving things must not jump ahead.
        // A shorter long frame (the views built behind the loading screen, a slow phone) keeps
        // its real time, so that timed screens last what they should.
        if (dt > kLongestStep) dt = kStepAfterGap;
        http.Poll();
        audio->Poll();
        game->stage().SetOutputSize(renderer->OutputWidth(), renderer->OutputHeight());
        // In portrait every button takes touches over at least 44 CSS pixels, whatever its drawn size.
        const bool portrait = renderer->OutputHeight() >= renderer->OutputWidth();
        const double cssPixel = std::min(emscripten_get_device_pixel_ratio(), WebWindow::kMaxPixelRatio);
        game->stage().SetMinimumTouchSize(
            portrait ? static_cast<float>(kLeastTouchCss * cssPixel / game->stage().outputScale()) : 0);
        // A hidden tab draws nothing, and its decoration stands still until it is shown again.
        game->stage().HoldDecoration(Stage::DecorationHold::Hidden, window->Hidden());
        game->stage().Frame(dt);
        if (accessible) accessible->Update();
        const double drawStart = emscripten_get_now();
        bool drew = false;
        if (!window->Hidden()) {
            if (drawEveryFrame || firstFrame) {
                game->stage().Draw();
                drew = true;
            } else {
                drew = game->stage().DrawIfChanged(false);
            }
        }
        const double end = emscripten_get_now();
        ++stats.frames;
        stats.frameMs += end - start;
        if (drew) {
            ++stats.drawn;
            stats.drawMs += end - drawStart;
            stats.maxDrawMs = std::max(stats.maxDrawMs, end - drawStart);
            if (firstFrame) {
                wl_page_mark("loadingMs");
                wl_page_first_frame();
                // The packed file is in: the first level's clips and word list come while the
                // loading screen runs.
                PageAssets::StartFirstLevel();
            }
            firstFrame = false;
        }
    }
};

WebGame* theGame = nullptr;  // the one game of the page, for the page's hook below

void Loop(void* game) {
    static_cast<WebGame*>(game)->Tick();
}

const char* Answer(std::string text) {
    if (!theGame) return "{\"error\":\"the game is not running\"}";
    theGame->answer = std::move(text);
    return theGame->answer.c_str();
}

}  // namespace
}  // namespace wl

// The page's hook (window.wordlamp in web/shell.html): the state the headless probe dumps, where
// a word lies and where a button is, in canvas pixels, and the loop's timings.
extern "C" {

// The page's download of the assets left out of the packed file (web/shell.html).
EMSCRIPTEN_KEEPALIVE int wl_later_claim(const char* path) {
    return wl::theGame && path && wl::theGame->files->Claim(path) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void wl_later_landed(const char* path, const char* bytes, int size) {
    if (wl::theGame && path && bytes && size >= 0)
        wl::theGame->AssetLanded(path, std::string_view(bytes, static_cast<std::size_t>(size)));
}

EMSCRIPTEN_KEEPALIVE void wl_later_failed(const char* path) {
    if (wl::theGame && path) wl::theGame->files->Failed(path);
}

EMSCRIPTEN_KEEPALIVE const char* wl_hook_dump() {
    if (!wl::theGame) return wl::Answer({});
    return wl::Answer(wl::theGame->game->probe().DumpJson());
}

EMSCRIPTEN_KEEPALIVE const char* wl_hook_word_path(const char* word) {
    if (!wl::theGame) return wl::Answer({});
    float x1, y1, x2, y2;
    std::string error;
    nlohmann::json j;
    if (wl::theGame->game->probe().WordPath(word ? word : "", x1, y1, x2, y2, error))
        j = {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}};
    else
        j = {{"error", error}};
    return wl::Answer(j.dump());
}

EMSCRIPTEN_KEEPALIVE const char* wl_hook_button(const char* name) {
    if (!wl::theGame) return wl::Answer({});
    float x, y;
    std::string error;
    nlohmann::json j;
    if (wl::theGame->game->probe().ButtonCentre(name ? name : "", x, y, error))
        j = {{"x", x}, {"y", y}};
    else
        j = {{"error", error}};
    return wl::Answer(j.dump());
}

EMSCRIPTEN_KEEPALIVE const char* wl_hook_stats(int reset) {
    if (!wl::theGame) return wl::Answer({});
    auto& s = wl::theGame->stats;
    nlohmann::json j = {{"frames", s.frames},
                        {"drawn", s.drawn},
                        {"frameMs", s.frames ? s.frameMs / s.frames : 0.0},
                        {"drawMs", s.drawn ? s.drawMs / s.drawn : 0.0},
                        {"maxDrawMs", s.maxDrawMs}};
    if (reset) s = {};
    return wl::Answer(j.dump());
}

// 0: draw what changed; 1: draw every frame (for measuring a frame).
EMSCRIPTEN_KEEPALIVE void wl_hook_draw_every_frame(int mode) {
    if (wl::theGame) wl::theGame->drawEveryFrame = mode != 0;
}

}  // extern "C"

int main() {
    wl::SetLogLevel(wl::LogLevel::Warning);
    wl::wl_page_mark("mainMs");
    auto* game = new wl::WebGame();
    if (!game->Boot()) {
        std::fprintf(stderr, "wordlamp: the game cannot start in this browser (see the log above)\n");
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
        return 1;
    }
    wl::theGame = game;
    wl::wl_page_mark("bootedMs");
    // The browser's animation frames drive the loop; main() returns to the page and the game lives on.
    emscripten_set_main_loop_arg(&wl::Loop, game, 0, false);
    return 0;
}
