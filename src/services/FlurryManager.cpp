/*
 * Gathers the player's figures and sends them as named events with text parameters. Start arms a
 * delayed launch snapshot and listens for passed levels; the Report methods build the parameters,
 * and LogEvent is the single way out to the SDK.
 */
#include "services/FlurryManager.h"

#include "base/LanguageService.h"
#include "content/GUIStatisticalData.h"
#include "content/GameData.h"
#include "content/GameInfoHolder.h"
#include "platform/Analytics.h"
#include "platform/FloatText.h"

namespace wl {

FlurryManager::FlurryManager(Analytics& sdk, Timers& timers, GameData& data, GameInfoHolder& info,
                             GUIStatisticalData& statistics, LanguageService& language)
    : sdk_(sdk), timers_(timers), data_(data), info_(info), statistics_(statistics), language_(language) {
    PublishInstance();
}

FlurryManager::~FlurryManager() {
    // The launch timer holds `this`, so it must not outlive the object.
    timers_.CancelOwner(this);
}

void FlurryManager::Start() {
    if (started_) return;
    started_ = true;
    // The figures are read when the timer fires, not when Start is called, so changes within that
    // second are included.
    timers_.After(this, 1.0, [this] { OnAppLaunch(); });
    levelPassed_ = info_.onLevelPassed.Subscribe([this](int level) { ReportLevelPassed(level); });
}

void FlurryManager::OnAppLaunch() {
    ReportHintTimes();
    ReportLevels();
    ReportDays();
    ReportCoins();
}

std::map<std::string, std::string> FlurryManager::GetDictionary(const std::string& key,
                                                                const std::string& value) {
    return {{key, value}};
}

void FlurryManager::ReportHintTimes() {
    LogEvent("HintTimes", GetDictionary("times", std::to_string(data_.HintTimes())));
}

void FlurryManager::ReportLevels() {
    LogEvent("Levels", GetDictionary("level", std::to_string(data_.UnlockLevel())));
}

void FlurryManager::ReportDays() {
    LogEvent("Days", GetDictionary("days", std::to_string(statistics_.InstalledDays())));
}

void FlurryManager::ReportCoins() {
    LogEvent("Coins", GetDictionary("coin", ShortestFloatText(data_.CoinBalance(), false)));
}

// The language is the one current at the time of the report. The division drops the remainder:
// level 94 goes under "group0", 95 under "group1" and 200 under "group2", with the full level as
// the value.
void FlurryManager::ReportLevelPassed(int level) {
    const std::string name = language_.FolderName(language_.CurrentLanguage());
    LogEvent("LevelPassed_" + name,
             GetDictionary("group" + std::to_string(level / 95), std::to_string(level)));
}

void FlurryManager::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    sdk_.LogEvent(name, parameters);
}

}  // namespace wl
