#pragma once
// The live selection line: from the cell where the drag began to the cell the drag snaps to,
// along one of the eight directions. Every change of the snapped end re-picks exactly the straight
// run of cells between the two and plays the "letterN" sound for its length.
// A press released on its own cell marks that cell instead (a round marker in the swipe's colour):
// the next press completes the run from it, exactly as a drag to that cell would, and a second
// press on the marked cell itself cancels (judged as the one-letter pick it is).
#include <optional>
#include <vector>

#include "base/SingleInstance.h"
#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class Board;
class RoundedRect;
class WordGestureReceiver;

class GUILinePath : public Component, public SingleInstance<GUILinePath> {
  public:
    explicit GUILinePath(Board& board) : board_(board) { PublishInstance(); }
    ~GUILinePath() override;
    static constexpr float kBaseWidth = 150;  // line width at a multiplier of 1

    void SetLineSize();
    void TouchDown(Point point);
    void TouchMove(Point point);
    void UpdateLine();
    void ResetLine();
    bool invalidPoint(Point point) const;
    bool lineShown() const;

    // A press began on the cell at `point` (mouse, finger or key): starts a drag, or completes the
    // run from a marked cell.
    void PressCell(Point point);
    // The press has ended, before its pick is judged: true when it only marked its cell (nothing
    // is judged yet).
    bool HoldFirstTap();
    // Forgets a marked cell (a popup, a press off the board, the level's end).
    void ClearTapAnchor();
    const std::optional<Point>& tapAnchor() const { return tapAnchor_; }
    Node* tapMarker() const { return marker_; }
    float widthMultiplier() const { return widthMultiplier_; }

    bool isFirst = true;
    float prop = 1;
    // The run picked now: its first and last cells and its direction (a hint's reveal sets it too).
    Point StartPoint, EndPoint;
    WordGestureReceiver* StartLetter = nullptr;
    WordGestureReceiver* EndLetter = nullptr;
    int Dir = 0;

  protected:
    void Awake() override;

  private:
    void ShowMarker(Point p);
    Board& board_;
    RoundedRect* line_ = nullptr;
    Node* marker_ = nullptr;
    RoundedRect* markerRing_ = nullptr;
    std::optional<Point> tapAnchor_;
    int anchorColor_ = 0;
    bool secondTap_ = false;
    float widthMultiplier_ = 1;
    std::vector<Subscription> subs_;
};

}  // namespace wl
