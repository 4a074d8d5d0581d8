/*
 * Looks up a key's code by its name, first in a fixed table and then among single letters.
 */
#include <utility>

#include "platform/Window.h"

namespace wl {

int KeyCodeFromName(const std::string& name) {
    static const std::pair<const char*, int> kNamed[] = {
        {"up", KeyCode::Up},       {"down", KeyCode::Down},          {"left", KeyCode::Left},
        {"right", KeyCode::Right}, {"enter", KeyCode::Enter},        {"space", KeyCode::Space},
        {"tab", KeyCode::Tab},     {"shift-tab", KeyCode::ShiftTab},
    };
    for (const auto& [n, code] : kNamed)
        if (name == n) return code;
    // Case matters: "a" gives 97, while "A", like any unknown name, gives 0.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0];
    return 0;
}

}  // namespace wl
