#include "uikit/AnimationObjects.h"

#include "engine/Node.h"

namespace wl {

GUIObjectScaleSequenceAnimation* AddScaleAnimationObject(Node* parent, const char* name, Node* target,
                                                         std::vector<GUIKeyframe> keys, bool fromZero) {
    Node* carrier = parent->AddChild(name);
    carrier->SetSizeDelta({0, 0});
    // The start scale is taken when the carrier first wakes. Made on an active carrier before
    // the target is named, it wakes now and starts from full size, whatever scale the target
    // happens to have when it is first played; on an inactive one it wakes when first played.
    auto* anim = carrier->AddComponent<GUIObjectScaleSequenceAnimation>();
    anim->self = target;
    anim->allSequence = std::move(keys);
    anim->startFromZero = fromZero;
    anim->PlayOnEnable = true;
    carrier->SetActive(false);
    return anim;
}

std::vector<GUIKeyframe> PopInKeys() {
    GUIKeyframe grow;
    grow.value = {1.1f, 1.1f};
    grow.duration = 0.18f;
    GUIKeyframe settle;
    settle.value = {1, 1};
    settle.duration = 0.1f;
    return {grow, settle};
}

std::vector<GUIKeyframe> PopOutKeys() {
    GUIKeyframe shrink;
    shrink.value = {0, 0};
    shrink.duration = 0.15f;
    shrink.ease = Ease::InQuad;
    return {shrink};
}

void RestartAnimationObject(Node* play, Node* other) {
    if (other) other->SetActive(false);
    if (play) {
        play->SetActive(false);
        play->SetActive(true);
    }
}

std::vector<GUIKeyframe> PulseKeys(float scale, float half) {
    return {GUIKeyframe{{scale, scale}, half, true, Ease::InOutSine},
            GUIKeyframe{{1, 1}, half, true, Ease::InOutSine}};
}

}  // namespace wl
