#pragma once
// A smooth curve through anchor points, made of one cubic Bezier segment per pair of anchors; the
// coin and letter flights follow it.
#include <vector>

#include "engine/Math.h"

namespace wl {

class GUIBezierPathTool {
  public:
    static constexpr float kCtrlPointToLine = 1, kCtrlPointToNearPoint = 1;
    // (anchors - 1) x segmentCnt points; the first anchor is left out, the last one ends it.
    static std::vector<Vec2> bezierPathForPoints(const std::vector<Vec2>& points, int segmentCnt);
};

}  // namespace wl
