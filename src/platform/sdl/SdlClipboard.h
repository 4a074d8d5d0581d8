#pragma once
// The desktop's clipboard through SDL (it needs SDL's video to be initialised, as the window is).
#include "platform/Clipboard.h"

namespace wl {

class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace wl
