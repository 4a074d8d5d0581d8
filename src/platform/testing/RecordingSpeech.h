#pragma once
// Speaks nothing and records every request, for tests; a reading lasts until Stop() or Finish().
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Speech.h"

namespace wl {

class RecordingSpeech : public Speech {
  public:
    struct Reading {
        std::string text, language;
    };
    bool Available() const override { return available; }
    void Speak(const std::string& text, const std::string& language) override;
    void Stop() override;
    bool IsSpeaking() const override { return speaking_; }
    // The reading came to its end by itself.
    void Finish() { speaking_ = false; }

    bool available = true;
    std::vector<Reading> readings;
    int stops = 0;  // Stop() calls that ended a reading

  private:
    bool speaking_ = false;
};

class RecordingClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override {
        texts.push_back(text);
        return answer;
    }
    std::vector<std::string> texts;
    bool answer = true;
};

}  // namespace wl
