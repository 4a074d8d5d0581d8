#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LineColor.h"
#include "content/ColorConfig.h"
#include "uikit/Layout.h"
#include "uikit/Theme.h"

// Every text stays readable in both looks: what the screens draw text in, on what they draw it,
// passed through each theme as the frame is.

namespace wl {
namespace {

std::string Hex(Color c) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return b;
}

// What the screens write in on their cards and boards: the style's inks, the letters and the
// blown-away letters, the muted captions, and the series colours of the passage's target words.
std::vector<Color> TextColours() {
    std::vector<Color> out = {style::TitleBlue(),   style::BodyText(),    Color::Hex("2B2B3A"),
                              ColorConfig::gray,    Color::Hex("8A8FA8"), Color::Hex("7A7F99"),
                              Color::Hex("F29E4C"), Color::Hex("E08A00"), Color::Hex("B8860B"),
                              Color::Hex("3DA35D"), Color::Hex("7A5AF8"), Color::Hex("1B2A6B")};
    for (Color c : ColorConfig::AllTableColors()) out.push_back(c);
    return out;
}

// What carries white text: the buttons and badges, the series bars, the hint boxes.
std::vector<Color> AccentColours() {
    std::vector<Color> out = {style::ButtonGreen(), style::TitleBlue(),   Color::Hex("4B8FE2"),
                              Color::Hex("F29E4C"), Color::Hex("3DB36B"), Color::Hex("E05A3A"),
                              Color::Hex("0CB0E6"), Color::Hex("FFB82E"), Color::Hex("E2677A"),
                              Color::Hex("8E7CC3"), style::Gold()};
    for (Color c : ColorConfig::AllTableColors()) out.push_back(c);
    for (int i = 0; i < LineColor::kCount; ++i) out.push_back(LineColor::ColorArrayNoAlpha(i));
    return out;
}

// The pale surfaces text sits on: cards, the board, dialog panels, the language list.
const std::vector<Color> kSurfaces = {Color::White(),       Color::Hex("F7F9FD"), Color::Hex("F3F5FB"),
                                      Color::Hex("FFF6DC"), Color::Hex("FFF8E6"), Color::Hex("EAF6FF"),
                                      Color::Hex("E6ECF5")};

TEST(ThemeContrastTest, EveryTextReachesFourAndAHalfToOneInBothThemes) {
    for (bool dark : {false, true}) {
        Theme theme(dark);
        for (Color surface : kSurfaces) {
            const Color back = theme.Map(surface, ColorRole::Auto, GraphicKind::Fill);
            for (Color text : TextColours()) {
                const Color ink = theme.TextOn(text);
                EXPECT_GE(Theme::Contrast(ink, back), Theme::kMinContrast)
                    << (dark ? "dark" : "light") << ": " << Hex(text) << " shown as " << Hex(ink) << " on "
                    << Hex(surface) << " shown as " << Hex(back);
            }
        }
        for (Color accent : AccentColours()) {
            // The face's gradient runs from a lighter top to the colour itself.
            for (Color face : {accent, Color::Lerp(accent, Color::White(), 0.14f)}) {
                const Color shown = theme.AccentFace(face);
                EXPECT_GE(Theme::Contrast(Color::White(), shown), Theme::kMinContrast)
                    << (dark ? "dark" : "light") << ": white on " << Hex(face) << " shown as " << Hex(shown);
            }
            // The lower edge stays darker than the face above it.
            const Color edge = theme.Map(Color::Lerp(accent, Color::Black(), 0.22f), ColorRole::AccentEdge,
                                         GraphicKind::Fill);
            EXPECT_LE(Theme::Luminance(edge), Theme::Luminance(theme.AccentFace(accent)) + 1e-4f)
                << Hex(accent);
        }
        // White captions stay white; the keyboard's focus ring stands out on the cards.
        EXPECT_EQ(theme.TextOn(Color::White()), Color::White());
        EXPECT_GE(
            Theme::Contrast(theme.Map(style::TitleBlue(), ColorRole::Line, GraphicKind::Fill), theme.Card()),
            Theme::kMinContrast);
    }
}

TEST(ThemeContrastTest, TheDarkThemeTurnsSurfacesDarkAndKeepsWhatIsFixed) {
    Theme light(false), dark(true);
    // the light theme keeps the design's surfaces and its readable inks as they are
    EXPECT_EQ(light.Card(), Color::White());
    EXPECT_EQ(light.TextOn(style::TitleBlue()), style::TitleBlue());
    EXPECT_EQ(light.TextOn(Color::Hex("2B2B3A")), Color::Hex("2B2B3A"));
    // dark: pale surfaces are deep, dark inks light, and alpha is kept
    EXPECT_LT(Theme::Luminance(dark.Card()), 0.05f);
    EXPECT_GT(Theme::Luminance(dark.TextOn(Color::Hex("2B2B3A"))), 0.4f);
    const Color veil = dark.Map(Color::White().WithAlpha(0.35f), ColorRole::Auto, GraphicKind::Fill);
    EXPECT_FLOAT_EQ(veil.a, 0.35f);
    EXPECT_LT(Theme::Luminance(veil), 0.05f);
    // the capsule palettes, shades and coloured sprites are not touched
    const Color capsule = LineColor::ColorArray(3);
    EXPECT_EQ(dark.Map(capsule, ColorRole::Fixed, GraphicKind::Fill), capsule);
    const Color shade{0, 0, 0, 0.8f};
    EXPECT_EQ(dark.Map(shade, ColorRole::Auto, GraphicKind::Fill), shade);
    EXPECT_EQ(dark.Map(Color::White(), ColorRole::Auto, GraphicKind::Picture), Color::White());
    const Color glow = Color::Hex("FFC640").WithAlpha(0.6f);  // a tinted glow stays a glow in both
    EXPECT_EQ(light.Map(glow, ColorRole::Auto, GraphicKind::Picture), glow);
    EXPECT_EQ(dark.Map(glow, ColorRole::Auto, GraphicKind::Picture), glow);
    // an icon tinted in the title's ink keeps it on light views and turns light on dark ones
    EXPECT_EQ(light.Map(style::TitleBlue(), ColorRole::Auto, GraphicKind::Picture), style::TitleBlue());
    EXPECT_GE(
        Theme::Contrast(dark.Map(style::TitleBlue(), ColorRole::Auto, GraphicKind::Picture), dark.Card()),
        Theme::kMinContrast);
    // a scene picture dims behind dark views only
    EXPECT_EQ(light.Map(Color::White(), ColorRole::Backdrop, GraphicKind::Picture), Color::White());
    EXPECT_LT(Theme::Luminance(dark.Map(Color::White(), ColorRole::Backdrop, GraphicKind::Picture)), 0.3f);
    // switching back and forth gives the same colours (nothing cached across themes)
    Theme t(false);
    t.SetDark(true);
    EXPECT_EQ(t.Card(), dark.Card());
    t.SetDark(false);
    EXPECT_EQ(t.Card(), Color::White());
}

TEST(ThemeContrastTest, ContrastRatioMatchesKnownValues) {
    EXPECT_NEAR(Theme::Contrast(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(Theme::Contrast(Color::Hex("777777"), Color::White()), 4.48f, 0.02f);
    EXPECT_NEAR(Theme::Contrast(Color::Hex("767676"), Color::White()), 4.54f, 0.02f);
    const Color fixed = Theme::WithContrast(Color::Hex("F29E4C"), Color::White(), 4.5f, false);
    EXPECT_GE(Theme::Contrast(fixed, Color::White()), 4.5f);
    EXPECT_LT(Theme::Contrast(fixed, Color::White()), 4.8f) << "no darker than it needs";
}

}  // namespace
}  // namespace wl
