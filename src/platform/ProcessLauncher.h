#pragma once
// Starts helper programs of the desktop (xdg-open, gdbus) with an argument list, never through a
// shell, so no text of ours can change what is run. Results come back from Poll(), on the thread
// that polls, like the HTTP client's.
#include <functional>
#include <string>
#include <vector>

namespace wl {

struct ProcessResult {
    bool started = false;  // the program could be run at all
    int exitCode = -1;     // -1 when it could not start, was killed or timed out
    bool timedOut = false;
    std::string output;  // what it wrote to stdout (capped)
    std::string error;   // what it wrote to stderr, or why it could not start
    bool ok() const { return started && exitCode == 0; }
};

struct ProcessOptions {
    // Positive: the program is killed when it runs longer. 0 lets it run as long as it likes (a
    // mail client that xdg-open waits for must not be killed).
    double timeoutSeconds = 0;
    // Off: stdout and stderr go to /dev/null. Programs that start others (xdg-open) get no pipes,
    // which whatever they start would keep, and die of once the game closed its end.
    bool captureOutput = true;
};

class ProcessLauncher {
  public:
    using Done = std::function<void(const ProcessResult&)>;
    virtual ~ProcessLauncher() = default;
    // Runs argv[0] (looked up on PATH) with argv[1..] as its arguments. `done` runs once, from a
    // later Poll(), also when the program could not be started. Answers a handle for Kill (0 when
    // the program could not be started).
    virtual int Start(const std::vector<std::string>& argv, Done done = {}, ProcessOptions options = {}) = 0;
    // Ends a program still running (its `done` still comes, with exit code -1); a handle of a
    // program that has ended is ignored.
    virtual void Kill(int handle) = 0;
    virtual void Poll() = 0;
    virtual bool Busy() const = 0;
};

}  // namespace wl
