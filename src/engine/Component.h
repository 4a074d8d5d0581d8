#pragma once
// Behaviour attached to a Node. Lifecycle: OnCreate right after it is added; Awake the first time
// its node is active in the hierarchy; OnEnable / OnDisable as it becomes active and enabled or
// stops being so; Start before its first Update; Update and LateUpdate once a frame while active
// and enabled; OnDestroy when it or its node is destroyed (after OnDisable). Timers and step
// sequences started through a component are cancelled when it is disabled or destroyed.
#include <functional>

#include "engine/Node.h"
#include "engine/PointerEvent.h"
#include "engine/Timers.h"

namespace wl {

class Node;
class Stage;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node* node() const { return node_; }
    Stage& stage() const;
    template <class T>
    T* GetComponent() const {  // on the same node
        return node_->GetComponent<T>();
    }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    void Destroy();  // deferred to the end of the frame
    bool destroyed() const { return destroyPending_; }

    // One-shot and repeating timers owned by this component.
    TimerId Invoke(double seconds, std::function<void()> fn, bool unscaled = false);
    TimerId InvokeRepeating(double first, double interval, std::function<void()> fn, bool unscaled = false);
    void CancelInvoke(TimerId id);
    void CancelAllInvokes();  // timers and step sequences
    // A step sequence owned by this component; it starts on the next timer pass.
    StepSequence& StartSteps(bool unscaled = false);

    // Controls are what Stage::IsPointerOverControl looks for (buttons and the like).
    virtual bool isControl() const { return false; }
    virtual unsigned pointerHandlers() const { return kHandlesNone; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // A mouse wheel turned over the node: lines away from the player positive.
    virtual void OnScroll(float /*lines*/) {}

  protected:
    Component() = default;
    virtual void OnCreate() {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Layout components place children here, once a frame, before transforms are computed.
    virtual void ApplyLayout() {}
    virtual bool wantsLayout() const { return false; }

  private:
    friend class Node;
    friend class Stage;
    void RefreshEnabledState();  // calls OnEnable / OnDisable when the effective state changes
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // OnEnable was called without a matching OnDisable
    bool destroyPending_ = false;
    bool destroyedCalled_ = false;
};

}  // namespace wl
