/*
 * Start() settles the result at once but parks it in waiting_, and Poll() delivers it. Entries
 * marked running are passed over until Kill() clears the mark, so `done` is called from Poll()
 * alone. The handle ties a Kill() to its entry.
 */
#include "platform/testing/RecordingProcessLauncher.h"

namespace wl {

int RecordingProcessLauncher::Start(const std::vector<std::string>& argv, Done done, ProcessOptions options) {
    calls_.push_back({argv, options});
    ProcessResult r;
    r.started = true;
    r.exitCode = 0;
    if (!argv.empty())
        if (auto it = responders_.find(argv[0]); it != responders_.end()) r = it->second(argv);
    // A program that did not start gets handle 0, yet its `done` still comes from Poll().
    const int handle = r.started ? ++nextHandle_ : 0;
    const bool running = r.started && !argv.empty() && longRunning_.count(argv[0]) > 0;
    waiting_.push_back({handle, std::move(done), r, running});
    return handle;
}

void RecordingProcessLauncher::Kill(int handle) {
    for (Waiting& w : waiting_)
        if (w.handle == handle && w.running) {
            w.running = false;
            w.result.exitCode = -1;
            killed_.push_back(handle);
        }
}

bool RecordingProcessLauncher::Running(int handle) const {
    for (const Waiting& w : waiting_)
        if (w.handle == handle) return w.running;
    return false;
}

void RecordingProcessLauncher::Poll() {
    // Entries leave waiting_ before any callback runs, because a callback may call Start() and
    // grow the vector; what it starts waits for the next Poll().
    std::vector<Waiting> ready;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->running) {
            ++it;
            continue;
        }
        ready.push_back(std::move(*it));
        it = waiting_.erase(it);
    }
    for (auto& w : ready)
        if (w.done) w.done(w.result);
}

void RecordingProcessLauncher::Answer(const std::string& program, ProcessResult result) {
    responders_[program] = [result](const std::vector<std::string>&) { return result; };
}

void RecordingProcessLauncher::Missing(const std::string& program) {
    ProcessResult r;
    r.error = "No such file or directory";
    Answer(program, r);
}

}  // namespace wl
