/*
 * Checks how the stage's resource loader turns extensionless paths into text, bytes, sprites,
 * clips and fonts, and how hex colours parse. Each test puts files into the fixture's in-memory
 * assets, loads them through the stage, then counts textures, clip loads or log lines to see
 * whether work was repeated. Assets must be set before the first load of their path, as found and
 * failed lookups are both expected to be remembered or reported once.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Image.h"

namespace wl::test {
namespace {

// A 3 x 2 RGBA PNG.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06"
    "\x00"
    "\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x1c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x0c\x19\xfe\x03"
    "\xc9"
    "\xff\xff\x1b\x18\x80\x2c\x2e\x11\x39\x0d\x00\x9c\xca\x0a\xdb\x96\xa5\xac\xff\x00\x00\x00\x00\x49\x45\x4e"
    "\x44"
    "\xae\x42\x60\x82",
    85);

class ResourcesTest : public StageFixture {
  protected:
    Resources& res() { return stage->resources(); }
};

TEST_F(ResourcesTest, PathsWithoutExtensionFindEachKindAndAreCached) {
    files.SetAsset("Data/config.json", "{\"a\":1}");
    files.SetAsset("Data/level.bytes", "PK..");
    files.SetAsset("Data/exact", "no extension");
    files.SetAsset("Sprites/coin.png", kPng);
    // Shares its stem with coin.png, so the sprite lookup has to choose by kind of file and not by
    // stem alone.
    files.SetAsset("Sprites/coin.json", "not the sprite");
    files.SetAsset("Audio/tap.wav", "RIFF");
    EXPECT_EQ(res().LoadText("Data/config").value_or(""), "{\"a\":1}");
    EXPECT_EQ(res().LoadBytes("Data/level").value_or(""), "PK..");
    EXPECT_EQ(res().LoadText("Data/exact").value_or(""), "no extension");
    SpritePtr coin = res().LoadSprite("Sprites/coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width, 3);
    EXPECT_EQ(coin->height, 2);
    EXPECT_NE(coin->texture, 0u);
    EXPECT_EQ(res().LoadSprite("Sprites/coin"), coin);
    // Still one texture after two loads: the second returned the same sprite without another
    // upload.
    EXPECT_EQ(renderer.Textures().size(), 1u);
    ClipId clip = res().LoadClip("Audio/tap");
    EXPECT_NE(clip, 0);
    EXPECT_EQ(res().LoadClip("Audio/tap"), clip);
    EXPECT_EQ(audio.LoadCount("Audio/tap"), 1);
    EXPECT_EQ(res().LoadFont("Fonts/Box"), res().LoadFont("Fonts/Box"));
}

TEST_F(ResourcesTest, MissingAndBrokenResourcesAnswerEmptyAndLogOnce) {
    LogCapture log;
    files.SetAsset("Sprites/broken.png", "not a png at all");
    // Three rounds of the same failures, so a count of 1 below shows that repeats stay quiet.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(res().LoadText("Data/none").has_value());
        EXPECT_EQ(res().LoadSprite("Sprites/none"), nullptr);
        EXPECT_EQ(res().LoadSprite("Sprites/broken"), nullptr);
        EXPECT_EQ(res().LoadClip("Audio/none"), 0);
        EXPECT_EQ(res().LoadFont("Fonts/none"), nullptr);
    }
    EXPECT_EQ(log.Count("Data/none"), 1);
    EXPECT_EQ(log.Count("Sprites/none"), 1);
    EXPECT_EQ(log.Count("Sprites/broken"), 1);
    EXPECT_EQ(log.Count("Audio/none"), 1);
    EXPECT_EQ(log.Count("Fonts/none"), 1);
    // An image whose sprite is missing draws its plain colour rather than failing.
    canvas->AddChild()->AddComponent<Image>(res().LoadSprite("Sprites/none"));
    stage->Draw();
    EXPECT_EQ(renderer.Misuses(), 0);
}

TEST_F(ResourcesTest, SpriteBordersFromSidecarOrCode) {
    files.SetAsset("Sprites/card.png", kPng);
    // The second entry is the bottom border, the only 0 here. The quoted "1" must not spoil the
    // rest of the array.
    files.SetAsset("Sprites/card.border.json", "{\"border\": [1, 0, 1, \"1\"]}");
    files.SetAsset("Sprites/pill.png", kPng);
    files.SetAsset("Sprites/bad.png", kPng);
    // Cut off in the middle of the array, so the sidecar exists but cannot be parsed.
    files.SetAsset("Sprites/bad.border.json", "{\"border\": [1, 2");
    SpritePtr card = res().LoadSprite("Sprites/card");
    ASSERT_TRUE(card);
    EXPECT_FLOAT_EQ(card->border.left, 1);
    EXPECT_FLOAT_EQ(card->border.bottom, 0);
    EXPECT_FLOAT_EQ(card->border.top, 1);

    // Set before the first load of the pill, which has no sidecar; the card below covers the
    // opposite order.
    res().SetSpriteBorder("Sprites/pill", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(res().LoadSprite("Sprites/pill")->border.right, 1);
    res().SetSpriteBorder("Sprites/card", {0, 0, 0, 0});  // after loading: later loads see it
    EXPECT_FALSE(res().LoadSprite("Sprites/card")->border.any());

    // Starts here so that the count covers the bad sidecar alone.
    LogCapture log;
    SpritePtr bad = res().LoadSprite("Sprites/bad");
    ASSERT_TRUE(bad);  // the picture is fine; it just is not sliced
    EXPECT_FALSE(bad->border.any());
    EXPECT_EQ(log.Count("Sprites/bad"), 1);
}

TEST_F(ResourcesTest, ColourParsing) {
    struct Case {
        const char* hex;
        bool ok;
        Color c;
    } cases[] = {
        {"162677", true, Color::Bytes(0x16, 0x26, 0x77)},
        {"#162677", true, Color::Bytes(0x16, 0x26, 0x77)},
        {"162677ff", true, Color::Bytes(0x16, 0x26, 0x77, 255)},
        {"16267780", true, Color::Bytes(0x16, 0x26, 0x77, 0x80)},
        {"16267", false, {}},
        {"1626zz", false, {}},
        {"", false, {}},
    };
    for (auto& c : cases) {
        Color out;
        EXPECT_EQ(Color::ParseHex(c.hex, out), c.ok) << c.hex;
        // The colour is compared only on success; what a failed parse leaves in out is not fixed
        // by this test.
        if (c.ok) {
            EXPECT_EQ(out, c.c) << c.hex;
        }
    }
    // Hex has no way to report failure, so unreadable input gives white.
    EXPECT_EQ(Color::Hex("garbage"), Color::White());
}

}  // namespace
}  // namespace wl::test
