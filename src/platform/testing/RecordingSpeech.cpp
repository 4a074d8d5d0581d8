/*
 * Speak() during a reading counts a stop and replaces it; when unavailable, it changes and records
 * nothing.
 */
#include "platform/testing/RecordingSpeech.h"

namespace wl {

void RecordingSpeech::Speak(const std::string& text, const std::string& language) {
    if (!available) return;
    if (speaking_) ++stops;
    readings.push_back({text, language});
    speaking_ = true;
}

void RecordingSpeech::Stop() {
    if (speaking_) ++stops;
    speaking_ = false;
}

}  // namespace wl
