/*
 * Draws small scenes with the SDL renderer, reads the frame back and compares single pixels with
 * colours worked out by hand; it also covers reading and writing PNG pictures. One SDL system is
 * started for the whole suite, and each test makes its own renderer. A drawing test goes from
 * BeginFrame through its draw calls to EndFrame and only then to ReadPixels, which has nothing to
 * give before the first frame. Tests that provoke errors silence the log while they do so.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string_view>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace wl {
namespace {

class SdlRendererTest : public ::testing::Test {
  protected:
    // Started once for all the tests and deleted after the last, so no renderer may outlive the
    // suite.
    static void SetUpTestSuite() { system_ = new SdlSystem(true); }
    static void TearDownTestSuite() {
        delete system_;
        system_ = nullptr;
    }
    // A failed assertion here keeps the test body from running without a working SDL.
    void SetUp() override { ASSERT_TRUE(system_->Ok()); }

    // Pixels lie row by row without padding, four bytes each in the order red, green, blue, alpha.
    // In a 64 wide image (5, 40) starts at byte (40 * 64 + 5) * 4 = 10260. The coordinates are not
    // checked, so they must lie inside the image.
    static std::array<uint8_t, 4> At(const RgbaImage& img, int x, int y) {
        const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Fills a rectangle with one colour, or with the whole texture tinted by that colour; the
    // tests pass texture 0 for a plain fill.
    static void Quad(Renderer& r, TextureId tex, float x0, float y0, float x1, float y1, uint8_t red,
                     uint8_t green, uint8_t blue, uint8_t alpha) {
        Vertex v[4] = {{x0, y0, red, green, blue, alpha, 0, 0},
                       {x1, y0, red, green, blue, alpha, 1, 0},
                       {x1, y1, red, green, blue, alpha, 1, 1},
                       {x0, y1, red, green, blue, alpha, 0, 1}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawTriangles(tex, v, 4, idx, 6);
    }
    using Pixel = std::array<uint8_t, 4>;
    static SdlSystem* system_;
};

SdlSystem* SdlRendererTest::system_ = nullptr;

TEST_F(SdlRendererTest, ClearsColoursAndBlends) {
    auto r = SdlRenderer::Headless(64, 48);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->OutputWidth(), 64);
    EXPECT_EQ(r->OutputHeight(), 48);
    RgbaImage img;
    EXPECT_FALSE(r->ReadPixels(img));  // no frame yet

    r->BeginFrame(10, 20, 30);
    Quad(*r, 0, 0, 0, 32, 48, 255, 0, 0, 255);       // left half red
    Quad(*r, 0, 32, 0, 64, 24, 255, 255, 255, 128);  // top right: half-transparent white
    r->EndFrame();
    ASSERT_TRUE(r->ReadPixels(img));
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 48);
    EXPECT_EQ(At(img, 5, 40), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 50, 40), (Pixel{10, 20, 30, 255}));
    Pixel blended = At(img, 50, 10);
    // Straight alpha: 30 + (255 - 30) * 128 / 255 is about 143.
    EXPECT_NEAR(blended[2], 30 + (255 - 30) * 128 / 255, 2);
    // In whole numbers 10 + 245 * 128 / 255 is 132. The margin of 2 allows for different rounding
    // in the blending.
    EXPECT_NEAR(blended[0], 10 + (255 - 10) * 128 / 255, 2);
    // Blending onto an opaque frame leaves it opaque, even though the white had an alpha of 128.
    EXPECT_EQ(blended[3], 255);
}

TEST_F(SdlRendererTest, TexturesKeepTheirByteOrderAndUpdate) {
    auto r = SdlRenderer::Headless(40, 40);
    ASSERT_TRUE(r);
    // 2 x 2 texture: red, green / blue, half-transparent yellow.
    RgbaImage tex{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 0}};
    TextureId id = r->CreateTexture(tex, false);
    ASSERT_NE(id, 0u);
    r->BeginFrame(0, 0, 0);
    // Each texel covers 20 x 20 pixels, and the checks look at 5 and 35, well away from the
    // borders where neighbours could mix.
    Quad(*r, id, 0, 0, 40, 40, 255, 255, 255, 255);
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(At(img, 5, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 35, 5), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(img, 5, 35), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 35, 35), (Pixel{0, 0, 0, 255}));  // alpha 0 leaves the clear colour

    // Vertex colour tints the texture.
    const uint8_t white[4] = {255, 255, 255, 255};
    // Replaces only the bottom right texel, so the other three must keep their colours.
    r->UpdateTexture(id, PixelRect{1, 1, 1, 1}, white);
    r->BeginFrame(0, 0, 0);
    Quad(*r, id, 0, 0, 40, 40, 255, 0, 255, 255);
    r->EndFrame();
    ASSERT_TRUE(r->ReadPixels(img));
    // The tint multiplies channel by channel: white with (255, 0, 255) loses its green, and the
    // pure green texel checked next goes black but stays opaque.
    EXPECT_EQ(At(img, 35, 35), (Pixel{255, 0, 255, 255}));
    EXPECT_EQ(At(img, 35, 5), (Pixel{0, 0, 0, 255}));

    r->DestroyTexture(id);
    // A 3 x 3 picture needs 36 bytes. The mismatch is answered with the id 0, which is never a
    // real texture.
    EXPECT_EQ(r->CreateTexture(RgbaImage{3, 3, std::vector<uint8_t>(5)}), 0u);  // wrong byte count
}

// Large textured triangles (a sprite scaled up to the frame, a turned picture) once overflowed
// the software rasterizer, which then read outside the texture and crashed.
TEST_F(SdlRendererTest, LargeTexturedTrianglesDrawWhole) {
    auto r = SdlRenderer::Headless(1080, 1920);
    ASSERT_TRUE(r);
    // 512 x 512: left half red, right half blue.
    RgbaImage tex{512, 512, std::vector<uint8_t>(512u * 512u * 4)};
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t* p = &tex.pixels[(static_cast<std::size_t>(y) * 512 + x) * 4];
            p[0] = x < 256 ? 255 : 0, p[1] = 0, p[2] = x < 256 ? 0 : 255, p[3] = 255;
        }
    TextureId id = r->CreateTexture(tex, true);
    ASSERT_NE(id, 0u);
    r->BeginFrame(0, 0, 0);
    // Corners in the order the engine's image quads come: bottom-left, top-left, top-right,
    // bottom-right; beyond the frame on three sides and clipped.
    Vertex v[4] = {{-500, 2400, 255, 255, 255, 255, 0, 1},
                   {-500, -300, 255, 255, 255, 255, 0, 0},
                   {1580, -300, 255, 255, 255, 255, 1, 0},
                   {1580, 2400, 255, 255, 255, 255, 1, 1}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // Covers rows 100 to 1799, so the row 50 looked at below must keep the clear colour.
    r->SetClip(PixelRect{0, 100, 1080, 1700});
    r->DrawTriangles(id, v, 4, idx, 6);
    r->SetClip(std::nullopt);
    // One large triangle on its own.
    Vertex t[3] = {{0, 1900, 255, 255, 255, 255, 0, 1},
                   {0, 1850, 255, 255, 255, 255, 0, 0},
                   {1080, 1900, 255, 255, 255, 255, 1, 1}};
    // Without indices the vertices are taken in order, three to a triangle.
    r->DrawTriangles(id, t, 3, nullptr, 0);
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    // The quad is 2080 wide and starts at -500, so x = 300 falls at 800 / 2080 of the texture,
    // about texel 196 in the red half. x = 800 falls at 1300 / 2080, texel 320 in the blue half.
    EXPECT_EQ(At(img, 300, 300), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(img, 800, 1500), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(img, 300, 50), (Pixel{0, 0, 0, 255}));  // outside the clip
    // Row 1895 lies below the earlier clip, so this pixel also shows that the clip was really
    // lifted.
    EXPECT_EQ(At(img, 20, 1895), (Pixel{255, 0, 0, 255}));
}

TEST_F(SdlRendererTest, ClipRectanglesLimitDrawing) {
    auto r = SdlRenderer::Headless(32, 32);
    ASSERT_TRUE(r);
    r->BeginFrame(0, 0, 0);
    r->SetClip(PixelRect{8, 8, 8, 8});
    Quad(*r, 0, 0, 0, 32, 32, 0, 255, 0, 255);
    // An empty rectangle must not be taken for "no clip", which is what nullopt stands for.
    r->SetClip(PixelRect{0, 0, 0, 0});  // empty: nothing at all
    Quad(*r, 0, 0, 0, 32, 32, 255, 0, 0, 255);
    r->SetClip(std::nullopt);
    Quad(*r, 0, 24, 24, 32, 32, 0, 0, 255, 255);
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    int green = 0, red = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Pixel p = At(img, x, y);
            if (p == Pixel{0, 255, 0, 255}) ++green;
            if (p[0] == 255) ++red;
        }
    // The full-frame quad may only fill the clip's 8 x 8 pixels. Counting over the whole frame
    // catches spills on any side as well as gaps inside.
    EXPECT_EQ(green, 64);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(At(img, 28, 28), (Pixel{0, 0, 255, 255}));
}

TEST_F(SdlRendererTest, BadDrawCallsAreRefused) {
    auto r = SdlRenderer::Headless(16, 16);
    ASSERT_TRUE(r);
    r->BeginFrame(1, 2, 3);
    Vertex v[3] = {{0, 0}, {16, 0}, {0, 16}};
    // Index 7 points past the three vertices, so using it would read memory outside the array.
    const int outOfRange[3] = {0, 1, 7};
    LogSink quiet = SetLogSink([](LogLevel, std::string_view) {});
    r->DrawTriangles(0, v, 3, outOfRange, 3);
    r->DrawTriangles(999, v, 3, nullptr, 0);  // unknown texture
    r->DrawTriangles(0, nullptr, 3, nullptr, 0);
    SetLogSink(quiet);
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    // The point (2, 2) lies inside the triangle these vertices span, yet it still has the clear
    // colour.
    EXPECT_EQ(At(img, 2, 2), (Pixel{1, 2, 3, 255}));
    // A frame without width gives no renderer at all.
    EXPECT_FALSE(SdlRenderer::Headless(0, 10));
}

// Headless shots are compared byte for byte, so the same calls must give the same frame.
TEST_F(SdlRendererTest, HeadlessFramesAreReproducible) {
    // Each call builds its own renderer and texture, so the two frames can only match if nothing
    // depends on earlier drawing.
    auto draw = []() {
        auto r = SdlRenderer::Headless(120, 200);
        std::vector<uint8_t> pixels(64 * 64 * 4);
        // An uneven pattern in all four channels, alpha included, so that a small shift in
        // sampling or blending changes the result.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 37) ^ (i >> 5));
        TextureId t = r->CreateTexture(RgbaImage{64, 64, pixels}, true);
        r->BeginFrame(240, 240, 250);
        for (int k = 0; k < 20; ++k) {
            // Fractional positions make the edges fall between pixels, where rounding would show a
            // difference first.
            float x = static_cast<float>(k * 5.3), y = static_cast<float>(k * 9.1);
            // Textured and plain quads alternate and overlap. The largest values, 19 * 12 = 228
            // and 90 + 19 * 8 = 242, still fit in a byte.
            Quad(*r, k % 2 ? t : 0, x, y, x + 37.5f, y + 21.25f, static_cast<uint8_t>(k * 12), 100, 200,
                 static_cast<uint8_t>(90 + k * 8));
        }
        r->EndFrame();
        RgbaImage img;
        r->ReadPixels(img);
        return img.pixels;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(SdlRendererTest, PngRoundTripAndBadImages) {
    test::TempDir dir;
    // The alphas run from 0 to 255, and the fully transparent pixel is white. Its colour has to
    // survive too, which it would not if colours were multiplied by alpha on the way.
    RgbaImage img{
        3, 2, {1, 2, 3, 255, 40, 50, 60, 128, 255, 255, 255, 0, 9, 8, 7, 6, 0, 0, 0, 255, 200, 100, 50, 25}};
    ASSERT_TRUE(WritePng(dir / "shot.png", img));
    std::string bytes = test::ReadFileBytes(dir / "shot.png");
    // The signature's first byte is not a letter; the name follows it.
    ASSERT_EQ(bytes.substr(1, 3), "PNG");
    std::string error;
    auto back = DecodeImage(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, img.pixels);

    LogSink quiet = SetLogSink([](LogLevel, std::string_view) {});
    EXPECT_FALSE(WritePng(dir / "no-such-folder/shot.png", img));
    EXPECT_FALSE(WritePng(dir / "empty.png", RgbaImage{}));
    SetLogSink(quiet);
    // Half of a good file stands for a download that broke off: it begins correctly and must still
    // be refused.
    const std::string broken[] = {"", "not an image", bytes.substr(0, bytes.size() / 2)};
    for (const std::string& b : broken) {
        std::string why;
        EXPECT_FALSE(DecodeImage(b, &why)) << b.size();
        EXPECT_FALSE(why.empty());
    }
}

// PNG stores its numbers with the highest byte first, so 0x7FFFFFFF becomes 7F FF FF FF. The four
// bytes must already exist in the string, as nothing is appended.
void WriteBe32(std::string& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// The PNG checksum, bit by bit (the slow textbook form).
std::uint32_t ChunkCrc(std::string_view data) {
    // The sum starts with all bits set and is inverted at the end, as PNG's CRC-32 requires.
    std::uint32_t c = 0xFFFFFFFFu;
    for (char ch : data) {
        // Without the cast a byte above 127 could be widened as a negative number and disturb the
        // upper 24 bits.
        c ^= static_cast<unsigned char>(ch);
        // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is mixed
        // in only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A sprite of the game damaged in the ways a disk or a download damages files: each is refused at
// once with a reason (a damaged chunk length once made the decoder loop for ever), the whole file
// still decodes, and random single-byte flips all end, decoded or refused.
TEST_F(SdlRendererTest, DamagedPngsAreRefusedAndNeverHang) {
    const std::string sprite =
        test::ReadFileBytes(std::string(WL_BINARY_DIR) + "/assets/Sprites/ui/disc.png");
    if (sprite.empty()) GTEST_SKIP() << "the game's assets are not built";
    std::string error;
    ASSERT_TRUE(DecodeImage(sprite, &error)) << error;
    // The sprite is IHDR at 8, bKGD at 33, IDAT at 51, IEND at the end.
    struct Case {
        const char* what;
        std::size_t at;
        char value;
        const char* reason;
    };
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum. bKGD's length is
    // at 33 to 36 and holds 6, so 0x80 at 35 makes it 0x8006, which is 32774. Its type starts at
    // 37 and its data at 41. The reasons differ because length and type are judged before the
    // checksum.
    const Case cases[] = {
        {"bKGD length made huge", 35, '\x80', "claims 32774 bytes"},
        {"bKGD length over 2^31", 33, '\xff', "claims"},
        {"a byte of bKGD's data", 42, '\x55', "fails its checksum"},
        {"a byte of the pixel data", 400, '\x00', "fails its checksum"},
        {"the header's width", 16, '\x7f', "fails its checksum"},
        {"the type of a chunk", 37, '\x01', "no valid type"},
        {"the signature", 1, 'Q', "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = sprite;
        // Guards the test itself: if the sprite already had this value there, nothing would be
        // damaged. The positions depend on the sprite's present layout.
        ASSERT_NE(bad[c.at], c.value);
        bad[c.at] = c.value;
        std::string why;
        EXPECT_FALSE(DecodeImage(bad, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    // IEND carries no data, so it is exactly 12 bytes long: length, type and checksum.
    EXPECT_FALSE(DecodeImage(sprite.substr(0, sprite.size() - 12), &why));
    EXPECT_NE(why.find("before its IEND"), std::string::npos) << why;
    // A header that asks for a picture of 2^31 x 2^31 pixels, checksum and all.
    std::string huge = sprite;
    // Width is at 16 and height at 20, directly after the length and type of IHDR.
    WriteBe32(huge, 16, 0x7FFFFFFFu);
    WriteBe32(huge, 20, 0x7FFFFFFFu);
    // The checksum covers the type and the 13 data bytes, 17 in all from position 12. With it
    // renewed the header passes as undamaged, and only the check on the picture's size can refuse
    // it.
    WriteBe32(huge, 29, ChunkCrc(huge.substr(12, 17)));
    EXPECT_FALSE(DecodeImage(huge, &why));
    EXPECT_NE(why.find("pixels is refused"), std::string::npos) << why;

    // The fixed seed gives the same flips on each run, so a failure can be repeated.
    std::mt19937 random(25);
    int decoded = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        std::string flipped = sprite;
        const std::size_t at = random() % flipped.size();
        // Flipping one bit always changes the byte, so none of the rounds tests an undamaged file
        // by accident.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (random() % 8)));
        (DecodeImage(flipped, &why) ? decoded : refused)++;
    }
    // Every byte lies in some chunk's length, type, data or checksum: each flip is caught.
    EXPECT_EQ(refused, 300);
    EXPECT_EQ(decoded, 0);
}

TEST_F(SdlRendererTest, WindowFrameCanBeReadBack) {
    SdlWindow window("Wordlamp test");
    ASSERT_TRUE(window.Ok());
    auto r = SdlRenderer::ForWindow(window, false);
    ASSERT_TRUE(r);
    // Compared with the drawable size, which is in pixels and can differ from the window's own
    // size on a high density display.
    EXPECT_EQ(r->OutputWidth(), window.DrawableWidth());
    EXPECT_EQ(r->OutputHeight(), window.DrawableHeight());
    r->BeginFrame(0, 0, 0);
    Quad(*r, 0, 0, 0, 20, 20, 250, 200, 10, 255);
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(img.width, window.DrawableWidth());
    EXPECT_EQ(At(img, 10, 10), (Pixel{250, 200, 10, 255}));
    EXPECT_EQ(At(img, 30, 30), (Pixel{0, 0, 0, 255}));

    // After a resize the next frame has the new size.
    SDL_SetWindowSize(window.Handle(), 300, 500);
    SDL_PumpEvents();
    InputEvent e;
    // Empties the event queue so that the window has handled the resize before the next frame
    // begins.
    while (window.PollEvent(e)) {
    }
    r->BeginFrame(5, 5, 5);
    r->EndFrame();
    EXPECT_EQ(r->OutputWidth(), 300);
    EXPECT_EQ(r->OutputHeight(), 500);
    ASSERT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(img.width, 300);
    // The last pixel of the new size shows that the clear reached the whole enlarged frame.
    EXPECT_EQ(At(img, 299, 499), (Pixel{5, 5, 5, 255}));
}

}  // namespace
}  // namespace wl
