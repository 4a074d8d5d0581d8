/*
 * Links placements, direction codes and drawing angles through the step and angle tables, which
 * are indexed by code.
 */
#include "board/Direction.h"

#include <cstdlib>

namespace wl {

Point Direction::GetLastPoint(const PutWay& way, int len) {
    // An unknown code falls back to the zero step, so the result is the word's first cell.
    int d = IsValid(way.dir) ? way.dir : 0;
    // Four letters from (2, 3) with code 5 end at (2 + 3, 3 + 3) = (5, 6).
    return {way.x + (len - 1) * DirPosArray[d][0], way.y + (len - 1) * DirPosArray[d][1]};
}

int Direction::GetDirAngle(int dir, bool isRotated) {
    if (dir <= 0 || dir > 8) return 0;
    if (!isRotated) return DirAngleArray[dir];
    // The opposite direction: East <-> West, South <-> North, and the diagonals pairwise.
    static constexpr int kOpposite[9] = {0, 3, 4, 1, 2, 8, 7, 6, 5};
    // Southeast, code 5, maps to code 8 and so gives 135 instead of -45.
    return DirAngleArray[kOpposite[dir]];
}

int Direction::getDirection(Point start, Point end) {
    int dx = end.x - start.x;
    int dy = end.y - start.y;
    // Also true when both points are equal, but each branch below needs a nonzero difference, so
    // that case ends as INVALID.
    bool diag = std::abs(dx) == std::abs(dy);
    if (dx == 0 && dy < 0) return North;
    if (dx > 0 && dy < 0 && diag) return Northeast;
    if (dx > 0 && dy == 0) return East;
    if (dx > 0 && dy > 0 && diag) return Southeast;
    if (dx == 0 && dy > 0) return South;
    if (dx < 0 && dy > 0 && diag) return Southwest;
    if (dx < 0 && dy == 0) return West;
    if (dx < 0 && dy < 0 && diag) return Northwest;
    return INVALID;
}

}  // namespace wl
