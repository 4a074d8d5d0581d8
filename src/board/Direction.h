#pragma once
// The eight straight directions of the grid. The codes are stored in saved layouts, so their
// numbering is fixed: 0 none, 1 East, 2 South, 3 West, 4 North, 5 Southeast, 6 Northeast,
// 7 Southwest, 8 Northwest. Codes 1-4 are straight, 5-8 diagonal.
#include "board/Point.h"
#include "board/PutWay.h"

namespace wl {

class Direction {
  public:
    static constexpr int INVALID = 0, East = 1, South = 2, West = 3, North = 4, Southeast = 5, Northeast = 6,
                         Southwest = 7, Northwest = 8;
    // Step (dx, dy) per code, y down.
    static constexpr int DirPosArray[9][2] = {{0, 0}, {1, 0},  {0, 1},  {-1, 0}, {0, -1},
                                              {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // Drawing angle per code, degrees, y up, counter-clockwise.
    static constexpr int DirAngleArray[9] = {0, 0, -90, 180, 90, -45, 45, -135, 135};

    static bool IsValid(int dir) { return dir >= 0 && dir <= 8; }
    // Cell of the last letter of a word of `len` letters placed as `way`.
    static Point GetLastPoint(const PutWay& way, int len);
    // Angle of the code; on a board turned by half a turn, the angle of the opposite direction.
    static int GetDirAngle(int dir, bool isRotated);
    // Code whose step leads from start to end along a straight or 45-degree line; 0 otherwise.
    static int getDirection(Point start, Point end);
};

}  // namespace wl
