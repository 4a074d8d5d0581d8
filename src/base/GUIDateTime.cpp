/*
 * Compares today's local date key with the stored one and replaces it when they differ.
 */
#include "base/GUIDateTime.h"

namespace wl {

namespace {
constexpr const char* kAnotherDayKey = "another_day";
}

GUIDateTime::GUIDateTime(PrefStore& prefs, Clock& clock) : prefs_(prefs), clock_(clock) {
    PublishInstance();
    UpdateIsNewDay();
}

std::string GUIDateTime::DayKey(const LocalDateTime& local) {
    return std::to_string(local.year) + std::to_string(local.month) + std::to_string(local.day);
}

void GUIDateTime::UpdateIsNewDay() {
    std::string today = DayKey(clock_.LocalNow());
    if (prefs_.HasKey(kAnotherDayKey) && prefs_.GetString(kAnotherDayKey) == today) {
        isNewDay = false;
        return;
    }
    // Storing today's key makes the answer one-time: another UpdateIsNewDay() on the same date
    // sets isNewDay to false.
    prefs_.SetString(kAnotherDayKey, today);
    isNewDay = true;
}

}  // namespace wl
