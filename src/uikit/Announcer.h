#pragma once
// What happens in the game, said in words for those who cannot see it: a found word, a view's
// title and passage, a focused letter. The game's screens say it here; the browser page's live
// region and the desktop speech listen. The words are the interface language's.
#include <string>

#include "engine/Event.h"

namespace wl {

class Announcer {
  public:
    void Say(const std::string& text) {
        if (text.empty()) return;
        last_ = text;
        onAnnounce(text);
    }
    const std::string& last() const { return last_; }
    Event<std::string> onAnnounce;

  private:
    std::string last_;
};

}  // namespace wl
