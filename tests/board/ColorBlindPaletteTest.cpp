/*
 * Checks the colour-blind line palette by measuring how far apart its colours look. A colour goes
 * from stored RGB to linear light, through a 3x3 vision matrix, then to Lab, and DeltaE2000 turns
 * two Lab values into one distance. The first test pins that distance to known pairs, so that the
 * palette tests can rest on it. The last test flips LineColor::ColorBlindPalette, static state
 * that the other LineColor calls share, and sets it back to false.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "board/LineColor.h"
#include "uikit/Theme.h"

// The colour-blind capsules stay apart for players with each of the three full dichromacies: the
// palette is run through the standard simulation (Machado, Oliveira and Fernandes 2009, severity
// 1) and every pair must still differ by at least kMinDeltaE in CIEDE2000, opaque (selection line,
// marker) and as the translucent capsule over the board of either theme.

namespace wl {
namespace {

constexpr double kMinDeltaE = 12;  // well past "clearly different at a glance" (about 5 to 10)

using Lab = std::array<double, 3>;
using Rgb = std::array<double, 3>;  // linear light, 0 .. 1

// Undoes the sRGB curve for one channel in 0 .. 1. Near black the curve is a straight line; at
// 0.04045 both branches give about 0.0031.
double Linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Rgb ToLinear(Color c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}

// The order is tied to kMatrix in Simulate: a value minus 1 picks the matrix, so Normal must stay
// first and the rest must follow the order of the blocks.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

Rgb Simulate(Rgb c, Vision v) {
    static const double kMatrix[3][3][3] = {
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    };
    if (v == Vision::Normal) return c;
    const auto& m = kMatrix[static_cast<int>(v) - 1];
    Rgb out;
    // The rows sum to about 1, so greys stay grey, but saturated colours can leave the range: pure
    // red under tritanopia gives 1.255528 in the first channel and is cut to 1.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return out;
}

Lab ToLab(Rgb l) {
    // The divisors are the X and Z of white, so (1, 1, 1) becomes Lab (100, 0, 0). Below 216/24389
    // a line replaces the cube root, which keeps black at L = 0.
    const double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
    const double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    const double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double r) {
    return r * 180 / M_PI;
}
double Rad(double d) {
    return d * M_PI / 180;
}

double DeltaE2000(const Lab& p, const Lab& q) {
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]), cb = (c1 + c2) / 2;
    // Stretches a for dull colours: g is 0.5 at zero chroma, about 0.15 at chroma 25, and falls
    // towards 0 beyond.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cb, 7) / (std::pow(cb, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = Deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const double dl = q[0] - p[0], dc = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
    const double lb = (p[0] + q[0]) / 2, cbp = (c1p + c2p) / 2;
    // Stays a plain sum when one colour is grey: a grey's hue is 0, so the sum is the other's hue.
    // Otherwise the mean respects the wrap, so 350 and 10 average to 0, not 180.
    double hb = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hb = (h1 + h2) / 2;
        else
            hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Rad(hb - 30)) + 0.24 * std::cos(Rad(2 * hb)) +
                     0.32 * std::cos(Rad(3 * hb + 6)) - 0.20 * std::cos(Rad(4 * hb - 63));
    const double dtheta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cbp, 7) / (std::pow(cbp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
    const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
    const double rt = -std::sin(Rad(2 * dtheta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dc / sc) * (dH / sh));
}

TEST(ColorBlindPaletteTest, DeltaE2000AgreesWithThePublishedTestPairs) {
    struct Pair {
        Lab a, b;
        double expected;
    };
    // The second pair has a grey end and skips the hue branches; the third has hues 0 and about
    // 332, which exercises both wraps.
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) EXPECT_NEAR(DeltaE2000(p.a, p.b), p.expected, 1e-4);
}

TEST(ColorBlindPaletteTest, EveryPairStaysApartUnderEachDichromacyOnBothBoards) {
    const Color boards[] = {Color::Hex("F7F9FD"),
                            Theme(true).Map(Color::Hex("F7F9FD"), ColorRole::Auto, GraphicKind::Fill)};
    const Vision visions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
    const char* names[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
    for (int look = 0; look < 3; ++look) {  // opaque, then as a capsule on each board
        std::array<Rgb, LineColor::kColorBlindColors> shown;
        for (int i = 0; i < LineColor::kColorBlindColors; ++i) {
            Color c = LineColor::ColorBlindColor(i);
            // Blends the stored values before ToLinear, with the alpha that ColorArray reports in
            // the test below. This roughly halves each channel's gap between two colours, so a
            // pair that passes opaque can still fail on a board.
            if (look > 0) c = Color::Lerp(boards[look - 1], c, 128 / 255.0f);
            shown[i] = ToLinear(c);
        }
        for (int v = 0; v < 4; ++v)
            for (int i = 0; i < LineColor::kColorBlindColors; ++i)
                for (int j = i + 1; j < LineColor::kColorBlindColors; ++j) {
                    const double d = DeltaE2000(ToLab(Simulate(shown[i], visions[v])),
                                                ToLab(Simulate(shown[j], visions[v])));
                    EXPECT_GE(d, kMinDeltaE)
                        << names[v] << ", look " << look << ": colours " << i << " and " << j;
                }
    }
}

TEST(ColorBlindPaletteTest, NoTwoIndexesShareColourAndPatternAndTheStockPaletteFailsTheCheck) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < LineColor::kCount; ++i)
        EXPECT_TRUE(
            seen.emplace(LineColor::ColorBlindSlot(i), static_cast<int>(LineColor::PatternOf(i))).second)
            << "index " << i;
    // The switch picks the palette; the stock one is what the check is for: under deuteranopia
    // some of its pairs all but merge.
    LineColor::ColorBlindPalette = true;
    EXPECT_EQ(LineColor::ColorArrayNoAlpha(7), LineColor::ColorBlindColor(7 % LineColor::kColorBlindColors));
    EXPECT_FLOAT_EQ(LineColor::ColorArray(7).a, 128 / 255.0f);
    // Must be false again before the loop: ColorArrayNoAlpha follows the switch, so the stock
    // colours would otherwise not be the ones measured.
    LineColor::ColorBlindPalette = false;
    double worst = 1e9;
    for (int i = 0; i < LineColor::kCount; ++i)
        for (int j = i + 1; j < LineColor::kCount; ++j)
            worst = std::min(
                worst,
                DeltaE2000(ToLab(Simulate(ToLinear(LineColor::ColorArrayNoAlpha(i)), Vision::Deuteranopia)),
                           ToLab(Simulate(ToLinear(LineColor::ColorArrayNoAlpha(j)), Vision::Deuteranopia))));
    EXPECT_LT(worst, kMinDeltaE);
}

}  // namespace
}  // namespace wl
