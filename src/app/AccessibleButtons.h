#pragma once
// The buttons on screen as a screen reader should offer them: each with a name a listener can
// press by (the game's own text on it, or for a button that only shows an icon a name of its
// own in the interface language), in reading order: rows from the top, each from the left.
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessProbe.h"

namespace wl {

class LanguageService;
class Node;
class ScrollRect;
class Stage;

struct AccessibleButton {
    std::string id;                         // the node's name, as the headless scripts press it
    std::string name;                       // what a screen reader says
    Vec2 centre;                            // frame pixels, origin top-left, y down
    std::optional<bool> on = std::nullopt;  // a switch: whether it is on; none for a plain button
    Node* node = nullptr;
    ScrollRect* list = nullptr;  // the scrolling list the button is in, if any
    // Out of its list's view: offered all the same, as a reader cannot scroll the list; a press
    // brings it into view first.
    bool scrolledAway = false;
};

// `language` may be null (names in English).
std::vector<AccessibleButton> AccessibleButtons(const Stage& stage, const HeadlessProbe& probe,
                                                const LanguageService* language);

// Where a tap presses `button`: its centre, once a list it is scrolled out of has brought it into
// the middle of its view.
Vec2 PrepareTap(Stage& stage, const AccessibleButton& button);

// The text keys of the names given to buttons that show no words.
std::vector<std::string> AccessibleNameKeys();

// The buttons sorted into reading order: centres within `rowPixels` of a row's first button
// share its row.
void SortInReadingOrder(std::vector<AccessibleButton>& buttons, float rowPixels);

}  // namespace wl
