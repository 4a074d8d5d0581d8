#pragma once
// Watches events in a test and records what was raised, in order, with its arguments as text:
// "onPresentingSceneChange(Home, GamePlay)". The game makes event order observable behaviour, so
// tests compare these logs rather than counting calls.
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl::testing {

class EventRecorder {
  public:
    template <class... A>
    void Watch(Event<A...>& event, std::string name) {
        subs_.push_back(event.Subscribe([this, name](A... args) { log_.push_back(Line(name, args...)); }));
    }
    const std::vector<std::string>& log() const { return log_; }
    // The log so far, and a fresh start.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log_);
        return out;
    }
    void Clear() { log_.clear(); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log_) n += l == line ? 1 : 0;
        return n;
    }

  private:
    static std::string Text(SceneType t) { return SceneTypeName(t); }
    static std::string Text(bool b) { return b ? "true" : "false"; }
    static std::string Text(const std::string& s) { return s; }
    static std::string Text(const char* s) { return s; }
    template <class T>
    static std::string Text(const T& v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    template <class... A>
    static std::string Line(const std::string& name, const A&... args) {
        std::string line = name + "(";
        bool first = true;
        ((line += (first ? "" : ", ") + Text(args), first = false), ...);
        return line + ")";
    }
    std::vector<std::string> log_;
    std::vector<Subscription> subs_;
};

}  // namespace wl::testing
