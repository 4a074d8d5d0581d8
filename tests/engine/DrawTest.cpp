/*
 * Builds small UI trees under a canvas, draws them with a renderer that records its calls, and
 * compares the recorded batches, vertices, texture coordinates and clips with hand-worked numbers.
 * The tests share one path: add nodes and components, call stage->Draw(), then read the last
 * frame, drawing again after a change before looking at the result. Expected positions rest on a
 * canvas of 1080 by 1920 whose centre is pixel (540, 960). Node positions count y upwards from
 * there, while recorded vertices count y downwards.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/SortingOverride.h"
#include "engine/Text.h"
#include "platform/Log.h"

namespace wl::test {
namespace {

class DrawTest : public StageFixture {
  protected:
    // Makes an opaque white sprite, four bytes a pixel, with no border unless one is given. The
    // name is built from the size, so 31 by 17 gives "s31x17", which the warning test below
    // searches for.
    SpritePtr Sprite(int w, int h, SpriteBorder border = {}) {
        RgbaImage img;
        img.width = w;
        img.height = h;
        img.pixels.assign(static_cast<std::size_t>(w) * h * 4, 255);
        return stage->resources().CreateSprite("s" + std::to_string(w) + "x" + std::to_string(h), img,
                                               border);
    }
    // Call 0 starts with the background's untextured quad. A textured image therefore appears from
    // Call(1), while plain colours join Call(0) from vertex 4 on. The reference points into the
    // last frame, so fetch it again after another Draw.
    const NullRenderer::DrawCall& Call(int i) { return renderer.LastFrame().at(i); }
    static Vec2 P(const Vertex& v) { return {v.x, v.y}; }
};

TEST_F(DrawTest, BatchesBreakOnTextureAndClipChangesOnly) {
    auto s = Sprite(8, 8);
    for (int i = 0; i < 3; ++i) canvas->AddChild()->AddComponent<Image>(s);
    canvas->AddChild()->AddComponent<Image>(Color::White());  // plain colour: texture 0
    // Same texture as the first three sprites, but the plain image lies between them in drawing
    // order, so it cannot join their batch.
    canvas->AddChild()->AddComponent<Image>(s);
    Node* masked = canvas->AddChild("Mask");
    masked->SetSizeDelta({100, 100});
    masked->AddComponent<RectMask>();
    masked->AddChild()->AddComponent<Image>(s);
    stage->Draw();
    // background + 3 sprites | colour | sprite | clipped sprite
    ASSERT_EQ(renderer.LastFrame().size(), 5u);
    EXPECT_EQ(Call(0).texture, 0u);
    EXPECT_EQ(Call(1).texture, s->texture);
    // Three quads of six indices each, merged into one call.
    EXPECT_EQ(Call(1).indexCount, 18);
    EXPECT_EQ(Call(2).texture, 0u);
    EXPECT_EQ(Call(3).texture, s->texture);
    // Texture and neighbour are the same as for call 3, so only the clip can have split this one
    // off. The 100 by 100 mask is centred: 540 - 50 = 490 and 960 - 50 = 910.
    ASSERT_TRUE(Call(4).clip.has_value());
    EXPECT_EQ(Call(4).clip->x, 490);
    EXPECT_EQ(Call(4).clip->y, 910);
    EXPECT_EQ(Call(4).clip->w, 100);
    EXPECT_EQ(Call(4).clip->h, 100);
}

TEST_F(DrawTest, RotatedScaledSpriteVerticesAndYFlip) {
    Node* n = canvas->AddChild();
    n->SetAnchoredPosition({100, 200});  // pivot at (640, 1160) world = (640, 760) pixels
    n->SetSizeDelta({100, 50});
    // Positive degrees turn counter-clockwise with y up: (x, y) becomes (-y, x).
    n->SetLocalRotation(90);
    n->SetLocalScale(2);
    n->AddComponent<Image>(Sprite(4, 4));
    stage->Draw();
    const auto& v = Call(1).vertices;
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left local (-50, -25) turns to (25, -50) world offset, doubled: pixels (+50, +100).
    ExpectNear(P(v[0]), {640 + 50, 760 + 100});
    // Top-right local (50, 25) -> world (-25, 50) x 2 -> pixels (-50, -100).
    ExpectNear(P(v[2]), {640 - 50, 760 - 100});
    EXPECT_FLOAT_EQ(v[1].u, 0);  // top-left of the sprite
    EXPECT_FLOAT_EQ(v[1].v, 0);
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTreeUnlessIgnored) {
    Node* outer = canvas->AddChild();
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Node* inner = outer->AddChild();
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    inner->AddComponent<Image>(Color{1, 1, 1, 0.8f});
    Node* free = outer->AddChild();
    auto* g = free->AddComponent<CanvasGroup>();
    g->SetIgnoreParentGroups(true);
    free->AddComponent<Image>(Color::White());
    stage->Draw();
    // Plain colours share the background's batch: its quad, then the two images.
    ASSERT_EQ(renderer.LastFrame().size(), 1u);
    const auto& v = Call(0).vertices;
    ASSERT_EQ(v.size(), 12u);
    // Vertex 4 is the first after the background quad: 0.2 of 255 is 51.
    EXPECT_EQ(v[4].a, 51);   // 0.5 * 0.5 * 0.8
    EXPECT_EQ(v[8].a, 255);  // ignores the outer group
    outer->GetComponent<CanvasGroup>()->SetAlpha(0);
    stage->Draw();
    // A graphic whose combined alpha is 0 adds no vertices: four for the background and four for
    // the free image remain.
    EXPECT_EQ(Call(0).vertices.size(), 8u);  // the inner image is gone, the free one stays
}

// A sliced picture whose border is missing (its side file lost) is stretched and said once for that
// sprite, however many images show it and however often they are drawn.
TEST_F(DrawTest, ASlicedSpriteWithoutABorderIsSaidOnce) {
    auto s = Sprite(31, 17);  // no border
    std::vector<std::string> warnings;
    LogSink previous = SetLogSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Warning) warnings.emplace_back(m);
    });
    for (int i = 0; i < 3; ++i) {
        Node* n = canvas->AddChild();
        n->SetSizeDelta({200, 100});
        n->AddComponent<Image>(s)->SetType(ImageType::Sliced);
    }
    stage->Draw();
    stage->Draw();
    // Restored before the first ASSERT, which would leave the test early and keep a sink that
    // refers to the local vector.
    SetLogSink(previous);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sprite s31x17 is drawn nine-sliced but has no border"), std::string::npos)
        << warnings[0];
    EXPECT_EQ(Call(1).vertices.size(), 12u) << "three plain quads";
}

TEST_F(DrawTest, NineSliceKeepsBordersAndStretchesTheMiddle) {
    auto s = Sprite(30, 30, {10, 5, 10, 5});
    Node* n = canvas->AddChild();
    n->SetSizeDelta({200, 100});
    auto* img = n->AddComponent<Image>(s);
    img->SetType(ImageType::Sliced);
    stage->Draw();
    const auto& v = Call(1).vertices;
    // The slices share a 4 by 4 grid of vertices, stored row by row from the bottom; nine cells of
    // six indices make 54.
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(Call(1).indexCount, 54);
    // Columns at the rect's left, left + 10, right - 10, right; rows similar with 5.
    float xs[4] = {440, 450, 630, 640}, ys[4] = {1010, 1005, 915, 910};  // pixels, y down
    float us[4] = {0, 10 / 30.0f, 20 / 30.0f, 1}, vs[4] = {1, 25 / 30.0f, 5 / 30.0f, 0};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Vertex& x = v[j * 4 + i];
            EXPECT_NEAR(x.x, xs[i], 1e-3);
            EXPECT_NEAR(x.y, ys[j], 1e-3);
            EXPECT_NEAR(x.u, us[i], 1e-5);
            EXPECT_NEAR(x.v, vs[j], 1e-5);
        }
    // Smaller than the borders: corners shrink together and still meet.
    n->SetSizeDelta({10, 100});
    stage->Draw();
    // Vertices 1 and 2 are the inner columns of the bottom row. The side borders want 10 + 10 in a
    // width of 10, so nothing is left for the middle and the columns coincide.
    EXPECT_NEAR(Call(1).vertices[1].x, Call(1).vertices[2].x, 1e-3);
}

TEST_F(DrawTest, FillAmountCutsHorizontalVerticalAndRadial) {
    Node* n = canvas->AddChild();
    n->SetSizeDelta({200, 100});
    auto* img = n->AddComponent<Image>(Sprite(4, 4));
    img->SetType(ImageType::Filled);
    img->SetFillAmount(0.25f);
    stage->Draw();
    const auto& h = Call(1).vertices;
    EXPECT_NEAR(h[2].x - h[0].x, 50, 1e-3);
    // The texture is cut along with the quad, not squeezed into it.
    EXPECT_NEAR(h[2].u, 0.25f, 1e-5);
    img->SetFillOrigin(FillOrigin::Right);
    stage->Draw();
    // Filling from the right keeps the right edge and moves the left one: a quarter of 200 stays,
    // so it starts 150 in.
    EXPECT_NEAR(Call(1).vertices[0].x, 440 + 150, 1e-3);
    img->SetFillMethod(FillMethod::Vertical);
    img->SetFillOrigin(FillOrigin::Bottom);
    img->SetFillAmount(0.5f);
    stage->Draw();
    EXPECT_NEAR(Call(1).vertices[1].y, 960, 1e-3);  // top of the filled half is the centre line
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillOrigin(FillOrigin::RadialTop);
    img->SetFillAmount(0.5f);
    stage->Draw();
    // Half a turn clockwise from the top covers the right half only.
    for (const Vertex& x : Call(1).vertices) EXPECT_GE(x.x, 540 - 1e-2);
    img->SetFillAmount(0);
    stage->Draw();
    // A fill of 0 emits no call at all, leaving the background's.
    EXPECT_EQ(renderer.LastFrame().size(), 1u);
}

TEST_F(DrawTest, PreserveAspectAndNativeSize) {
    Node* n = canvas->AddChild();
    n->SetSizeDelta({400, 100});
    auto* img = n->AddComponent<Image>(Sprite(20, 10));
    img->SetPreserveAspect(true);
    stage->Draw();
    const auto& v = Call(1).vertices;
    // A 2:1 sprite in a 400 by 100 rect is limited by the height, giving 200 by 100.
    EXPECT_NEAR(v[2].x - v[0].x, 200, 1e-3);
    EXPECT_NEAR(v[0].y - v[2].y, 100, 1e-3);
    img->SetNativeSize();
    ExpectNear(n->size(), {20, 10});
}

TEST_F(DrawTest, RoundedRectStaysInsideItsRectPlusFeatherAndHitsOnlyInsideCorners) {
    Node* n = canvas->AddChild();
    n->SetSizeDelta({300, 120});
    auto* r = n->AddComponent<RoundedRect>(Color::White(), 60);  // a pill
    r->SetShadow(Color{0, 0, 0, 0.3f}, {0, -10}, 20);
    stage->Draw();
    const auto& all = Call(0).vertices;
    ASSERT_GT(all.size(), 4u);
    for (std::size_t i = 4; i < all.size(); ++i) {  // after the background quad
        const Vertex& v = all[i];
        // The rect spans x 390 to 690 and y 900 to 1020. The side bounds leave 10 for the shadow's
        // spread and 1 for the feather; below, the shadow's downward offset adds another 10, and
        // above it cancels the spread.
        EXPECT_GE(v.x, 390 - 11);
        EXPECT_LE(v.x, 690 + 11);
        EXPECT_GE(v.y, 900 - 1.01f);
        EXPECT_LE(v.y, 1020 + 21);
    }
    EXPECT_TRUE(r->HitTest({0, 0}));
    EXPECT_TRUE(r->HitTest({-140, 0}));
    // Inside the rect's bounds of 150 and 60, yet about 82 from the left arc's centre at (-90, 0),
    // beyond the radius of 60. The point (-140, 0) is only 50 away and hits.
    EXPECT_FALSE(r->HitTest({-148, 58}));  // the cut-off corner
    EXPECT_EQ(stage->Raycast({540 - 148, 960 + 58}), nullptr);
}

TEST_F(DrawTest, SortingOverridesReorderDrawingNestedOnesIncluded) {
    Node* a = canvas->AddChild("A");
    a->AddComponent<Image>(Color::Bytes(1, 0, 0));
    Node* raisedChild = a->AddChild("RaisedChild");
    // The red byte serves as the image's identity, read back from the vertices below.
    raisedChild->AddComponent<Image>(Color::Bytes(2, 0, 0));
    raisedChild->AddComponent<SortingOverride>(3);
    Node* b = canvas->AddChild("B");
    b->AddComponent<Image>(Color::Bytes(3, 0, 0));
    Node* lowered = canvas->AddChild("Lowered");
    lowered->AddComponent<SortingOverride>(-2);
    lowered->AddComponent<Image>(Color::Bytes(4, 0, 0));
    stage->Draw();
    const auto& v = Call(0).vertices;
    ASSERT_EQ(v.size(), 20u);
    std::vector<int> order;
    // One vertex per quad is enough, starting after the background's four.
    for (std::size_t i = 4; i < v.size(); i += 4) order.push_back(v[i].r);
    // The background, then the lowered layer, the canvas in tree order, the raised child last.
    EXPECT_EQ(order, (std::vector<int>{4, 1, 3, 2}));
}

TEST_F(DrawTest, InactiveAndDisabledGraphicsAreNotDrawn) {
    Node* a = canvas->AddChild();
    a->AddComponent<Image>(Color::White());
    Node* b = canvas->AddChild();
    b->AddComponent<Image>(Color::White())->SetEnabled(false);
    a->SetActive(false);
    stage->Draw();
    EXPECT_EQ(renderer.LastFrame().size(), 1u);
    // Plain images would merge into the background's call, so the call count alone proves nothing;
    // had both been drawn, this would be 18.
    EXPECT_EQ(renderer.LastFrame()[0].indexCount, 6);  // the background only
}

}  // namespace
}  // namespace wl::test
