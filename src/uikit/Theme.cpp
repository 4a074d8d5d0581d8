#include "uikit/Theme.h"

#include <algorithm>
#include <cmath>

#include "engine/Graphic.h"

namespace wl {

namespace {

float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// The darkest pale panel light screens put text on (tinted cards and lists).
constexpr Color kPaleFloor{0xE6 / 255.0f, 0xEC / 255.0f, 0xF5 / 255.0f, 1};

// How far scene pictures and colours behind dark views go towards black.
constexpr float kBackdropDim = 0.7f;

// At or above this alpha a fill counts as solid (a ribbon at 0.92 still carries its text).
constexpr float kOpaque = 0.85f;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

bool NearWhite(Color c) {
    return c.r > 0.96f && c.g > 0.96f && c.b > 0.96f;
}

// HSL lightness turned over, hue and saturation kept: dark blue ink becomes pale blue ink.
Color InvertLightness(Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float l = (hi + lo) * 0.5f;
    const float target = 1 - l;
    if (hi - lo < 1e-4f) return {target, target, target, c.a};
    // Scale the colour's distance from its own grey, then move it to the new lightness.
    const float s = (hi - lo) / (1 - std::fabs(2 * l - 1));
    const float chroma = (1 - std::fabs(2 * target - 1)) * s;
    const float k = chroma / (hi - lo);
    auto channel = [&](float v) { return std::clamp(target + (v - l) * k, 0.0f, 1.0f); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace

void Theme::SetDark(bool on) {
    if (on == dark_) return;
    dark_ = on;
    cache_.clear();
}

float Theme::Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Theme::Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05f) / (lb + 0.05f);
}

Color Theme::WithContrast(Color c, Color against, float ratio, bool lighter) {
    if (Contrast(c, against) >= ratio) return c;
    const Color end = lighter ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    // Contrast grows steadily along the way to black or white: halve the step to the first mix
    // that reaches it, a little past so that rounding to bytes cannot fall short.
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float mid = (lo + hi) * 0.5f;
        if (Contrast(Mix(c, end, mid), against) >= ratio + 0.02f)
            hi = mid;
        else
            lo = mid;
    }
    return Mix(c, end, hi);
}

Color Theme::Map(Color c, ColorRole role, GraphicKind kind) const {
    const uint64_t key = (static_cast<uint64_t>(Byte(c.r)) << 24) | (static_cast<uint64_t>(Byte(c.g)) << 16) |
                         (static_cast<uint64_t>(Byte(c.b)) << 8) | (c.a >= kOpaque ? 1u : 0u) |
                         (static_cast<uint64_t>(role) << 32) | (static_cast<uint64_t>(kind) << 40);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second.WithAlpha(c.a);
    Color out = MapUncached(c.WithAlpha(c.a >= kOpaque ? 1 : 0.5f), role, kind);
    cache_.emplace(key, out);
    return out.WithAlpha(c.a);
}

Color Theme::MapUncached(Color c, ColorRole role, GraphicKind kind) const {
    if (role == ColorRole::Fixed) return c;
    const Color card = dark_ ? kDarkCard : kLightCard;
    if (role == ColorRole::Line) kind = GraphicKind::Text;
    // A tinted disc or pill sprite used as a control's face is a fill like any other face.
    if (kind == GraphicKind::Picture && (role == ColorRole::Accent || role == ColorRole::AccentEdge))
        kind = GraphicKind::Fill;
    switch (kind) {
        case GraphicKind::Picture:
            // Scene pictures dim behind dark views; sprites keep their own colours (glows, coins),
            // except an icon tinted in a dark ink, which turns light with the text on dark views.
            if (role == ColorRole::Backdrop) return dark_ ? Mix(c, Color{0, 0, 0, c.a}, kBackdropDim) : c;
            if (!dark_ || Luminance(c) >= 0.18f) return c;
            [[fallthrough]];
        case GraphicKind::Text: {
            if (NearWhite(c)) return c;  // white text sits on coloured controls in both looks
            // Readable on the card and on the most tinted pale panel of the look as well.
            if (!dark_)
                return WithContrast(WithContrast(c, card, kMinContrast, false), kPaleFloor, kMinContrast,
                                    false);
            Color base = Luminance(c) < 0.18f ? InvertLightness(c) : c;
            const Color tinted = Mix(kDarkCard, Color::White(), 0.16f);
            return WithContrast(WithContrast(base, card, kMinContrast, true), tinted, kMinContrast, true);
        }
        case GraphicKind::Fill:
            break;
    }
    if (role == ColorRole::AccentEdge && !NearWhite(c) && c.a >= kOpaque)
        return WithContrast(c, Color::White(), kMinContrast + 2.0f, false);  // stays below its face
    if (role == ColorRole::Accent || role == ColorRole::AccentEdge) {
        // A control carrying white text: dark enough for it, in both looks.
        if (NearWhite(c) || c.a < kOpaque) return dark_ ? (NearWhite(c) ? kDarkCard : c) : c;
        return WithContrast(c, Color::White(), kMinContrast, false);
    }
    if (!dark_) return c;
    if (role == ColorRole::Backdrop && Luminance(c) <= 0.6f) return Mix(c, Color{0, 0, 0, c.a}, kBackdropDim);
    // Pale surfaces (cards, panels, the board) turn deep slate; the paler, the closer to the
    // card colour, a trace of their tint kept. Coloured and translucent dark fills stay.
    const float lum = Luminance(c);
    if (lum > 0.9f) return Mix(kDarkCard, c, 0.05f).WithAlpha(c.a);
    if (lum > 0.6f) return Mix(kDarkCard, c, 0.16f).WithAlpha(c.a);
    return c;
}

InkOnFill InkOnFillColors(Color fillColor, Color inkColor) {
    if (Theme::Luminance(inkColor) >= Theme::Luminance(fillColor))
        return {fillColor, inkColor, ColorRole::Accent, ColorRole::Auto};
    const Color face = Theme::WithContrast(fillColor, inkColor, Theme::kMinContrast, true);
    // A mid-tone ink that even white would not carry is deepened as far as it must be.
    return {face, Theme::WithContrast(inkColor, face, Theme::kMinContrast, false), ColorRole::Fixed,
            ColorRole::Fixed};
}

void PaintInkOnFill(Graphic* fill, Color fillColor, Graphic* ink, Color inkColor) {
    const InkOnFill c = InkOnFillColors(fillColor, inkColor);
    if (fill) {
        fill->SetColorRole(c.fillRole);
        fill->SetColor(c.fill);
    }
    if (ink) {
        ink->SetColorRole(c.inkRole);
        ink->SetColor(c.ink);
    }
}

}  // namespace wl
