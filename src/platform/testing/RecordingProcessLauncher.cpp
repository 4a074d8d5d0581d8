/*
 * Start settles each result at once, from the responder for argv[0] or as a plain success, and
 * parks it with its callback until Poll. A later Answer therefore leaves launches already waiting
 * unchanged.
 */
#include "platform/testing/RecordingProcessLauncher.h"

namespace wl {

void RecordingProcessLauncher::Start(const std::vector<std::string>& argv, Done done,
                                     ProcessOptions options) {
    calls_.push_back({argv, options});
    ProcessResult r;
    r.started = true;
    r.exitCode = 0;
    if (!argv.empty())
        if (auto it = responders_.find(argv[0]); it != responders_.end()) r = it->second(argv);
    waiting_.emplace_back(std::move(done), r);
}

void RecordingProcessLauncher::Poll() {
    // Emptied before the callbacks run, so one that calls Start queues for the next Poll.
    auto ready = std::move(waiting_);
    waiting_.clear();
    for (auto& [done, result] : ready)
        if (done) done(result);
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
