#pragma once
// Playing the board from the keyboard: the arrow keys move a visible focus ring over the cells,
// Enter or Space taps the focused cell (first letter, then last, as taps with a finger do). The
// ring appears with the first arrow key and follows the board when it is turned, so an arrow
// always moves the way it points on screen.
#include <functional>
#include <vector>

#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class RoundedRect;

class BoardKeyboard : public Component {
  public:
    // `layer` holds the ring (the letters' own frame); `enterTaken` answers whether another
    // keyboard handler (a focused button) takes Enter and Space first.
    BoardKeyboard(Board& board, Node* layer, std::function<bool()> enterTaken)
        : board_(board), layer_(layer), enterTaken_(std::move(enterTaken)) {}
    ~BoardKeyboard() override;

    // Whether the key was the board's.
    bool OnKey(int key);
    const Point& focus() const { return focus_; }
    bool ringShown() const;
    // Raised with the focused cell after each arrow key (also one that meets the board's edge).
    Event<Point> onFocusMoved;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Move(int dx, int dy);
    void PlaceRing();
    Board& board_;
    Node* layer_;
    std::function<bool()> enterTaken_;
    Node* ring_ = nullptr;
    RoundedRect* ringLook_ = nullptr;
    Point focus_{0, 0};
    std::vector<Subscription> subs_;
};

}  // namespace wl
