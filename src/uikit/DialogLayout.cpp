/*
 * Builds the frame, choice rows and row lists that dialogs are put together from. AddDialogFrame
 * returns an inactive root with its parts, and WireCloseButton then gives the close button its
 * action and sound. A list is filled in a fixed order: AddRowList, one AddRow for each row, then
 * Finish, which decides whether it scrolls. The running height in RowList::used carries the layout
 * from one call to the next.
 */
#include "uikit/DialogLayout.h"

#include "base/LanguageText.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/Layout.h"
#include "uikit/SequenceAnimation.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

DialogFrame AddDialogFrame(Node* parent, const char* name, Vec2 cardSize, Resources& resources,
                           const char* titleFile, const char* titleKey, const std::string& titleFallback,
                           const char* closeName) {
    DialogFrame f;
    f.root = AddNode(parent, name, Place::Fill());
    // A dialog's texts grow with the player's text size.
    f.root->AddComponent<FollowTextScale>();
    // Built inactive: a dialog's component goes on the stack when it is switched on.
    f.root->SetActive(false);
    f.shade = AddShade(f.root, "BackgroundShadow", 1);
    f.shade->SetColor(Color::Hex("0E1430").WithAlpha(0));  // faded in by the dialog

    f.card = AddNode(f.root, "Card", Place::Centre(cardSize));
    AddCard(f.card, "Face", Place::Fill());
    f.cardGroup = f.card->AddComponent<CanvasGroup>();
    Place titlePlace = Place::TopStrip(130, 40);
    titlePlace.size.x = -240;  // clear of the close button in the corner
    f.title = AddLabel(f.card, "Title", titlePlace, style::kDisplayFont, 72, style::TitleBlue(),
                       TextAnchor::MiddleCenter, titleFallback);
    Announced(f.title);
    f.title->SetWrap(false);  // one line, smaller if it must (Japanese has no spaces to wrap at)
    f.title->SetBestFit(true, 40, 72);
    f.title->node()->AddComponent<LanguageText>(titleFile, titleKey);
    // With a null or empty name closeButton stays null, which WireCloseButton accepts and skips.
    if (closeName && *closeName) {
        PillButton close = AddPillButton(f.card, closeName, Place::At({1, 1}, {112, 112}, {20, 20}),
                                         Color::Hex("E2677A"), {}, 0, &resources, "Sprites/icons/close");
        f.closeButton = close.node;
    }

    // The entrance pops the card from nothing; the exit lets it sink a little while it fades.
    auto carrier = [&f](const char* carrierName, std::vector<GUIKeyframe> keys, bool fromZero) {
        Node* c = f.root->AddChild(carrierName);
        // Must stay inactive until the dialog wants it: PlayOnEnable would otherwise start the
        // entrance and the exit together as soon as the root is switched on.
        c->SetActive(false);
        auto* scale = c->AddComponent<GUIObjectScaleSequenceAnimation>();
        // The carrier is only a switch; what it scales is the card.
        scale->self = f.card;
        scale->PlayOnEnable = true;
        scale->startFromZero = fromZero;
        scale->allSequence = std::move(keys);
        return c;
    };
    f.appear = carrier("AppearAnimation", {GUIKeyframe{{1, 1}, 0.3f, true, Ease::OutBack}}, true);
    f.disappear = carrier("DisappearAnimation", {GUIKeyframe{{0.9f, 0.9f}, 0.3f, true, Ease::InQuad}}, false);
    return f;
}

void WireCloseButton(const DialogFrame& f, std::function<void()> close, SoundManager* sound, UIAFX clip) {
    Node* button = f.closeButton;
    if (!button) return;
    button->GetComponent<Button>()->onClick.Add(std::move(close));
    button->AddComponent<AFXButton>(sound, clip);
}

Node* MakeChoiceRow(Node* row, Resources& resources, SoundManager* sound, std::function<void()> onChoose) {
    Node* tick = AddNode(row, "Tick", Place::At({1, 0.5f}, {100, 100}, {-30, 0}));
    // Touches on the tick pass through to the row, which is the button.
    tick->AddComponent<RoundedRect>(style::ButtonGreen(), 50)->SetRaycastTarget(false);
    AddIcon(tick, "Check", Place::Centre({70, 70}), resources, "Sprites/icons/check");
    tick->SetActive(false);
    auto* button = row->AddComponent<Button>();
    button->SetPressScale(0.97f);
    button->onClick.Add(std::move(onChoose));
    row->AddComponent<AFXButton>(sound, UIAFX::ui_click);
    return tick;
}

RowList AddRowList(Node* card, const Place& place) {
    RowList list;
    list.viewport = AddNode(card, "Rows", place);
    list.viewport->AddComponent<RectMask>();
    // Invisible, but a raycast target, so a drag that starts in a gap between rows still reaches
    // the list.
    list.viewport->AddComponent<Image>(Color::White().WithAlpha(0))->SetRaycastTarget(true);
    // Needs a place of fixed size: the width is copied to the rows here, and Finish reads the
    // viewport's size delta as its height.
    list.width = place.size.x;
    list.content = AddNode(list.viewport, "List", Place::Top({list.width, 0}, 0));
    list.scroll = list.viewport->AddComponent<ScrollRect>();
    list.scroll->SetContent(list.content);
    list.scroll->SetHorizontal(false);
    list.scroll->SetVertical(false);
    list.scroll->SetMovementType(MovementType::Clamped);
    list.scroll->SetInertia(true);
    return list;
}

Node* RowList::AddRow(const char* name, float height) {
    // Rows of 120, 120 and 90 land at offsets 0, 120 and 240 and leave used at 330.
    Node* row = AddNode(content, name, Place::Top({width, height}, used));
    used += height;
    return row;
}

void RowList::Finish() {
    content->SetSizeDelta({width, used});
    const float room = viewport->sizeDelta().y;
    // The half unit absorbs rounding: in a room of 600, rows totalling 600.4 stay still and 600.6
    // scroll.
    scroll->SetVertical(used > room + 0.5f);
}

}  // namespace wl
