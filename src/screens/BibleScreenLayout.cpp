#include "screens/BibleScreenLayout.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "uikit/Layout.h"
#include "uikit/ScaleComponents.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

namespace {

constexpr float kHeaderHeight = 200;  // the shared back button's row
constexpr float kBarHeight = 36;

Color Muted() {
    return style::BodyText().WithAlpha(0.75f);
}

// The screens' own soft sky: the collection looks the same whether it is opened from home (no
// shared backdrop) or from a level.
Node* BuildRoot(Node* canvas, const char* name, CanvasGroup*& group) {
    Node* root = AddNode(canvas, name, Place::Fill());
    group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    auto* sky =
        AddNode(root, "Background", Place::Fill())->AddComponent<RoundedRect>(Color::Hex("E4F3FA"), 0);
    sky->SetGradient(Color::Hex("C9E8F6"), Color::Hex("FBF7EC"));
    sky->SetRaycastTarget(true);     // swallows touches that miss the cards
    StretchOverWindow(sky->node());  // into the letterbox bars of a window of another shape
    return root;
}

BibleBar AddBar(Node* parent, const char* name, const Place& place) {
    BibleBar bar;
    bar.width = place.size.x;
    Node* node = AddNode(parent, name, place);
    bar.track = node->AddComponent<RoundedRect>(Color::Hex("E6ECF3"), 1000.0f);
    bar.track->SetRaycastTarget(false);
    Node* fill = AddNode(node, "Fill", Place::At({0, 0.5f}, {0, place.size.y}));
    bar.fill = fill->AddComponent<RoundedRect>(style::ButtonGreen(), 1000.0f);
    bar.fill->SetRaycastTarget(false);
    return bar;
}

// A clipped vertical list under the header whose container grows downwards from its top.
void BuildList(Node* root, BibleListNodes& n, float top, Vec2 cell, Vec2 spacing, int columns) {
    n.viewport = AddNode(root, "List", Place::Fill(0, 0, 0, top));
    n.viewport->AddComponent<RectMask>();
    n.scroll = n.viewport->AddComponent<ScrollRect>();
    n.scroll->SetVertical(true);
    n.scroll->SetHorizontal(false);
    n.scroll->SetMovementType(MovementType::Clamped);
    // Drags that start between the cards still scroll.
    n.viewport->AddComponent<RoundedRect>(Color::Clear(), 0)->SetRaycastTarget(true);
    n.itemRoot = AddNode(n.viewport, "Items", Place::TopStrip(0));
    n.scroll->SetContent(n.itemRoot);
    n.grid = n.itemRoot->AddComponent<GridLayout>();
    n.grid->SetCellSize(cell);
    n.grid->SetSpacing(spacing);
    n.grid->SetConstraint(GridConstraint::FixedColumnCount, columns);
    n.grid->SetPadding(0, 0, 24, 80);
    n.grid->SetChildAlignment(TextAnchor::UpperCenter);
}

}  // namespace

void SetBarFill(BibleBar& bar, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    Node* fill = bar.fill->node();
    const float h = fill->sizeDelta().y;
    // A sliver thinner than the bar is round would look like a dot: it starts at a full circle.
    fill->SetActive(amount > 0);
    fill->SetSizeDelta({std::max(h, amount * bar.width), h});
}

BibleMonNodes BuildBibleMonLayout(Node* canvas, Resources& /*resources*/) {
    BibleMonNodes n;
    n.root = BuildRoot(canvas, "BibleMonView", n.viewGroup);
    n.heading = AddLabel(n.root, "Heading", Place::Top({640, 128}, 36), style::kDisplayFont, 64,
                         style::TitleBlue(), TextAnchor::MiddleCenter, "Books");
    n.heading->SetBestFit(true, 40, 64);
    Announced(n.heading);
    BuildList(n.root, n, kHeaderHeight, {984, kBookCardStep - 40}, {0, 40}, 1);
    return n;
}

BibleMonCardNodes BuildBibleMonCard(Node* parent, Resources& resources) {
    BibleMonCardNodes c;
    RoundedRect* card = AddCard(parent, "Book", Place::Centre({984, kBookCardStep - 40}));
    card->SetRaycastTarget(true);
    c.root = card->node();
    c.button = c.root->AddComponent<Button>();
    c.button->SetPressScale(0.98f);

    // The book's round mark and its name.
    c.badge = AddNode(c.root, "Badge", Place::At({0, 1}, {120, 120}, {48, -44}))
                  ->AddComponent<RoundedRect>(Color::Hex("4B8FE2"), 60);
    c.badge->SetShadow(style::CardShadow(), {0, -4}, 10);
    c.badge->SetRaycastTarget(false);
    AddIcon(c.badge->node(), "Icon", Place::Centre({76, 76}), resources, "Sprites/icons/scroll");
    c.Title = AddLabel(c.root, "Title", Place::At({0, 1}, {720, 76}, {196, -36}), style::kDisplayFont, 60,
                       style::TitleBlue(), TextAnchor::MiddleLeft);
    c.Title->SetWrap(false);
    c.Title->SetBestFit(true, 40, 60);
    c.Collect = AddLabel(c.root, "Collect", Place::At({0, 1}, {720, 56}, {196, -116}), style::kBodyFont, 38,
                         Muted(), TextAnchor::MiddleLeft);
    c.Collect->SetBestFit(true, 36, 38);

    // The newest collected passage, in the passage's own type; a lock while there is none.
    Node* quote = AddNode(c.root, "Quote", Place::Fill(56, 130, 56, 196));
    c.said = AddNode(quote, "Said", Place::Fill());
    auto* rule = AddNode(c.said, "Rule", Place::At({0, 0.5f}, {8, 0}))
                     ->AddComponent<RoundedRect>(Color::Hex("F2C14E"), 4);
    rule->node()->SetAnchorMin({0, 0.06f});
    rule->node()->SetAnchorMax({0, 0.94f});
    rule->SetRaycastTarget(false);
    c.excerpt = AddLabel(c.said, "Excerpt", Place::Fill(36, 0, 0, 0), style::kPassageFont, 40,
                         style::BodyText(), TextAnchor::MiddleLeft);
    c.excerpt->SetLineSpacing(1.15f);
    c.excerpt->SetBestFit(true, 36, 40);
    c.excerpt->SetTruncate(true);
    c.excerpt->SetEllipsize(true);  // a long passage ends in "…", inside its three lines
    c.locked = AddIcon(quote, "Locked", Place::Centre({96, 96}), resources, "Sprites/icons/lock",
                       style::BodyText().WithAlpha(0.35f))
                   ->node();

    // Progress along the bottom: the bar and the count of passages reached.
    c.Bar = AddBar(c.root, "Bar", Place::At({0, 0}, {700, kBarHeight}, {56, 56}));
    c.Process = AddLabel(c.root, "Process", Place::At({1, 0}, {180, 64}, {-48, 42}), style::kDisplayFont, 44,
                         style::TitleBlue(), TextAnchor::MiddleRight);
    c.Process->SetWrap(false);
    return c;
}

BibleSubNodes BuildBibleSubLayout(Node* canvas, Resources& resources) {
    BibleSubNodes n;
    n.root = BuildRoot(canvas, "BibleSubView", n.viewGroup);

    // The books button, across from the shared back button.
    PillButton books = AddPillButton(n.root, "BookListButton", Place::At({1, 1}, {280, 120}, {-36, -40}),
                                     Color::Hex("F29E4C"), "Books", 48, &resources, "Sprites/icons/scroll");
    n.booksButton = books.button;
    n.booksCaption = books.caption;

    // The book's heading: its name, where it is collected from and how far the player has come.
    RoundedRect* head = AddCard(n.root, "Heading", Place::Top({1000, 270}, 190));
    n.Title = AddLabel(head->node(), "Title", Place::At({0.5f, 1}, {900, 96}, {0, -24}), style::kDisplayFont,
                       64, style::TitleBlue(), TextAnchor::MiddleCenter);
    n.Title->SetWrap(false);
    Announced(n.Title);
    n.Title->SetBestFit(true, 40, 64);
    n.Collect = AddLabel(head->node(), "Collect", Place::At({0.5f, 1}, {900, 56}, {0, -122}),
                         style::kBodyFont, 38, Muted(), TextAnchor::MiddleCenter);
    n.Collect->SetBestFit(true, 36, 38);
    Announced(n.Collect);
    n.Bar = AddBar(head->node(), "Bar", Place::At({0, 0}, {700, kBarHeight}, {60, 42}));
    n.ProcessNum = AddLabel(head->node(), "ProcessNum", Place::At({1, 0}, {180, 64}, {-52, 28}),
                            style::kDisplayFont, 44, style::TitleBlue(), TextAnchor::MiddleRight);
    n.ProcessNum->SetWrap(false);
    Announced(n.ProcessNum);

    BuildList(n.root, n, 490, {490, kPassageRowStep - 40}, {24, 40}, 2);
    n.parking = n.root->AddChild("IdlePassages");
    n.parking->SetActive(false);
    return n;
}

BibleSubCardNodes BuildBibleSubCard(Node* parent, Resources& resources) {
    BibleSubCardNodes c;
    RoundedRect* card = AddCard(parent, "Passage", Place::Centre({490, kPassageRowStep - 40}));
    c.root = card->node();
    c.canvasGroup = c.root->AddComponent<CanvasGroup>();

    // The marker of the passage the player is on: a warm ring and the sun at its corner.
    c.Current = AddNode(c.root, "Current", Place::Fill(-8, -8, -8, -8));
    auto* ring = c.Current->AddComponent<RoundedRect>(Color::White(), style::kCardRadius + 8);
    ring->SetOutline(8, style::Gold());
    ring->SetFillCenter(false);
    ring->SetRaycastTarget(false);
    AddIcon(c.Current, "Sun", Place::At({1, 1}, {88, 88}, {8, 8}), resources, "Sprites/icons/sun");
    c.Current->SetActive(false);

    // The reference on a tag at the top, the passage under it.
    auto* tag = AddNode(c.root, "Tag", Place::At({0.5f, 1}, {440, 64}, {0, -22}))
                    ->AddComponent<RoundedRect>(Color::Hex("0CB0E6"), 32);
    tag->SetRaycastTarget(false);
    c.Provenance = AddLabel(tag->node(), "Provenance", Place::Fill(16, 0, 16, 0), style::kDisplayFont, 38,
                            Color::White(), TextAnchor::MiddleCenter);
    c.Provenance->SetWrap(false);
    c.Provenance->SetBestFit(true, 36, 38);
    // The longest passages of the pack still fit at the smallest size.
    c.Content = AddLabel(c.root, "Content", Place::Fill(28, 18, 28, 102), style::kPassageFont, 40,
                         style::BodyText(), TextAnchor::UpperLeft);
    c.Content->SetLineSpacing(1.05f);
    c.Content->SetBestFit(true, 36, 40);
    return c;
}

}  // namespace wl
