#pragma once
// The play view built on the test doubles, with a pack of our own: boot it, drive it with pointer
// events in canvas units, restart it on the same store, and read the board back.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/DoublesPlatform.h"
#include "app/HeadlessProbe.h"
#include "board/Point.h"
#include "content/ContentStores.h"
#include "engine/Stage.h"
#include "play/PlayScreen.h"
#include "services/ADClient.h"
#include "services/AnalyticsSink.h"
#include "services/HouseAdClient.h"
#include "shell/SceneFlow.h"
#include "uikit/ViewProtocol.h"

namespace wl {
class PickupLetterTextController;
}

namespace wl::testing {

// The first verses of Psalm 23 as a small level pack: two levels, or three.
inline const std::string kPsalm23TwoLevels =
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: he leadeth me beside the still "
    "WATERS.#PASTURES;WATERS;GREEN\n";
inline const std::string kPsalm23ThreeLevels =
    kPsalm23TwoLevels +
    "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of righteousness.#SOUL;PATHS\n";

// The usage events the game reports, by name (the ad policy's among them).
struct AnalyticsLog : AnalyticsSink {
    std::vector<std::string> events;
    void LogEvent(const std::string& name, const std::map<std::string, std::string>&) override {
        events.push_back(name);
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
};

class PlayScene : public DoublesPlatform {
  public:
    PlayScene();
    ~PlayScene();

    // Builds the game with `pack` as the level pack, on level `current` with `unlock` unlocked
    // (the store keeps what earlier boots wrote), runs the loading screen to the home view, opens
    // the play view and lets it settle.
    // `beforeStart` runs once the level is selected, before the play view opens. A `current` of
    // 0 starts on whatever the store holds, as a restart of the game does.
    void Boot(const std::string& pack, int current, int unlock, uint64_t seed = 1,
              const std::function<void()>& beforeStart = {});
    // The same, but stops once the loading screen has handed over to the home view.
    void BootHome(const std::string& pack, int current, int unlock, uint64_t seed = 1);
    // Boots to the home view on the first level and opens the settings from there; false when
    // the settings button could not be pressed.
    bool BootToSettings(const std::string& pack);
    // Taps the visible button of that name through the pointer path; false when there is none.
    bool Press(const std::string& name);
    // A drag up the middle of the screen, as a player scrolls a list (the settings) to its end.
    void ScrollToTheEnd();
    // Copies the built English bonus-word list into the scene's files; false when the content
    // target has not been built (the caller skips).
    bool LoadEnglishBonusList();
    // Copies built assets (paths under the asset folder) into the scene's files; false when one
    // has not been built.
    bool LoadBuiltAssets(const std::vector<std::string>& paths);
    SceneType View() const;
    // Tears the game down; the preference store survives, as on a restart.
    void Shutdown();
    void Run(double seconds);
    // Presents the play view again (the current level, after the selection changed).
    void Reopen();
    PlayScreen& play() { return *flow->play(); }
    Board& board() { return flow->play()->board(); }
    HeadlessProbe probe() { return HeadlessProbe(*stage, *flow); }

    Vec2 CellWorld(Point p);
    // Pointer 0 is the mouse or the first finger; other ids are further fingers.
    void Down(Vec2 world, int pointer = 0);
    void Move(Vec2 world, int pointer = 0);
    void Up(Vec2 world, int pointer = 0);
    void Swipe(Point from, Point to);
    void Tap(Point p);
    // Swipes the target word over its own cells, first to last (or last to first).
    void SwipeWord(const std::string& word, bool backwards = false);

    std::vector<std::string> Found() const;
    std::vector<std::string> Grid() const;
    std::vector<std::string> Capsules() const;
    std::string Passage() const;
    // Clip names played, without their folder.
    std::vector<std::string> Sounds() const;
    int CurrentOrder() const;
    // The play view's nodes and its picked-letters display.
    const PlayGameNodes& Nodes() const;
    PickupLetterTextController* PickupDisplay() const;

    // Boots on a day the game has already seen, so no daily reward comes up, unless told.
    bool newDay = false;
    // With the house ads behind the ad policy (set before Boot), and with the developer panel.
    bool withAds = false;
    HouseAdSettings adSettings;
    bool developer = false;
    // The views built once the configuration is ready (as the browser does), set before Boot.
    bool buildViewsOnceConfigured = false;
    // Runs after every frame of the loading screen while Boot waits for home (set before Boot).
    std::function<void()> eachLoadingFrame;
    // The one-time lessons come up as for a new player (set before Boot); otherwise the store
    // says they were all seen, so they stay out of the way of tests about other things.
    bool lessons = false;
    // The configuration the game reads as its packed default (empty: none, every value 0).
    std::string configJson;
    // The chapter catalogue (empty: one chapter, "Psalms", over the whole pack).
    std::string catalogueJson;
    AnalyticsLog adReports;

    std::unique_ptr<Stage> stage;
    std::unique_ptr<ContentStores> stores;
    std::unique_ptr<HouseAdClient> houseAds;
    std::unique_ptr<ADClient> ads;
    std::unique_ptr<SceneFlow> flow;

  private:
    bool openPlay_ = true;
};

}  // namespace wl::testing
