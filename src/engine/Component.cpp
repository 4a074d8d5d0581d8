/*
 * Drives a component's lifecycle and ties its timers to it. RefreshEnabledState compares the
 * wanted state with liveEnabled_ and calls the hooks only on a change. Timers are registered with
 * the stage under this component as owner, which lets them be cancelled together.
 */
#include "engine/Component.h"

#include "engine/Node.h"
#include "engine/Stage.h"
#include "platform/Log.h"

namespace wl {

Stage& Component::stage() const {
    return node_->stage();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyedCalled_ && node_ && node_->activeInHierarchy();
}

void Component::RefreshEnabledState() {
    if (destroyedCalled_ || !node_) return;
    // Awake depends on the node alone, so a component that is disabled on an active node still
    // awakens.
    if (!awoken_ && node_->activeInHierarchy()) {
        awoken_ = true;
        Awake();
    }
    // Worked out after Awake, which may itself have disabled the component or deactivated the
    // node.
    bool want = enabled_ && node_->activeInHierarchy() && !destroyedCalled_;
    if (want == liveEnabled_) return;
    // Recorded before the hooks run, so a nested call that finds the same state returns without
    // calling them twice.
    liveEnabled_ = want;
    if (want) {
        OnEnable();
    } else {
        stage().timers().CancelOwner(this);
        OnDisable();
    }
}

void Component::Destroy() {
    // A repeated call must not queue the component a second time.
    if (destroyPending_) return;
    destroyPending_ = true;
    stage().timers().CancelOwner(this);  // nothing of a dying component runs later in the frame
    stage().QueueDestroy(this);
}

namespace {
void IgnoredOnInactive(const Node* n, const char* what) {
    LogDebug(std::string(what) + " on an inactive component of " + (n ? n->name() : std::string("?")) +
             " ignored: its timers end while it is off");
}
}  // namespace

TimerId Component::Invoke(double seconds, std::function<void()> fn, bool unscaled) {
    if (!isActiveAndEnabled()) {  // it would be cancelled at once anyway
        IgnoredOnInactive(node_, "Invoke");
        return 0;
    }
    return stage().timers().After(this, seconds, std::move(fn), unscaled);
}

TimerId Component::InvokeRepeating(double first, double interval, std::function<void()> fn, bool unscaled) {
    if (!isActiveAndEnabled()) {
        IgnoredOnInactive(node_, "InvokeRepeating");
        return 0;
    }
    return stage().timers().Every(this, first, interval, std::move(fn), unscaled);
}

void Component::CancelInvoke(TimerId id) {
    stage().timers().Cancel(id);
}

void Component::CancelAllInvokes() {
    stage().timers().CancelOwner(this);
}

StepSequence& Component::StartSteps(bool unscaled) {
    StepSequence& s = stage().timers().Steps(this, unscaled);
    if (!isActiveAndEnabled()) {
        IgnoredOnInactive(node_, "StartSteps");
        // The caller needs a reference to chain steps on, so an inactive component gets a sequence
        // that is already stopped.
        s.Stop();
    }
    return s;
}

}  // namespace wl
