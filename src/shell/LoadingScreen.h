#pragma once
// The first thing a run shows: the game's name and a progress bar while the configuration is
// fetched (the cached or online file, with its time-out, or the packed default). Half a second
// after the configuration is ready the bar runs to a random point, waits a moment, runs to the
// end, and the main scene takes over.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class AnalyticsSink;
class GameConfig;
class Image;
class PrefStore;
class Random;

class Loading : public Component {
  public:
    Loading(GameConfig& config, PrefStore& prefs, Random& random, AnalyticsSink* analytics,
            std::function<void()> loadMainScene);

    Image* loadingprocess = nullptr;  // the bar, filled horizontally
    float startFill = 0;              // where a loader before the game left the bar; never below it
    void loadToHome();
    bool finished() const { return finished_; }

  protected:
    void Start() override;

  private:
    GameConfig& config_;
    PrefStore& prefs_;
    Random& random_;
    AnalyticsSink* analytics_;
    std::function<void()> loadMainScene_;
    Subscription readySub_;
    bool finished_ = false;
    bool loading_ = false;
};

// The loading screen's canvas (a layer above everything else) with its Loading component.
Loading* BuildLoadingScreen(Node* canvas, GameConfig& config, PrefStore& prefs, Random& random,
                            AnalyticsSink* analytics, const std::string& caption,
                            std::function<void()> loadMainScene, float startFill = 0);

}  // namespace wl
