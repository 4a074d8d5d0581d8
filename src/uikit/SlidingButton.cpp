/*
 * Builds a slot's slide from two sibling nodes, each carrying a one-keyframe move of the slot that
 * plays when its node is activated.
 */
#include "uikit/SlidingButton.h"

#include <string>

#include "engine/Node.h"
#include "uikit/Buttons.h"
#include "uikit/SequenceAnimation.h"

namespace wl {

UIViewAnimatableButton* MakeSlidingButton(Node* slot, float awayX, float awayY) {
    // Read before the slot is moved away below, so lay the slot out first; a second call would
    // take the away position for home.
    const Vec2 home = slot->anchoredPosition();
    const Vec2 away = home + Vec2{awayX, awayY};
    auto carrier = [slot](const char* name, Vec2 to, float duration, Ease ease) {
        Node* c = slot->parent()->AddChild(std::string(slot->name()) + name);
        // Switched off before the component is added, so PlayOnEnable cannot start a
        // half-configured move.
        c->SetActive(false);
        auto* move = c->AddComponent<GUIObjectAnchorMoveSequenceAnimation>();
        move->self = slot;
        move->PlayOnEnable = true;
        move->allSequence = {GUIKeyframe{to, duration, true, ease}};
        return c;
    };
    auto* button = slot->AddComponent<UIViewAnimatableButton>();
    button->EnterAnimationControlObject = {carrier("Enter", home, 0.35f, Ease::OutBack)};
    button->EvacuateAnimationControlObject = {carrier("Evacuate", away, 0.25f, Ease::InQuad)};
    slot->SetAnchoredPosition(away);  // out of sight until its first screen calls it in
    return button;
}

}  // namespace wl
