#pragma once
// The screen capture of both ways the game runs (window and headless): a picture asked for during
// a frame is taken once the frame is over, from a drawing of the stage made for it, and written
// aside, then renamed into place.
#include <functional>
#include <string>
#include <vector>

#include "platform/ScreenCapture.h"

namespace wl {

class Renderer;
class Stage;

class FrameGrabber : public ScreenCapture {
  public:
    explicit FrameGrabber(Renderer& renderer) : renderer_(renderer) {}
    void CaptureFrame(const std::string& pngPath, std::function<void(bool)> done = {}) override;
    // Called by the loop after each frame.
    void AfterFrame(Stage& stage);
    bool pending() const { return !requests_.empty(); }

  private:
    Renderer& renderer_;
    std::vector<std::pair<std::string, std::function<void(bool)>>> requests_;
};

}  // namespace wl
