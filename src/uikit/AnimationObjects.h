#pragma once
// Animation objects: an inactive child whose activation plays a scale animation of another
// element (a button popping in, shrinking away). Activating it again replays the animation;
// deactivating it cuts the animation to its end.
#include <vector>

#include "uikit/SequenceAnimation.h"

namespace wl {

class Node;

// A carrier named `name` under `parent` animating `target`'s scale through `keys`, from 0 when
// `fromZero`, else from full size. The carrier is left inactive.
GUIObjectScaleSequenceAnimation* AddScaleAnimationObject(Node* parent, const char* name, Node* target,
                                                         std::vector<GUIKeyframe> keys, bool fromZero);

// The game's two pops: in from nothing with a small overshoot, and out to nothing.
// Plays one of an element's two animation objects: the other is switched off, and `play` is
// switched off and on again so its animation starts over. Either may be missing.
void RestartAnimationObject(Node* play, Node* other);

// A gentle breath for a looping scale animation: out to `scale`, back to 1, `half` seconds each.
std::vector<GUIKeyframe> PulseKeys(float scale, float half);

std::vector<GUIKeyframe> PopInKeys();
std::vector<GUIKeyframe> PopOutKeys();

}  // namespace wl
