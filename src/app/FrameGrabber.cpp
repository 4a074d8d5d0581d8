/*
 * Collects screenshot requests and serves them in one go after the frame. All requests waiting at
 * that moment share one drawing of the stage and one read-back, then each is written to its own
 * file and its callback told the result.
 */
#include "app/FrameGrabber.h"

#include <cstdio>
#include <filesystem>

#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/Renderer.h"

namespace wl {

void FrameGrabber::CaptureFrame(const std::string& pngPath, std::function<void(bool)> done) {
    requests_.emplace_back(pngPath, std::move(done));
}

void FrameGrabber::AfterFrame(Stage& stage) {
    if (requests_.empty()) return;
    // The list is emptied before any callback runs: a callback that asks for another picture adds
    // to requests_ for a later frame, not to the list being walked.
    auto requests = std::move(requests_);
    requests_.clear();
    stage.Draw();
    RgbaImage frame;
    const bool read = renderer_.ReadPixels(frame);
    if (!read) LogWarning("the frame could not be read back for a screenshot");
    for (auto& [path, done] : requests) {
        bool ok = read;
        if (ok) {
            const std::string part = path + ".part";
            std::error_code ec;
            ok = WritePng(part, frame);
            if (ok) std::filesystem::rename(part, path, ec);
            if (ok && ec) LogWarning("cannot put the screenshot in place at " + path + ": " + ec.message());
            ok = ok && !ec;
            if (!ok) {
                LogWarning("cannot write the screenshot " + path);
                std::filesystem::remove(part, ec);
            }
        }
        if (done) done(ok);
    }
}

}  // namespace wl
