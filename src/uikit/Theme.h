#pragma once
// The game's two looks, light and dark, as one colour remap the stage draws every frame through,
// so every screen (and every screen still to come) follows the player's choice without code of
// its own. White cards and pale panels become deep slate, dark text turns light, scene pictures
// dim. In both looks every text is kept readable: coloured text is darkened (light) or lightened
// (dark) until it reaches 4.5:1 on the theme's cards, and coloured controls carrying white text
// are darkened until white reaches 4.5:1 on them.
#include <cstdint>
#include <unordered_map>

#include "engine/ColorRemap.h"

namespace wl {

class Theme : public ColorRemap {
  public:
    static constexpr float kMinContrast = 4.5f;

    explicit Theme(bool dark = false) : dark_(dark) {}
    bool dark() const { return dark_; }
    void SetDark(bool on);

    Color Map(Color c, ColorRole role, GraphicKind kind) const override;
    // What the cards of this theme are drawn in (the light theme's white).
    Color Card() const { return Map(Color::White(), ColorRole::Auto, GraphicKind::Fill); }
    Color TextOn(Color text) const { return Map(text, ColorRole::Auto, GraphicKind::Text); }
    Color AccentFace(Color face) const { return Map(face, ColorRole::Accent, GraphicKind::Fill); }

    // WCAG 2 relative luminance and contrast ratio (sRGB, alpha ignored).
    static float Luminance(Color c);
    static float Contrast(Color a, Color b);
    // `c` moved towards black (or white, when `lighter`) just far enough to reach `ratio` on
    // `against`; `c` itself when it already does.
    static Color WithContrast(Color c, Color against, float ratio, bool lighter);

    static constexpr Color kDarkCard = Color{0x26 / 255.0f, 0x2B / 255.0f, 0x3D / 255.0f, 1};
    static constexpr Color kLightCard = Color{1, 1, 1, 1};

  private:
    Color MapUncached(Color c, ColorRole role, GraphicKind kind) const;
    bool dark_;
    mutable std::unordered_map<uint64_t, Color> cache_;
};

class Graphic;

// Paints text of colour `ink` on a coloured bar or face. Ink lighter than the fill goes the usual
// way: the theme darkens the fill under it in both looks. Darker ink (the dark-blue titles of some
// chapters, the deep digits of finished levels) keeps its colour in both looks and the fill is
// lightened instead, just enough for the ink to reach 4.5:1 (a mid-tone ink that white would not
// carry is deepened the rest of the way), and shown so in both looks.
void PaintInkOnFill(Graphic* fill, Color fillColor, Graphic* ink, Color inkColor);
// The colours and roles PaintInkOnFill gives, for a caller that tweens to them.
struct InkOnFill {
    Color fill, ink;
    ColorRole fillRole, inkRole;
};
InkOnFill InkOnFillColors(Color fillColor, Color inkColor);

}  // namespace wl
