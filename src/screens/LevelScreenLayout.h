#pragma once
// The level selection's node tree: the series banner under the shared buttons and the scrolling
// grid of level buttons below it.
namespace wl {

class CanvasGroup;
class GridLayout;
class Image;
class Node;
class Resources;
class ScrollRect;
class Text;

inline constexpr float kSheetTop = 430;    // below the banner
inline constexpr float kSheetBottom = 60;  // the sheet's least distance from the bottom edge

struct LevelScreenNodes {
    Node* root = nullptr;  // the screen's canvas object
    CanvasGroup* viewGroup = nullptr;
    Image* titleBanner = nullptr;
    Text* seriesNameText = nullptr;
    Text* seriesNameShadow = nullptr;
    Node* sheet = nullptr;  // the card under the grid, as tall as the grid allows
    ScrollRect* scroll = nullptr;
    Node* LevelCellParent = nullptr;
    GridLayout* gridLayout = nullptr;
};

LevelScreenNodes BuildLevelScreenLayout(Node* canvas, Resources& resources);

}  // namespace wl
