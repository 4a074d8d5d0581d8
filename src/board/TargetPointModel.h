#pragma once
// Snaps a free drag on the grid to the nearest of the eight straight lines through its start
// cell. The result may lie off the board; the caller rejects such points.
#include "board/Point.h"

namespace wl {

class TargetPointModel {
  public:
    static Point GetTargetPoint(Point startPoint, Point endPoint);
    static double Abs(double v) { return v < 0 ? -v : v; }
    static int Abs(int v) { return v < 0 ? -v : v; }
};

}  // namespace wl
