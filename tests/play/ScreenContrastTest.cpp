/*
 * Walks the running game from screen to screen and, at each stop, measures the contrast of the
 * visible texts against the colour behind them. The draw order supplies both sides: for each text
 * the items drawn before it are searched backwards until one is solid enough to be its background.
 * Both colours then go through the stage's colour remap, if there is one, before they are
 * compared. Failures come back as readable strings, together with a count of judged texts, so that
 * a sweep that found nothing to judge fails too. The screens are reached by real presses, so each
 * step relies on the one before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "PlayScene.h"
#include "engine/DrawOrder.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "screens/UIViewController.h"
#include "uikit/PresentingStack.h"
#include "uikit/Theme.h"

// Every text the real screens show, on what is drawn right behind it, as the theme draws both:
// at least 4.5:1 in the light and the dark look. Texts over a picture are left out (a picture
// has no one colour); everything on cards, bars, buttons and boards is in.

namespace wl {
namespace {

using testing::PlayScene;

// One level a line: the reference, the verse and the words to find, split by '#', with the words
// split by ';'.
const std::string kPack =
    "Genesis 1:3#And GOD said, Let there be LIGHT: and there was LIGHT.#GOD;LIGHT\n"
    "Psalm 23:1#The LORD is my SHEPHERD; I shall not WANT.#LORD;SHEPHERD;WANT\n"
    "Psalm 23:2#He maketh me to lie down in green PASTURES: he leadeth me beside the still "
    "WATERS.#PASTURES;WATERS;GREEN\n";

// Rounds each channel to the nearest step: 0.5 gives 127.5 + 0.5 = 128, printed as 80. Six digits
// and the terminator fit the buffer as long as channels stay within 0 to 1.
std::string Hex(Color c) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return b;
}

// The upright box around the four corners; for a rotated node it is larger than the node itself.
Rect WorldBox(Node* n) {
    auto c = n->WorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// The texts below 4.5:1 on screen now, each named with its colours.
std::vector<std::string> Faults(PlayScene& scene, const std::string& screen, int& judged) {
    judged = 0;
    // Layout comes first, because the boxes below are read from the nodes' world corners.
    scene.stage->UpdateLayout();
    const ColorRemap* theme = scene.stage->colorRemap();
    DrawOrder order;
    order.Collect(*scene.stage);
    const auto& items = order.items();
    std::vector<std::string> out;
    for (size_t i = 0; i < items.size(); ++i) {
        auto* text = dynamic_cast<Text*>(items[i].graphic);
        // The two alphas multiply: an item at 0.95 with ink at 0.9 gives 0.855, so a text still
        // fading in is passed over.
        if (!text || text->text().empty() || items[i].alpha * text->color().a < 0.9f) continue;
        Node* n = text->node();
        const Rect box = WorldBox(n);
        const Vec2 centre{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        // A text is judged by its centre alone; one whose centre lies off the 1080 by 1920 screen
        // is skipped.
        if (centre.x < 0 || centre.x > 1080 || centre.y < 0 || centre.y > 1920) continue;
        // What is drawn last under the text's centre, solid enough to be its background.
        std::vector<Color> backs;
        bool onPicture = false;
        // Runs from i - 1 down to 0. The test happens before the decrement, so the unsigned index
        // is never used after wrapping, even when i is 0.
        for (size_t j = i; j-- > 0;) {
            const DrawItem& under = items[j];
            Graphic* g = under.graphic;
            // Other texts and see-through items cannot be the background, so the search goes on to
            // what lies beneath them.
            if (dynamic_cast<Text*>(g) || under.alpha < 0.9f || g->color().a < 0.85f) continue;
            if (!Inside(WorldBox(under.node), centre)) continue;
            if (auto* r = dynamic_cast<RoundedRect*>(g)) {
                // A frame without a filled centre lets what is under it show through, so the
                // search continues.
                if (!r->fillCenter()) continue;
                if (r->hasGradient()) {
                    // Both ends of a gradient are kept, and the text has to pass against each of
                    // them.
                    backs = {r->gradientTop(), r->gradientBottom()};
                } else {
                    backs = {r->color()};
                }
            } else if (auto* img = dynamic_cast<Image*>(g); img && !img->sprite()) {
                // An image without a sprite is a flat colour; any other graphic that is not a
                // rounded rectangle counts as a picture.
                backs = {img->color()};
            } else {
                onPicture = true;
            }
            // Backgrounds are mapped as fills with their own role, the ink further down as text
            // with its role, so the comparison uses the themed colours.
            if (theme)
                for (Color& b : backs) b = theme->Map(b, g->colorRole(), GraphicKind::Fill);
            // The nearest solid item settles it, even when it is a picture: whatever lies deeper
            // is covered.
            break;
        }
        if (onPicture || backs.empty()) continue;
        ++judged;
        // Single characters can have their own colours, so these are judged beside the text's base
        // colour. Spaces and control characters show no ink and are left out.
        std::vector<Color> inks = {text->color()};
        for (const CharQuad& q : text->CharacterQuads())
            if (q.ch > ' ') inks.push_back(q.color);
        for (Color ink : inks) {
            if (ink.a < 0.9f) continue;
            const Color shown = theme ? theme->Map(ink, text->colorRole(), GraphicKind::Text) : ink;
            // The break leaves the loop over backgrounds, so an ink that fails on both gradient
            // ends is reported once.
            for (Color b : backs)
                if (Theme::Contrast(shown, b) < Theme::kMinContrast) {
                    out.push_back(screen + ": " + n->name() + " \"" + text->text().substr(0, 24) + "\" " +
                                  Hex(shown) + " on " + Hex(b));
                    break;
                }
        }
    }
    // Characters of one colour produce the same line again and again. Sorting first puts equal
    // lines side by side, which std::unique needs to drop them.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Expect(PlayScene& scene, const std::string& screen) {
    int judged = 0;
    for (const std::string& f : Faults(scene, screen, judged)) ADD_FAILURE() << f;
    EXPECT_GT(judged, 0) << screen << ": no text was judged, the sweep saw nothing";
}

TEST(ScreenContrastTest, EveryTextOnTheMainScreensInBothThemes) {
    for (bool dark : {false, true}) {
        PlayScene scene;
        scene.newDay = true;  // the daily gift comes up over home
        scene.configJson = testing::kEconomyConfig;
        // Written before the boot, so the game starts in this look.
        scene.prefs.SetInt("dark_theme_setting", dark ? 1 : 0);
        scene.BootHome(kPack, 2, 2);
        scene.Run(5.0);
        const std::string look = dark ? "dark " : "light ";
        // Makes sure the sweep below judges the gift and not a bare home screen.
        ASSERT_EQ(scene.flow->coordinator()->popups().top(),
                  scene.flow->coordinator()->pages.dailyRewardPanel);
        Expect(scene, look + "daily gift");
        scene.stage->onBack.Raise();
        scene.Run(1.0);
        Expect(scene, look + "home");
        ASSERT_TRUE(scene.Press("SettingsButton"));
        scene.Run(0.8);
        Expect(scene, look + "settings");
        ASSERT_TRUE(scene.Press("LanguageButton"));
        scene.Run(0.8);
        ASSERT_EQ(scene.flow->coordinator()->popups().top(),
                  scene.flow->coordinator()->pages.LanguageDialogObj);
        Expect(scene, look + "language");
        scene.stage->onBack.Raise();
        scene.Run(0.8);
        ASSERT_TRUE(scene.Press("PlayButton"));
        scene.Run(2.0);
        Expect(scene, look + "play");
        // These are the words of the pack's second line, the level in play; finding all three
        // leads to the complete screen.
        scene.SwipeWord("LORD");
        scene.SwipeWord("SHEPHERD");
        scene.SwipeWord("WANT");
        scene.Run(5.0);
        Expect(scene, look + "complete");
        ASSERT_TRUE(scene.Press("NextButton"));
        scene.Run(2.0);
        ASSERT_TRUE(scene.Press("BackButton"));
        scene.Run(1.5);
        ASSERT_TRUE(scene.Press("ChaptersButton"));
        scene.Run(2.0);
        Expect(scene, look + "chapters");
        ASSERT_TRUE(scene.Press("Series_1_1"));
        scene.Run(2.0);
        Expect(scene, look + "levels");
    }
}

// The dark-blue titles of the chapters at the special positions (the third chapter here) on their
// series-coloured bars, and the numbers of finished levels on their cells, the first series' too.
TEST(ScreenContrastTest, DarkTitlesAndFinishedLevelNumbersInBothThemes) {
    // Four chapters: the first series (levels 1-2), one series of one level, the special
    // chapter's series (levels 4-5), and one more level after it.
    const std::string pack =
        kPack +
        "Psalm 23:3#He restoreth my SOUL: he leadeth me in the PATHS of "
        "righteousness.#SOUL;PATHS\n"
        "Psalm 23:4#Yea, though I walk through the VALLEY of the shadow of DEATH.#VALLEY;DEATH\n"
        "Psalm 23:5#Thou preparest a TABLE before me.#TABLE\n";
    // The colours are six hex digits without a leading '#'. The pieces are joined as plain text,
    // so a name with a quote in it would break the JSON.
    auto series = [](const char* name, int levels, const char* fill, const char* digit) {
        return std::string(R"({"name":")") + name + R"(","levels":)" + std::to_string(levels) +
               R"(,"fill_color":")" + fill + R"(","digit_color":")" + digit + R"(","bgimg":"dawn.png"})";
    };
    // The series hold 2 + 1 + 2 + 1 = 6 levels, one for each line of the pack.
    const std::string catalogue =
        "[" + std::string(R"({"package_name":"In the Beginning","chapters":[)") +
        series("Let There Be Light", 2, "ca45e6", "6f267e") + "]}," +
        R"({"package_name":"Songs","chapters":[)" + series("The Shepherd", 1, "f255be", "852e68") + "]}," +
        R"({"package_name":"Valleys","chapters":[)" + series("Still Waters", 2, "fff726", "8c8815") + "]}," +
        R"({"package_name":"Goodness","chapters":[)" + series("The Table", 1, "0cb0e6", "065873") + "]}]";
    for (bool dark : {false, true}) {
        const std::string look = dark ? "dark " : "light ";
        PlayScene scene;
        scene.catalogueJson = catalogue;
        scene.prefs.SetInt("dark_theme_setting", dark ? 1 : 0);
        scene.Boot(pack, 4, 6);  // the special chapter's series finished, played again
        ASSERT_EQ(scene.View(), SceneType::GamePlay);
        Expect(scene, look + "special chapter's play");
        ASSERT_TRUE(scene.Press("ChaptersButton"));
        scene.Run(2.0);
        Expect(scene, look + "chapters with finished series");
        // Each round ends back on the chapters page, where the next cell is pressed.
        for (const char* cell : {"Series_3_1", "Series_1_1"}) {
            ASSERT_TRUE(scene.Press(cell)) << cell;
            scene.Run(2.0);
            // Without this, a press that failed to open the levels would have the chapters page
            // judged a second time under the wrong name.
            ASSERT_EQ(scene.View(), SceneType::LevelSelect);
            Expect(scene, look + cell + " levels");
            ASSERT_TRUE(scene.Press("BackButton"));
            scene.Run(2.0);
        }
    }
}

}  // namespace
}  // namespace wl
