/*
 * A lifted control is marked by its GuideLayer component: lifting again only changes that layer's
 * order, lowering destroys it, and a null control is ignored or reported as not lifted.
 */
#include "tutorials/GuideLift.h"

#include "engine/Node.h"

namespace wl {

void LiftAboveGuide(Node* control, int order) {
    if (!control) return;
    if (auto* layer = control->GetComponent<GuideLayer>()) {
        layer->SetOrder(order);
        return;
    }
    control->AddComponent<GuideLayer>(order);
}

void LowerBelowGuide(Node* control) {
    if (!control) return;
    if (auto* layer = control->GetComponent<GuideLayer>()) layer->Destroy();
}

bool IsLiftedAboveGuide(const Node* control) {
    return control && control->GetComponent<GuideLayer>();
}

}  // namespace wl
