#pragma once
// Opens a link (a web page, a mailto: mail) in the program the desktop has for it.
#include <functional>
#include <string>

namespace wl {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // `done(opened)` runs once the desktop has answered (it may never run when nothing answers).
    // A URL without a scheme of letters, digits, '+', '-', '.' followed by ':' is refused and
    // answered false at once.
    virtual void OpenUrl(const std::string& url, std::function<void(bool)> done = {}) = 0;
};

// Whether `url` starts with a scheme ("https:", "mailto:") and holds no control character or
// space: what a helper program can take as one argument without reading it as an option.
bool IsOpenableUrl(const std::string& url);

}  // namespace wl
