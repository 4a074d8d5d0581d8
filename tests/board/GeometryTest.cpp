/*
 * Pins the integer grid geometry that word placement and finger drags rest on: cells, numbered
 * directions, walking a line cell by cell, and snapping a drag to a line. In these tables x grows
 * to the right and y downwards; directions 1 to 4 run along rows and columns, 5 to 8 along
 * diagonals, and 0 means no line. The last test ties two parts together by feeding snapped targets
 * back to getDirection.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "board/CharLine.h"
#include "board/Direction.h"
#include "board/TargetPointModel.h"

namespace wl {
namespace {

TEST(PointTest, ValueEqualityHashAndText) {
    std::unordered_map<Point, int, PointHash> cells;
    cells[Point(3, 4)] = 1;
    cells[Point(3, 4)] = 2;
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells.at(Point(3, 4)), 2);
    // Both expected hashes equal x + y. The lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int.
    EXPECT_EQ(Point(3, 4).HashCode(), 7);
    EXPECT_EQ(Point(2147483647, 1).HashCode(), -2147483647 - 1);  // wraps
    EXPECT_EQ(Point(3, 0).ToString(), "x:3 y:0");
    Point p(1, 1);
    // offset moves p itself and also returns the new value.
    EXPECT_EQ(p.offset(2, -1), Point(3, 0));
    EXPECT_EQ(p, Point(3, 0));
}

struct DirCase {
    Point start, end;
    int dir;
};

TEST(DirectionTest, GetDirectionTable) {
    // 0 covers both a drag that ends on its own cell and one that is off all eight lines, such as
    // (0, 0) to (2, 1).
    const DirCase cases[] = {
        {{2, 2}, {2, 2}, 0}, {{0, 0}, {2, 1}, 0}, {{3, 3}, {0, 0}, 8}, {{0, 4}, {4, 0}, 6},
        {{1, 1}, {5, 1}, 1}, {{1, 1}, {1, 5}, 2}, {{5, 1}, {0, 1}, 3}, {{1, 5}, {1, 0}, 4},
        {{1, 1}, {3, 3}, 5}, {{3, 1}, {1, 3}, 7}, {{0, 0}, {3, 2}, 0}, {{4, 4}, {1, 2}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Direction::getDirection(c.start, c.end), c.dir)
            << c.start.ToString() << " -> " << c.end.ToString();
}

TEST(DirectionTest, AnglesAndLastPoint) {
    const int upright[9] = {0, 0, -90, 180, 90, -45, 45, -135, 135};
    // For directions 1 to 8 this is the upright angle plus 180, kept within -180 .. 180: 90
    // becomes -90 and -135 becomes 45.
    const int turned[9] = {0, 180, 90, 0, -90, 135, -135, 45, -45};
    for (int d = 0; d < 9; ++d) {
        EXPECT_EQ(Direction::GetDirAngle(d, false), upright[d]) << d;
        EXPECT_EQ(Direction::GetDirAngle(d, true), turned[d]) << d;
    }
    // The last letter lies length - 1 steps from the start: three letters north from (4, 2) end at
    // y = 2 - 2 = 0.
    EXPECT_EQ(Direction::GetLastPoint(PutWay("GOD", 4, 2, Direction::North, 0), 3), Point(4, 0));
    EXPECT_EQ(Direction::GetLastPoint(PutWay("LOVE", 1, 3, Direction::Northeast, 0), 4), Point(4, 0));
    EXPECT_EQ(Direction::GetLastPoint(PutWay("ARK", 4, 4, Direction::Northwest, 0), 3), Point(2, 2));
}

std::vector<Point> Walk(Point a, Point b, int dir) {
    std::vector<Point> out;
    // A null line gives an empty result, and MoveNext has to run before the first Current.
    auto line = CharLine::newInstance(a, b, dir);
    while (line && line->MoveNext()) out.push_back(line->Current());
    return out;
}

TEST(CharLineTest, YieldsEveryCellFromStartToEnd) {
    EXPECT_EQ(Walk({0, 0}, {0, 0}, 0), std::vector<Point>({{0, 0}}));
    EXPECT_EQ(Walk({1, 1}, {4, 4}, 5), std::vector<Point>({{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(Walk({3, 0}, {0, 0}, 3), std::vector<Point>({{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(Walk({0, 3}, {3, 0}, 6), std::vector<Point>({{0, 3}, {1, 2}, {2, 1}, {3, 0}}));
    EXPECT_EQ(Walk({2, 2}, {2, 0}, 4), std::vector<Point>({{2, 2}, {2, 1}, {2, 0}}));
    EXPECT_EQ(CharLine::newInstance({0, 0}, {1, 1}, 9), nullptr);
    EXPECT_EQ(CharLine::newInstance({0, 0}, {1, 1}, -1), nullptr);
}

struct SnapCase {
    Point start, finger, target;
};

TEST(TargetPointModelTest, SnapsToTheNearestLine) {
    // The larger of the two distances sets the length: (2, 2) to (4, 5) is 2 across and 3 down,
    // 56.3 degrees, so it goes 3 steps along the diagonal to (5, 5).
    const SnapCase cases[] = {
        // the worked examples
        {{2, 2}, {5, 3}, {5, 2}},
        {{2, 2}, {4, 5}, {5, 5}},
        {{2, 2}, {2, 0}, {2, 0}},
        {{2, 2}, {0, 3}, {0, 4}},
        // no movement stays put
        {{3, 3}, {3, 3}, {3, 3}},
        // exact lines
        {{0, 0}, {4, 4}, {4, 4}},
        {{4, 4}, {0, 0}, {0, 0}},
        {{4, 0}, {0, 4}, {0, 4}},
        {{0, 9}, {0, 0}, {0, 0}},
        // a 2:1 drag (26.6 deg) is nearer the diagonal than the row
        {{0, 0}, {4, 2}, {4, 4}},
        {{0, 0}, {-4, 2}, {-4, 4}},
        // steep drags go vertical or to the diagonal by the y distance
        {{5, 5}, {6, 9}, {5, 9}},
        {{5, 5}, {7, 8}, {8, 8}},
        {{5, 5}, {4, 1}, {5, 1}},
        // 1:3 up-right (71.6 deg) is nearer the vertical
        {{0, 0}, {1, -3}, {0, -3}},
        // leftward shallow drag keeps the start row
        {{6, 3}, {1, 4}, {1, 3}},
        // the result may leave the board
        {{0, 0}, {-3, -1}, {-3, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TargetPointModel::GetTargetPoint(c.start, c.finger), c.target)
            << c.start.ToString() << " finger " << c.finger.ToString();
}

TEST(TargetPointModelTest, SnappedTargetIsAlwaysOnALineThroughTheStart) {
    for (int dx = -9; dx <= 9; ++dx)
        for (int dy = -9; dy <= 9; ++dy) {
            Point s(0, 0);
            Point t = TargetPointModel::GetTargetPoint(s, Point(dx, dy));
            // A target on the start cell has direction 0, so the check below does not apply to it.
            if (t == s) continue;
            EXPECT_NE(Direction::getDirection(s, t), 0) << dx << "," << dy << " -> " << t.ToString();
        }
}

}  // namespace
}  // namespace wl
