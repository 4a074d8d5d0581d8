#pragma once
// Reading aloud and the clipboard in the browser: the Web Speech API's speechSynthesis, and
// navigator.clipboard. Without speechSynthesis the speech is unavailable.
#include "platform/Clipboard.h"
#include "platform/Speech.h"

namespace wl {

class WebSpeech : public Speech {
  public:
    bool Available() const override;
    void Speak(const std::string& text, const std::string& language) override;
    void Stop() override;
    bool IsSpeaking() const override;
};

class WebClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace wl
