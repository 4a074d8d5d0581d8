/*
 * Checks where nodes end up, in canvas units and in output pixels, for different window shapes,
 * anchors, pivots, rotations and parents. World coordinates start at the bottom left of a 1080 x
 * 1920 frame with y up, while output pixels count y down from the top of the window. Most tests
 * place a few nodes and read rects or corners straight away, which works because geometry follows
 * changes without a frame. The canvas scaler tests are the exception and run a layout before
 * reading.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"

namespace wl::test {
namespace {

class LayoutTest : public StageFixture {};

// A window size with the expected scale, min(w / 1080, h / 1920), and the bars left on each side.
// For 1920 x 1080 the scale is 0.5625, the frame is 607.5 pixels wide and offX is (1920 - 607.5) /
// 2 = 656.25.
struct WindowShape {
    const char* name;
    int w, h;
    float scale, offX, offY;
};

class LetterboxTest : public StageFixture, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(LetterboxTest, CornerAnchoredNodeKeepsItsCanvasRectAndMapsToTheLetterboxedFrame) {
    const WindowShape& s = GetParam();
    Resize(s.w, s.h);
    EXPECT_NEAR(stage->outputScale(), s.scale, 1e-5);
    ExpectNear(stage->screenPixels(), {1080 * s.scale, 1920 * s.scale}, 1e-2f);
    ExpectNear(stage->outputOffset(), {s.offX, s.offY}, 1e-3f);

    // 200 x 100 in the top-right corner, 20 in from the right, 30 down from the top.
    Node* badge = canvas->AddChild("Badge");
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    badge->SetSizeDelta({200, 100});
    badge->SetAnchoredPosition({-20, -30});
    badge->AddComponent<Image>(Color::White());
    // Corner 0 is the bottom left, 1 the top left and 2 the top right. The right edge is 1080 - 20
    // = 1060 and the top 1920 - 30 = 1890; taking off 200 and 100 gives the left and bottom.
    auto c = badge->WorldCorners();
    ExpectNear(c[0], {860, 1790});
    ExpectNear(c[2], {1060, 1890});

    // Its top-left corner in output pixels (y down).
    Vec2 px = stage->WorldToOutput(c[1]);
    EXPECT_NEAR(px.x, s.offX + 860 * s.scale, 1e-2);
    EXPECT_NEAR(px.y, s.offY + 30 * s.scale, 1e-2);

    // A pointer in the middle of its pixels lands on it; one in a bar lands on nothing.
    Vec2 mid = stage->OutputToWorld({s.offX + 960 * s.scale, s.offY + 80 * s.scale});
    ExpectNear(mid, {960, 1840}, 1e-2f);
    EXPECT_EQ(stage->Raycast(mid), badge);

    // Full-canvas stretch fills exactly the reference frame.
    Node* full = canvas->AddChild("Full");
    full->SetStretch();
    auto f = full->WorldCorners();
    ExpectNear(f[0], {0, 0});
    ExpectNear(f[2], {1080, 1920});
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest,
                         ::testing::Values(WindowShape{"Portrait", 1080, 1920, 1, 0, 0},
                                           WindowShape{"ThreeByFour", 1440, 1920, 1, 180, 0},
                                           WindowShape{"Wide", 1920, 1080, 0.5625f, 656.25f, 0},
                                           WindowShape{"Tiny", 108, 192, 0.1f, 0, 0},
                                           WindowShape{"TallNarrow", 540, 1920, 0.5f, 0, 480}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, DrawingIsClippedToTheFrameAndTheBarsAreTheLetterboxColour) {
    Resize(1920, 1080);
    stage->SetLetterboxColor(Color::Bytes(10, 20, 30));
    Node* n = canvas->AddChild();
    n->SetSizeDelta({5000, 5000});  // far larger than the frame
    n->AddComponent<Image>(Color::White());
    stage->Draw();
    const auto& calls = renderer.LastFrame();
    ASSERT_FALSE(calls.empty());
    for (auto& call : calls) {
        ASSERT_TRUE(call.clip.has_value());
        // The frame spans 656.25 to 1263.75 pixels. The clip takes whole pixels from 656 to 1264,
        // hence a width of 608.
        EXPECT_EQ(call.clip->x, 656);
        EXPECT_EQ(call.clip->y, 0);
        EXPECT_EQ(call.clip->w, 608);
        EXPECT_EQ(call.clip->h, 1080);
    }
    RgbaImage img;
    ASSERT_TRUE(renderer.ReadPixels(img));
    // The first pixel is the window's top left corner, which lies in the left bar, so it must show
    // the letterbox colour and not the white image.
    EXPECT_EQ(img.pixels[0], 10);
    EXPECT_EQ(img.pixels[1], 20);
    EXPECT_EQ(img.pixels[2], 30);
}

TEST_F(LayoutTest, StretchWithInsetsFollowsParentSizeChangesWithoutAFrame) {
    Node* panel = canvas->AddChild("Panel");
    panel->SetSizeDelta({400, 300});
    Node* inner = panel->AddChild("Inner");
    // The order is left, bottom, right, top: the width becomes 400 - 10 - 30 = 360 and the height
    // 300 - 20 - 40 = 240.
    inner->SetStretch(10, 20, 30, 40);
    Rect r = inner->rect();
    EXPECT_FLOAT_EQ(r.w, 360);
    EXPECT_FLOAT_EQ(r.h, 240);
    auto c = inner->WorldCorners();
    // Panel centred: its rect is 340..740 x 810..1110.
    ExpectNear(c[0], {350, 830});
    ExpectNear(c[2], {710, 1070});

    // The centred panel now spans 240 to 840, so the inner edges move to 250 and 810 although
    // nothing was set on the inner node.
    panel->SetSizeDelta({600, 300});
    c = inner->WorldCorners();
    ExpectNear(c[0], {250, 830});
    ExpectNear(c[2], {810, 1070});
}

TEST_F(LayoutTest, AnchorsSplitTheParentAndPivotPlacesTheAnchoredPosition) {
    Node* parent = canvas->AddChild();
    parent->SetSizeDelta({1000, 500});
    Node* left = parent->AddChild();
    left->SetAnchors({0, 0}, {0.5f, 1});  // left half, full height
    // Size delta is added to the anchor span: half of 1000 is 500, less 20 gives 480.
    left->SetSizeDelta({-20, 0});
    left->SetPivot({0, 0.5f});
    left->SetAnchoredPosition({5, 0});
    Rect r = left->rect();
    EXPECT_FLOAT_EQ(r.w, 480);
    EXPECT_FLOAT_EQ(r.h, 500);
    // Anchor span 40..540; with the pivot at the left edge the shortfall all goes on the right.
    auto c = left->WorldCorners();
    ExpectNear(c[0], {40 + 5, 710});
    ExpectNear(c[2], {40 + 5 + 480, 1210});
    // Local position is measured from the parent's centre to the node's pivot, so the left edge is
    // at -500 and the anchored offset adds 5.
    ExpectNear(left->localPosition(), {-500 + 5, 0});
}

TEST_F(LayoutTest, RotationAndScaleTransformPointsBothWays) {
    Node* a = canvas->AddChild();
    a->SetSizeDelta({200, 100});
    a->SetLocalRotation(90);  // counter-clockwise
    a->SetLocalScale({2, 1});
    // The local +x axis now points up and is stretched twice.
    ExpectNear(a->LocalToWorld({10, 0}), {540, 960 + 20});
    ExpectNear(a->LocalToWorld({0, 10}), {540 - 10, 960});
    Vec2 w{600, 1000};
    ExpectNear(a->LocalToWorld(a->WorldToLocal(w)), w);
    Node* child = a->AddChild();
    child->SetAnchoredPosition({50, 0});
    // The child's offset of 50 is doubled by the parent's x scale and then turned upwards: 960 +
    // 100 = 1060. Scale has to apply before rotation for this to hold.
    ExpectNear(child->position(), {540, 1060});
    EXPECT_FLOAT_EQ(child->worldRotation(), 90);
    ExpectNear(child->lossyScale(), {2, 1});
}

TEST_F(LayoutTest, SetParentKeepsOrDropsTheWorldPlacement) {
    Node* a = canvas->AddChild("A");
    a->SetAnchoredPosition({100, 200});
    a->SetLocalRotation(30);
    a->SetLocalScale(2);
    Node* b = canvas->AddChild("B");
    b->SetAnchoredPosition({-300, 50});
    Node* item = b->AddChild("Item");
    item->SetAnchoredPosition({10, 10});
    Vec2 before = item->position();

    // Keeping the world placement under a parent turned by 30 and scaled by 2 requires the local
    // rotation and scale to cancel the parent's, so the world values stay 0 and 1.
    item->SetParent(a, true);
    ExpectNear(item->position(), before, 1e-2f);
    EXPECT_NEAR(item->worldRotation(), 0, 1e-4);
    ExpectNear(item->lossyScale(), {1, 1});
    EXPECT_EQ(item->parent(), a);

    Node* other = canvas->AddChild("Other");
    // Without keeping the placement, the local values carry over as they are; a zero offset puts
    // the node at its new parent's position.
    other->SetParent(a, false);
    ExpectNear(other->localPosition(), {0, 0});
    ExpectNear(other->position(), a->position());

    // A node cannot go under its own descendant.
    LogCapture log;
    // The item already sits under this node, so the move would close a loop. The call leaves the
    // tree as it was and logs one line.
    a->SetParent(item, true);
    EXPECT_EQ(a->parent(), canvas);
    EXPECT_EQ(log.Count("refused"), 1);
}

TEST_F(LayoutTest, CanvasWithItsOwnReferenceWidthCoversTheFrame) {
    Node* play = stage->CreateCanvas("Play");
    // A match of 0 fits the width: 1024 units cover the 1080-unit frame, and the height becomes
    // 1920 * 1024 / 1080, about 1820.4 units.
    play->GetComponent<CanvasScaler>()->Set({1024, 1920}, 0);
    Frames(1);
    Rect r = play->rect();
    EXPECT_NEAR(r.w, 1024, 1e-3);
    EXPECT_NEAR(r.h, 1920 * 1024 / 1080.0, 1e-2);
    Node* topRight = play->AddChild();
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetSizeDelta({0, 0});
    ExpectNear(topRight->position(), {1080, 1920}, 1e-2f);
    Node* unit = play->AddChild();
    unit->SetAnchoredPosition({512, 0});
    ExpectNear(unit->position(), {1080, 960}, 1e-2f);  // 512 canvas units = 540 frame units

    // Matching height keeps the height at 1920 units.
    play->GetComponent<CanvasScaler>()->Set({1024, 1920}, 1);
    stage->UpdateLayout();
    EXPECT_NEAR(play->rect().h, 1920, 1e-3);
    EXPECT_NEAR(play->rect().w, 1080, 1e-3);
}

TEST_F(LayoutTest, SiblingOrderAndFindByPath) {
    Node* list = canvas->AddChild("List");
    Node* a = list->AddChild("A");
    Node* b = list->AddChild("B");
    Node* c = list->AddChild("C");
    c->AddChild("Label");
    // The order becomes C, A, B, and moving A to the end then gives C, B, A, which leaves B at
    // index 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(list->child(0), c);
    EXPECT_EQ(list->child(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(list->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1);
    EXPECT_EQ(canvas->Find("List/C/Label"), c->child(0));
    EXPECT_EQ(canvas->Find("List/D"), nullptr);
    EXPECT_EQ(canvas->Find("List/C/Label/Deeper"), nullptr);
}

TEST_F(LayoutTest, SetPositionAndSetSizeUnderAnchors) {
    Node* parent = canvas->AddChild();
    parent->SetSizeDelta({500, 500});
    parent->SetLocalRotation(45);
    Node* n = parent->AddChild();
    n->SetAnchors({0, 0}, {1, 0});
    // The target is a world position, so it must be converted through the parent's 45 degree turn
    // before it is stored.
    n->SetPosition({100, 100});
    ExpectNear(n->position(), {100, 100}, 1e-2f);
    n->SetSize({120, 80});
    EXPECT_NEAR(n->rect().w, 120, 1e-3);
    EXPECT_NEAR(n->rect().h, 80, 1e-3);
    // The anchors span the parent's width of 500, so a width of 120 is stored as 120 - 500 = -380.
    // Vertically they coincide, and the delta is the height itself.
    ExpectNear(n->sizeDelta(), {-380, 80});
}

}  // namespace
}  // namespace wl::test
