/*
 * Keeps what was asked in containers a test can read. Callbacks run before the call returns,
 * except for captures in Deferred mode: CaptureFrame queues those, and Finish sends them through
 * the same Write that Immediate uses.
 */
#include "platform/testing/RecordingServices.h"

#include <algorithm>

#include "platform/testing/MemoryFiles.h"

namespace wl {

void RecordingUrlOpener::OpenUrl(const std::string& url, std::function<void(bool)> done) {
    // A refused URL is reported as false and left out of urls.
    const bool ok = answer && IsOpenableUrl(url);
    if (ok) urls.push_back(url);
    if (done) done(ok);
}

int RecordingNotifications::Schedule(const NotificationRequest& request) {
    // Ids start at 1 and keep counting after CancelAll, so an old id does not come to mean a new
    // notification.
    live.push_back({++next_, request});
    return next_;
}

void RecordingNotifications::Cancel(int id) {
    // Noted even when no live entry has this id.
    cancelled.push_back(id);
    live.erase(std::remove_if(live.begin(), live.end(), [id](const Scheduled& s) { return s.id == id; }),
               live.end());
}

void RecordingNotifications::CancelAll() {
    ++cancelAllCount;
    live.clear();
}

void RecordingAnalytics::LogEvent(const std::string& name,
                                  const std::map<std::string, std::string>& parameters) {
    events.push_back({name, parameters});
}

std::vector<std::string> RecordingAnalytics::Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
}

void FakeScreenCapture::CaptureFrame(const std::string& pngPath, std::function<void(bool)> done) {
    requests.push_back(pngPath);
    switch (mode) {
        case Mode::Immediate:
            Write(pngPath, done);
            break;
        case Mode::Deferred:
            deferred_.emplace_back(pngPath, std::move(done));
            break;
        case Mode::Failing:
            if (done) done(false);
            break;
    }
}

void FakeScreenCapture::Finish() {
    // Taken out first, so a callback that asks for another deferred capture queues it for the next
    // Finish.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& [path, done] : pending) Write(path, done);
}

void FakeScreenCapture::Write(const std::string& path, const std::function<void(bool)>& done) {
    const std::string prefix = files_.DataDir() + "/";
    // Strips the data folder: with DataDir() "/d", "/d/a.png" becomes "a.png"; a path elsewhere is
    // passed whole.
    const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    const bool ok = files_.WriteData(name, "\x89PNG stand-in");
    if (done) done(ok);
}

}  // namespace wl
