/*
 * Turns pointer positions into handler calls on components. Down, Move and Up update the pointer's
 * record, raycast for the touched node, refresh the hover list and Send calls to nodes that
 * HandlerFor finds by climbing towards the root. Down fixes the press and drag targets, and later
 * calls go to those even when the pointer has moved off them. The records hold raw node pointers,
 * so Forget must run before a node is freed.
 */
#include "engine/PointerRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Stage.h"

namespace wl {

Node* PointerRouter::Raycast(Vec2 world) {
    // Layout comes first, since clips and hit tests depend on current positions. The items are
    // then walked from the last to the first, so the topmost hit wins.
    stage_.UpdateLayout();
    order_.Collect(stage_);
    auto& items = order_.items();
    Node* hit = nullptr;
    for (auto it = items.rbegin(); it != items.rend() && !hit; ++it) {
        if (!it->touchable || !it->graphic->raycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(world)) continue;
        if (it->graphic->HitTest(it->node->WorldToLocal(world))) hit = it->node;
    }
    const float least = stage_.minimumTouchSize();
    if (least <= 0) return hit;
    // A finger is wider than a small button: where the touch answers nothing else (a backdrop, or
    // nothing at all), the nearest small button within reach takes it, as if it were `least` wide
    // and high. What answers a press or a drag (the board, a list) keeps its own touches, and
    // nothing below what was touched (under a dialog's backdrop) is reached.
    if (hit && HandlerFor(hit, kHandlesDown | kHandlesClick | kHandlesBeginDrag | kHandlesDrag)) return hit;
    Node* reached = nullptr;
    float nearest = 0;
    // Stops at the hit itself, so just the items above it are candidates; with no hit the whole
    // list is searched.
    for (auto it = items.rbegin(); it != items.rend() && it->node != hit; ++it) {
        if (!it->touchable || !it->graphic->raycastTarget()) continue;
        if (it->clipped && !it->clip.Contains(world)) continue;
        // The graphic's own node must answer the click; a label inside a button is skipped.
        if (HandlerFor(it->node, kHandlesClick) != it->node) continue;
        const auto corners = it->node->WorldCorners();
        // The corners may be rotated, so their upright bounding box in world space is measured.
        Vec2 lo = corners[0], hi = corners[0];
        for (const Vec2& c : corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        const Vec2 centre = (lo + hi) * 0.5f;
        // With least = 80, a 40 x 120 button gets half sizes 40 and 60: a touch 35 to the side of
        // its centre counts, though the button ends at 20.
        const Vec2 half{std::max(hi.x - lo.x, least) * 0.5f, std::max(hi.y - lo.y, least) * 0.5f};
        if (std::abs(world.x - centre.x) > half.x || std::abs(world.y - centre.y) > half.y) continue;
        const float distance = (world - centre).Length();
        // On equal distances the item met first, the upper one, stays.
        if (!reached || distance < nearest) {
            reached = it->node;
            nearest = distance;
        }
    }
    return reached ? reached : hit;
}

void PointerRouter::Scroll(Vec2 world, float lines) {
    Node* target = HandlerFor(Raycast(world), kHandlesScroll);
    Send(target, kHandlesScroll, [lines](Component* c) { c->OnScroll(lines); });
}

// Finds the nearest node, `from` included, with a live component answering at least one bit of
// `flag`. With several bits, the node found need not answer them all.
Node* PointerRouter::HandlerFor(Node* from, unsigned flag) {
    for (Node* n = from; n; n = n->parent()) {
        for (int i = 0; i < n->componentCount(); ++i) {
            Component* c = n->component(i);
            if ((c->pointerHandlers() & flag) && c->isActiveAndEnabled() && !c->destroyed()) return n;
        }
    }
    return nullptr;
}

// Calls each component of the node that answers the flag, not just the first. State is checked
// right before the call, so a handler can disable or destroy a later component and that one is
// skipped. A null target is ignored.
template <class F>
void PointerRouter::Send(Node* target, unsigned flag, F call) {
    if (!target) return;
    // Index loop: a handler may add components.
    for (int i = 0; i < target->componentCount(); ++i) {
        Component* c = target->component(i);
        if ((c->pointerHandlers() & flag) && c->isActiveAndEnabled() && !c->destroyed()) call(c);
    }
}

// `now` runs from the innermost node outwards. Nodes in both the old and the new list hear
// nothing: going from one button to another in the same panel, the first exits and the second
// enters, while the panel stays hovered. The exit loop uses a copy, because Forget may erase from
// p.hovered during a handler.
void PointerRouter::UpdateHover(Pointer& p, Node* hit) {
    std::vector<Node*> now;
    for (Node* n = hit; n; n = n->parent())
        if (HandlerFor(n, kHandlesEnter | kHandlesExit) == n) now.push_back(n);
    PointerEventData& d = p.data;
    d.pointerEnter = hit;
    // Exits first (innermost first), then enters (outermost first).
    for (Node* old : std::vector<Node*>(p.hovered))
        if (std::find(now.begin(), now.end(), old) == now.end())
            Send(old, kHandlesExit, [&](Component* c) { c->OnPointerExit(d); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(p.hovered.begin(), p.hovered.end(), *it) == p.hovered.end())
            Send(*it, kHandlesEnter, [&](Component* c) { c->OnPointerEnter(d); });
    // Replaced last, since the enter loop compares against the old list.
    p.hovered = std::move(now);
}

void PointerRouter::Down(int id, Vec2 world) {
    Pointer& p = pointers_[id];
    p.seen = true;
    PointerEventData& d = p.data;
    d.pointerId = id;
    // Computed before the position is overwritten; a fresh press starts with no movement.
    d.delta = p.data.pressed ? world - d.position : Vec2{};
    d.position = world;
    d.pressPosition = world;
    d.pressed = true;
    d.dragging = false;
    d.eligibleForClick = true;
    d.pressTime = static_cast<float>(stage_.clock().unscaledTime);
    // -1 means no primary. A second finger finds the slot taken and gets primary = false.
    if (primary_ < 0) primary_ = id;
    d.primary = primary_ == id;
    Node* hit = Raycast(world);
    // Hover goes before the press, so a node hears enter before down.
    UpdateHover(p, hit);
    Node* press = HandlerFor(hit, kHandlesDown);
    Node* click = HandlerFor(hit, kHandlesClick);
    // With nothing answering down, the click node takes the press, so Up can still click it.
    d.pointerPress = press ? press : click;
    // Looked up on its own, so a scroll area around a button can own the drag while the button
    // owns the press.
    d.pointerDrag = HandlerFor(hit, kHandlesBeginDrag | kHandlesDrag);
    if (press) Send(press, kHandlesDown, [&](Component* c) { c->OnPointerDown(d); });
}

PointerRouter::Pointer& PointerRouter::Track(int id, Vec2 world) {
    Pointer& p = pointers_[id];
    p.seen = true;
    PointerEventData& d = p.data;
    d.pointerId = id;
    d.delta = world - d.position;
    d.position = world;
    return p;
}

void PointerRouter::Move(int id, Vec2 world) {
    Pointer& p = Track(id, world);
    PointerEventData& d = p.data;
    Node* hit = Raycast(world);
    UpdateHover(p, hit);
    if (!d.pressed || !d.pointerDrag) return;
    // Measured straight from the press point: with a threshold of 10, a move of (6, 7) is still a
    // press and (6, 8) starts the drag.
    if (!d.dragging && (world - d.pressPosition).Length() >= stage_.dragThreshold()) {
        d.dragging = true;
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            // The drag belongs to something else (a scroll area): the press is cancelled.
            Node* press = d.pointerPress;
            // The release lets the pressed node end its pressed state. If one node owns both press
            // and drag, this is skipped and the press stays.
            Send(press, kHandlesUp, [&](Component* c) { c->OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
        Send(d.pointerDrag, kHandlesBeginDrag, [&](Component* c) { c->OnBeginDrag(d); });
    }
    // The target is tested again because Forget may have cleared it during OnBeginDrag. The first
    // drag call follows the begin in the same Move.
    if (d.dragging && d.pointerDrag) Send(d.pointerDrag, kHandlesDrag, [&](Component* c) { c->OnDrag(d); });
}

void PointerRouter::Up(int id, Vec2 world) {
    Pointer& p = Track(id, world);
    PointerEventData& d = p.data;
    Node* hit = Raycast(world);
    d.pointerEnter = hit;
    Node* press = d.pointerPress;
    d.pressed = false;
    if (press) Send(press, kHandlesUp, [&](Component* c) { c->OnPointerUp(d); });
    // The release must resolve to the pressed node, so sliding off a button cancels its click. If
    // Forget ran during OnPointerUp, eligibleForClick is already false.
    if (press && d.eligibleForClick && HandlerFor(hit, kHandlesClick) == press)
        Send(press, kHandlesClick, [&](Component* c) { c->OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Send(d.pointerDrag, kHandlesEndDrag, [&](Component* c) { c->OnEndDrag(d); });
    // Cleared after the calls above, whose handlers still read these fields.
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    // A finger still held does not take over; the slot waits for the next Down.
    if (primary_ == id) primary_ = -1;
    d.primary = false;
    // A finger that leaves the screen leaves everything it was over; the mouse stays.
    UpdateHover(p, id == 0 ? hit : nullptr);
}

// Climbs from the touched node, so a label inside a control counts as the control.
bool PointerRouter::OverControl(Vec2 world) {
    for (Node* n = Raycast(world); n; n = n->parent())
        for (int i = 0; i < n->componentCount(); ++i) {
            Component* c = n->component(i);
            if (c->isControl() && c->isActiveAndEnabled()) return true;
        }
    return false;
}

bool PointerRouter::OverControl(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.seen) return false;
    // Raycasts again at the last known position, so the answer follows the present layout.
    return OverControl(it->second.data.position);
}

// Compares addresses without touching the node, and sends no exit or end-drag call. `dragging` may
// stay set, which is why Move and Up test pointerDrag too.
void PointerRouter::Forget(const Node* node) {
    for (auto& [id, p] : pointers_) {
        PointerEventData& d = p.data;
        if (d.pointerEnter == node) d.pointerEnter = nullptr;
        if (d.pointerPress == node) d.pointerPress = nullptr, d.eligibleForClick = false;
        if (d.pointerDrag == node) d.pointerDrag = nullptr;
        std::erase(p.hovered, const_cast<Node*>(node));
    }
}

}  // namespace wl
