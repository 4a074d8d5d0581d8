#pragma once
// Runs nothing and records every argument list, for tests. Each program answers what the test
// scripted for it (by default: started, exit 0, no output), delivered from the next Poll().
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace wl {

class RecordingProcessLauncher : public ProcessLauncher {
  public:
    struct Call {
        std::vector<std::string> argv;
        ProcessOptions options;
    };
    using Responder = std::function<ProcessResult(const std::vector<std::string>& argv)>;

    void Start(const std::vector<std::string>& argv, Done done = {}, ProcessOptions options = {}) override;
    void Poll() override;
    bool Busy() const override { return !waiting_.empty(); }

    // How the program argv[0] answers from now on.
    void Answer(const std::string& program, ProcessResult result);
    void Answer(const std::string& program, Responder responder) {
        responders_[program] = std::move(responder);
    }
    // A program that cannot be started (not installed).
    void Missing(const std::string& program);

    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

  private:
    std::map<std::string, Responder> responders_;
    std::vector<Call> calls_;
    std::vector<std::pair<Done, ProcessResult>> waiting_;
};

}  // namespace wl
