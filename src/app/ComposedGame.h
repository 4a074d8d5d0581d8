#pragma once
// The game on a platform, made the one way both mains make it: the stage (at the output's size),
// the content stores, the house ads behind the ad policy, the scene flow and the headless probe,
// in that order, and ended in the reverse. Without a level to play it stops after the content
// (playable() is false; the caller says why). The desktop and the web mains make their platform
// and hand it here; the platform outlives the game.
#include <memory>

#include "content/ContentStores.h"

namespace wl {

class ADClient;
class HeadlessProbe;
class HouseAdClient;
class SceneFlow;
class Stage;
struct Platform;

struct ComposedGameOptions {
    int outputWidth = 0, outputHeight = 0;  // the stage's first output size
    ContentOptions content;
    bool developer = false;  // the developer panel and keys
    // Still backgrounds and no ambient decoration for this run, whatever the low-power setting says.
    bool stillBackgrounds = false;
    double decorationSeconds = 0;  // decoration steps this often (0: every frame, as headless)
    // The views are built in the loading screen's wait once the configuration is ready.
    bool buildViewsOnceConfigured = false;
};

class ComposedGame {
  public:
    ComposedGame(const Platform& platform, const ComposedGameOptions& options);
    ~ComposedGame();
    ComposedGame(const ComposedGame&) = delete;
    ComposedGame& operator=(const ComposedGame&) = delete;

    bool playable() const { return flow_ != nullptr; }
    Stage& stage() { return *stage_; }
    ContentStores& stores() { return *stores_; }
    SceneFlow& flow() { return *flow_; }        // only while playable()
    HeadlessProbe& probe() { return *probe_; }  // only while playable()

  private:
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<ContentStores> stores_;
    std::unique_ptr<HouseAdClient> houseAds_;
    std::unique_ptr<ADClient> ads_;
    std::unique_ptr<SceneFlow> flow_;
    std::unique_ptr<HeadlessProbe> probe_;
};

}  // namespace wl
