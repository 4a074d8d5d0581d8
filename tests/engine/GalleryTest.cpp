/*
 * Draws one fixed scene with the software renderer at two output sizes and compares each result
 * with a stored PNG. The scene is built from generated sprites and system fonts loaded into an
 * in-memory file store. Each run first saves its own picture in the build directory, then either
 * rewrites the reference or decodes it and counts the pixels that differ too much. The fonts must
 * be in the store before the scene is built, and the stage must run a frame before it draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "platform/sdl/SdlGlyphRasterizer.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSystem.h"
#include "platform/testing/MemoryFiles.h"

// The look of images, nine-slices, rotated sprites, shapes and text, drawn by the real software
// renderer with real fonts and compared with reference pictures. WL_UPDATE_GALLERY=1 rewrites
// the references (look at them before committing).

namespace wl {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that font and PNG bytes arrive unchanged. A file that cannot be opened
// gives an empty string, which is what the callers test for.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A white square with a darker 12-pixel frame and rounded 10-pixel corners, for slicing.
RgbaImage FramedSquare() {
    RgbaImage img;
    img.width = img.height = 48;
    img.pixels.resize(48 * 48 * 4);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // The distance from the pixel to the square 10..37, zero inside it. At (0, 0) both
            // parts are 10 and the length is about 14.1, so the corner is transparent; at (3, 3)
            // it is about 9.9, so the pixel is kept.
            float dx = std::max({10.0f - x, x - 37.0f, 0.0f}), dy = std::max({10.0f - y, y - 37.0f, 0.0f});
            bool inside = std::sqrt(dx * dx + dy * dy) <= 10;
            // The frame is as wide as the 12-pixel slice borders that BuildScene passes, so the
            // stretched centre holds a single colour.
            bool frame = x < 12 || x >= 36 || y < 12 || y >= 36;
            uint8_t* p = &img.pixels[(y * 48 + x) * 4];
            p[0] = frame ? 60 : 250;
            p[1] = frame ? 120 : 240;
            p[2] = frame ? 200 : 220;
            p[3] = inside ? 255 : 0;
        }
    return img;
}

// An arrow pointing right on a transparent ground: shows which way a rotation went.
RgbaImage Arrow() {
    RgbaImage img;
    img.width = 64;
    img.height = 32;
    // Zero alpha everywhere makes the ground transparent; the loop writes just the arrow's own
    // pixels.
    img.pixels.assign(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            bool shaft = x < 40 && y >= 12 && y < 20;
            // The half height shrinks along the head: at x = 40 it is 23 * 16 / 23 = 16, the full
            // image height, and at x = 63 it is 0, leaving the single row 16 as the tip.
            bool head = x >= 40 && std::abs(y - 16) <= (63 - x) * 16 / 23;
            if (!shaft && !head) continue;
            uint8_t* p = &img.pixels[(y * 64 + x) * 4];
            p[0] = 220, p[1] = 60, p[2] = 50, p[3] = 255;
        }
    return img;
}

// Fills the stage with one example of each look under test, from the top of the canvas down. Sizes
// and positions are canvas units rather than output pixels, so the same scene serves both shot
// sizes. Any change to a number, colour or string here changes the pictures and calls for new
// references.
void BuildScene(Stage& stage) {
    Resources& res = stage.resources();
    Node* canvas = stage.CreateCanvas("Gallery");
    Node* bg = canvas->AddChild("Background");
    bg->SetStretch();
    bg->AddComponent<RoundedRect>(Color::White(), 0)->SetGradient(Color::Hex("BFE3FF"), Color::Hex("FFF4D6"));

    Node* card = canvas->AddChild("Card");
    card->SetAnchors({0, 1}, {1, 1});
    card->SetPivot({0.5f, 1});
    // With the anchors spanning the canvas width, -120 means 60 units free on each side, while 760
    // is a plain height because both anchors share the top edge.
    card->SetSizeDelta({-120, 760});
    card->SetAnchoredPosition({0, -80});
    auto* shape = card->AddComponent<RoundedRect>(Color::White(), 36);
    shape->SetShadow(Color{0.1f, 0.15f, 0.3f, 0.25f}, {0, -10}, 24);

    Node* title = card->AddChild("Title");
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({-80, 120});
    title->SetAnchoredPosition({0, -30});
    auto* t = title->AddComponent<Text>("Fonts/Comfortaa-Bold", 84, "Wordlamp", Color::Hex("162677"));
    t->SetAlignment(TextAnchor::MiddleCenter);

    Node* passage = card->AddChild("Passage");
    // The insets are left, bottom, right and top. The title covers 30 to 150 units below the
    // card's top, so the top inset of 170 starts the passage 20 units under it.
    passage->SetStretch(50, 60, 50, 170);
    // The markup takes in a size tag nested in a colour tag, a tag name in capitals and a colour
    // with eight digits.
    auto* p = passage->AddComponent<Text>(
        "Fonts/NotoSerif-Regular", 44,
        "In the <color=#E0533D>beginning</color> was the <COLOR=#2E8B57><size=60>Word</size></color>, and "
        "the "
        "Word was with God. Thy word is a <color=#1E63D6>lamp</color> unto my feet, and a "
        "<color=#B8860B80>light</color> unto my path.",
        Color::Hex("333333"));
    p->SetLineSpacing(1.25f);

    Node* slice = canvas->AddChild("Sliced");
    slice->SetAnchoredPosition({0, -120});
    slice->SetSizeDelta({700, 160});
    auto* si = slice->AddComponent<Image>(res.CreateSprite("framed", FramedSquare(), {12, 12, 12, 12}));
    si->SetType(ImageType::Sliced);

    SpritePtr arrow = res.CreateSprite("arrow", Arrow());
    // Positive angles turn counter-clockwise, so 90 points the arrow up and -45 points it down to
    // the right.
    const float angles[] = {0, 30, 90, 180, -45};
    for (int i = 0; i < 5; ++i) {
        Node* a = canvas->AddChild("Arrow");
        // The centres fall at -360, -180, 0, 180 and 360, symmetric about the middle of the
        // canvas.
        a->SetAnchoredPosition({-360.0f + i * 180.0f, -340});
        a->SetSizeDelta({128, 64});
        a->SetLocalRotation(angles[i]);
        a->AddComponent<Image>(arrow);
    }

    const char* letters = "LAMP";
    for (int i = 0; i < 4; ++i) {
        Node* cell = canvas->AddChild("Cell");
        cell->SetAnchoredPosition({-300.0f + i * 200.0f, -540});
        cell->SetSizeDelta({150, 150});
        // A radius of 75 is half the 150-unit side, which turns the square into a circle. The two
        // colours alternate with the index.
        cell->AddComponent<RoundedRect>(Color::Hex(i % 2 ? "F7C948" : "5DADE2"), 75);
        Node* l = cell->AddChild("Letter");
        l->SetStretch();
        auto* lt = l->AddComponent<Text>("Fonts/Comfortaa-Bold", 90, std::string(1, letters[i]));
        lt->SetAlignment(TextAnchor::MiddleCenter);
    }

    Node* pill = canvas->AddChild("Pill");
    pill->SetAnchoredPosition({-170, -740});
    pill->SetSizeDelta({420, 130});
    auto* pr = pill->AddComponent<RoundedRect>(Color::Hex("3DA35D"), 65);
    pr->SetOutline(6, Color::Hex("2A7441"));
    Node* label = pill->AddChild("Label");
    label->SetStretch();
    label->AddComponent<Text>("Fonts/NotoSans-Bold", 56, "Play")->SetAlignment(TextAnchor::MiddleCenter);
    // Turns the text alone; the pill under it stays level.
    label->SetLocalRotation(5);

    Node* dial = canvas->AddChild("Dial");
    dial->SetAnchoredPosition({260, -740});
    dial->SetSizeDelta({160, 160});
    auto* d = dial->AddComponent<Image>(Color::Hex("8E44AD"));
    d->SetType(ImageType::Filled);
    d->SetFillMethod(FillMethod::Radial360);
    d->SetFillOrigin(FillOrigin::RadialTop);
    // Six tenths of a full turn is 216 degrees, measured from the top.
    d->SetFillAmount(0.6f);

    // A masked strip: only the middle of the long text shows.
    Node* mask = canvas->AddChild("Mask");
    mask->SetAnchoredPosition({0, -880});
    mask->SetSizeDelta({600, 70});
    mask->AddComponent<RectMask>();
    Node* strip = mask->AddChild("Strip");
    // The strip is centred in a mask 600 units wide, so 400 units of its 1400 lie outside on each
    // side.
    strip->SetSizeDelta({1400, 70});
    auto* st = strip->AddComponent<Text>("Fonts/NotoSans-Regular", 48,
                                         "clipped on both sides by the mask ............");
    st->SetColor(Color::Hex("C0392B"));
    st->SetAlignment(TextAnchor::MiddleCenter);
    st->SetWrap(false);
}

// The defaults describe a complete mismatch, so a comparison that stops early counts as a failure.
struct Diff {
    double fraction = 1;
    int maxDelta = 255;
};

// Takes the largest red, green or blue difference of each pixel and counts the pixel when that
// exceeds the tolerance; alpha is ignored. With a tolerance of 24, a difference of 24 passes and
// 25 counts. Images of different size return the complete mismatch at once, which also keeps the
// loop from indexing past the smaller one.
Diff Compare(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    Diff d;
    if (a.width != b.width || a.height != b.height) return d;
    std::size_t differing = 0;
    d.maxDelta = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        d.maxDelta = std::max(d.maxDelta, worst);
        differing += worst > tolerance ? 1 : 0;
    }
    d.fraction = static_cast<double>(differing) / (static_cast<double>(a.pixels.size()) / 4);
    return d;
}

// The name serves both as the PNG's file name and as the test's suffix, so it has to be unique.
struct Shot {
    const char* name;
    int w, h;
};

class GalleryTest : public ::testing::TestWithParam<Shot> {};

TEST_P(GalleryTest, MatchesReference) {
    // Declared first and therefore destroyed last, after the renderer, rasteriser and decoder that
    // follow it.
    SdlSystem sdl(true);
    ASSERT_TRUE(sdl.Ok());
    const Shot& shot = GetParam();
    auto renderer = SdlRenderer::Headless(shot.w, shot.h);
    ASSERT_NE(renderer, nullptr);
    SdlGlyphRasterizer glyphs;
    MemoryFiles files;
    const std::pair<const char*, const char*> fonts[] = {
        {"Fonts/Comfortaa-Bold.ttf", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
        {"Fonts/NotoSerif-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf"},
        {"Fonts/NotoSans-Bold.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"},
        {"Fonts/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"},
    };
    for (auto& [asset, file] : fonts) {
        std::string bytes = ReadFile(file);
        ASSERT_FALSE(bytes.empty()) << file;
        files.SetAsset(asset, bytes);
    }
    Platform platform;
    platform.renderer = renderer.get();
    platform.glyphs = &glyphs;
    SdlImageDecoder images;
    platform.images = &images;
    platform.files = &files;
    {
        // The inner block ends the stage's life before the pixels are read, while the renderer and
        // the other platform parts it points to still exist.
        Stage stage(platform);
        stage.SetLetterboxColor(Color::Hex("202830"));
        BuildScene(stage);
        stage.Frame(1.0 / 60);
        stage.Draw();
    }
    RgbaImage frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    ASSERT_EQ(frame.width, shot.w);

    fs::path out = fs::path(WL_BINARY_DIR) / "gallery";
    fs::create_directories(out);
    std::string name = std::string(shot.name) + ".png";
    // Saved before the comparison, so that a failing run leaves a picture to look at.
    WritePng((out / name).string(), frame);
    fs::path ref = fs::path(WL_SOURCE_DIR) / "tests/engine/gallery" / name;
    const char* update = std::getenv("WL_UPDATE_GALLERY");
    // Just the value 1 rewrites the reference; an unset variable gives a null pointer, which is
    // tested first. The test then reports itself as skipped, because nothing was compared.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(WritePng(ref.string(), frame));
        GTEST_SKIP() << "reference rewritten: " << ref;
    }
    std::string refBytes = ReadFile(ref.string());
    ASSERT_FALSE(refBytes.empty()) << "no reference " << ref << "; run with WL_UPDATE_GALLERY=1";
    auto expected = DecodeImage(refBytes);
    ASSERT_TRUE(expected.has_value());
    // Small per-channel differences (rounding in the rasteriser) are fine; a moved or missing
    // element changes far more than half a percent of the pixels.
    Diff d = Compare(frame, *expected, 24);
    // For the 540 x 960 shot the limit is 2592 of 518400 pixels; reaching it exactly already
    // fails.
    EXPECT_LT(d.fraction, 0.005) << "differs from " << ref << "; this run's picture is in " << (out / name);
}

// Both shots show the frame at scale 0.5. The first is filled completely, while the second leaves
// bars of (720 - 540) / 2 = 90 pixels on each side in the letterbox colour.
INSTANTIATE_TEST_SUITE_P(Shots, GalleryTest,
                         ::testing::Values(Shot{"portrait_540x960", 540, 960},
                                           Shot{"window_3x4_720x960", 720, 960}),
                         [](const auto& info) {
                             // GoogleTest restricts the characters of a parameter name, so
                             // anything other than a letter or digit becomes an underscore.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
}  // namespace wl
