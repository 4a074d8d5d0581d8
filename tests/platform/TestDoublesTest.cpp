// The doubles other tests build on: their scripted behaviour must be what they promise.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Log.h"
#include "platform/testing/BoxGlyphRasterizer.h"
#include "platform/testing/MemoryFiles.h"
#include "platform/testing/MemoryPrefStore.h"
#include "platform/testing/NullRenderer.h"
#include "platform/testing/RecordingAudio.h"
#include "platform/testing/ScriptedHttp.h"

namespace wl {
namespace {

// Silences logging while a test provokes failures on purpose. SetLogSink hands back the sink it
// replaces, and TearDown puts that one back so that later tests in the same process log as before.
class QuietLog : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = SetLogSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override { SetLogSink(previous_); }
    LogSink previous_;
};

using ScriptedHttpTest = QuietLog;
using MemoryDoublesTest = QuietLog;

// Answers scripted for one URL are handed out in request order: the first Get takes the delayed
// 200, the second the 404. Delivery order then depends on the delay alone.
TEST_F(ScriptedHttpTest, DeliversOnTheScriptedPoll) {
    ScriptedHttp http;
    const std::string url = "http://example.test/WordServer/config.json";
    http.Respond(url, ScriptedHttp::Ok("{}"), 2);
    http.Respond(url, ScriptedHttp::Status(404));
    std::vector<HttpResponse> got;
    http.Get(url, 3.0, [&](const HttpResponse& r) { got.push_back(r); });
    http.Get(url, 3.0, [&](const HttpResponse& r) { got.push_back(r); });
    http.Poll();
    ASSERT_EQ(got.size(), 1u);  // the undelayed second answer comes first
    EXPECT_EQ(got[0].status, 404);
    EXPECT_EQ(got[0].statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(got[0].ok());
    // A delay of 2 lets two polls pass first: poll 1 brings only the 404, poll 2 nothing, poll 3
    // the 200.
    http.Poll();
    EXPECT_EQ(got.size(), 1u);
    http.Poll();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[1].ok());
    EXPECT_EQ(got[1].statusLine, "HTTP/1.1 200 OK");
    EXPECT_FALSE(http.Busy());
    EXPECT_EQ(http.RequestCount(url), 2);
    EXPECT_DOUBLE_EQ(http.Requests()[0].timeoutSeconds, 3.0);
}

TEST_F(ScriptedHttpTest, UnscriptedFailsNeverWaitsCancelEnds) {
    ScriptedHttp http;
    // Each optional stays empty until its callback runs, so testing it for a value tells whether
    // an answer has arrived, whatever that answer says.
    std::optional<HttpResponse> unknown, silent;
    http.Get("http://nowhere.test/", 1.0, [&](const HttpResponse& r) { unknown = r; });
    http.NeverRespond("http://slow.test/");
    auto id = http.Get("http://slow.test/", 1.0, [&](const HttpResponse& r) { silent = r; });
    EXPECT_FALSE(unknown);  // never inside Get
    // Fifty polls are far more than the unscripted request needs, and they show that the silent
    // one stays pending, and Busy, however often it is polled.
    for (int i = 0; i < 50; ++i) http.Poll();
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->transportOk);
    EXPECT_FALSE(silent);
    EXPECT_TRUE(http.Busy());
    // Cancelling does not drop the callback or run it on the spot. The next Poll delivers a
    // response marked cancelled, so a caller still gets its one final answer.
    http.Cancel(id);
    EXPECT_FALSE(silent);
    http.Poll();
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->cancelled);
    EXPECT_FALSE(http.Busy());
}

TEST_F(ScriptedHttpTest, CallbacksMayStartRequests) {
    ScriptedHttp http;
    http.Respond("a", ScriptedHttp::Ok("1"));
    http.Respond("b", ScriptedHttp::Ok("2"));
    std::string order;
    // This callback adds a request while Poll is still delivering, so the double must tolerate its
    // list of requests changing under it. The new request waits for the following poll: the order
    // reads "1" after the first and "12" after the second.
    http.Get("a", 1, [&](const HttpResponse& r) {
        order += r.body;
        http.Get("b", 1, [&](const HttpResponse& r2) { order += r2.body; });
    });
    http.Poll();
    EXPECT_EQ(order, "1");
    http.Poll();
    EXPECT_EQ(order, "12");
}

TEST_F(MemoryDoublesTest, PrefsKeepKindsAndReportFailedWrites) {
    MemoryPrefStore prefs;
    // A value is visible only through the getter of the kind it was stored as. Asking for the int
    // as a float or string gives the caller's default, and the mismatch does not count against
    // Healthy.
    prefs.SetInt("Coin", 3);
    EXPECT_EQ(prefs.GetFloat("Coin", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("Coin", "x"), "x");
    EXPECT_TRUE(prefs.Healthy());
    prefs.SetFailWrites(true);
    // The failed write still replaces the int 3 with the float 2.5 in memory; only Healthy shows
    // that it was not saved.
    prefs.SetFloat("Coin", 2.5f);
    EXPECT_FALSE(prefs.Healthy());
    EXPECT_EQ(prefs.GetFloat("Coin"), 2.5f);  // still there for the rest of the run
    // Health is sticky: once a write has failed, allowing writes again does not restore it.
    prefs.SetFailWrites(false);
    EXPECT_FALSE(prefs.Healthy());
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Values().empty());
}

TEST_F(MemoryDoublesTest, FilesListFoldersAndRefuseWhenReadOnly) {
    MemoryFiles files;
    // Two of these four are traps for the listing. sub/deeper.json lies one folder further down,
    // and EnglishOld.json merely shares the prefix, so a plain prefix match would wrongly return
    // both. Names come back relative to the folder.
    files.SetAsset("Localization/English/main.json", "{}");
    files.SetAsset("Localization/English/tutorial.json", "{}");
    files.SetAsset("Localization/English/sub/deeper.json", "{}");
    files.SetAsset("Localization/EnglishOld.json", "{}");
    EXPECT_EQ(files.ListAssets("Localization/English"),
              (std::vector<std::string>{"main.json", "tutorial.json"}));
    // A trailing slash on the folder makes no difference.
    EXPECT_EQ(files.ListAssets("Localization/English/"), files.ListAssets("Localization/English"));
    EXPECT_FALSE(files.ReadAsset("../x"));

    EXPECT_TRUE(files.WriteData("ws_config_online.json", "v1"));
    // Read-only refuses removal as well as writing, and a refused call leaves the old content
    // whole, which is why v1 can still be read below.
    files.SetDataReadOnly(true);
    EXPECT_FALSE(files.WriteData("ws_config_online.json", "v2"));
    EXPECT_FALSE(files.RemoveData("ws_config_online.json"));
    EXPECT_EQ(files.ReadData("ws_config_online.json"), "v1");
    EXPECT_FALSE(files.WriteData("/abs", "x"));
}

TEST_F(MemoryDoublesTest, NullRendererRecordsFrames) {
    NullRenderer r(100, 50);
    // 4 x 2 pixels at 4 bytes each make the 32 bytes.
    TextureId t = r.CreateTexture(RgbaImage{4, 2, std::vector<uint8_t>(32)});
    ASSERT_NE(t, 0u);
    EXPECT_EQ(r.Texture(t)->width, 4);
    r.BeginFrame(1, 2, 3);
    Vertex v[3];
    int idx[3] = {0, 1, 2};
    r.SetClip(PixelRect{1, 2, 3, 4});
    r.DrawTriangles(t, v, 3, idx, 3);
    // The clip is state that holds for the draws after it, and nullopt lifts it. Each recorded
    // draw keeps the clip in force when it was made, so the first has one and the second has none.
    r.SetClip(std::nullopt);
    r.DrawTriangles(0, v, 3, nullptr, 0);
    r.EndFrame();
    ASSERT_EQ(r.LastFrame().size(), 2u);
    EXPECT_EQ(r.LastFrame()[0].texture, t);
    EXPECT_EQ(r.LastFrame()[0].indexCount, 3);
    ASSERT_TRUE(r.LastFrame()[0].clip);
    EXPECT_EQ(r.LastFrame()[0].clip->h, 4);
    EXPECT_FALSE(r.LastFrame()[1].clip);
    RgbaImage img;
    // The image read back has the renderer's 100 x 50 size and is filled with the colour given to
    // BeginFrame, so bytes 0 and 2 of the first pixel are 1 and 3.
    ASSERT_TRUE(r.ReadPixels(img));
    EXPECT_EQ(img.width, 100);
    EXPECT_EQ(img.pixels[0], 1);
    EXPECT_EQ(img.pixels[2], 3);
    // Column 3 plus width 2 ends at 5 in a texture 4 wide. The total of one misuse also shows that
    // the earlier draws, even the one with texture 0 and no indices, were accepted.
    r.UpdateTexture(t, PixelRect{3, 0, 2, 1}, img.pixels.data());  // past the right edge
    EXPECT_EQ(r.Misuses(), 1);
}

TEST_F(MemoryDoublesTest, BoxGlyphsHaveExactSizes) {
    BoxGlyphRasterizer g;
    // The metrics are fixed fractions of the size, so layout tests can work out positions by hand:
    // at 50 the ascent is 40, the descent 10, the line height 60 and each advance 30.
    FontHandle f = g.LoadFont("any bytes", 50);
    ASSERT_NE(f, 0);
    // Handle 0 means the font failed to load, here because there are no bytes.
    EXPECT_EQ(g.LoadFont("", 50), 0);
    FontMetrics m = g.Metrics(f);
    EXPECT_FLOAT_EQ(m.ascent, 40);
    EXPECT_FLOAT_EQ(m.descent, 10);
    EXPECT_FLOAT_EQ(m.lineHeight, 60);
    GlyphBitmap a, space;
    ASSERT_TRUE(g.Rasterize(f, U'A', a));
    EXPECT_FLOAT_EQ(a.advance, 30);
    EXPECT_EQ(a.width, 30);
    EXPECT_EQ(a.height, 40);
    EXPECT_EQ(a.bearingY, 40);
    // One alpha value per pixel: 30 x 40 = 1200.
    EXPECT_EQ(a.alpha.size(), 1200u);
    // A space rasterizes successfully but yields no pixels, only an advance, so callers must
    // accept an empty bitmap as a valid glyph.
    ASSERT_TRUE(g.Rasterize(f, U' ', space));
    EXPECT_FLOAT_EQ(space.advance, 30);
    EXPECT_TRUE(space.alpha.empty());
    g.SetMissing(U'Ж');
    EXPECT_FALSE(g.HasGlyph(f, U'Ж'));
    EXPECT_FALSE(g.HasGlyph(f, U'\n'));
}

TEST_F(MemoryDoublesTest, RecordingAudioKeepsChannelsApart) {
    RecordingAudio audio(2);
    ClipId letter = audio.LoadClip("letter1", "bytes");
    ClipId click = audio.LoadClip("click", "bytes");
    // The loop flag is set before Play because each recorded call notes the flag its channel had
    // at that moment.
    audio.SetChannelLoop(0, true);
    audio.Play(letter, 0, 0.6f);
    audio.Play(click, 1, 1.0f);
    audio.Play(click, 5, 1.0f);  // no such channel: not recorded
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"letter1", "click"}));
    // With a channel number the list holds only that channel's clips; without one it holds them
    // all in play order.
    EXPECT_EQ(audio.Played(1), (std::vector<std::string>{"click"}));
    EXPECT_TRUE(audio.Calls()[0].loop);
    audio.FinishChannel(0);  // looping: keeps playing
    audio.FinishChannel(1);
    EXPECT_TRUE(audio.Playing(0));
    EXPECT_FALSE(audio.Playing(1));
    EXPECT_EQ(audio.LoadCount("click"), 1);
}

}  // namespace
}  // namespace wl
