#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/AspectFitter.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/RecyclingList.h"
#include "engine/ScrollRect.h"

namespace wl::test {
namespace {

class WidgetsTest : public StageFixture {
  protected:
    // A 600 x 600 view in the middle of the canvas with content anchored to its top edge.
    ScrollRect* MakeScroll(Vec2 contentSize, bool horizontal = false) {
        Node* view = canvas->AddChild("View");
        view->SetSizeDelta({600, 600});
        view->AddComponent<Image>(Color::White());
        auto* s = view->AddComponent<ScrollRect>();
        Node* content = view->AddChild("Content");
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(contentSize);
        s->SetContent(content);
        s->SetHorizontal(horizontal);
        s->SetVertical(!horizontal);
        return s;
    }
    void Drag(Vec2 from, Vec2 to, int steps = 6) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(1);
        }
        Up(to);
    }
};

TEST_F(WidgetsTest, GridPlacesActiveChildrenRowByRow) {
    Node* grid = canvas->AddChild("Grid");
    grid->SetSizeDelta({500, 500});
    auto* g = grid->AddComponent<GridLayout>();
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridConstraint::FixedColumnCount, 3);
    g->SetPadding(5, 0, 7, 0);
    std::vector<Node*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(grid->AddChild());
    kids[1]->SetActive(false);  // skipped: the others close up
    stage->UpdateLayout();
    // Grid top-left corner is (290, 1210) in world units.
    auto cornerOf = [](Node* n) { return n->WorldCorners()[1]; };
    ExpectNear(cornerOf(kids[0]), {295, 1203});
    ExpectNear(cornerOf(kids[2]), {405, 1203});
    ExpectNear(cornerOf(kids[3]), {515, 1203});
    ExpectNear(cornerOf(kids[4]), {295, 1133});
    ExpectNear(kids[4]->size(), {100, 50});
    ExpectNear(g->preferredSize(), {5 + 320, 7 + 120});

    g->SetConstraint(GridConstraint::Flexible);
    g->SetCellSize({0, 50});  // degenerate cells: one row, no endless count
    g->SetSpacing({0, 20});
    stage->UpdateLayout();
    ExpectNear(cornerOf(kids[4]), cornerOf(kids[0]) + Vec2{0, 0});
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 20});
    g->SetChildAlignment(TextAnchor::UpperCenter);
    stage->UpdateLayout();  // four fit in 500: one row, centred
    ExpectNear(cornerOf(kids[0]), {290 + 5 + (495 - 430) / 2.0f, 1203});
}

TEST_F(WidgetsTest, AspectFitterModes) {
    Node* parent = canvas->AddChild();
    parent->SetSizeDelta({400, 200});
    Node* n = parent->AddChild();
    auto* f = n->AddComponent<AspectFitter>(AspectMode::FitInParent, 1);
    stage->UpdateLayout();
    ExpectNear(n->size(), {200, 200});
    ExpectNear(n->position(), parent->position());
    f->SetAspectMode(AspectMode::EnvelopeParent);
    stage->UpdateLayout();
    ExpectNear(n->size(), {400, 400});
    n->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->SetSizeDelta({300, 10});
    f->SetAspectMode(AspectMode::WidthControlsHeight);
    f->SetAspectRatio(1.5f);
    stage->UpdateLayout();
    ExpectNear(n->size(), {300, 200});
    f->SetAspectMode(AspectMode::HeightControlsWidth);
    f->SetAspectRatio(0.5f);
    stage->UpdateLayout();
    ExpectNear(n->size(), {100, 200});
}

// A mouse wheel over a list: a line is kWheelStep units, the content stays inside its edges, and a
// paged list or one that does not scroll that way stays where it is.
TEST_F(WidgetsTest, ScrollWheelMovesTheContentInsideItsEdges) {
    struct Case {
        const char* name;
        bool horizontal, paged;
        MovementType movement;
        std::vector<float> lines;  // turned one after another
        float end;                 // the content's position along its axis afterwards
    };
    const float step = ScrollRect::kWheelStep;
    const Case cases[] = {
        {"down a line", false, false, MovementType::Clamped, {-1}, step},
        {"down and back up", false, false, MovementType::Clamped, {-3, 1}, 2 * step},
        {"past the end", false, false, MovementType::Clamped, {-40}, 1000},
        {"past the top", false, false, MovementType::Elastic, {2}, 0},
        {"sideways", true, false, MovementType::Clamped, {-1}, -step},
        {"paged", false, true, MovementType::Clamped, {-1}, 0},
    };
    for (const Case& c : cases) {
        ScrollRect* s = MakeScroll(c.horizontal ? Vec2{1600, 600} : Vec2{600, 1600}, c.horizontal);
        s->SetMovementType(c.movement);
        if (c.paged) s->SetPaging(600);
        stage->UpdateLayout();
        const Vec2 over = s->node()->position();
        for (float lines : c.lines) {
            InputEvent e;
            e.type = InputEvent::Type::Wheel;
            const Vec2 px = stage->WorldToOutput(over);
            e.x = px.x, e.y = px.y, e.wheel = lines;
            stage->HandleInput(e);
        }
        const Vec2 at = s->content()->anchoredPosition();
        EXPECT_NEAR(c.horizontal ? at.x : at.y, c.end, 0.01f) << c.name;
        s->node()->Destroy();
        stage->FlushDestroyed();
    }
}

TEST_F(WidgetsTest, ScrollDragFlingAndElasticReturn) {
    auto* s = MakeScroll({600, 2000});
    Node* content = s->content();
    EXPECT_NEAR(s->verticalNormalizedPosition(), 1, 1e-4);  // at the top
    Drag({540, 800}, {540, 1100});
    float afterDrag = content->anchoredPosition().y;
    EXPECT_NEAR(afterDrag, 300, 1e-2);
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, afterDrag);  // inertia carries on
    Frames(300);
    float rest = content->anchoredPosition().y;
    EXPECT_NEAR(s->velocity().y, 0, 1e-3);
    EXPECT_LE(rest, 1400 + 1e-2);  // never rests past the end

    // Pulled past the top, it stretches less than the finger and springs back.
    s->SetVerticalNormalizedPosition(1);
    Frames(1);
    Drag({540, 1100}, {540, 800});
    EXPECT_LT(content->anchoredPosition().y, 0);
    EXPECT_GT(content->anchoredPosition().y, -300);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(WidgetsTest, ClampedScrollNeverLeavesItsBounds) {
    auto* s = MakeScroll({600, 1000});
    s->SetMovementType(MovementType::Clamped);
    Drag({540, 700}, {540, 1400});
    EXPECT_NEAR(s->content()->anchoredPosition().y, 400, 1e-2);
    EXPECT_NEAR(s->verticalNormalizedPosition(), 0, 1e-4);
    Frames(60);
    EXPECT_NEAR(s->content()->anchoredPosition().y, 400, 1e-2);
}

TEST_F(WidgetsTest, PagingSnapsToTheNearestPageAndAFlickTurnsOne) {
    auto* s = MakeScroll({1800, 600}, true);  // three pages of 600
    s->SetPaging(600, 0.25f);
    EXPECT_EQ(s->pageCount(), 3);
    std::vector<int> pages;
    auto sub = s->onPageChanged.Subscribe([&](int p) { pages.push_back(p); });
    // A slow drag of 200 stays on page 0.
    Drag({700, 960}, {500, 960}, 40);
    Frames(30);
    EXPECT_NEAR(s->content()->anchoredPosition().x, 0, 0.5);
    EXPECT_EQ(s->currentPage(), 0);
    // A quick one of the same length turns the page.
    Drag({700, 960}, {500, 960}, 2);
    Frames(30);
    EXPECT_EQ(s->currentPage(), 1);
    EXPECT_NEAR(s->content()->anchoredPosition().x, -600, 0.5);
    // More than halfway lands on the nearest.
    Drag({800, 960}, {300, 960}, 60);
    Frames(30);
    EXPECT_EQ(s->currentPage(), 2);
    s->ScrollToPage(5, false);  // clamped
    EXPECT_EQ(s->currentPage(), 2);
    s->ScrollToPage(0, false);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0}));
}

TEST_F(WidgetsTest, RecyclingListBindsOnlyVisibleRows) {
    auto* s = MakeScroll({600, 0});
    auto* list = s->node()->AddComponent<RecyclingList>();
    int built = 0;
    std::map<Node*, int> boundTo;
    list->Setup(
        s,
        [&](Node* parent) {
            ++built;
            Node* row = parent->AddChild("Row");
            row->AddComponent<Image>(Color::White());
            return row;
        },
        [&](Node* row, int index) { boundTo[row] = index; }, 100, 10);
    list->SetItemCount(1000);
    EXPECT_NEAR(s->content()->size().y, 1000 * 110 - 10, 1e-2);
    EXPECT_LE(built, 7);  // 600 / 110 rounded up, plus one
    EXPECT_EQ(list->firstVisibleIndex(), 0);
    ASSERT_NE(list->RowForIndex(0), nullptr);
    EXPECT_EQ(boundTo[list->RowForIndex(0)], 0);

    list->ScrollToIndex(500);
    Frames(1);
    EXPECT_EQ(list->firstVisibleIndex(), 500);
    Node* row = list->RowForIndex(502);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(boundTo[row], 502);
    // The row sits where item 502 belongs: its top 2 rows below the view's top edge.
    EXPECT_NEAR(row->WorldCorners()[1].y, 1260 - 220, 0.5);
    EXPECT_EQ(list->RowForIndex(0), nullptr);
    EXPECT_LE(built, 7);

    list->ScrollToIndex(999);  // as far as the list goes: the last rows fill the view
    Frames(1);
    EXPECT_NE(list->RowForIndex(999), nullptr);
    list->SetItemCount(3);
    EXPECT_EQ(list->boundRowCount(), 3);
}

TEST_F(WidgetsTest, ParticlesBurstFallFadeAndExpire) {
    Node* n = canvas->AddChild();
    ParticleSettings ps;
    ps.lifetime = 1;
    ps.speedMin = ps.speedMax = 100;
    ps.angleMin = ps.angleMax = 90;  // straight up
    ps.gravity = {0, -200};
    auto* p = n->AddComponent<Particles>(ps, 7);
    p->Burst(20);
    EXPECT_EQ(p->aliveCount(), 20);
    Frames(30);  // 0.5 s: v = 100 - 100 = 0 at the top of the arc, height 25
    stage->Draw();
    const auto& v = renderer.LastFrame()[0].vertices;
    ASSERT_EQ(v.size(), 4u + 20 * 4);
    float cy = (v[4].y + v[6].y) / 2;
    EXPECT_NEAR(cy, 960 - 25, 0.5);
    EXPECT_NEAR(v[4].a, 128, 3);  // half its life: half faded
    Frames(31);
    EXPECT_EQ(p->aliveCount(), 0);
    EXPECT_FALSE(p->raycastTarget());
}

}  // namespace
}  // namespace wl::test
