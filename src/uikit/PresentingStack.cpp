#include "uikit/PresentingStack.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "uikit/ViewProtocol.h"

namespace wl {

void PresentingStack::SetTouchable(Node* object, bool on) {
    auto* group = object->GetComponent<CanvasGroup>();
    if (!group) group = object->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(on);
}

void PresentingStack::RaiseCount() {
    if (popups_.empty())
        onPopupViewClear();
    else
        onPopupViewOnScreen();
}

void PresentingStack::Push(Node* object) {
    if (!objects_.empty()) HideForeground();
    if (auto* popup = object ? object->GetComponent<IPopupView>() : nullptr) {
        popups_.push_back(popup);
        objects_.push_back(object);
    }
    RaiseCount();
    if (top() == object && object) onPresent(object);
}

void PresentingStack::Pop() {
    if (!popups_.empty()) {
        IPopupView* popup = popups_.back();
        popups_.pop_back();
        // The popup's entry leaves before CloseView runs and the object's after it, so a CloseView
        // that asks to take its own object off finds nothing to remove and only refreshes.
        popup->CloseView();
        if (!objects_.empty()) objects_.pop_back();
    }
    ShowForeground();
    RaiseCount();
}

void PresentingStack::PopMatch(Node* object) {
    if (popups_.empty()) return;
    auto* popup = object ? object->GetComponent<IPopupView>() : nullptr;
    if (popup && popups_.back() == popup) {
        popups_.pop_back();
        popup->CloseView();
        if (!objects_.empty()) objects_.pop_back();
    }
    ShowForeground();
    RaiseCount();
}

bool PresentingStack::TryHide() {
    if (popups_.empty()) return false;
    Pop();
    return true;
}

// A popup set back stays drawn where it is (the newer popup draws above it on its own layer); it
// only stops taking touches.
void PresentingStack::HideForeground() {
    if (objects_.empty()) return;
    Node* top = objects_.back();
    SetTouchable(top, false);
    onPopupViewClear();
}

void PresentingStack::ShowForeground() {
    if (objects_.empty()) return;
    Node* top = objects_.back();
    SetTouchable(top, true);
    onPopupViewOnScreen();
}

bool PresentingStack::Contains(const Node* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace wl
