#pragma once
// Doubles of the desktop services for tests: they do nothing but record what the game asked.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Notifications.h"
#include "platform/ScreenCapture.h"
#include "platform/UrlOpener.h"

namespace wl {

class MemoryFiles;

class RecordingUrlOpener : public UrlOpener {
  public:
    void OpenUrl(const std::string& url, std::function<void(bool)> done = {}) override;
    std::vector<std::string> urls;
    bool answer = true;
};

class RecordingNotifications : public Notifications {
  public:
    struct Scheduled {
        int id;
        NotificationRequest request;
    };
    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void HandOver() override { handedOver.insert(handedOver.end(), live.begin(), live.end()); }
    void TakeBack() override { ++takeBackCount; }
    // What is scheduled and not cancelled.
    std::vector<Scheduled> live;
    std::vector<int> cancelled;
    int cancelAllCount = 0;
    std::vector<Scheduled> handedOver;  // what was live at each hand-over
    int takeBackCount = 0;

  private:
    int next_ = 0;
};

class RecordingAnalytics : public Analytics {
  public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    std::vector<std::string> Names() const;
    std::vector<Event> events;
};

// Writes a small stand-in picture into the memory data folder when asked (at once, when told to
// finish, or never, as a capture that fails).
class FakeScreenCapture : public ScreenCapture {
  public:
    enum class Mode { Immediate, Deferred, Failing };
    explicit FakeScreenCapture(MemoryFiles& files) : files_(files) {}
    void CaptureFrame(const std::string& pngPath, std::function<void(bool)> done = {}) override;
    // Writes the deferred captures.
    void Finish();
    Mode mode = Mode::Immediate;
    std::vector<std::string> requests;

  private:
    void Write(const std::string& path, const std::function<void(bool)>& done);
    MemoryFiles& files_;
    std::vector<std::pair<std::string, std::function<void(bool)>>> deferred_;
};

}  // namespace wl
