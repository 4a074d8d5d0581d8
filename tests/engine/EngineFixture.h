/*
 * Gives engine tests a complete stage with a canvas on it, with no window or audio device. The
 * test doubles are wired into one Platform, the stage is built on that, and tests then advance
 * frames, send pointer input or draw, and look at what the doubles recorded. Helpers for capturing
 * log lines and comparing points go with it.
 */
#pragma once
// A stage on the test doubles: memory assets, a null renderer of the given output size, box glyphs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/NullRenderer.h"
#include "platform/testing/RecordingAudio.h"

namespace wl::test {

class StageFixture : public ::testing::Test {
  protected:
    explicit StageFixture(int w = 1080, int h = 1920) : renderer(w, h) {
        // The font is placed before the stage is created, so it's there from the stage's first use
        // of the files.
        files.SetAsset("Fonts/Box.ttf", "box font bytes");
        platform.renderer = &renderer;
        platform.glyphs = &glyphs;
        platform.images = &images;
        platform.files = &files;
        platform.audio = &audio;
        stage = std::make_unique<Stage>(platform);
        canvas = stage->CreateCanvas("Canvas");
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) stage->Frame(dt);
    }
    // The renderer and the stage each keep an output size, and both must change together or world
    // positions would no longer map to the pixels drawn.
    void Resize(int w, int h) {
        renderer.SetOutputSize(w, h);
        stage->SetOutputSize(w, h);
    }
    // Pointer events in world units, handled at once.
    void Down(Vec2 p, int id = 0) { Send(InputEvent::Type::PointerDown, p, id); }
    void Move(Vec2 p, int id = 0) { Send(InputEvent::Type::PointerMove, p, id); }
    void Up(Vec2 p, int id = 0) { Send(InputEvent::Type::PointerUp, p, id); }
    void Send(InputEvent::Type type, Vec2 world, int id) {
        // Input events carry output pixels, so the world position is converted first; tests can
        // then aim at nodes in the units they lay them out in.
        Vec2 px = stage->WorldToOutput(world);
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.x = px.x;
        e.y = px.y;
        stage->HandleInput(e);
    }

    MemoryFiles files;
    NullRenderer renderer;
    BoxGlyphRasterizer glyphs;
    SdlImageDecoder images;
    RecordingAudio audio;
    Platform platform;
    // Declared after the doubles and the platform and so destroyed before them, because it works
    // through pointers to them.
    std::unique_ptr<Stage> stage;
    Node* canvas = nullptr;
};

// Collects log lines while alive.
class LogCapture {
  public:
    LogCapture() {
        // The sink holds a pointer to this object, so the object must stay where it is for as long
        // as it's installed.
        previous_ = SetLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // Puts back the sink that was active before, so captures can be nested as long as they end in
    // reverse order.
    ~LogCapture() { SetLogSink(previous_); }
    // Counts lines, not occurrences: a line that contains the part twice adds 1.
    int Count(std::string_view part) const {
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

  private:
    LogSink previous_;
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

}  // namespace wl::test
