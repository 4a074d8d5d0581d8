#pragma once
// Text read aloud by the system's speech: a passage, an announcement. One reading at a time; a new
// one replaces what is being read.
#include <string>

namespace wl {

class Speech {
  public:
    virtual ~Speech() = default;
    // Whether anything can speak at all (a speech program, the browser's voices).
    virtual bool Available() const = 0;
    // Reads `text` in `language` (a two-letter code such as "en" or "es"), stopping a reading
    // still going. Does nothing when unavailable.
    virtual void Speak(const std::string& text, const std::string& language) = 0;
    virtual void Stop() = 0;
    virtual bool IsSpeaking() const = 0;
    // Collects what the speech backend has to say (a reading that ended); once a frame.
    virtual void Poll() {}
};

}  // namespace wl
