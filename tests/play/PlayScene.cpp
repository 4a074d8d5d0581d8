/*
 * Boots the whole game on the test doubles and drives it as a player would, with queued pointer
 * events and frames of 1/60 s. Boot fills the preferences, builds stage, stores, optional ads and
 * scene flow in that order, and steps frames until the wanted view is up; Shutdown takes them down
 * in reverse. Gestures find their targets in world units, then go through Down, Move and Up, each
 * of which runs a frame. The readers at the end look at the live board, and several of them return
 * something empty when no game is running.
 */
#include "PlayScene.h"

#include <fstream>
#include <sstream>

#include "base/GUIDateTime.h"
#include "board/GameLine.h"
#include "board/LetterGridLayout.h"
#include "board/LetterLayout.h"
#include "board/LetterTray.h"
#include "board/LinesController.h"
#include "board/MatchedWordHandler.h"
#include "board/PickupLetterTextController.h"
#include "board/WordGestureReceiver.h"
#include "content/ChapterData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "content/LevelData.h"
#include "engine/Node.h"
#include "shell/ApplicationSceneManager.h"

namespace wl::testing {

// These files belong to the platform and not to the game, so they are there before the first Boot
// and stay through Shutdown and a second start.
PlayScene::PlayScene() {
    files.SetAsset("Fonts/Comfortaa-Bold.ttf", "box font");
    files.SetAsset("Fonts/NotoSerif-Regular.ttf", "box font");
    for (int i = 1; i <= 10; ++i) files.SetAsset("AudioClip/letter" + std::to_string(i) + ".wav", "clip");
    for (const char* s : {"word_right", "word_wrong", "word_already", "word_bonus", "win"})
        files.SetAsset(std::string("AudioClip/") + s + ".wav", "clip");
}

bool PlayScene::LoadEnglishBonusList() {
    std::ifstream in(std::string(WL_BINARY_DIR) + "/assets/Data/Bonus/en_dict.bytes", std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    files.SetAsset("Data/Bonus/en_dict.bytes", ss.str());
    return true;
}

// Stops at the first path that cannot be opened; the files read before it stay registered.
bool PlayScene::LoadBuiltAssets(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::ifstream in(std::string(WL_BINARY_DIR) + "/assets/" + path, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        files.SetAsset(path, ss.str());
    }
    return true;
}

// The game goes down here, while the platform it refers to is still whole; the base class is
// destroyed after this body.
PlayScene::~PlayScene() {
    Shutdown();
}

// The order matters: preferences are written before the stores start, the level is selected before
// `beforeStart`, and the flow comes last because it refers to everything else. To boot the same
// scene again, call Shutdown first, since replacing the stage destroys the one the old stores and
// flow still use.
void PlayScene::Boot(const std::string& pack, int current, int unlock, uint64_t seed,
                     const std::function<void()>& beforeStart) {
    // Seeded on each boot, so a restart with the same seed draws the same numbers from the
    // beginning.
    random.Seed(seed);
    if (!newDay) prefs.SetString("another_day", GUIDateTime::DayKey(clock.LocalNow()));
    if (!configJson.empty()) files.SetAsset("Data/ws_config.json", configJson);
    if (!lessons)
        for (const char* key :
             {"First_Play_Level_1", "First_Play_Level_2", "First_Play_Level_3", "First_Play_Level_4",
              "First_onBonusWordReveal", "first_FinishSeries_AtChapterSelectPage"})
            prefs.SetInt(key, 1);
    stage = std::make_unique<Stage>(platform);
    stores = std::make_unique<ContentStores>(platform, stage->timers());
    stores->levels().BuildFromText(pack);
    stores->Start();
    const int count = stores->levels().Count();
    // Without a catalogue of its own the test gets one chapter sized to the pack: a pack of three
    // levels gives "levels":3.
    stores->chapters().BuildFromText(
        !catalogueJson.empty()
            ? catalogueJson
            : R"([{"package_name":"Test","chapters":[{"name":"Psalms","levels":)" + std::to_string(count) +
                  R"(,"digit_color":"ffffff","fill_color":"3da35d","bgimg":"meadow"}]}])",
        count);
    // The selection goes through the store and is then restored from it, as on a real start. With
    // `current` at 0 the block is skipped, so `unlock` has no effect either.
    if (current > 0) {
        stores->data().SetUnlockLevel(unlock);
        stores->data().SetLastPlayingLevelOrder(current);
        stores->info().RestorePlayingLevel();
    }
    if (beforeStart) beforeStart();
    if (withAds) {
        // The verse follows the number asked for: 0 gives Psalm 119:105, 1 gives 119:106. This
        // client is built before the ad policy, which keeps to it for its ads.
        houseAds = std::make_unique<HouseAdClient>(*stage, adSettings, [](int n) {
            return HouseVerse{"Psalm 119:" + std::to_string(105 + n), "Thy word is a lamp unto my feet."};
        });
        ads = std::make_unique<ADClient>(*houseAds, *stage, stores->data(), stores->config(), prefs, clock);
    }
    flow =
        std::make_unique<SceneFlow>(*stage, *stores, platform,
                                    GameServices{.ads = MaybeRef(withAds ? ads.get() : nullptr),
                                                 .analytics = withAds ? OptionalRef<AnalyticsSink>(adReports)
                                                                      : OptionalRef<AnalyticsSink>(),
                                                 .developer = developer,
                                                 .buildViewsOnceConfigured = buildViewsOnceConfigured});
    // Waits at most 600 frames, ten simulated seconds, and leaves as soon as loading is done.
    // Running out of frames raises no error here; it shows in what the test checks next.
    for (int i = 0; i < 60 * 10 && !flow->loadingDone(); ++i) {
        stage->Frame(1.0 / 60);
        if (eachLoadingFrame) eachLoadingFrame();
    }
    Run(2.0 / 60);  // the scene manager starts and presents home
    if (!openPlay_) return;
    Run(0.7);  // past the switch guard of the first presentation
    flow->scenes()->SwitchToPlayGameScene();
    Run(1.5);
}

// The flag is put back afterwards, so a later Boot on the same scene opens the play view again.
void PlayScene::BootHome(const std::string& pack, int current, int unlock, uint64_t seed) {
    openPlay_ = false;
    Boot(pack, current, unlock, seed);
    openPlay_ = true;
}

bool PlayScene::BootToSettings(const std::string& pack) {
    BootHome(pack, 1, 1);
    Run(1);
    const bool opened = Press("SettingsButton");
    Run(1);
    return opened;
}

// The probe gives the centre in output pixels, while pointer events take world units, hence the
// conversion. True means that the tap was sent, not that the button acted on it.
bool PlayScene::Press(const std::string& name) {
    float x, y;
    std::string error;
    if (!probe().ButtonCentre(name, x, y, error)) return false;
    Vec2 world = stage->OutputToWorld({x, y});
    Down(world);
    Up(world);
    return true;
}

SceneType PlayScene::View() const {
    return flow && flow->scenes() ? flow->scenes()->presentedScene() : SceneType::Undefined;
}

// Users go before what they use: the flow refers to the ads, stores and stage, and the ad policy
// to the house ads. Resetting an empty pointer does nothing, so the destructor may call this again
// after a test has.
void PlayScene::Shutdown() {
    flow.reset();
    ads.reset();
    houseAds.reset();
    stores.reset();
    stage.reset();
}

// Asks for the switch without running any frames, so the caller has to Run before looking at the
// board.
void PlayScene::Reopen() {
    flow->scenes()->SwitchToPlayGameScene();
}

// Rounds up to whole frames: 0.02 s takes two, and zero or a negative time takes none.
void PlayScene::Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) stage->Frame(1.0 / 60);
}

// Lays the stage out first, so the position is the current one. A point without a cell gives
// (-1000, -1000) instead of following a null pointer.
Vec2 PlayScene::CellWorld(Point p) {
    stage->UpdateLayout();
    auto* cell = board().FindCell(p);
    return cell ? cell->node()->position() : Vec2{-1000, -1000};
}

// The event is queued and a frame is run at once, so the game has handled it before the test goes
// on. A tap thus takes two frames plus its settling time.
void PlayScene::Down(Vec2 w, int pointer) {
    stage->QueuePointer(InputEvent::Type::PointerDown, pointer, w);
    stage->Frame(1.0 / 60);
}

void PlayScene::Move(Vec2 w, int pointer) {
    stage->QueuePointer(InputEvent::Type::PointerMove, pointer, w);
    stage->Frame(1.0 / 60);
}

void PlayScene::Up(Vec2 w, int pointer) {
    stage->QueuePointer(InputEvent::Type::PointerUp, pointer, w);
    stage->Frame(1.0 / 60);
}

void PlayScene::Swipe(Point from, Point to) {
    // Both ends are found before the press, so nothing the press changes can shift the aim.
    Vec2 a = CellWorld(from), b = CellWorld(to);
    Down(a);
    // Through the middle first, as a finger would.
    Move((a + b) * 0.5f);
    Move(b);
    Up(b);
    Run(0.2);
}

void PlayScene::Tap(Point p) {
    Vec2 a = CellWorld(p);
    Down(a);
    Up(a);
    Run(0.2);
}

// The first and last cells are enough, since the swipe runs straight between them. A word that is
// not on the board is passed over silently, so tests check Found afterwards.
void PlayScene::SwipeWord(const std::string& word, bool backwards) {
    auto it = board().wordCells().find(word);
    if (it == board().wordCells().end() || it->second.empty()) return;
    Point a = it->second.front()->point, b = it->second.back()->point;
    if (backwards) std::swap(a, b);
    Swipe(a, b);
}

std::vector<std::string> PlayScene::Found() const {
    auto* m = (flow && flow->play() ? flow->play()->board().matched() : nullptr);
    return m ? m->matchedLevelWord : std::vector<std::string>{};
}

// Needs an open play view, unlike Found, Capsules and Passage, which give an empty result without
// one.
std::vector<std::string> PlayScene::Grid() const {
    return flow->play()->layout().GridRows();
}

std::vector<std::string> PlayScene::Capsules() const {
    std::vector<std::string> out;
    if (auto* lines = (flow && flow->play() ? flow->play()->board().lines() : nullptr))
        for (auto* l : lines->lines())
            if (l->node()->activeSelf()) out.push_back(l->word);
    return out;
}

std::string PlayScene::Passage() const {
    auto* grid = (flow && flow->play() ? flow->play()->board().grid() : nullptr);
    return grid ? grid->content() : std::string();
}

std::vector<std::string> PlayScene::Sounds() const {
    std::vector<std::string> out;
    // Strips the ten characters of "AudioClip/" when the name starts with them: "AudioClip/win"
    // becomes "win", and other names stay whole.
    for (auto s : audio.Played()) out.push_back(s.rfind("AudioClip/", 0) == 0 ? s.substr(10) : s);
    return out;
}

// Gives 0 when no level is selected; the stores must exist.
int PlayScene::CurrentOrder() const {
    const auto& level = stores->info().currentLevel();
    return level ? level->order : 0;
}

const PlayGameNodes& PlayScene::Nodes() const {
    return flow->play()->nodes();
}

PickupLetterTextController* PlayScene::PickupDisplay() const {
    // The controller sits on the tray's parent, not on the tray itself.
    const Node* tray = flow->play()->nodes().pickupTray;
    return tray ? tray->parent()->GetComponent<PickupLetterTextController>() : nullptr;
}

void PlayScene::ScrollToTheEnd() {
    // These are output pixels, with 540 as the middle of a screen 1080 wide. The drag covers 1200
    // pixels in ten moves of 120, with an extra frame after each, so the list sees a steady pull
    // and not one jump.
    const Vec2 from = stage->OutputToWorld({540, 1500}), to = stage->OutputToWorld({540, 300});
    Down(from);
    for (int i = 1; i <= 10; ++i) {
        Move(Vec2::Lerp(from, to, i / 10.0f));
        Run(1.0 / 60);
    }
    Up(to);
    // Gives the list a second to come to rest before the test reads or taps it.
    Run(1.0);
}

}  // namespace wl::testing
