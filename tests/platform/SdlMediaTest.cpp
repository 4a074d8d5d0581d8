// Fonts and sound through the SDL libraries, with the dummy drivers of a headless run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGlyphRasterizer.h"
#include "platform/sdl/SdlSystem.h"

namespace wl {
namespace {

// One SdlSystem serves all the tests here, because starting and stopping SDL is process-wide work.
// A test that shuts down part of it must start that part again before it ends.
class SdlMediaTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { system_ = new SdlSystem(true); }
    static void TearDownTestSuite() {
        delete system_;
        system_ = nullptr;
    }
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on an SDL that
    // did not start.
    void SetUp() override { ASSERT_TRUE(system_->Ok()); }
    // Returns the first of the two fonts that can be read, or an empty string, on which callers
    // skip. The checks therefore have to hold for either font.
    static std::string FontBytes() {
        for (const char* path : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
            std::string bytes = test::ReadFileBytes(path);
            if (!bytes.empty()) return bytes;
        }
        return {};
    }
    static SdlSystem* system_;
};

SdlSystem* SdlMediaTest::system_ = nullptr;

// A mono 16-bit WAV of a short tone.
std::string MakeWav(int samples) {
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    auto put32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto put16 = [](std::string& s, uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    std::string w = "RIFF";
    // The RIFF size leaves out its own 8 bytes: the header is 44 bytes, so 36 of it count, plus 2
    // bytes per sample. For 100 samples that is 236.
    put32(w, 36 + samples * 2);
    w += "WAVEfmt ";
    // The format block is 16 bytes long: plain PCM, one channel, 44100 samples a second, 88200
    // bytes a second (44100 * 2), 2 bytes per sample frame and 16 bits per sample.
    put32(w, 16);
    put16(w, 1);
    put16(w, 1);
    put32(w, 44100);
    put32(w, 88200);
    put16(w, 2);
    put16(w, 16);
    w += "data";
    put32(w, samples * 2);
    // A step of 0.06 radians is a tone of about 421 Hz. The value passes through int16_t first
    // because converting a negative double straight to an unsigned type is undefined.
    for (int i = 0; i < samples; ++i)
        put16(w, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
    return w;
}

TEST_F(SdlMediaTest, GlyphsHaveInkMetricsAndAreStable) {
    std::string font = FontBytes();
    if (font.empty()) GTEST_SKIP() << "no font installed";
    SdlGlyphRasterizer glyphs;
    FontHandle f = glyphs.LoadFont(font, 48);
    ASSERT_NE(f, 0);
    FontMetrics m = glyphs.Metrics(f);
    // Descent is counted as a positive distance below the baseline, which is why it can be added
    // to the ascent below.
    EXPECT_GT(m.ascent, 20);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);

    GlyphBitmap a, again, dot, space;
    ASSERT_TRUE(glyphs.Rasterize(f, U'A', a));
    ASSERT_TRUE(glyphs.Rasterize(f, U'A', again));
    EXPECT_EQ(a.alpha, again.alpha);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.height, 20);
    EXPECT_EQ(a.alpha.size(), static_cast<std::size_t>(a.width * a.height));
    // bearingY is the height of the bitmap's top above the baseline, so it cannot pass the ascent
    // by more than rounding for a plain capital.
    EXPECT_LE(a.bearingY, m.ascent + 1);
    EXPECT_GT(a.advance, a.width * 0.7f);
    int solid = 0;
    // Counts nearly opaque pixels, so a bitmap of the right size that is blank or only faint
    // fails.
    for (uint8_t v : a.alpha) solid += v > 200;
    EXPECT_GT(solid, 50);

    // A full stop sits on the baseline: its top is low, its ink small.
    ASSERT_TRUE(glyphs.Rasterize(f, U'.', dot));
    EXPECT_LT(dot.bearingY, a.bearingY / 2);
    ASSERT_TRUE(glyphs.Rasterize(f, U' ', space));
    EXPECT_GT(space.advance, 0);
    // A space succeeds with an empty bitmap and still moves the pen, so callers must not take
    // missing pixels for a failure.
    EXPECT_TRUE(space.alpha.empty());

    EXPECT_TRUE(glyphs.HasGlyph(f, U'e'));
    // This code point is in a private use plane, where an ordinary text font has no glyph.
    EXPECT_FALSE(glyphs.HasGlyph(f, 0x10FFFD));
    GlyphBitmap none;
    EXPECT_FALSE(glyphs.Rasterize(f, 0x10FFFD, none));
    // The pair may be drawn closer together, or be left at 0 by a font without kerning for it, but
    // never pushed apart.
    EXPECT_LE(glyphs.Kerning(f, U'A', U'V'), 0);
    EXPECT_FALSE(glyphs.HasGlyph(99, U'A'));
}

// Accented capitals rise above the font's ascent: they still stand on the baseline, as their
// plain letters do (a Spanish grid or a title such as "GÉNESIS" must not dance).
TEST_F(SdlMediaTest, AccentedCapitalsStandOnTheBaseline) {
    std::string font = FontBytes();
    if (font.empty()) GTEST_SKIP() << "no font installed";
    SdlGlyphRasterizer glyphs;
    FontHandle f = glyphs.LoadFont(font, 96);
    ASSERT_NE(f, 0);
    for (auto [plain, accented] :
         {std::pair{U'E', U'É'}, {U'A', U'Á'}, {U'O', U'Ó'}, {U'N', U'Ñ'}, {U'U', U'Ü'}}) {
        GlyphBitmap p, a;
        ASSERT_TRUE(glyphs.Rasterize(f, plain, p));
        ASSERT_TRUE(glyphs.Rasterize(f, accented, a));
        // The lowest inked row above the baseline: the same for both, give or take a pixel of hinting.
        EXPECT_NEAR(a.bearingY - a.height, p.bearingY - p.height, 1) << static_cast<uint32_t>(accented);
        // Guards against passing the check above by squeezing or cutting the accented glyph down
        // to the plain one's height.
        EXPECT_GT(a.bearingY, p.bearingY) << "the accent is above the letter";
    }
}

TEST_F(SdlMediaTest, BadFontsAreRefused) {
    SdlGlyphRasterizer glyphs;
    LogSink quiet = SetLogSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(glyphs.LoadFont("", 20), 0);
    EXPECT_EQ(glyphs.LoadFont("definitely not a font file", 20), 0);
    std::string font = FontBytes();
    if (!font.empty()) {
        // The first 200 bytes look like a font by their signature, but the tables they point to
        // are gone.
        EXPECT_EQ(glyphs.LoadFont(font.substr(0, 200), 20), 0);
        EXPECT_EQ(glyphs.LoadFont(font, 0), 0);
    }
    SetLogSink(quiet);
}

TEST_F(SdlMediaTest, ClipsPlayOnChannels) {
    SdlAudio audio(3);
    if (audio.Silent()) GTEST_SKIP() << "the dummy sound driver did not open";
    EXPECT_EQ(audio.ChannelCount(), 3);
    // 44100 samples last one second, long enough for the clip to be still sounding when Playing is
    // asked right after Play.
    ClipId tone = audio.LoadClip("word_right", MakeWav(44100));
    ASSERT_NE(tone, 0);
    audio.Play(tone, 1, 0.6f);
    EXPECT_TRUE(audio.Playing(1));
    EXPECT_FALSE(audio.Playing(0));
    audio.Stop(1);
    EXPECT_FALSE(audio.Playing(1));
    audio.Play(tone, 7, 1.0f);  // no such channel
    EXPECT_FALSE(audio.Playing(7));

    LogSink quiet = SetLogSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(audio.LoadClip("broken", "RIFF....WAVEjunk"), 0);
    EXPECT_EQ(audio.LoadClip("empty", ""), 0);
    // Music that cannot be decoded must not break the player: valid music is started right after
    // it on the same object.
    audio.PlayMusic("background_music", "not music", true, 0.5f);
    SetLogSink(quiet);
    audio.PlayMusic("background_music", MakeWav(4410), true, 0.5f);
    audio.PauseAll(true);
    audio.PauseAll(false);
    audio.StopMusic();
}

TEST_F(SdlMediaTest, WithoutASoundDeviceTheGameRunsSilent) {
    // SDL picks its driver when the audio subsystem starts, so the running one is closed before
    // the variable is changed.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string lines;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view l) { lines += std::string(l) + "\n"; });
    {
        SdlAudio audio;
        EXPECT_TRUE(audio.Silent());
        // The data is a valid WAV, so the only thing wrong in this test is the device.
        ClipId clip = audio.LoadClip("click", MakeWav(100));
        EXPECT_NE(clip, 0);  // the name is known, so callers carry on as usual
        audio.Play(clip, 0, 1.0f);
        EXPECT_FALSE(audio.Playing(0));
        audio.PlayMusic("background_music", MakeWav(100), true, 1.0f);
        audio.PauseAll(true);
    }
    SetLogSink(previous);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Brings the dummy driver back, since the shared SdlSystem outlives this test.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    EXPECT_NE(lines.find("silent"), std::string::npos) << lines;
    // Counts line ends. The missing device is reported once, and loading, playing and pausing
    // afterwards add no further lines.
    int count = 0;
    for (std::size_t p = 0; (p = lines.find('\n', p)) != std::string::npos; ++p) ++count;
    EXPECT_EQ(count, 1) << lines;
}

}  // namespace
}  // namespace wl
