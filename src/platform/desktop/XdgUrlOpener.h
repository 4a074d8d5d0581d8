#pragma once
// Opens links with the desktop's xdg-open: `xdg-open URL`, one argument, no shell. xdg-open may
// wait until the program it started ends, so it is never timed out; its answer is logged.
#include <string>

#include "platform/ProcessLauncher.h"
#include "platform/UrlOpener.h"

namespace wl {

class XdgUrlOpener : public UrlOpener {
  public:
    explicit XdgUrlOpener(ProcessLauncher& launcher, std::string program = "xdg-open")
        : launcher_(launcher), program_(std::move(program)) {}
    void OpenUrl(const std::string& url, std::function<void(bool)> done = {}) override;

  private:
    ProcessLauncher& launcher_;
    std::string program_;
};

// Writes the link to the log instead of opening it: for headless runs, which drive the game
// from scripts and must not open a mail client on the machine they run on.
class LoggingUrlOpener : public UrlOpener {
  public:
    void OpenUrl(const std::string& url, std::function<void(bool)> done = {}) override;
};

}  // namespace wl
