#pragma once
// Usage events kept on this machine: one JSON line an event ({"time": ..., "event": ...,
// "parameters": {...}}) appended to a log file in the data folder. When the next line would take
// the file past its size limit, the file becomes "<name>.1" (replacing the older one) and a new
// file starts, so the log never holds more than twice the limit. A line cut short by a crash is
// closed before the next one is written. Nothing is ever sent anywhere.
#include <cstdint>
#include <string>

#include "platform/Analytics.h"
#include "platform/Clock.h"

namespace wl {

class AnalyticsLog : public Analytics {
  public:
    static constexpr const char* kFileName = "analytics.log";
    static constexpr int64_t kDefaultLimit = 1024 * 1024;

    AnalyticsLog(std::string dataDir, Clock& clock, int64_t limitBytes = kDefaultLimit);
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;

    std::string path() const { return path_; }
    // The line an event becomes (without its line feed).
    static std::string Line(const std::string& time, const std::string& name,
                            const std::map<std::string, std::string>& parameters);
    // Local time with its offset, e.g. "2024-05-01T19:59:00.250+02:00".
    static std::string TimeText(Clock& clock);

  private:
    bool Append(const std::string& line);
    std::string path_;
    Clock& clock_;
    int64_t limit_;
    bool failureLogged_ = false;
};

}  // namespace wl
