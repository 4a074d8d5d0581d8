#pragma once
// Reading aloud on the desktop through the speech programs it may have: speech-dispatcher's
// `spd-say` where it is installed, else `espeak-ng`, else nothing (unavailable). Each reading is
// one program started with an argument list (never a shell); stopping kills it, and tells
// speech-dispatcher to stop the message it is speaking.
#include <functional>
#include <memory>
#include <string>

#include "platform/ProcessLauncher.h"
#include "platform/Speech.h"

namespace wl {

class CommandSpeech : public Speech {
  public:
    // Whether a program of that name can be run (looked up on PATH by default).
    using Installed = std::function<bool(const std::string& program)>;
    // Text beyond this many bytes is not read (a passage is far shorter).
    static constexpr std::size_t kMaxText = 4000;

    explicit CommandSpeech(ProcessLauncher& launcher, Installed installed = {});

    bool Available() const override { return !program_.empty(); }
    void Speak(const std::string& text, const std::string& language) override;
    void Stop() override;
    bool IsSpeaking() const override { return handle_ != 0; }

    const std::string& program() const { return program_; }
    // The argument list one reading starts (public for the tests).
    std::vector<std::string> Command(const std::string& text, const std::string& language) const;
    static bool OnPath(const std::string& program);

  private:
    ProcessLauncher& launcher_;
    std::string program_;
    bool espeakInstalled_ = false;
    int handle_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace wl
