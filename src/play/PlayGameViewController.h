#pragma once
// The play view's controller: fades the view in and out when the scene flow shows or leaves it,
// and is the hub through which the board, the power-up buttons and the guides meet. The board's
// components subscribe to its events when they are created; the order of the appear subscribers
// matters (highlight lines, then the board, then the view's own preparation).
#include "engine/Component.h"
#include "engine/Event.h"
#include "base/SingleInstance.h"

namespace wl {

class CanvasGroup;
class Node;

class PlayGameViewController : public Component, public SingleInstance<PlayGameViewController> {
  public:
    float fadeOutDuration = 0.5f;
    float fadeInDuration = 0.5f;

    // The group faded for entry and exit, and the canvas object hidden after the exit fade.
    void SetView(CanvasGroup* viewCanvasGroup, Node* canvasObject);

    void ViewWillAppear();
    void ViewWillDisappear();
    void Shuffle() { handleShuffleEvent(); }
    void Hint() { handleHintEvent(); }
    void Fan() { handleFanEvent(); }
    void BonusView() { handleBonusViewEvent(); }
    bool shown() const { return shown_; }

    Event<> onViewWillAppear;
    Event<> onViewWillDisappear;
    Event<> handleBonusViewEvent;
    Event<> handleShuffleEvent;
    Event<> handleHintEvent;
    Event<> handleFanEvent;

  private:
    CanvasGroup* group_ = nullptr;
    Node* canvasObject_ = nullptr;
    bool shown_ = false;
};

}  // namespace wl
