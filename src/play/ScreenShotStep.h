#pragma once
// The screenshot the feedback mail carries, taken in steps: the caller hides what should not be
// in the picture, the old "ScreenShot.png" in the data folder goes, the frame drawn at the end of
// this frame is captured, a frame later the caller shows a "please wait", and once the file exists
// the caller sends the mail. A capture that never arrives ends the wait after a few seconds.
#include <functional>
#include <string>

namespace wl {

class Component;
class Files;
class ScreenCapture;

class ScreenShotStep {
  public:
    static constexpr const char* kFileName = "ScreenShot.png";
    static constexpr double kWaitSeconds = 5;

    struct Callbacks {
        std::function<void()> beforeScreenShot;  // now
        std::function<void()> afterScreen;       // the frame after the capture was asked for
        std::function<void()> afterFileCreate;   // the file is there
        std::function<void()> failed;            // it never came (logged)
    };

    ScreenShotStep(Files* files, ScreenCapture* capture) : files_(files), capture_(capture) {}
    // The steps run on `owner` (and end with it).
    void Run(Component& owner, Callbacks callbacks);
    std::string Path() const;

  private:
    Files* files_;
    ScreenCapture* capture_;
};

}  // namespace wl
