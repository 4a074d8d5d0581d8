// The page scroller: the page reported while dragging and when a drag ends, the glide to that
// page, the ends of the row, a fast fling, and a drag that interrupts a glide.
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/EngineFixture.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"
#include "uikit/UIScrollView.h"

namespace wl {
namespace {

class ScrollViewTest : public test::StageFixture {
  protected:
    // An 800 x 600 view in the middle of the canvas over a row of `pages` pages 800 wide.
    UIScrollView* Make(int pages, MovementType movement = MovementType::Clamped, bool inertia = false) {
        Node* view = canvas->AddChild("View");
        view->SetSizeDelta({800, 600});
        view->AddComponent<Image>(Color::White());
        auto* s = view->AddComponent<UIScrollView>();
        content = view->AddChild("Content");
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({800.0f * static_cast<float>(pages), 600});
        auto* grid = content->AddComponent<GridLayout>();
        grid->SetCellSize({800, 600});
        grid->SetConstraint(GridConstraint::FixedRowCount, 1);
        for (int i = 0; i < pages; ++i) content->AddChild("Page" + std::to_string(i));
        s->SetContent(content);
        s->SetHorizontal(true);
        s->SetVertical(false);
        s->SetMovementType(movement);
        s->SetInertia(inertia);
        subs.push_back(s->onScrollViewDragInPosition.Subscribe([this](int p) { dragPages.push_back(p); }));
        subs.push_back(s->onScrollViewEndDragInPosition.Subscribe([this](int p) { endPages.push_back(p); }));
        Frames(1);
        return s;
    }
    // A drag across the view's middle by `dx`, in `steps` moves a frame apart.
    void Drag(float dx, int steps = 8, bool release = true) {
        const Vec2 from{dx < 0 ? 900.0f : 180.0f, 960}, to{from.x + dx, 960};
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        if (release) Up(to);
    }
    float X() const { return content->anchoredPosition().x; }

    Node* content = nullptr;
    std::vector<int> dragPages, endPages;
    std::vector<Subscription> subs;
};

// The page is the nearest whole page to the release point, halves to the even one, and the
// content glides there in half a second; past either end it stays on the end page.
TEST_F(ScrollViewTest, ReleaseGlidesToTheNearestPage) {
    struct Case {
        const char* what;
        float start, dx;  // start on a page's x, then drag by dx
        int page;
    } cases[] = {
        {"released at -1250 of 800-wide pages", 0, -1250, 2},
        {"a little way, back to where it was", -800, -300, 1},
        {"exactly half of page 1: the even page 2", -800, -400, 2},
        {"exactly half of page 0: the even page 0", 0, -400, 0},
        {"past the first page", -800, 1400, 0},
        {"far past the last page", -800, -4000, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->DestroyChildren();
        dragPages.clear(), endPages.clear(), subs.clear();
        UIScrollView* s = Make(4);
        s->MoveToIndex(static_cast<int>(-c.start / 800));
        Frames(40);
        ASSERT_FLOAT_EQ(X(), c.start);
        Drag(c.dx);
        const float released = X(), target = -800.0f * static_cast<float>(c.page);
        EXPECT_GE(released, -2400.0f) << "clamped to the row";
        EXPECT_LE(released, 0.0f);
        EXPECT_EQ(endPages, std::vector<int>{c.page});
        EXPECT_TRUE(s->gliding());
        Frames(15);  // a quarter of a second: still on the way
        if (released != target) {
            EXPECT_GT(std::fabs(X() - target), 1.0f) << "the glide takes its time";
            EXPECT_LT(std::fabs(X() - target), std::fabs(released - target));
        }
        Frames(16);
        EXPECT_FLOAT_EQ(X(), -800.0f * static_cast<float>(c.page));
        EXPECT_FALSE(s->gliding());
        Frames(30);
        EXPECT_FLOAT_EQ(X(), -800.0f * static_cast<float>(c.page)) << "and stays";
    }
}

TEST_F(ScrollViewTest, DraggingReportsThePageUnderTheView) {
    Make(3);
    Drag(-1000, 10);
    ASSERT_FALSE(dragPages.empty());
    EXPECT_EQ(dragPages.front(), 0);
    EXPECT_EQ(dragPages.back(), 1);  // 1000 / 800 = 1.25
    EXPECT_TRUE(std::is_sorted(dragPages.begin(), dragPages.end()));
    EXPECT_EQ(endPages, std::vector<int>{1});
}

// A quick flick with elastic edges and coasting on: the content still ends exactly on a page,
// inside the row, and does not drift on after the glide.
TEST_F(ScrollViewTest, FastFlingLandsOnAPage) {
    struct Case {
        const char* what;
        float dx;
        int page;
    } cases[] = {{"a quick flick over most of a page", -700, 1},
                 {"a quick flick past the last page", -3000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->DestroyChildren();
        dragPages.clear(), endPages.clear(), subs.clear();
        UIScrollView* s = Make(3, MovementType::Elastic, true);
        Drag(c.dx, 2);
        ASSERT_EQ(endPages.size(), 1u);
        Frames(60);
        const float x = X();
        EXPECT_FLOAT_EQ(std::fmod(-x, 800.0f), 0.0f) << x;
        EXPECT_GE(x, -1600.0f);
        EXPECT_LE(x, 0.0f);
        EXPECT_FLOAT_EQ(x, -800.0f * static_cast<float>(c.page));
        EXPECT_FALSE(s->gliding());
    }
}

// A new drag during a glide stops it at once; the content follows the finger from where it is.
TEST_F(ScrollViewTest, ADragStopsTheGlide) {
    UIScrollView* s = Make(4);
    s->MoveToIndex(3);
    Frames(10);
    const float stoppedAt = X();
    ASSERT_LT(stoppedAt, 0.0f);
    ASSERT_GT(stoppedAt, -2400.0f);
    Drag(-100, 4, false);
    EXPECT_FALSE(s->gliding());
    EXPECT_NEAR(X(), stoppedAt - 100, 0.5f);
    Frames(30);
    EXPECT_NEAR(X(), stoppedAt - 100, 0.5f) << "the finger holds it";
}

// A dialog's row list stacks its rows from the top and scrolls only when they outgrow it; a drag
// then brings the last row into the viewport.
class RowListTest : public test::StageFixture {};

TEST_F(RowListTest, ScrollsOnlyWhenItsRowsOutgrowIt) {
    for (int count : {3, 8}) {
        SCOPED_TRACE(count);
        Node* card = canvas->AddChild("Card" + std::to_string(count));
        card->SetSizeDelta({800, 800});
        RowList list = AddRowList(card, Place::Top({700, 500}, 100));
        std::vector<Node*> rows;
        for (int i = 0; i < count; ++i) rows.push_back(list.AddRow(("Row" + std::to_string(i)).c_str(), 100));
        list.Finish();
        Frames(1);
        EXPECT_FLOAT_EQ(list.content->sizeDelta().y, 100.0f * static_cast<float>(count));
        EXPECT_EQ(list.scroll->vertical(), count * 100 > 500);
        const auto top = list.viewport->WorldCorners()[1].y;
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(rows[static_cast<size_t>(i)]->WorldCorners()[1].y,
                        top - 100.0f * static_cast<float>(i), 0.01f);
        // Drag up through the middle of the viewport.
        const Vec2 from = list.viewport->position(), to = from + Vec2{0, 700};
        Down(from);
        for (int i = 1; i <= 10; ++i) {
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / 10));
            Frames(1);
        }
        Up(to);
        Frames(60);
        const float bottom = list.viewport->WorldCorners()[0].y;
        const float lastBottom = rows.back()->WorldCorners()[0].y;
        if (count * 100 > 500)
            EXPECT_NEAR(lastBottom, bottom, 1) << "the last row comes up to the bottom";
        else
            EXPECT_NEAR(lastBottom, top - 100.0f * static_cast<float>(count), 0.01f) << "nothing to scroll";
        card->Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace wl
