#pragma once
// The game's usage events, sent to the analytics backend (on the desktop a local log file): a
// snapshot of the player's state one second after launch (hints used, unlocked level, days since
// the first launch, coins), the first-run funnel, ads shown, hints used and every level passed.
// Parameter values are text: integers in decimal, the coin balance as the shortest text of its
// 32-bit float.
#include <map>
#include <string>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "engine/Timers.h"
#include "services/AnalyticsSink.h"

namespace wl {

class Analytics;
class GameData;
class GameInfoHolder;
class GUIStatisticalData;
class LanguageService;

class FlurryManager : public AnalyticsSink, public SingleInstance<FlurryManager> {
  public:
    FlurryManager(Analytics& sdk, Timers& timers, GameData& data, GameInfoHolder& info,
                  GUIStatisticalData& statistics, LanguageService& language);
    ~FlurryManager() override;
    FlurryManager(const FlurryManager&) = delete;
    FlurryManager& operator=(const FlurryManager&) = delete;

    // Sends the launch snapshot one second later, and reports every level passed from now on.
    void Start();
    void OnAppLaunch();

    static std::map<std::string, std::string> GetDictionary(const std::string& key, const std::string& value);
    void ReportHintTimes();
    void ReportLevels();
    void ReportDays();
    void ReportCoins();
    void ReportPageHome() { LogEvent("PageHome"); }
    void ReportPageGame() { LogEvent("PageGame"); }
    void ReportFullAdsShow() { LogEvent("FullAdsShow"); }
    void ReportRewardAdsShow() { LogEvent("RewardAdsShow"); }
    void ReportRewardAdsDone() { LogEvent("RewardAdsDone"); }
    void ReportHintUse() { LogEvent("HintUse"); }
    // "LevelPassed_<language name>" with "group<level / 95>" = the level.
    void ReportLevelPassed(int level);

    void LogEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;

  private:
    Analytics& sdk_;
    Timers& timers_;
    GameData& data_;
    GameInfoHolder& info_;
    GUIStatisticalData& statistics_;
    LanguageService& language_;
    Subscription levelPassed_;
    bool started_ = false;
};

}  // namespace wl
