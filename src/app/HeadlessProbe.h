#pragma once
// What the headless runner asks of a running game: the visible buttons that take touches now
// (for `press` and `dump`), where a target word lies on the board (for `swipe`), and the game's
// state as JSON. It reads the scene flow and the stage; it changes nothing.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace wl {

class Node;
class SceneFlow;
class Stage;

struct ProbeButton {
    std::string name;
    Vec2 centre;  // frame pixels, origin top-left, y down
    Vec2 size;
    Node* node = nullptr;
};

class HeadlessProbe {
  public:
    HeadlessProbe(Stage& stage, SceneFlow& flow) : stage_(stage), flow_(flow) {}

    // Buttons whose centre hits the button itself (nothing covers it), in drawing order.
    std::vector<ProbeButton> VisibleButtons() const;
    bool ButtonCentre(const std::string& name, float& x, float& y, std::string& error) const;
    bool WordPath(const std::string& word, float& x1, float& y1, float& x2, float& y2,
                  std::string& error) const;
    std::string DumpJson() const;

  private:
    void AddEconomy(nlohmann::json& j) const;
    Stage& stage_;
    SceneFlow& flow_;
};

}  // namespace wl
