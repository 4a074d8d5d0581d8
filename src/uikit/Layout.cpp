/*
 * Turns placement values into nodes and dresses them as the common screen elements. The Place
 * functions compute anchors, pivot, size and position; AddNode applies them to a new child, and
 * the other Add functions build on AddNode and attach a shape, text or image. Positions grow
 * upward, so distances from a top edge are negated. Decorative parts are taken out of raycasts,
 * which leaves touches to a pill's face and to the shade.
 */
#include "uikit/Layout.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "uikit/Buttons.h"
#include "uikit/ScaleComponents.h"
#include "uikit/Theme.h"

namespace wl {

// Anchors and pivot keep their defaults, all at the middle.
Place Place::Centre(Vec2 size, Vec2 position) {
    Place p;
    p.size = size;
    p.position = position;
    return p;
}

Place Place::Top(Vec2 size, float y) {
    Place p;
    p.anchorMin = p.anchorMax = {0.5f, 1};
    p.pivot = {0.5f, 1};
    p.size = size;
    // `y` is given as a distance downward: Top(size, 40) puts the element's top edge 40 below the
    // parent's.
    p.position = {0, -y};
    return p;
}

Place Place::Bottom(Vec2 size, float y) {
    Place p;
    p.anchorMin = p.anchorMax = {0.5f, 0};
    p.pivot = {0.5f, 0};
    p.size = size;
    p.position = {0, y};
    return p;
}

// Anchor and pivot are the same point, so `position` is the offset between matching corners:
// anchor {1, 0} with position {-20, 20} sits 20 in from the right and 20 up from the bottom.
Place Place::At(Vec2 anchor, Vec2 size, Vec2 position) {
    Place p;
    p.anchorMin = p.anchorMax = p.pivot = anchor;
    p.size = size;
    p.position = position;
    return p;
}

// With stretched anchors the size is relative to the parent, hence negative for insets. Fill(24,
// 8, 24, 0) gives size {-48, -8} and position {0, 4}: in a 400 by 100 parent the element is 352 by
// 92 and its centre sits 4 higher, leaving 8 free below and none above.
Place Place::Fill(float left, float bottom, float right, float top) {
    Place p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.size = {-(left + right), -(bottom + top)};
    p.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    return p;
}

Place Place::TopStrip(float height, float y) {
    Place p;
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 1};
    // Zero width here means exactly the parent's width, because the anchors span it.
    p.size = {0, height};
    p.position = {0, -y};
    return p;
}

namespace style {
Color TitleBlue() {
    return Color::Hex("162677");
}
Color BodyText() {
    return Color::Hex("33364A");
}
Color CardShadow() {
    return Color{0, 0, 0, 0.12f};
}
Color ButtonGreen() {
    return Color::Hex("3DB36B");
}
Color Gold() {
    return Color::Hex("FFC640");
}
}  // namespace style

Node* AddNode(Node* parent, const char* name, const Place& place) {
    Node* n = parent->AddChild(name);
    n->SetAnchors(place.anchorMin, place.anchorMax);
    n->SetPivot(place.pivot);
    n->SetSizeDelta(place.size);
    n->SetAnchoredPosition(place.position);
    return n;
}

RoundedRect* AddCard(Node* parent, const char* name, const Place& place, Color color, float radius) {
    auto* card = AddNode(parent, name, place)->AddComponent<RoundedRect>(color, radius);
    card->SetShadow(style::CardShadow(), {0, -6}, 18);
    // A card takes no touches itself, so one laid over something touchable does not block it.
    card->SetRaycastTarget(false);
    // A coloured card is a badge with white text on it; white cards are the theme's surfaces.
    if (Theme::Luminance(color) < 0.6f) card->SetColorRole(ColorRole::Accent);
    return card;
}

Text* AddLabel(Node* parent, const char* name, const Place& place, const char* font, float size, Color color,
               TextAnchor align, const std::string& text) {
    auto* t = AddNode(parent, name, place)->AddComponent<Text>(font, size, text, color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

Image* AddIcon(Node* parent, const char* name, const Place& place, Resources& resources, const char* sprite,
               Color tint) {
    auto* image = AddNode(parent, name, place)->AddComponent<Image>(resources.LoadSprite(sprite));
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    return image;
}

// The order of the children matters, as later ones lie over earlier ones: edge, face, highlight,
// icon, caption. `place.size` must be the pill's real size, because radius, icon and insets are
// computed from it; a stretched place such as Fill() would give a radius of 0.
PillButton AddPillButton(Node* parent, const char* name, const Place& place, Color color,
                         const std::string& caption, float fontSize, Resources* resources, const char* icon) {
    PillButton b;
    b.node = AddNode(parent, name, place);
    // Half the shorter side makes the ends full half circles, and a square place a circle.
    const float radius = std::min(place.size.x, place.size.y) * 0.5f;
    // The darker lower edge: the same shape a little lower, behind the face.
    Node* edge = AddNode(b.node, "Edge", Place::Fill(0, 0, 0, 0));
    edge->SetAnchoredPosition({0, -10});
    auto* edgeRect = edge->AddComponent<RoundedRect>(Color::Lerp(color, Color::Black(), 0.22f), radius);
    edgeRect->SetShadow(style::CardShadow(), {0, -6}, 14);
    edgeRect->SetRaycastTarget(false);
    edgeRect->SetColorRole(ColorRole::AccentEdge);
    b.face = AddNode(b.node, "Face", Place::Fill())->AddComponent<RoundedRect>(color, radius);
    b.face->SetGradient(Color::Lerp(color, Color::White(), 0.14f), color);
    // The face is the one part that receives the touch; it is a child of the node that carries the
    // Button.
    b.face->SetRaycastTarget(true);
    b.face->SetColorRole(ColorRole::Accent);
    // The highlight of a held press: a light veil over the face, under the icon and caption.
    auto* lit = AddNode(b.node, "PressHighlight", Place::Fill())
                    ->AddComponent<RoundedRect>(Color{1, 1, 1, 0.3f}, radius);
    lit->SetRaycastTarget(false);
    // Starts switched off and is handed to the UIViewButton below through `pointerDownImage`.
    lit->SetEnabled(false);
    if (icon && resources) {
        const float side = std::min(place.size.x, place.size.y) * 0.62f;
        // Alone, the icon is centred; beside a caption it sits at the centre of the left round
        // end. A 400 by 100 pill has radius 50, an icon side of 62 and the icon at x = -200 + 50 =
        // -150.
        Vec2 at = caption.empty() ? Vec2{} : Vec2{-place.size.x * 0.5f + radius, 0};
        b.icon = AddIcon(b.node, "Icon", Place::Centre({side, side}, at), *resources, icon);
    }
    if (!caption.empty()) {
        // Leaves room for the icon: at radius 50 the text starts 80 from the left instead of 24.
        // The test is on `b.icon`, so an icon name passed without `resources` reserves nothing.
        float left = b.icon ? radius * 1.6f : 24;
        b.caption = AddLabel(b.node, "Caption", Place::Fill(left, 8, 24, 0), style::kDisplayFont, fontSize,
                             Color::White(), TextAnchor::MiddleCenter, caption);
        // Lets a long caption shrink, down to size 36, with `fontSize` as the upper limit.
        b.caption->SetBestFit(true, 36, fontSize);
    }
    b.button = b.node->AddComponent<Button>();
    b.feedback = b.node->AddComponent<UIViewButton>();
    b.feedback->pointerDownImage = lit;
    return b;
}

RoundedRect* AddShade(Node* parent, const char* name, float alpha) {
    auto* shade = AddNode(parent, name, Place::Fill())->AddComponent<RoundedRect>(Color{0, 0, 0, alpha}, 0);
    // Being a raycast target is what stops touches from reaching the screen behind.
    shade->SetRaycastTarget(true);
    // A window of another shape is dimmed in its letterbox bars too.
    StretchBeyondFrame(shade->node());
    return shade;
}

}  // namespace wl
