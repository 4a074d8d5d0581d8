/*
 * Assembles the completion screen with its stores, sound, backdrop, board lines and coin counter
 * on the platform doubles, then moves it on by whole frames of 1/60 s. Boot has to come first,
 * because the other steps reach through the stage, stores and controller it creates. A test then
 * records a completion with Complete, presents it with Show, and lets Run and the taps push time
 * and input through the stage. The stored preferences belong to the fixture and not to the stores,
 * so Shutdown followed by another Boot acts as a restart of the game.
 */
#include "CompleteScene.h"

#include "base/LanguageService.h"
#include "board/LinesController.h"
#include "content/ChapterData.h"
#include "content/GameConfig.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/GameSetting.h"
#include "content/LevelData.h"
#include "content/PlayerCoinManager.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "play/CoinSoundControl.h"
#include "play/CompleteGameView.h"
#include "play/CompleteLevelViewController.h"
#include "play/CompleteScreen.h"
#include "play/NextBtn.h"
#include "play/PendingRewards.h"
#include "services/SoundManager.h"
#include "uikit/BackgroundControl.h"
#include "uikit/GUIEventHandler.h"

namespace wl::testing {

namespace {

// A 3 x 2 RGBA PNG, to stand for a series picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06"
    "\x00"
    "\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x1c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x0c\x19\xfe\x03"
    "\xc9"
    "\xff\xff\x1b\x18\x80\x2c\x2e\x11\x39\x0d\x00\x9c\xca\x0a\xdb\x96\xa5\xac\xff\x00\x00\x00\x00\x49\x45\x4e"
    "\x44"
    "\xae\x42\x60\x82",
    85);

// Builds one line per level, 12 + 3 = 15 to match the catalogue below: level 12 ends the first
// series and level 13 opens the second.
std::string Pack() {
    std::string pack;
    for (int i = 1; i <= 15; ++i)
        pack += "Psalm " + std::to_string(i) +
                ":1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n";
    return pack;
}

// The level counts here must add up to the lines of Pack(); tests rely on 12 being the last of its
// series and 15 the last of the pack.
const char* kCatalogue =
    R"([{"package_name":"Test","chapters":[)"
    R"({"name":"Psalms","levels":12,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow.png"},)"
    R"({"name":"Proverbs","levels":3,"digit_color":"ffffff","fill_color":"e0533d","bgimg":"sea.png"}]}])";

}  // namespace

// Assets are registered here and not in Boot, so one registration serves every restart of the
// fixture.
CompleteScene::CompleteScene() : DoublesPlatform(8) {
    for (const char* f : {"Comfortaa-Bold", "NotoSans-Regular", "NotoSerif-Regular"})
        files.SetAsset(std::string("Fonts/") + f + ".ttf", "box font");
    for (const char* s : {"click", "play", "welldone", "coin", "coin_done"})
        files.SetAsset(std::string("AudioClip/") + s + ".wav", "clip");
    files.SetAsset("Sprites/bg/meadow.png", kPng);
}

// Also runs after a test's own Shutdown; clearing and resetting what is already empty does
// nothing.
CompleteScene::~CompleteScene() {
    Shutdown();
}

// Call Shutdown before booting again: assigning the new stage destroys the old one at once, while
// the old stores and sounds would still hold its timers. The levels are built before the chapters
// because the catalogue is given their count.
void CompleteScene::Boot(int bonusWords, bool configReady) {
    random.Seed(7);
    stage = std::make_unique<Stage>(platform);
    stores = std::make_unique<ContentStores>(platform, stage->timers());
    stores->levels().BuildFromText(Pack());
    stores->Start();
    stores->chapters().BuildFromText(kCatalogue, stores->levels().Count());
    // Only the first boot sets the balance. A later one must keep what the store holds, or a
    // restart after collecting 50 would show 200 again instead of 250.
    if (!booted_) stores->data().SetCoinBalance(kStartCoins);
    booted_ = true;
    GameConfig& config = stores->config();
    config.ChapterRewardCoins = kSeriesReward;
    config.BonusWordRewardCoins = kBonusPerWord;
    // Levels 3 and 12 can ask for a rating; tests use 4 as the unlisted one.
    config.ReviewLevels = {3, 12};
    config.Ready = configReady;
    LanguageService& language = stores->language();
    language.LanguageKeyValue["COLLECT"] = "COLLECT {0}";
    language.LanguageKeyValue["PUZZLES_COMPLETE!"] = "{0} COMPLETE!";
    language.LanguageKeyValue["NEXT"] = "NEXT";
    language.LanguageKeyValue["Level"] = "Level {0}";
    // Runs after the start balance is set, which would otherwise overwrite the payment. With 50
    // and 10 pending, this is 60.
    paidAtStart = PayPendingRewards(stores->data(), prefs);

    GameSetting& settings = stores->settings();
    // The callback refers to settings owned by the stores, so the sound manager has to be released
    // before them.
    sound =
        std::make_unique<SoundManager>(stage->resources(), audio, [&settings] { return settings.SoundOn(); });
    coinSound = std::make_unique<CoinSoundControl>(stage->timers(), stage->resources(), audio, &settings);
    hub = std::make_unique<GUIEventHandler>();
    subs_.push_back(hub->onRateViewDisplay.Subscribe([this] { ++ratingsOpened; }));

    Node* backdrop = stage->CreateCanvas("BackgroundCanvas", -1);
    auto* picture = backdrop->AddChild("Picture")->AddComponent<Image>();
    picture->node()->SetStretch();
    auto* wash = backdrop->AddChild("Wash")->AddComponent<RoundedRect>(Color::White(), 0);
    wash->node()->SetStretch();
    background = backdrop->AddComponent<BackgroundControl>(picture, wash);

    Node* boardCanvas = stage->CreateCanvas("Board", 0);
    lines = board.Bind(boardCanvas->AddComponent<LinesController>(
        board, stores->data(), stores->info(), prefs, random, boardCanvas, &stores->settings()));

    Node* shared = stage->CreateCanvas("SharedButtons", 5);
    // Built ahead of the screen, which takes the counter's icon node as the target of its coins.
    counter = BuildCoinCounter(shared, stores->data(), config);

    CompleteScreenDeps deps{.scenes = navigator,
                            .data = stores->data(),
                            .info = stores->info(),
                            .config = config,
                            .coins = stores->coins(),
                            .prefs = prefs,
                            .language = language,
                            .colors = stores->colors(),
                            .sound = MaybeRef(sound.get()),
                            .coinSound = MaybeRef(coinSound.get()),
                            .hub = MaybeRef(hub.get()),
                            .ads = ads,
                            .background = *background,
                            .coinTarget = *counter.icon->node(),
                            .lines = MaybeRef(lines),
                            .bonusWordNumber = [bonusWords] { return bonusWords; },
                            .deliverBonusCredit =
                                [this] {
                                    // This goes through view() and so needs the controller, which
                                    // is assigned only once the screen is built; it must not be
                                    // called during the build.
                                    ++bonusCredits;
                                    view().pending().PayBonusCoins();
                                },
                            .openMainDictionary = {}};
    controller = BuildCompleteScreen(stage->CreateCanvas("CompleteCanvas", 1), std::move(deps));
    Run(0.1);
}

void CompleteScene::Shutdown() {
    // Subscriptions go while the hub they were made on still exists, and the plain pointers are
    // cleared before the objects behind them go.
    subs_.clear();
    controller = nullptr;
    lines = nullptr;
    background = nullptr;
    counter = {};
    // What holds the stage's timers goes first, the stage last (as the game does).
    coinSound.reset();
    sound.reset();
    hub.reset();
    stores.reset();
    stage.reset();
}

void CompleteScene::Run(double seconds) {
    // A part of a frame counts as a whole one: 0.1 s is 6 frames, 0.01 s is 1, and zero or less is
    // none. The small slack stops rounding in the summed time from adding a seventh frame to 0.1
    // s.
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) stage->Frame(1.0 / 60);
}

// Equal numbers, as 3 and 3, make a first completion unless the pack is already marked complete; 3
// and 9 make a replay.
void CompleteScene::Complete(int order, int unlock) {
    GameData& data = stores->data();
    data.SetUnlockLevel(unlock);
    data.SetLastPlayingLevelOrder(order);
    stores->info().RestorePlayingLevel();
    // What the level-complete event's first subscriber does.
    stores->info().saveCompletedLevelInfo();
}

void CompleteScene::Show() {
    // Set directly instead of through SwitchTo, so that the navigator's list holds only what the
    // screen itself asks for.
    navigator.presented = SceneType::GameComplete;
    controller->sceneObject()->SetActive(true);
    controller->ViewWillAppear();
}

void CompleteScene::Tap(Node* node) {
    // Layout is brought up to date before the position is read. Press and release then use that
    // one point in separate frames, so each tap also moves time on by 2/60 s.
    stage->UpdateLayout();
    Vec2 at = node->position();
    stage->QueuePointer(InputEvent::Type::PointerDown, 0, at);
    stage->Frame(1.0 / 60);
    stage->QueuePointer(InputEvent::Type::PointerUp, 0, at);
    stage->Frame(1.0 / 60);
}

void CompleteScene::TapNext() {
    Tap(view().nextBtn()->node());
}

CompleteGameView& CompleteScene::view() const {
    return *controller->gameView();
}

Node* CompleteScene::Object(Part part) const {
    const CompleteGameView::Parts& p = view().parts();
    switch (part) {
        case kHeader:
            return p.header;
        case kSun:
            return p.sun;
        case kProgress:
            return p.progress;
        case kNext:
            return p.nextHolder;
    }
    // Reached only with a value outside the enum; Shown would then dereference null.
    return nullptr;
}

bool CompleteScene::Shown(Part part) const {
    return Object(part)->activeInHierarchy();
}

float CompleteScene::Coins() const {
    return stores->data().CoinBalance();
}

std::vector<std::string> CompleteScene::Sounds(int channel) const {
    std::vector<std::string> out;
    // Strips the ten characters of the folder prefix, so "AudioClip/coin" becomes "coin"; a name
    // without the prefix is kept whole.
    for (auto s : audio.Played(channel)) out.push_back(s.rfind("AudioClip/", 0) == 0 ? s.substr(10) : s);
    return out;
}

}  // namespace wl::testing
