#pragma once
// The 20-colour palette of swipes, capsules and hint boxes, and which colour comes next: the
// current colour is the swipe in progress and the next word found; words of the level claim
// theirs, so new swipes avoid them while more than two free colours remain.
#include <vector>

#include "engine/Math.h"

namespace wl {

class Random;

class LineColor {
  public:
    static constexpr int kCount = 20;
    static Color ColorArray(int index);         // translucent (alpha 128/255)
    static Color ColorArrayNoAlpha(int index);  // opaque

    // Colour-blind capsules: the 20 indexes (which saves keep) are shown as five colours that stay
    // apart under protanopia, deuteranopia and tritanopia, each index with one of four patterns,
    // so that no two indexes share both colour and pattern.
    static constexpr int kColorBlindColors = 5;
    static constexpr int kPatternCount = 4;
    enum class Pattern { Stripes, Dots, CrossHatch, Rings };
    static inline bool ColorBlindPalette = false;
    static Color ColorBlindColor(int slot);  // opaque, slot 0 .. kColorBlindColors - 1
    static int ColorBlindSlot(int index) { return Clamp(index) % kColorBlindColors; }
    static Pattern PatternOf(int index) { return static_cast<Pattern>(Clamp(index) % kPatternCount); }
    static constexpr Color SunColor{1.0f, 200 / 255.0f, 100 / 255.0f, 0.75f};

    // The source of colour draws; its owner clears it before the source ends.
    static void SetRandom(Random* random) { random_ = random; }
    static Random* random() { return random_; }
    static void OnLevelInit();
    static void Reset();
    static void AddUsing(int index);
    static void RegainColor();
    static void SetIndex(int index) { ColorIndex = index; }
    static int GetIndex() { return ColorIndex; }
    static Color GetColorNoAlpha() { return ColorArrayNoAlpha(ColorIndex); }
    static Color GetColorNoAlpha(int index) { return ColorArrayNoAlpha(index); }
    static Color GetColorAndRegain();
    static Color GetColorAndRegainNoAlpha();
    static Color GetColorByIndexDup(int index);
    static Color GetColorByIndexDupNoAlpha(int index);

    static inline int ColorIndex = 0;
    static inline std::vector<int> IndexList;
    static inline std::vector<int> UsingList;

  private:
    static int Clamp(int index) { return index < 0 || index >= kCount ? 0 : index; }
    static inline Random* random_ = nullptr;
};

}  // namespace wl
