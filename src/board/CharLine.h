#pragma once
// Walks the cells of a straight segment from start to end, both included. One subclass per
// direction code moves by that code's step; the walker trusts the caller's direction.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/Point.h"

namespace wl {

class CharLine {
  public:
    virtual ~CharLine() = default;
    // Code 0-8; any other code gives none.
    static std::unique_ptr<CharLine> newInstance(Point start, Point end, int direction);

    // The first call stays on the start cell; later calls step until the end has been reached.
    bool MoveNext() {
        if (mIndex < 0) {
            mIndex = 0;
            return true;
        }
        if (mIndex >= mGap) return false;
        nextPoint();
        ++mIndex;
        return true;
    }
    Point Current() const { return mPoint; }
    void nextIndex() { ++mIndex; }
    int gap() const { return mGap; }

  protected:
    CharLine(Point start, Point end)
        : mPoint(start), mGap(std::max(std::abs(end.x - start.x), std::abs(end.y - start.y))) {}
    virtual void nextPoint() = 0;

    Point mPoint;
    int mIndex = -1;
    int mGap = 0;
};

template <int DX, int DY>
class StepCharLine final : public CharLine {
  public:
    StepCharLine(Point start, Point end) : CharLine(start, end) {}

  protected:
    void nextPoint() override { mPoint.offset(DX, DY); }
};

using INVALIDCharLine = StepCharLine<0, 0>;
using EastCharLine = StepCharLine<1, 0>;
using SouthCharLine = StepCharLine<0, 1>;
using WestCharLine = StepCharLine<-1, 0>;
using NorthCharLine = StepCharLine<0, -1>;
using SoutheastCharLine = StepCharLine<1, 1>;
using NortheastCharLine = StepCharLine<1, -1>;
using SouthwestCharLine = StepCharLine<-1, 1>;
using NorthwestCharLine = StepCharLine<-1, -1>;

}  // namespace wl
