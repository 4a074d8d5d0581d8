/*
 * Picks the walker class whose fixed step matches a direction code. The code isn't checked against
 * the points: from (0, 0) to (3, 1) with code 1, the walk takes three steps east and ends at (3,
 * 0).
 */
#include "board/CharLine.h"

namespace wl {

std::unique_ptr<CharLine> CharLine::newInstance(Point start, Point end, int direction) {
    switch (direction) {
        case 0:
            // A zero step suits a segment whose start and end are the same cell, which is then
            // visited once.
            return std::make_unique<INVALIDCharLine>(start, end);
        case 1:
            return std::make_unique<EastCharLine>(start, end);
        case 2:
            return std::make_unique<SouthCharLine>(start, end);
        case 3:
            return std::make_unique<WestCharLine>(start, end);
        case 4:
            return std::make_unique<NorthCharLine>(start, end);
        case 5:
            return std::make_unique<SoutheastCharLine>(start, end);
        case 6:
            return std::make_unique<NortheastCharLine>(start, end);
        case 7:
            return std::make_unique<SouthwestCharLine>(start, end);
        case 8:
            return std::make_unique<NorthwestCharLine>(start, end);
        default:
            // Callers must test for null before walking.
            return nullptr;
    }
}

}  // namespace wl
