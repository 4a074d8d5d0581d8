/*
 * Holds one callable that undoes a registration and runs it at most once: Reset, destruction and
 * being assigned over trigger it, while a move hands it on and leaves the source empty.
 */
#pragma once
// The handle Event::Subscribe returns: move-only; unsubscribes when destroyed or reset.
#include <functional>
#include <utility>

namespace wl {

class Subscription {
  public:
    Subscription() = default;
    Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& o) noexcept : unsubscribe_(std::exchange(o.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            unsubscribe_ = std::exchange(o.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        // The member is emptied before the call, so a callable that resets this handle again finds
        // nothing to run.
        if (auto f = std::exchange(unsubscribe_, nullptr)) f();
    }
    bool active() const { return static_cast<bool>(unsubscribe_); }

  private:
    std::function<void()> unsubscribe_;
};

}  // namespace wl
