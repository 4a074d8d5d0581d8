#pragma once
// Turns pointer down / move / up into calls on components: the press goes to the nearest node,
// from the topmost touchable one up, that answers it; enter / exit follow the pointer (also while
// held, so dragging across cells enters each); a move past the drag threshold starts a drag on
// the nearest drag handler, which cancels the press if it is another node; up goes to the pressed
// node and a click follows when the pointer is still over it. The first pointer down on a free
// screen is the primary one until it lifts.
#include <map>
#include <vector>

#include "engine/DrawOrder.h"
#include "engine/PointerEvent.h"

namespace wl {

class Stage;

class PointerRouter {
  public:
    explicit PointerRouter(Stage& stage) : stage_(stage) {}
    void Down(int id, Vec2 world);
    void Move(int id, Vec2 world);
    void Up(int id, Vec2 world);
    Node* Raycast(Vec2 world);
    // A wheel turned with the pointer at `world`: to the nearest scroll handler under it.
    void Scroll(Vec2 world, float lines);
    // Whether the topmost touchable node at the position (or an ancestor) has a control.
    bool OverControl(Vec2 world);
    bool OverControl(int pointerId);
    void Forget(const Node* node);  // the node is being freed

  private:
    struct Pointer {
        PointerEventData data;
        std::vector<Node*> hovered;  // enter handlers the pointer is inside
        bool seen = false;
    };
    // The nearest node from `from` up that has an active component answering `flag`.
    static Node* HandlerFor(Node* from, unsigned flag);
    template <class F>
    static void Send(Node* target, unsigned flag, F call);
    // The pointer's record, moved to `world` (for moves and releases).
    Pointer& Track(int id, Vec2 world);
    void UpdateHover(Pointer& p, Node* hit);
    Stage& stage_;
    DrawOrder order_;
    std::map<int, Pointer> pointers_;
    int primary_ = -1;  // the held primary pointer, -1 when none is held
};

}  // namespace wl
