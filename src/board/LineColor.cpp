#include "board/LineColor.h"

#include <algorithm>

#include "platform/Random.h"

namespace wl {

namespace {

constexpr int kPalette[LineColor::kCount][3] = {
    {0, 179, 152}, {60, 68, 229},  {199, 90, 255}, {163, 55, 255}, {108, 58, 253},
    {151, 194, 0}, {255, 68, 226}, {6, 190, 119},  {39, 176, 255}, {0, 125, 255},
    {0, 182, 30},  {0, 226, 213},  {103, 169, 0},  {0, 179, 185},  {255, 68, 130},
    {233, 170, 2}, {255, 68, 99},  {251, 142, 0},  {255, 68, 68},  {251, 112, 0},
};

// Amber, sky blue, deep blue, rust and stone: chosen so that every pair stays at least 12 apart in
// CIEDE2000 under the three full dichromacies, opaque and as translucent capsules on both board
// colours, while the letters on them keep their contrast.
constexpr int kColorBlind[LineColor::kColorBlindColors][3] = {
    {0xE6, 0xA8, 0x00}, {0x63, 0xB7, 0xF5}, {0x01, 0x4A, 0xA3}, {0xB3, 0x36, 0x00}, {0xAF, 0xA1, 0x96},
};

}  // namespace

Color LineColor::ColorBlindColor(int slot) {
    const int* c = kColorBlind[slot < 0 || slot >= kColorBlindColors ? 0 : slot];
    return Color::Bytes(c[0], c[1], c[2], 255);
}

Color LineColor::ColorArray(int index) {
    return ColorArrayNoAlpha(index).WithAlpha(128 / 255.0f);
}

Color LineColor::ColorArrayNoAlpha(int index) {
    if (ColorBlindPalette) return ColorBlindColor(ColorBlindSlot(index));
    const int* c = kPalette[Clamp(index)];
    return Color::Bytes(c[0], c[1], c[2], 255);
}

void LineColor::OnLevelInit() {
    IndexList.clear();
    for (int i = 0; i < kCount; ++i)
        if (std::find(UsingList.begin(), UsingList.end(), i) == UsingList.end()) IndexList.push_back(i);
}

void LineColor::Reset() {
    UsingList.clear();
    OnLevelInit();
}

void LineColor::AddUsing(int index) {
    if (std::find(UsingList.begin(), UsingList.end(), index) == UsingList.end()) UsingList.push_back(index);
}

void LineColor::RegainColor() {
    IndexList.erase(std::remove(IndexList.begin(), IndexList.end(), ColorIndex), IndexList.end());
    if (IndexList.size() <= 2) OnLevelInit();
    if (IndexList.empty()) {
        // Every colour is claimed by a word of the level: draw from the whole palette, avoiding
        // the colour just used so that two swipes in a row still differ.
        for (int i = 0; i < kCount; ++i)
            if (i != ColorIndex) IndexList.push_back(i);
    }
    int pick = random_ ? random_->Range(0, static_cast<int>(IndexList.size())) : 0;
    ColorIndex = IndexList[pick];
}

Color LineColor::GetColorAndRegain() {
    Color c = ColorArray(ColorIndex);
    RegainColor();
    return c;
}

Color LineColor::GetColorAndRegainNoAlpha() {
    Color c = ColorArrayNoAlpha(ColorIndex);
    RegainColor();
    return c;
}

Color LineColor::GetColorByIndexDup(int index) {
    Color c = ColorArray(index);
    RegainColor();
    return c;
}

Color LineColor::GetColorByIndexDupNoAlpha(int index) {
    Color c = ColorArrayNoAlpha(index);
    RegainColor();
    return c;
}

}  // namespace wl
