#pragma once
// Where usage events go: a name and string parameters. Logging never fails towards the game.
#include <map>
#include <string>

namespace wl {

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace wl
