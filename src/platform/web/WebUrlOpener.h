#pragma once
// Links and mail in the browser: a new tab for web pages, the mail program for mailto:.
#include "platform/UrlOpener.h"

namespace wl {

class WebUrlOpener : public UrlOpener {
  public:
    void OpenUrl(const std::string& url, std::function<void(bool)> done = {}) override;
};

}  // namespace wl
