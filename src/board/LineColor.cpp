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

int Clamp(int index) {
    return index < 0 || index >= LineColor::kCount ? 0 : index;
}

}  // namespace

Color LineColor::ColorArray(int index) {
    const int* c = kPalette[Clamp(index)];
    return Color::Bytes(c[0], c[1], c[2], 128);
}

Color LineColor::ColorArrayNoAlpha(int index) {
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
