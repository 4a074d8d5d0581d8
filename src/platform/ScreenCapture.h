#pragma once
// A picture of the frame on screen written to a PNG file. The frame drawn at the end of the
// current frame is the one captured; the file appears complete or not at all (written aside and
// renamed), so whoever waits for it never reads half a picture.
#include <functional>
#include <string>

namespace wl {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // `done(written)` runs once the file is written or the capture failed.
    virtual void CaptureFrame(const std::string& pngPath, std::function<void(bool)> done = {}) = 0;
};

}  // namespace wl
