#pragma once
// Usage events by name with optional string parameters. A run without a sink reports nothing.
#include <map>
#include <string>

namespace wl {

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters = {}) = 0;
};

}  // namespace wl
