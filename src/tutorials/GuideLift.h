#pragma once
// Lifting a control above a guide's dark overlay: the control gets a drawing layer of its own,
// above the guide canvas, that still takes touches; lowering removes that layer again. Only the
// layer made here is ever removed, so a control with a layer of its own keeps it.
#include "engine/SortingOverride.h"

namespace wl {

class Node;

// The guide canvas draws at this order; lifted controls go above it.
inline constexpr int kGuideCanvasOrder = 10;
inline constexpr int kGuideLiftOrder = 12;
inline constexpr int kGuideLiftLettersOrder = 13;
// The first lesson's finger moves over the lifted letters.
inline constexpr int kGuideFingerOrder = 14;

class GuideLayer : public SortingOverride {
  public:
    using SortingOverride::SortingOverride;
};

void LiftAboveGuide(Node* control, int order = kGuideLiftOrder);
void LowerBelowGuide(Node* control);
bool IsLiftedAboveGuide(const Node* control);

}  // namespace wl
