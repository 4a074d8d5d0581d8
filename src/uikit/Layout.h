#pragma once
// A screen's node tree written as a list of elements: each element is a name, a placement and
// what it shows. Place describes anchors, pivot, position and size in one value, so a layout
// reads like the layout asset a game engine keeps; the Add* helpers make the common elements in
// the game's one style (white cards with round corners and a faint shadow, pill buttons with a
// darker lower edge, Comfortaa for titles and numbers).
#include <string>

#include "engine/Math.h"
#include "engine/Text.h"

namespace wl {

class Button;
class CanvasGroup;
class Image;
class Node;
class Resources;
class RoundedRect;
class UIViewButton;

struct Place {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};  // the size delta: with stretched anchors, the size minus the parent's

    // Centred on the parent's centre, offset by `position`.
    static Place Centre(Vec2 size, Vec2 position = {});
    // Hung from the top edge (pivot on the element's top edge), `y` below it.
    static Place Top(Vec2 size, float y = 0);
    // Standing on the bottom edge, `y` above it.
    static Place Bottom(Vec2 size, float y = 0);
    // Anchored to a corner or an edge's middle with the pivot there: x, y in 0..1 of the parent.
    static Place At(Vec2 anchor, Vec2 size, Vec2 position = {});
    // The whole parent, with insets.
    static Place Fill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A full-width strip hung from the top (height, distance from the top edge).
    static Place TopStrip(float height, float y = 0);

    Place& Pivot(Vec2 p) {
        pivot = p;
        return *this;
    }
};

// The style of every screen.
namespace style {
inline constexpr const char* kDisplayFont = "Fonts/Comfortaa-Bold";
inline constexpr const char* kPassageFont = "Fonts/NotoSerif-Regular";
inline constexpr const char* kBodyFont = "Fonts/NotoSans-Regular";
inline constexpr float kCardRadius = 36;
Color TitleBlue();    // "162677"
Color BodyText();     // the passage and body grey-blue
Color CardShadow();   // the faint shadow under cards
Color ButtonGreen();  // the play button
Color Gold();         // coins and the sun
}  // namespace style

Node* AddNode(Node* parent, const char* name, const Place& place);
// A white (or coloured) card with the style's radius and shadow.
RoundedRect* AddCard(Node* parent, const char* name, const Place& place, Color color = Color::White(),
                     float radius = style::kCardRadius);
Text* AddLabel(Node* parent, const char* name, const Place& place, const char* font, float size, Color color,
               TextAnchor align = TextAnchor::MiddleCenter, const std::string& text = {});
Image* AddIcon(Node* parent, const char* name, const Place& place, Resources& resources, const char* sprite,
               Color tint = Color::White());
// A pill (or, when the place is square, a circle) in `color` with a darker lower edge, a white
// caption and a press feedback. The caption is null when `caption` and `icon` are both empty.
// A pill (a circle when square) with a darker lower edge; held, it lights up after 0.3 s, and a
// click bounces it (UIViewButton, in place of the engine's press shrink).
struct PillButton {
    Node* node = nullptr;
    Button* button = nullptr;
    RoundedRect* face = nullptr;
    Text* caption = nullptr;
    Image* icon = nullptr;
    UIViewButton* feedback = nullptr;  // disable it on a pill that only looks like a button
};
PillButton AddPillButton(Node* parent, const char* name, const Place& place, Color color,
                         const std::string& caption = {}, float fontSize = 64, Resources* resources = nullptr,
                         const char* icon = nullptr);
// A full-screen dark layer (for dialogs and the loading screen) that swallows touches.
RoundedRect* AddShade(Node* parent, const char* name, float alpha);

}  // namespace wl
