// The screenshot of the feedback mail and the music, with the real desktop backends: the picture
// is the frame as drawn, written whole or not at all; the music the content tools make decodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/TempDir.h"
#include "../support/BuiltContent.h"
#include "app/FrameGrabber.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"

namespace wl {
namespace {

// One SdlSystem serves the whole suite: it is made before the first test and deleted after the
// last, so a test must not count on finding it fresh.
class DesktopBackends : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { system_ = new SdlSystem(true); }
    static void TearDownTestSuite() {
        delete system_;
        system_ = nullptr;
    }
    static SdlSystem* system_;
};
SdlSystem* DesktopBackends::system_ = nullptr;

TEST_F(DesktopBackends, TheCaptureIsTheFrameAsDrawnAndAppearsWhole) {
    auto renderer = SdlRenderer::Headless(108, 192);
    ASSERT_TRUE(renderer);
    Platform platform;
    // The platform keeps a bare pointer; the renderer is declared earlier and so outlives it.
    platform.renderer = renderer.get();
    Stage stage(platform);
    stage.SetOutputSize(108, 192);
    Node* canvas = stage.CreateCanvas("Canvas");
    canvas->AddChild("Red")->AddComponent<RoundedRect>(Color::Hex("FF0000"), 0);
    canvas->Find("Red")->SetStretch();
    FrameGrabber grabber(*renderer);
    test::TempDir dir;
    const std::string path = dir / "ScreenShot.png";
    std::vector<bool> answers;
    // This call only places the request. The answer comes from AfterFrame, once Frame has drawn.
    grabber.CaptureFrame(path, [&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(std::filesystem::exists(path)) << "not before the frame is over";
    stage.Frame(1.0 / 60);
    grabber.AfterFrame(stage);
    ASSERT_EQ(answers, (std::vector<bool>{true}));
    auto picture = DecodeImage(test::ReadFileBytes(path));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 108);
    EXPECT_EQ(picture->height, 192);
    // Byte offset of the centre pixel at row 96, column 54, with four bytes a pixel: (96 * 108 +
    // 54) * 4 = 41688. Red comes first, green next.
    const std::size_t middle = (static_cast<std::size_t>(96) * 108 + 54) * 4;
    EXPECT_EQ(picture->pixels[middle], 255);
    EXPECT_EQ(picture->pixels[middle + 1], 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // SetLogSink returns the sink it replaces, so `quiet` holds the earlier one, which is put back
    // below.
    LogSink quiet = SetLogSink([](LogLevel, std::string_view) {});
    grabber.CaptureFrame(dir / "no-such-folder/ScreenShot.png", [&](bool ok) { answers.push_back(ok); });
    grabber.AfterFrame(stage);
    SetLogSink(quiet);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // A failed capture is answered with false and dropped, not kept for another frame.
    EXPECT_FALSE(grabber.pending());
}

TEST_F(DesktopBackends, TheBuiltMusicDecodes) {
    const std::string music = std::string(WL_BINARY_DIR) + "/assets/AudioClip/background_music.ogg";
    if (!std::filesystem::exists(music)) WL_CONTENT_MISSING("the content is not built");
    std::string lines;
    // Trouble with the music is looked for in the log, so each line is collected for the search at
    // the end.
    LogSink previous = SetLogSink([&](LogLevel, std::string_view l) { lines += std::string(l) + "\n"; });
    {
        // The inner scope destroys the audio before the sink is put back, so lines logged during
        // its shutdown are collected too.
        SdlAudio audio;
        ASSERT_FALSE(audio.Silent()) << "the dummy sound device opens, so the music is really decoded";
        audio.PlayMusic("background_music", test::ReadFileBytes(music), true, 0.6f);
        audio.StopMusic();
    }
    SetLogSink(previous);
    EXPECT_EQ(lines.find("music"), std::string::npos) << lines;
}

}  // namespace
}  // namespace wl
