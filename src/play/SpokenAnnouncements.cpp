/*
 * Queues announced texts and speaks them one at a time: an announcement starts speech itself when
 * nothing is being said, otherwise a later Update does.
 */
#include "play/SpokenAnnouncements.h"

#include "content/GameSetting.h"
#include "platform/Speech.h"
#include "uikit/Announcer.h"

namespace wl {

bool SpokenAnnouncements::On() const {
    return d_.settings.SpeakOn() && d_.speech.Available();
}

void SpokenAnnouncements::Awake() {
    said_ = d_.announcer.onAnnounce.Subscribe([this](const std::string& text) {
        if (!On()) return;
        waiting_.push_back(text);
        while (waiting_.size() > kMostWaiting) waiting_.pop_front();
        if (!d_.speech.IsSpeaking()) SayNext();
    });
}

void SpokenAnnouncements::Update(float) {
    if (!On()) {
        // Emptied, so texts queued before speech went off are not spoken once it is on again.
        waiting_.clear();
        return;
    }
    if (!waiting_.empty() && !d_.speech.IsSpeaking()) SayNext();
}

void SpokenAnnouncements::SayNext() {
    // Needs a non-empty queue, which both callers ensure.
    const std::string text = waiting_.front();
    waiting_.pop_front();
    d_.speech.Speak(text, d_.language ? d_.language() : std::string("en"));
}

}  // namespace wl
