#pragma once
// Pointer events of one node as Events. onEnter also fires while a pointer that went down
// elsewhere is dragged over the node, so a press on one cell and a drag across others gives
// onEnter on each cell passed. Only the kinds with subscribers are claimed, so a trigger with no
// drag subscribers lets drags through to a scroll area above it.
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class PointerTrigger : public Component {
  public:
    Event<const PointerEventData&> onDown, onUp, onClick, onEnter, onExit, onBeginDrag, onDrag, onEndDrag;

    void SetControl(bool control) { control_ = control; }
    bool isControl() const override { return control_; }
    unsigned pointerHandlers() const override;
    void OnPointerDown(PointerEventData& e) override { onDown.Raise(e); }
    void OnPointerUp(PointerEventData& e) override { onUp.Raise(e); }
    void OnPointerClick(PointerEventData& e) override { onClick.Raise(e); }
    void OnPointerEnter(PointerEventData& e) override { onEnter.Raise(e); }
    void OnPointerExit(PointerEventData& e) override { onExit.Raise(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Raise(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Raise(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Raise(e); }

  private:
    bool control_ = false;
};

}  // namespace wl
