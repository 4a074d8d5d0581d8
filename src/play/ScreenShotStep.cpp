/*
 * Captures the screen in steps that run on the caller's component and reports back through
 * callbacks. The picture's file is the only sign of success: the old one is removed first, then
 * the steps wait for a new one or for the time limit. One of the last two callbacks ends the run.
 */
#include "play/ScreenShotStep.h"

#include <memory>

#include "engine/Component.h"
#include "engine/Stage.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"

namespace wl {

std::string ScreenShotStep::Path() const {
    return files_ ? files_->DataDir() + "/" + kFileName : std::string(kFileName);
}

void ScreenShotStep::Run(Component& owner, Callbacks cb) {
    auto c = std::make_shared<Callbacks>(std::move(cb));
    if (c->beforeScreenShot) c->beforeScreenShot();
    Files* files = files_;
    // A leftover picture would end the wait at once and be mailed as the new one.
    if (files && files->DataExists(kFileName)) files->RemoveData(kFileName);
    if (capture_)
        capture_->CaptureFrame(Path());
    else
        LogInfo("no screen capture here: the feedback mail waits for a picture that does not come");
    // Unscaled time keeps the limit running even if game time is slowed or stopped.
    const double start = owner.stage().clock().unscaledTime;
    Stage* stage = &owner.stage();
    owner.StartSteps(true)
        .WaitFrames(1)
        .Then([c] {
            if (c->afterScreen) c->afterScreen();
        })
        .WaitUntil([files, stage, start] {
            return (files && files->DataExists(kFileName)) ||
                   stage->clock().unscaledTime - start >= kWaitSeconds;
        })
        .Then([c, files] {
            // The wait ends on the file or on the limit, so the file is checked again to tell
            // which.
            if (files && files->DataExists(kFileName)) {
                if (c->afterFileCreate) c->afterFileCreate();
                return;
            }
            LogWarning("the screenshot was not written: the feedback mail is not started");
            if (c->failed) c->failed();
        });
}

}  // namespace wl
