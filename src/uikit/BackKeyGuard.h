#pragma once
// The switch that blocks the back key (around scene switches and while an unlock plays), and the
// components that hold it: DisableApplicationEscape keeps it set while it is active, whoever
// clears it meanwhile; HoldBackKeyFor sets it for a while with the same watch.
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class BackKeyGuard {
  public:
    bool disableEscape() const { return disableEscape_; }
    // Every write raises the event, also one that changes nothing.
    void SetDisableEscape(bool on) {
        disableEscape_ = on;
        onDisableEscapeValueChanged();
    }
    void EnableEscape() { SetDisableEscape(false); }
    Event<> onDisableEscapeValueChanged;

  private:
    bool disableEscape_ = false;
};

class DisableApplicationEscape : public Component {
  public:
    explicit DisableApplicationEscape(BackKeyGuard& guard) : guard_(guard) {}

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    BackKeyGuard& guard_;
    Subscription watch_;
};

// Holds the back key for `seconds` on `owner`'s clock: set now, set again whenever someone clears
// it meanwhile, released at the end. A new hold replaces a running one.
class BackKeyHold {
  public:
    explicit BackKeyHold(BackKeyGuard& guard) : guard_(guard) {}
    void Start(Component& owner, double seconds);
    void Release();
    bool holding() const { return watch_.active(); }

  private:
    BackKeyGuard& guard_;
    Subscription watch_;
    TimerId timer_ = 0;
    Component* owner_ = nullptr;
};

}  // namespace wl
