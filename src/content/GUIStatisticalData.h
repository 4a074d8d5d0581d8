#pragma once
// The first-launch date, written at the first launch, and the whole days since it.
#include "base/SingleInstance.h"
#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class GUIStatisticalData : public SingleInstance<GUIStatisticalData> {
  public:
    GUIStatisticalData(PrefStore& prefs, Clock& clock);  // runs OnAppLaunch()
    void OnAppLaunch();
    LocalDateTime FirstLaunchTime();  // now when absent
    void SetFirstLaunchTime(const LocalDateTime& t);
    int InstalledDays();

  private:
    PrefStore& prefs_;
    Clock& clock_;
};

}  // namespace wl
