#pragma once
// Helper programs started with posix_spawn: the argument list goes to the program as it is (no
// shell), stdin is empty, stdout and stderr are collected through pipes (or go to /dev/null), and
// the child starts in a session of its own with none of the game's files open, so a mail client it
// leads to neither dies with the game's terminal nor holds the game's files. Poll() collects
// output and reaps.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace wl {

class PosixProcessLauncher : public ProcessLauncher {
  public:
    PosixProcessLauncher();
    // Programs still running are left to run (they are the desktop's now); their results are dropped.
    ~PosixProcessLauncher() override;
    PosixProcessLauncher(const PosixProcessLauncher&) = delete;
    PosixProcessLauncher& operator=(const PosixProcessLauncher&) = delete;

    int Start(const std::vector<std::string>& argv, Done done = {}, ProcessOptions options = {}) override;
    void Kill(int handle) override;
    void Poll() override;
    bool Busy() const override { return !children_.empty() || !finished_.empty(); }

    static constexpr std::size_t kOutputCap = 64 * 1024;

  private:
    struct Child;
    std::vector<std::unique_ptr<Child>> children_;
    // Results waiting for the next Poll (programs that could not start).
    std::vector<std::pair<Done, ProcessResult>> finished_;
    int nextHandle_ = 0;
};

}  // namespace wl
