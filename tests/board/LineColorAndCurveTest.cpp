/*
 * Checks the choice of swipe colours and the sampling of curves through anchor points. LineColor
 * keeps its random source, current index and list of indices in static state, so its drawing tests
 * install a local Random, call Reset, and detach the Random before returning. The path tests need
 * no setup, since each call works on the anchors and the point count per segment passed to it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/GUIBezierPathTool.h"
#include "board/LineColor.h"
#include "platform/Random.h"

namespace wl {
namespace {

TEST(LineColorTest, ConsecutiveSwipesNeverShareAColourUntilTheListRefills) {
    Random r(9);
    LineColor::SetRandom(&r);
    LineColor::Reset();
    for (int round = 0; round < 200; ++round) {
        int before = LineColor::ColorIndex;
        // The size has to be read before RegainColor, which may change the list; after a refill
        // the old colour may come up again.
        bool refill = LineColor::IndexList.size() <= 3;  // removing the current one may empty it to 2
        LineColor::RegainColor();
        if (!refill) {
            EXPECT_NE(LineColor::ColorIndex, before) << round;
        }
    }
    // The static pointer would otherwise outlive the local r.
    LineColor::SetRandom(nullptr);
}

TEST(LineColorTest, ClaimedColoursAreNotDrawnWhileOthersRemain) {
    Random r(4);
    LineColor::SetRandom(&r);
    LineColor::Reset();
    for (int i = 0; i < 10; ++i) LineColor::AddUsing(i);
    // The claims are made first and OnLevelInit follows; from then on draws must avoid indices 0
    // to 9.
    LineColor::OnLevelInit();
    for (int round = 0; round < 100; ++round) {
        LineColor::RegainColor();
        EXPECT_GE(LineColor::ColorIndex, 10) << round;
    }
    // all twenty claimed: still a colour, and not the one just used
    for (int i = 0; i < LineColor::kCount; ++i) LineColor::AddUsing(i);
    LineColor::OnLevelInit();
    int before = LineColor::ColorIndex;
    LineColor::RegainColor();
    EXPECT_NE(LineColor::ColorIndex, before);
    EXPECT_GE(LineColor::ColorIndex, 0);
    EXPECT_LT(LineColor::ColorIndex, LineColor::kCount);
    LineColor::Reset();
    LineColor::SetRandom(nullptr);
}

TEST(LineColorTest, PaletteAlphas) {
    EXPECT_EQ(LineColor::ColorArrayNoAlpha(0), Color::Bytes(0, 179, 152));
    // ColorArray gives alpha 128, about half, while the NoAlpha form is fully opaque at 255, not
    // transparent.
    EXPECT_EQ(LineColor::ColorArray(19), Color::Bytes(251, 112, 0, 128));
    EXPECT_EQ(LineColor::ColorArrayNoAlpha(7), Color::Bytes(6, 190, 119, 255));
}

TEST(BezierPathTest, TwoAnchorsGiveTheStraightSegment) {
    auto pts = GUIBezierPathTool::bezierPathForPoints({{0, 0}, {100, 50}}, 4);
    ASSERT_EQ(pts.size(), 4u);
    // Starting from 0 with a strict comparison also shows that the first anchor itself is not
    // among the points.
    float lastX = 0;
    for (const auto& p : pts) {
        EXPECT_NEAR(p.y, p.x * 0.5f, 1e-3);  // on the segment
        EXPECT_GT(p.x, lastX);               // and moving along it
        lastX = p.x;
    }
    EXPECT_NEAR(pts.back().x, 100, 1e-3);
}

TEST(BezierPathTest, PassesThroughEveryAnchorAndEndsOnTheLast) {
    const std::vector<Vec2> anchors = {{0, 0}, {100, 200}, {300, 100}, {400, 400}};
    const int n = 400;
    auto pts = GUIBezierPathTool::bezierPathForPoints(anchors, n);
    // Three segments of 400 points give 1200. Each segment leaves out its start and ends on its
    // anchor, so anchor i sits at i * n - 1: 399, 799 and 1199.
    ASSERT_EQ(pts.size(), (anchors.size() - 1) * n);
    for (size_t i = 1; i < anchors.size(); ++i) {
        EXPECT_NEAR(pts[i * n - 1].x, anchors[i].x, 1e-3);
        EXPECT_NEAR(pts[i * n - 1].y, anchors[i].y, 1e-3);
    }
    // smooth at an inner anchor: the curve arrives and leaves along the same line
    Vec2 in = pts[n - 1] - pts[n - 2], out = pts[n] - pts[n - 1];
    // Divided by both lengths, the cross product is the sine of the turning angle; 0.05 allows
    // about three degrees. The many samples keep the steps short enough to stand for tangents.
    float cross = in.x * out.y - in.y * out.x;
    EXPECT_NEAR(cross / (in.Length() * out.Length()), 0, 0.05);
    EXPECT_TRUE(GUIBezierPathTool::bezierPathForPoints({{1, 1}}, 5).empty());
}

}  // namespace
}  // namespace wl
