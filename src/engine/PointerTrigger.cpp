/*
 * Works out the claimed flags on every call from the events that have subscribers at that moment,
 * so no separate registration has to be kept in step.
 */
#include "engine/PointerTrigger.h"

namespace wl {

unsigned PointerTrigger::pointerHandlers() const {
    unsigned f = kHandlesNone;
    if (!onDown.Empty()) f |= kHandlesDown;
    // Claiming down keeps the press from going on to an ancestor, even when onDown is empty.
    if (!onUp.Empty()) f |= kHandlesUp | kHandlesDown;  // an up needs a press to belong to
    if (!onClick.Empty()) f |= kHandlesClick;
    if (!onEnter.Empty()) f |= kHandlesEnter;
    if (!onExit.Empty()) f |= kHandlesExit;
    if (!onBeginDrag.Empty()) f |= kHandlesBeginDrag;
    if (!onDrag.Empty()) f |= kHandlesDrag;
    if (!onEndDrag.Empty()) f |= kHandlesEndDrag;
    return f;
}

}  // namespace wl
