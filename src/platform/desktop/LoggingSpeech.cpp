#include "platform/desktop/LoggingSpeech.h"

#include "platform/Log.h"

namespace wl {

void LoggingSpeech::Speak(const std::string& text, const std::string& language) {
    speaking_ = true;
    LogInfo("read aloud (" + language + "): " + text);
}

void LoggingSpeech::Stop() {
    if (speaking_) LogInfo("reading aloud stopped");
    speaking_ = false;
}

bool LoggingClipboard::SetText(const std::string& text) {
    LogInfo("copied to the clipboard: " + text);
    return true;
}

}  // namespace wl
