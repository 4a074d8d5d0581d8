#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "app/ComposedGame.h"
#include "app/FrameGrabber.h"
#include "app/FramePacing.h"
#include "app/HeadlessProbe.h"
#include "base/BibleService.h"
#include "base/SystemInfoAccess.h"
#include "content/ChapterData.h"
#include "content/ContentStores.h"
#include "content/CustomPack.h"
#include "content/LevelData.h"
#include "engine/Image.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/CurlHttp.h"
#include "platform/DiskFiles.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/OverlayFiles.h"
#include "platform/PrefixedPrefStore.h"
#include "platform/Random.h"
#include "platform/SqlitePrefStore.h"
#include "platform/SystemClock.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/CommandSpeech.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/FreedesktopNotifications.h"
#include "platform/desktop/LoggingNotifications.h"
#include "platform/desktop/LoggingSpeech.h"
#include "platform/desktop/PortalAppearance.h"
#include "platform/desktop/PosixProcessLauncher.h"
#include "platform/desktop/SysfsPowerSupply.h"
#include "platform/desktop/XdgUrlOpener.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlGlyphRasterizer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"
#include "services/ADClient.h"
#include "services/HouseAdClient.h"
#include "services/VerseOfTheDay.h"
#include "shell/SceneFlow.h"

namespace wl {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// In a window all decoration (endless loops, the living scenes' clouds, birds and lights) steps
// together 20 times a second; interface motion and the board keep every frame.
constexpr double kWindowDecorationSeconds = 1.0 / 20.0;
// The name the desktop knows the game by: its desktop entry, icons and metainfo carry it, the
// entry's StartupWMClass names the window class, and notifications point back to the entry.
constexpr const char* kAppId = "io.github.wordlamp.Wordlamp";
// A script is typed by hand or written by a tool: a few MiB is far more than any needs. A pack of
// the largest size the tool makes stays well below its limit.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxPackFileBytes = 32 * 1024 * 1024;

// Set by SIGTERM or SIGINT in a headless run (a window gets them from SDL as a quit event).
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// "YYYY-MM-DDTHH:MM:SS" as local calendar time.
bool ParseLocalDate(const std::string& text, LocalDateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // The seventh field is a trap for trailing text: a clean date fills six fields, while one
    // ending in "Z" fills seven and is refused, as is a date that is cut short.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return false;
    out = LocalDateTime{y, mo, d, h, mi, s, 0, 0};
    return true;
}

}  // namespace

// Everything one run owns, in construction order (destroyed in reverse).
struct GameApp::Backends {
    std::unique_ptr<SdlSystem> sdl;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlGlyphRasterizer> glyphs;
    std::unique_ptr<SdlImageDecoder> images;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<DiskFiles> files;
    std::unique_ptr<DiskFiles> settingsFiles;  // none when one folder holds everything (--data-dir)
    std::unique_ptr<DiskFiles> cacheFiles;
    std::unique_ptr<DataFolderLock> lock;  // held from before the store opens to the very end
    std::unique_ptr<SqlitePrefStore> prefs;
    // A pack of the player's own (--pack): its levels and catalogue over the assets, its progress
    // under keys of its own.
    std::unique_ptr<OverlayFiles> packFiles;
    std::unique_ptr<PrefixedPrefStore> packPrefs;
    std::unique_ptr<CurlHttp> http;
    std::unique_ptr<Clock> clock;
    ManualClock* virtualClock = nullptr;  // headless: wall clock stepped with the frames
    std::unique_ptr<Random> random;
    // What a phone's services do, done the desktop's way (logged instead when headless).
    std::unique_ptr<PosixProcessLauncher> launcher;
    std::unique_ptr<PortalAppearance> appearance;
    std::unique_ptr<SysfsPowerSupply> power;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<AnalyticsLog> analytics;
    std::unique_ptr<Speech> speech;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<FrameGrabber> grabber;
    Platform platform;
    std::unique_ptr<ComposedGame> game;
    bool quit = false;
    bool configWaited = false;  // headless: the real-time wait for the configuration is done
};

GameApp::GameApp(CommandLine options, BuildInfo build)
    : options_(std::move(options)), build_(std::move(build)) {}

GameApp::~GameApp() {
    if (!b_) return;
    // The game first, then the platform.
    b_->game.reset();
}

bool GameApp::Boot(std::string& error) {
    b_ = std::make_unique<Backends>();
    Backends& b = *b_;
    // First of all, before a window opens: is another game on this data folder?
    const PlayerFolders folders =
        options_.dataDir.empty() ? DefaultPlayerFolders() : PlayerFolders::All(options_.dataDir);
    {
        std::error_code made;
        MakePrivateFolders(folders.data, made);  // its own error is said when the files open it
    }
    {
        std::string problem;
        switch (DataFolderLock::Take(folders.data, b.lock, problem)) {
            case DataFolderLock::Result::Taken:
                break;
            case DataFolderLock::Result::HeldByAnother:
                error = problem;
                return false;
            case DataFolderLock::Result::Unavailable:
                // A read-only folder saves nothing anyway; the game still runs.
                LogWarning("the data folder cannot be locked, " + problem);
                break;
        }
    }
    b.sdl = std::make_unique<SdlSystem>(options_.headless, kAppId);
    if (!b.sdl->NoDisplay().empty()) {
        error = "no display to open a window on: " + b.sdl->NoDisplay() +
                "; --headless runs the game without a window";
        return false;
    }
    if (!b.sdl->Ok()) {
        error = "SDL could not start (see the log above)";
        return false;
    }
    if (options_.headless) {
        b.renderer = SdlRenderer::Headless(options_.frameWidth, options_.frameHeight);
    } else {
        b.window = std::make_unique<SdlWindow>("Wordlamp");
        if (!b.window->Ok()) {
            error = "the window could not be opened (see the log above)";
            return false;
        }
        if (options_.fullscreen) b.window->SetFullscreen(true);
        b.renderer = SdlRenderer::ForWindow(*b.window);
    }
    if (!b.renderer) {
        error = "no renderer could be made (see the log above)";
        return false;
    }
    b.glyphs = std::make_unique<SdlGlyphRasterizer>();
    b.images = std::make_unique<SdlImageDecoder>();
    // The sound manager's effect and UI channels, then the coin sounds' clink and arrival players.
    b.audio = std::make_unique<SdlAudio>(8);

    auto assets = FindAssetFolder(options_.assetsDir, ExecutableDir(), build_.assetsFromBinary, error);
    if (!assets) return false;
    // A pack that cannot be played stops the start before the player's store is even opened.
    std::optional<CustomPack> pack;
    if (!options_.packPath.empty()) {
        std::string problem;
        auto bytes = ReadFileUpTo(options_.packPath, kMaxPackFileBytes, problem);
        if (!bytes) {
            error = "--pack: " + problem;
            return false;
        }
        std::string why;
        pack = CustomPack::Open(*bytes, options_.packPath, why);
        if (!pack) {
            error = "--pack \"" + options_.packPath + "\": " + why;
            return false;
        }
        LogInfo("playing the pack \"" + pack->name + "\" (" + std::to_string(pack->levels) +
                " levels); its progress is kept under " + pack->keyPrefix);
    }
    b.files = std::make_unique<DiskFiles>(*assets, folders.data);
    if (folders.config != folders.data)
        b.settingsFiles = std::make_unique<DiskFiles>(*assets, folders.config);
    if (folders.cache != folders.data) b.cacheFiles = std::make_unique<DiskFiles>(*assets, folders.cache);
    b.prefs = std::make_unique<SqlitePrefStore>(folders.data);
    if (pack) {
        b.packFiles = std::make_unique<OverlayFiles>(*b.files);
        // The own pack is the levels whatever Bible is chosen: its catalogue fits no other pack.
        for (Bible bible : {Bible::WEB, Bible::RV})
            b.packFiles->SetAsset(BibleService::PackResource(bible) + ".bytes", pack->packBytes);
        b.packFiles->SetAsset(std::string(LevelData::kPackResource) + ".bytes", std::move(pack->packBytes));
        b.packFiles->SetAsset(std::string(ChapterData::kCatalogueResource) + ".bytes",
                              std::move(pack->catalogueBytes));
        b.packPrefs =
            std::make_unique<PrefixedPrefStore>(*b.prefs, pack->keyPrefix, CustomPack::SharedKeys());
    }
    b.http = std::make_unique<CurlHttp>();

    if (options_.headless) {
        SystemClock system;
        auto manual =
            std::make_unique<ManualClock>(system.NowUnixMs(), system.UtcOffsetSeconds(system.NowUnixMs()));
        if (!options_.now.empty()) {
            LocalDateTime start;
            if (!ParseLocalDate(options_.now, start)) {
                error = "--now needs YYYY-MM-DDTHH:MM:SS, not \"" + options_.now + "\"";
                return false;
            }
            manual->SetLocalNow(start);
        }
        b.virtualClock = manual.get();
        b.clock = std::move(manual);
    } else {
        b.clock = std::make_unique<SystemClock>();
    }
    b.random = std::make_unique<Random>(options_.seed ? *options_.seed : RandomSeedFromSystem());

    b.platform.window = b.window.get();
    b.platform.renderer = b.renderer.get();
    b.platform.glyphs = b.glyphs.get();
    b.platform.images = b.images.get();
    b.platform.audio = b.audio.get();
    b.platform.prefs = b.packPrefs ? static_cast<PrefStore*>(b.packPrefs.get()) : b.prefs.get();
    b.platform.http = b.http.get();
    b.platform.files = b.packFiles ? static_cast<Files*>(b.packFiles.get()) : b.files.get();
    b.platform.settingsFiles = b.settingsFiles.get();
    b.platform.cacheFiles = b.cacheFiles.get();
    b.platform.clock = b.clock.get();
    b.platform.random = b.random.get();

    b.launcher = std::make_unique<PosixProcessLauncher>();
    if (options_.headless) {
        b.urls = std::make_unique<LoggingUrlOpener>();
        b.notifications = std::make_unique<LoggingNotifications>();
        b.speech = std::make_unique<LoggingSpeech>();
        b.clipboard = std::make_unique<LoggingClipboard>();
    } else {
        b.speech = std::make_unique<CommandSpeech>(*b.launcher);
        b.clipboard = std::make_unique<SdlClipboard>();
        b.urls = std::make_unique<XdgUrlOpener>(*b.launcher);
        b.notifications =
            std::make_unique<FreedesktopNotifications>(*b.launcher, *b.clock, "Wordlamp", kAppId);
        // The running game shows its own: the one an earlier run handed over goes.
        b.notifications->TakeBack();
        // Headless runs look the same on every machine: only a window asks the desktop.
        const char* gtkTheme = std::getenv("GTK_THEME");
        b.appearance = std::make_unique<PortalAppearance>(*b.launcher, gtkTheme ? gtkTheme : "");
        b.power = std::make_unique<SysfsPowerSupply>();
    }
    b.analytics = std::make_unique<AnalyticsLog>(folders.data, *b.clock);
    b.grabber = std::make_unique<FrameGrabber>(*b.renderer);
    b.platform.urls = b.urls.get();
    b.platform.notifications = b.notifications.get();
    b.platform.analytics = b.analytics.get();
    b.platform.screenCapture = b.grabber.get();
    b.platform.appearance = b.appearance.get();
    b.platform.power = b.power.get();
    b.platform.speech = b.speech->Available() ? b.speech.get() : nullptr;
    b.platform.clipboard = b.clipboard.get();
    b.platform.device = DescribeThisMachine(build_.version);

    SystemInfoAccess::isDeviceHighPerformance = !options_.stillBackgrounds;
    b.game = std::make_unique<ComposedGame>(
        b.platform,
        ComposedGameOptions{.outputWidth = b.renderer->OutputWidth(),
                            .outputHeight = b.renderer->OutputHeight(),
                            .content = {.serverBaseUrl = options_.serverBaseUrl, .geoUrl = options_.geoUrl},
                            .developer = options_.developer,
                            .stillBackgrounds = options_.stillBackgrounds,
                            .decorationSeconds = options_.headless ? 0.0 : kWindowDecorationSeconds});
    b.game->stage().onQuit.Add([this] { b_->quit = true; });
    if (!b.game->playable()) {
        // Nothing to play: a blank board would follow. The player's progress is left as it is.
        const std::string why = "The game's levels could not be read (" + *assets + "/" +
                                b.game->stores().levels().PackRead() + ".bytes); reinstall Wordlamp";
        if (options_.headless) {
            error = why;
            return false;
        }
        LogError(why);
        ShowLevelsUnreadable(b.game->stage());
    }
    return true;
}

void GameApp::ShowLevelsUnreadable(Stage& stage) {
    Node* canvas = stage.CreateCanvas("LevelsUnreadable", 100);
    Node* back = canvas->AddChild("Background");
    back->SetStretch();
    back->AddComponent<Image>(nullptr, Color::Hex("F4EEDF"));
    Node* message = canvas->AddChild("Message");
    message->SetStretch(120, 0, 120, 0);
    auto* text = message->AddComponent<Text>("Fonts/NotoSans-Regular", 64,
                                             "The game's levels could not be read; reinstall Wordlamp",
                                             Color::Hex("3B3326"));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetWrap(true);
}

int GameApp::Run() {
    // Before SDL starts: it leaves a handler in place (and otherwise turns the signals into a
    // window's quit event, which a headless run never reads).
    if (options_.headless) CatchStopSignals();
    std::string error;
    if (!Boot(error)) {
        std::fprintf(stderr, "wordlamp: %s\n", error.c_str());
        return 1;
    }
    if (!options_.headless) return RunWindowed();
    const int status = RunHeadless();
    if (stopSignal)
        LogWarning(std::string("headless run stopped by ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM"));
    return status;
}

int GameApp::RunWindowed() {
    Backends& b = *b_;
    if (!options_.scriptPath.empty()) {
        // The script's frames run back to back (not drawn, as headless), then the window plays on
        // from where it left the game: a way to open a screen and leave it alone.
        std::vector<ScriptCommand> commands;
        if (!LoadScript(commands)) return 1;
        std::string error;
        if (RunHeadlessScript(commands, *this, options_.shotsDir, error) != 0) {
            std::fprintf(stderr, "wordlamp: %s\n", error.c_str());
            return 1;
        }
        LogInfo("window: the script has run; the game plays on");
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto seconds = [start] { return std::chrono::duration<double>(clock::now() - start).count(); };
    const double interval = FrameIntervalSeconds(b.renderer->Vsync(), b.window->RefreshRate());
    const double quitAt =
        options_.quitAfterSeconds > 0 ? options_.quitAfterSeconds : std::numeric_limits<double>::infinity();
    double last = seconds();
    const double filledBefore = b.renderer->pixelsFilled();  // the script's shots are not frames
    bool idled = false;
    uint64_t passes = 0, drawn = 0;
    while (!b.quit) {
        InputEvent e;
        while (b.window->PollEvent(e)) {
            if (e.type == InputEvent::Type::Quit) b.quit = true;
            if (e.type == InputEvent::Type::Resize) b.game->stage().SetOutputSize(e.width, e.height);
            b.game->stage().QueueInput(e);
        }
        const double now = seconds();
        double dt = now - last;
        last = now;
        // A long stall (a dragged window, a debugger) must not jump moving things ahead. After an
        // idle wait the time is real and the frame clock takes it (the stage woke us in time).
        if (!idled && dt > 0.1) dt = 0.1;
        b.http->Poll();
        b.launcher->Poll();
        b.notifications->Poll();
        // Minimised or hidden: nothing is drawn and decoration stands still; the next visible
        // frame is drawn in full.
        const bool visible = b.window->Visible();
        b.game->stage().HoldDecoration(Stage::DecorationHold::Hidden, !visible);
        b.game->stage().SetOutputSize(b.renderer->OutputWidth(), b.renderer->OutputHeight());
        b.game->stage().Frame(dt);
        ++passes;
        if (visible && options_.drawEveryFrame) {
            b.game->stage().Draw();
            ++drawn;
        } else if (visible && b.game->stage().DrawIfChanged(b.window->TakeExposed())) {
            ++drawn;
        }
        b.grabber->AfterFrame(b.game->stage());
        if (now >= quitAt) break;

        PacingState pacing;
        pacing.now = seconds();
        pacing.lastPass = last;
        pacing.frameInterval = interval;
        pacing.stageWake = visible && options_.drawEveryFrame ? 0 : b.game->stage().NextWakeSeconds(visible);
        pacing.httpBusy = b.http->Busy();
        pacing.quitAt = quitAt;
        const PassTimes next = PlanNextPass(pacing);
        idled = next.Idle();
        if (idled) b.window->WaitEvent(next.waitUntil - seconds());
        const double early = next.notBefore - seconds();
        if (early > 0) std::this_thread::sleep_for(std::chrono::duration<double>(early));
    }
    // Overdraw: the pixels a drawn frame fills (clears, shapes, copies, the copy that shows it)
    // over the window's pixels.
    const double windowPixels = static_cast<double>(b.renderer->OutputWidth()) * b.renderer->OutputHeight();
    char overdraw[32];
    std::snprintf(overdraw, sizeof overdraw, "%.2f",
                  drawn > 0 && windowPixels > 0
                      ? (b.renderer->pixelsFilled() - filledBefore) / drawn / windowPixels
                      : 0.0);
    LogDebug("window: " + std::to_string(passes) + " frames run, " + std::to_string(drawn) + " drawn in " +
             std::to_string(static_cast<int>(seconds())) + " s; overdraw " + overdraw);
    if (!options_.shotsDir.empty()) KeepLastFrames();
    HandOverNotifications();
    return 0;
}

bool GameApp::LoadScript(std::vector<ScriptCommand>& commands) {
    std::string problem;
    auto text = ReadFileUpTo(options_.scriptPath, kMaxScriptBytes, problem);
    if (!text) {
        std::fprintf(stderr, "wordlamp: the script cannot be run: %s\n", problem.c_str());
        return false;
    }
    std::string error;
    auto parsed = ParseHeadlessScript(*text, error);
    if (!parsed) {
        std::fprintf(stderr, "wordlamp: %s\n", error.c_str());
        return false;
    }
    commands = std::move(*parsed);
    return true;
}

void GameApp::KeepLastFrames() {
    // What the window was last given to show, and the same moment drawn whole: frames drawn and
    // shown in parts must add up to the same picture.
    Backends& b = *b_;
    RgbaImage shown, whole;
    const std::filesystem::path dir = options_.shotsDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (b.renderer->ReadShownPixels(shown)) WritePng((dir / "shown.png").string(), shown);
    b.game->stage().SetLayerCache(false);
    b.game->stage().Draw();
    if (!b.renderer->ReadPixels(whole)) return;
    WritePng((dir / "whole.png").string(), whole);
    // Layers compose their draws with the same blending in another order: a step of rounding
    // here and there, nothing a player sees.
    int most = 0;
    long differing = 0;
    if (shown.pixels.size() == whole.pixels.size()) {
        for (std::size_t i = 0; i < shown.pixels.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shown.pixels[i + c] - whole.pixels[i + c]));
            most = std::max(most, d);
            differing += d > 0 ? 1 : 0;
        }
    }
    LogInfo("window: the shown frame differs from the whole one drawn without layers in " +
            std::to_string(differing) + " pixels, by at most " + std::to_string(most));
}

int GameApp::RunHeadless() {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!options_.scriptPath.empty()) {
        if (!LoadScript(commands)) return 1;
    } else {
        // Without a script: run the given time (or one second) and stop.
        ScriptCommand wait;
        wait.kind = ScriptCommand::Kind::Wait;
        wait.seconds = options_.quitAfterSeconds > 0 ? options_.quitAfterSeconds : 1.0;
        commands.push_back(wait);
    }
    int status = RunHeadlessScript(commands, *this, options_.shotsDir, error);
    if (status != 0) std::fprintf(stderr, "wordlamp: %s\n", error.c_str());
    HandOverNotifications();
    return status;
}

void GameApp::HandOverNotifications() {
    Backends& b = *b_;
    b.notifications->HandOver();
    // A moment for the helper to take it; a session manager that hangs does not hold the exit.
    for (int i = 0; i < 300 && b.notifications->HandingOver(); ++i) {
        b.launcher->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void GameApp::Step(double seconds) {
    Backends& b = *b_;
    WaitForConfiguration();
    if (b.virtualClock) b.virtualClock->AdvanceMs(static_cast<int64_t>(seconds * 1000.0 + 0.5));
    b.http->Poll();
    b.launcher->Poll();
    b.notifications->Poll();
    b.game->stage().Frame(seconds);
    b.grabber->AfterFrame(b.game->stage());
}

void GameApp::WaitForConfiguration() {
    Backends& b = *b_;
    // Virtual time runs far faster than a server answers: while the configuration download is
    // pending, the loading screen's frames wait for it in real time, as long as its time-out.
    if (b.configWaited || !b.virtualClock || !b.game || !b.game->stores().config().DownloadPending()) return;
    b.configWaited = true;  // once: after that the time-out runs on the frames as usual
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double>(b.game->stores().config().timeout);
    while (b.game->stores().config().DownloadPending() && clock::now() < end && !stopSignal) {
        b.http->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void GameApp::Pointer(int type, float x, float y) {
    InputEvent e;
    e.type = static_cast<InputEvent::Type>(type);
    e.pointerId = 0;
    e.x = x;
    e.y = y;
    b_->game->stage().QueueInput(e);
}

void GameApp::PointerDown(float x, float y) {
    Pointer(static_cast<int>(InputEvent::Type::PointerDown), x, y);
}
void GameApp::PointerMove(float x, float y) {
    Pointer(static_cast<int>(InputEvent::Type::PointerMove), x, y);
}
void GameApp::PointerUp(float x, float y) {
    Pointer(static_cast<int>(InputEvent::Type::PointerUp), x, y);
}

void GameApp::Back() {
    Pointer(static_cast<int>(InputEvent::Type::Back), 0, 0);
}
void GameApp::Key(int code) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = code;
    b_->game->stage().QueueInput(e);
}
void GameApp::Pause() {
    Pointer(static_cast<int>(InputEvent::Type::Pause), 0, 0);
}
void GameApp::Resume() {
    Pointer(static_cast<int>(InputEvent::Type::Resume), 0, 0);
}

bool GameApp::WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                       std::string& error) {
    return b_->game->probe().WordPath(word, x1, y1, x2, y2, error);
}

bool GameApp::QuitRequested() const {
    return (b_ && b_->quit) || stopSignal != 0;
}

bool GameApp::ButtonCentre(const std::string& name, float& x, float& y, std::string& error) {
    return b_->game->probe().ButtonCentre(name, x, y, error);
}

void GameApp::DrawFrame() {
    if (b_ && b_->game) b_->game->stage().Draw();
}

bool GameApp::Shot(const std::string& pngPath, std::string& error) {
    Backends& b = *b_;
    b.game->stage().Draw();
    RgbaImage frame;
    if (!b.renderer->ReadPixels(frame)) {
        error = "the frame could not be read back";
        return false;
    }
    if (!WritePng(pngPath, frame)) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

bool GameApp::DumpJson(std::string& json, std::string& error) {
    (void)error;
    json = b_->game->probe().DumpJson();
    return true;
}

}  // namespace wl
