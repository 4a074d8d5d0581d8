#pragma once
// The play view's node tree (what a game engine keeps in a layout asset): background, top bar,
// passage card with its title, the board panel with its layers, the picked-letters pill, the
// notice banner, the praise ribbon and the flight layer. Sizes are canvas units of the view's
// 1024-wide reference layout.
namespace wl {

class Button;

class CanvasGroup;
class Node;
class RoundedRect;
class Text;

struct PlayGameNodes {
    Node* root = nullptr;  // the view's canvas object
    CanvasGroup* viewGroup = nullptr;
    RoundedRect* background = nullptr;
    Text* levelText = nullptr;
    Text* pointText = nullptr;
    Node* gamePanel = nullptr;
    Node* gridLayoutRect = nullptr;
    RoundedRect* titleBG = nullptr;
    Text* titleText = nullptr;
    Button* bookButton = nullptr;  // beside the title: the passages of the level's book
    Node* passageRoot = nullptr;   // card and text, scaled for oblong grids on wide screens
    // The passage's window inside the card and what scrolls in it: the text with its word boxes.
    // Its clip and its drag are on only when a larger text size leaves more passage than card.
    Node* passageViewport = nullptr;
    Node* passageContent = nullptr;
    // Soft edges over the window's top and bottom while more passage lies beyond them.
    Node* passageMoreAbove = nullptr;
    Node* passageMoreBelow = nullptr;
    Text* contentText = nullptr;
    Node* puzzleRoot = nullptr;
    Node* letterTrayRect = nullptr;
    Node* boardPanel = nullptr;
    Node* letterTransform = nullptr;
    CanvasGroup* lineCanvasGroup = nullptr;
    Node* linesRoot = nullptr;
    Node* selectionLine = nullptr;
    Node* pickupTray = nullptr;
    RoundedRect* pickupBackground = nullptr;
    Text* pickupText = nullptr;
    CanvasGroup* pickupGroup = nullptr;
    Node* notice = nullptr;
    RoundedRect* noticeImage = nullptr;
    Text* noticeText = nullptr;
    Node* ribbon = nullptr;
    Text* encourageText = nullptr;
    Text* encourageShadow = nullptr;
    Node* completeLineRoot = nullptr;
    Node* flyLayer = nullptr;
};

PlayGameNodes BuildPlayGameLayout(Node* canvas);

}  // namespace wl
