#pragma once
// The system clipboard, written as plain text.
#include <string>

namespace wl {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Whether the text was handed over (the browser's answer may come later and is not awaited).
    virtual bool SetText(const std::string& text) = 0;
};

}  // namespace wl
