#pragma once
// What a pointer handler is told. Positions are world (canvas) units, y up.
#include "engine/Math.h"

namespace wl {

class Node;

// Which pointer calls a component answers; the router sends each call to the nearest node,
// from the touched one up to the root, that has a component answering it.
enum PointerHandlerFlags : unsigned {
    kHandlesNone = 0,
    kHandlesDown = 1u << 0,
    kHandlesUp = 1u << 1,
    kHandlesClick = 1u << 2,
    kHandlesEnter = 1u << 3,
    kHandlesExit = 1u << 4,
    kHandlesBeginDrag = 1u << 5,
    kHandlesDrag = 1u << 6,
    kHandlesEndDrag = 1u << 7,
    kHandlesScroll = 1u << 8,  // a mouse wheel over it
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;                  // now
    Vec2 pressPosition;             // where it went down
    Vec2 delta;                     // since the previous event of this pointer
    bool pressed = false;           // the pointer is held down
    bool dragging = false;          // moved past the drag threshold since it went down
    bool eligibleForClick = false;  // still may become a click
    Node* pointerEnter = nullptr;   // the topmost touchable node under the pointer
    Node* pointerPress = nullptr;   // the node that took the press
    Node* pointerDrag = nullptr;    // the node that takes the drag
    float pressTime = 0;            // unscaled time of the press
    // The first pointer down on a free screen, until it lifts; a finger that goes down while
    // another is held is not (the board follows the primary one only).
    bool primary = false;
};

}  // namespace wl
