#pragma once
// Multicast callbacks: subscribers run in subscription order. Subscribe() returns a Subscription
// that unsubscribes when it is destroyed; Add() / Remove() is the explicit form. Adding or removing
// during a raise is safe: a handler removed during the raise is not called afterwards, one added
// is first called by the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace wl {

using HandlerId = uint64_t;  // 0 is "none"

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    HandlerId Add(Handler h) {
        HandlerId id = ++state_->nextId;
        state_->entries.push_back({id, std::move(h)});
        return id;
    }
    HandlerId operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(HandlerId id) { RemoveFrom(*state_, id); }
    // The subscription outlives the event safely (it then does nothing).
    [[nodiscard]] Subscription Subscribe(Handler h) {
        HandlerId id = Add(std::move(h));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) RemoveFrom(*s, id);
        });
    }
    void Clear() {
        for (auto& e : state_->entries) e.fn = nullptr;
        if (state_->raising == 0) state_->entries.clear();
    }
    int Count() const {
        int n = 0;
        for (auto& e : state_->entries) n += e.fn ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) const {
        // Hold the state so a handler may destroy the owner of the event while it runs.
        std::shared_ptr<State> s = state_;
        std::size_t n = s->entries.size();
        ++s->raising;
        for (std::size_t i = 0; i < n && i < s->entries.size(); ++i) {
            if (!s->entries[i].fn) continue;
            Handler fn = s->entries[i].fn;  // a copy: the handler may remove itself
            fn(args...);
        }
        if (--s->raising == 0) Compact(*s);
    }
    void operator()(Args... args) const { Raise(args...); }

  private:
    struct Entry {
        HandlerId id;
        Handler fn;
    };
    struct State {
        std::vector<Entry> entries;
        HandlerId nextId = 0;
        int raising = 0;
    };
    static void RemoveFrom(State& s, HandlerId id) {
        for (auto& e : s.entries)
            if (e.id == id) e.fn = nullptr;
        if (s.raising == 0) Compact(s);
    }
    static void Compact(State& s) {
        std::erase_if(s.entries, [](const Entry& e) { return !e.fn; });
    }
    std::shared_ptr<State> state_;
};

}  // namespace wl
