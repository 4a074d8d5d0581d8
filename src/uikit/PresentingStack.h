#pragma once
// The popups on screen, top last: the top one is in the foreground, the ones below are set back
// (they draw but take no touches). Popups push themselves when they come up and take themselves
// off when they close; the back key closes the top one. Listeners learn after every change
// whether a popup is in the foreground (the board stops swipes while one is).
#include <vector>

#include "engine/Event.h"

namespace wl {

class IPopupView;
class Node;

class PresentingStack {
  public:
    // Puts the popup of `object` (its IPopupView component) on top. An object without one is not
    // pushed, but the listeners still hear the count.
    void Push(Node* object);
    // Takes the top popup off and closes it.
    void Pop();
    // Takes the top popup off and closes it only if it is the popup of `object`; refreshes the
    // foreground in any case (nothing at all when the stack is empty).
    void PopMatch(Node* object);
    // The back key: closes the top popup and answers true, or answers false on an empty stack.
    bool TryHide();
    void HideForeground();
    void ShowForeground();

    bool empty() const { return popups_.empty(); }
    int size() const { return static_cast<int>(popups_.size()); }
    Node* top() const { return objects_.empty() ? nullptr : objects_.back(); }
    const std::vector<Node*>& objects() const { return objects_; }
    // The popup of `object` on the stack (a popup that is being closed is still on its way off).
    bool Contains(const Node* object) const;

    Event<> onPopupViewClear;     // no popup in the foreground
    Event<> onPopupViewOnScreen;  // a popup is in the foreground
    Event<Node*> onPresent;       // the object of a popup that has just come on top

  private:
    void RaiseCount();
    static void SetTouchable(Node* object, bool on);
    std::vector<IPopupView*> popups_;
    std::vector<Node*> objects_;
};

}  // namespace wl
