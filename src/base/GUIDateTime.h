#pragma once
// Tells whether this is the first launch of the calendar day (the daily reward shows then), by
// comparing today's local date with the one stored at the previous check.
#include <string>

#include "base/SingleInstance.h"
#include "platform/Clock.h"
#include "platform/PrefStore.h"

namespace wl {

class GUIDateTime : public SingleInstance<GUIDateTime> {
  public:
    GUIDateTime(PrefStore& prefs, Clock& clock);  // runs UpdateIsNewDay()
    void UpdateIsNewDay();
    // Year, month and day without padding, one after the other ("2026123" for 2026-12-3).
    static std::string DayKey(const LocalDateTime& local);

    bool isNewDay = false;

  private:
    PrefStore& prefs_;
    Clock& clock_;
};

}  // namespace wl
