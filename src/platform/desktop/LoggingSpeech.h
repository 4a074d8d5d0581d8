#pragma once
// Reading aloud and the clipboard written to the log instead: for headless runs, which must not
// speak on the machine they run on nor change its clipboard. A reading lasts until stopped.
#include "platform/Clipboard.h"
#include "platform/Speech.h"

namespace wl {

class LoggingSpeech : public Speech {
  public:
    bool Available() const override { return true; }
    void Speak(const std::string& text, const std::string& language) override;
    void Stop() override;
    bool IsSpeaking() const override { return speaking_; }

  private:
    bool speaking_ = false;
};

class LoggingClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace wl
