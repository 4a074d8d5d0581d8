#pragma once
// Speak what happens: the game's announcements said aloud through the machine's speech while the
// setting is on. Each is said to its end: one that comes while another (or a passage read aloud)
// is being spoken waits its turn, so "WANT found, 3 of 3" is not cut off by "Level complete".
// When they come faster than they can be said, the oldest waiting one is dropped, so what is
// heard stays close to what happens.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Announcer;
class GameSetting;
class Speech;

class SpokenAnnouncements : public Component {
  public:
    struct Deps {
        Announcer& announcer;
        Speech& speech;
        GameSetting& settings;
        std::function<std::string()> language;  // the speech language, "en", "ja", ...
    };
    static constexpr std::size_t kMostWaiting = 2;

    explicit SpokenAnnouncements(Deps d) : d_(std::move(d)) {}

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    bool On() const;
    void SayNext();
    Deps d_;
    std::deque<std::string> waiting_;
    Subscription said_;
};

}  // namespace wl
