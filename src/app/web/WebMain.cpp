// Wordlamp in the browser: the web backends, the same game on them, and the page's frame loop.
// The page (web/shell.html) loads the packed assets and starts main(); the loop then runs from
// the browser's animation frames.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ComposedGame.h"
#include "app/HeadlessProbe.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/SystemClock.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttp.h"
#include "platform/web/GlesRenderer.h"
#include "platform/web/StbGlyphRasterizer.h"
#include "platform/web/StbImageDecoder.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebFiles.h"
#include "platform/web/WebPrefStore.h"
#include "platform/web/WebSpeech.h"
#include "platform/web/WebUrlOpener.h"
#include "platform/web/WebWindow.h"

namespace wl {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetRoot = "/assets";

// An asset left out of the packed file, read from the server next to the page. Synchronous:
// the game reads its files as it needs them (another language's word list, say).
// clang-format off
EM_JS(char*, wl_fetch_asset, (const char* path, int* size), {
    try {
        var xhr = new XMLHttpRequest();
        xhr.open("GET", "assets/" + UTF8ToString(path).split("/").map(encodeURIComponent).join("/"), false);
        // A synchronous request on the page cannot ask for binary: every byte comes as one character.
        xhr.overrideMimeType("text/plain; charset=x-user-defined");
        xhr.send(null);
        if (xhr.status !== 200) return 0;
        var text = xhr.responseText;
        var ptr = _malloc(text.length + 1);
        for (var i = 0; i < text.length; ++i) HEAPU8[ptr + i] = text.charCodeAt(i) & 0xff;
        HEAP32[size >> 2] = text.length;
        return ptr;
    } catch (e) {
        console.error("assets: " + e);
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(void, wl_page_mark, (const char* name), {
    if (window.wordlamp) window.wordlamp.timeline[UTF8ToString(name)] = performance.now();
});
// clang-format on

// clang-format off
EM_JS(void, wl_page_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

std::optional<std::string> FetchAsset(const std::string& path) {
    int size = 0;
    char* bytes = wl_fetch_asset(path.c_str(), &size);
    if (!bytes) return std::nullopt;
    std::string out(bytes, static_cast<std::size_t>(size));
    std::free(bytes);
    return out;
}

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

    double last = 0;
    bool firstFrame = true;
    bool drawEveryFrame = false;
    // What the page's hook reports: passes of the loop and the time spent in them.
    struct Stats {
        long frames = 0, drawn = 0;
        double frameMs = 0, drawMs = 0, maxDrawMs = 0;
    } stats;
    std::string answer;  // the last hook answer, alive until the next call

    ~WebGame() {
        game.reset();  // the game first, then the platform
    }

    bool Boot() {
        window = std::make_unique<WebWindow>(kCanvas);
        renderer = std::make_unique<GlesRenderer>(kCanvas);
        if (!renderer->Ok()) return false;
        audio = std::make_unique<WebAudio>(8);  // effect and interface channels, the coin sounds
        files = std::make_unique<WebFiles>(kAssetRoot, ReadIndex(), &FetchAsset, storage);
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
        platform.speech = speech.Available() ? &speech : nullptr;
        platform.clipboard = &clipboard;
        platform.device.operatingSystem = "web browser";
        platform.device.model = "browser";
        platform.device.appVersion = WORDLAMP_VERSION;

        game = std::make_unique<ComposedGame>(platform,
                                              ComposedGameOptions{.outputWidth = renderer->OutputWidth(),
                                                                  .outputHeight = renderer->OutputHeight()});
        game->stage().onQuit.Add([this] { window->LeavePage(); });
        last = emscripten_get_now();
        return true;
    }

    void Tick() {
        const double start = emscripten_get_now();
        InputEvent e;
        while (window->PollEvent(e)) {
            if (e.type == InputEvent::Type::Resize) game->stage().SetOutputSize(e.width, e.height);
            game->stage().QueueInput(e);
        }
        double dt = (start - last) / 1000.0;
        last = start;
        // A tab that was hidden comes back after a long gap: moving things must not jump ahead.
        if (dt > 0.1) dt = 0.1;
        http.Poll();
        audio->Poll();
        game->stage().SetOutputSize(renderer->OutputWidth(), renderer->OutputHeight());
        game->stage().Frame(dt);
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
            if (firstFrame) wl_page_first_frame();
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
