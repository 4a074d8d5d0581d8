/*
 * Stores the moment of the first launch once, when the object is built, and derives the days
 * installed from it and the clock.
 */
#include "content/GUIStatisticalData.h"

#include "content/GUIPrefs.h"

namespace wl {

namespace {
constexpr const char* kFirstLaunch = "hajimemashite";
}

GUIStatisticalData::GUIStatisticalData(PrefStore& prefs, Clock& clock) : prefs_(prefs), clock_(clock) {
    PublishInstance();
    OnAppLaunch();
}

void GUIStatisticalData::OnAppLaunch() {
    // Presence of the key decides, so later launches keep the first date.
    if (!prefs_.HasKey(kFirstLaunch)) SetFirstLaunchTime(clock_.LocalNow());
}

LocalDateTime GUIStatisticalData::FirstLaunchTime() {
    return GUIPrefs::GetDate(prefs_, kFirstLaunch, clock_.LocalNow());
}

void GUIStatisticalData::SetFirstLaunchTime(const LocalDateTime& t) {
    GUIPrefs::SetDate(prefs_, kFirstLaunch, t);
}

int GUIStatisticalData::InstalledDays() {
    int64_t first = GUIPrefs::Ticks(FirstLaunchTime());
    int64_t now = GUIPrefs::Ticks(clock_.LocalNow());
    // Counts full 24-hour spans: from Monday 23:00 to Tuesday 22:00 is 0.
    return static_cast<int>((now - first) / (86'400LL * 10'000'000LL));
}

}  // namespace wl
