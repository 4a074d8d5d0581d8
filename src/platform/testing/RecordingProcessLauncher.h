#pragma once
// Runs nothing and records every argument list, for tests. Each program answers what the test
// scripted for it (by default: started, exit 0, no output), delivered from the next Poll().
#include <functional>
#include <map>
#include <set>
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

    int Start(const std::vector<std::string>& argv, Done done = {}, ProcessOptions options = {}) override;
    // Ends the program at once: its `done` comes from the next Poll() with exit code -1.
    void Kill(int handle) override;
    void Poll() override;
    bool Busy() const override { return !waiting_.empty(); }
    // Whether the program of `handle` is still running (kept running and not killed).
    bool Running(int handle) const;

    // How the program argv[0] answers from now on.
    void Answer(const std::string& program, ProcessResult result);
    void Answer(const std::string& program, Responder responder) {
        responders_[program] = std::move(responder);
    }
    // A program that cannot be started (not installed).
    void Missing(const std::string& program);

    const std::vector<Call>& Calls() const { return calls_; }
    const std::vector<int>& Killed() const { return killed_; }
    // Programs that run until killed (a reading aloud) rather than answering at the next Poll().
    void KeepRunning(const std::string& program) { longRunning_.insert(program); }
    void Clear() { calls_.clear(); }

  private:
    std::map<std::string, Responder> responders_;
    std::vector<Call> calls_;
    struct Waiting {
        int handle;
        Done done;
        ProcessResult result;
        bool running;
    };
    std::vector<Waiting> waiting_;
    std::vector<int> killed_;
    std::set<std::string> longRunning_;
    int nextHandle_ = 0;
};

}  // namespace wl
