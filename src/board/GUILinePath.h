#pragma once
// The live selection line: from the cell where the drag began to the cell the drag snaps to,
// along one of the eight directions. Every change of the snapped end re-picks exactly the straight
// run of cells between the two and plays the "letterN" sound for its length.
#include <vector>

#include "base/SingleInstance.h"
#include "board/Point.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace wl {

class RoundedRect;
class WordGestureReceiver;

class GUILinePath : public Component, public SingleInstance<GUILinePath> {
  public:
    GUILinePath() { PublishInstance(); }
    static constexpr float kBaseWidth = 150;  // line width at a multiplier of 1

    void SetLineSize();
    void TouchDown(Point point);
    void TouchMove(Point point);
    void UpdateLine();
    void ResetLine();
    bool invalidPoint(Point point) const;
    bool lineShown() const;
    float widthMultiplier() const { return widthMultiplier_; }

    bool isFirst = true;
    float prop = 1;
    static inline Point StartPoint, EndPoint;
    static inline WordGestureReceiver* StartLetter = nullptr;
    static inline WordGestureReceiver* EndLetter = nullptr;
    static inline int Dir = 0;

  protected:
    void Awake() override;

  private:
    RoundedRect* line_ = nullptr;
    float widthMultiplier_ = 1;
    std::vector<Subscription> subs_;
};

}  // namespace wl
