// Popover views from templates: found parents, the registry of views kept for reuse, the
// entrance, and the helpers that take a view away, with their error lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "engine/Node.h"
#include "platform/Log.h"
#include "uikit/GUIView.h"

namespace wl {
namespace {

// Collects log lines in `errors` and counts in `made` how often the hint template runs, so a test
// can tell a reused view from a new one. The parent path "Guide/GuideCanvas" names a canvas and
// its child, both created in the constructor.
class GUIViewTest : public test::StageFixture {
  protected:
    GUIViewTest() {
        // Installed in the constructor body, when `errors` already exists, and put back in the
        // destructor body, before `errors` is destroyed, so the sink never writes to a dead
        // vector.
        previous_ = SetLogSink([this](LogLevel, std::string_view line) { errors.emplace_back(line); });
        Node* guide = stage->CreateCanvas("Guide");
        guide->AddChild("GuideCanvas");
    }
    ~GUIViewTest() override { SetLogSink(previous_); }

    // Resolves one path and returns an empty template for others. `made` is declared after `views`
    // and initialised later, so the lambdas may touch it only when called, not during
    // construction.
    GUIView views{*stage, [this](const std::string& path) -> GUIView::Template {
                      if (path != "Panels/Hint") return {};
                      return [this](Node* parent) {
                          ++made;
                          return parent->AddChild("HintPanel");
                      };
                  }};
    int made = 0;
    std::vector<std::string> errors;

  private:
    LogSink previous_;
};

TEST_F(GUIViewTest, ThePathFindsTheParentAndTheRegistryGivesTheSameViewBack) {
    GUIView::Placement at;
    at.localScale = {2, 2};
    at.targetLocalPos = {30, 40};
    Node* first = views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent()->name(), "GuideCanvas");
    EXPECT_EQ(first->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(first->localPosition(), (Vec2{30, 40}));
    EXPECT_TRUE(views.ContainView("Panels/Hint"));

    views.HideTargetView(first);
    // The last argument turns the registry on: the hidden view is found under its path and
    // activated again, and `made` stays at 1.
    EXPECT_EQ(views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, true), first);
    EXPECT_TRUE(first->activeSelf()) << "brought back, not made again";
    EXPECT_EQ(made, 1);
    Node* other = views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, false);
    EXPECT_NE(other, first) << "without the registry a second one is made";

    // A registered view that was destroyed is replaced by the next one.
    views.DestroyTargetObject(first);
    // The check waits a frame after the destruction; after that the registry no longer reports the
    // key.
    Frames(1);
    EXPECT_FALSE(views.ContainView("Panels/Hint"));
    Node* third = views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, true);
    // The first view, the unregistered one and this replacement make three.
    EXPECT_EQ(made, 3);
    // A key holding a living view keeps it.
    views.AddSubview("Panels/Hint", other);
    EXPECT_EQ(views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, true), third);
    views.CleanSubviews();
    EXPECT_FALSE(views.ContainView("Panels/Hint"));

    // A bundle keeps its views under "<name>_objAtBundle".
    GUIView::Bundle bundle{{"Coins", [](Node* parent) { return parent->AddChild("CoinsPanel"); }}};
    Node* coins = views.PresentPopoverViewFormAssetBundle("Guide/GuideCanvas", bundle, "Coins", at, true);
    ASSERT_TRUE(coins);
    EXPECT_TRUE(views.ContainView("Coins_objAtBundle"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(GUIViewTest, ErrorsAreLoggedAndNothingIsMade) {
    GUIView::Placement at;
    // Canvas 1 is "Guide", the one the constructor added to the stage.
    stage->canvas(1)->Find("GuideCanvas")->SetActive(false);
    EXPECT_EQ(views.PresentPopoverViewFormPath("Guide/GuideCanvas", "Panels/Hint", at, false), nullptr)
        << "an inactive parent is not found";
    EXPECT_EQ(views.PresentPopoverViewFormPath("Nowhere", "Panels/Hint", at, false), nullptr);
    EXPECT_EQ(views.PresentPopoverViewFormObject(nullptr, "Panels/Hint", at), nullptr);
    views.DestroyTargetObject(nullptr);
    views.HideTargetView(nullptr);
    views.ScaleViewToZero(nullptr, 0.3f, true, false, false);
    EXPECT_EQ(made, 0);
    // One line per failing call, in call order: three presentations without a usable parent, then
    // destroy, hide and shrink on a null view.
    EXPECT_EQ(errors, (std::vector<std::string>{GUIView::kNoParent, GUIView::kNoParent, GUIView::kNoParent,
                                                GUIView::kNoObject, GUIView::kNoObject, GUIView::kNoObject}));
}

TEST_F(GUIViewTest, TheEntranceScalesUpAndScaleViewToZeroDeactivatesOrDestroys) {
    GUIView::Placement grow;
    grow.type = GUIView::PresentType::animation;
    grow.duration = 0.5f;
    Node* view = views.PresentPopoverViewFormObject(canvas, "Panels/Hint", grow);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->localScale(), (Vec2{0, 0}));
    stage->SetTimeScale(0);  // the game paused: the entrance runs on unscaled time
    // 15 of the 30 frames that 0.5 s takes, so the scale should be near one half; the 20 frames
    // after that run past the end.
    Frames(15);
    EXPECT_GT(view->localScale().x, 0.3f);
    EXPECT_LT(view->localScale().x, 0.7f);
    Frames(20);
    EXPECT_EQ(view->localScale(), (Vec2{1, 1}));
    stage->SetTimeScale(1);

    // The three flags are passed to ScaleViewToZero, and the last two fields are the expected
    // outcome. When destroy is set it wins over deactivate, as the last two cases show with and
    // without the shrink. `activeAfter` is not compared for a destroyed view.
    struct Case {
        bool deactivate, directly, destroy;
        bool activeAfter, destroyedAfter;
    };
    for (const Case& c : {Case{true, false, false, false, false}, Case{false, true, false, true, false},
                          Case{true, true, true, false, true}, Case{true, false, true, false, true}}) {
        Node* v = views.PresentPopoverViewFormObject(canvas, "Panels/Hint", GUIView::Placement{});
        views.ScaleViewToZero(v, 0.3f, c.deactivate, c.directly, c.destroy);
        if (c.directly) {
            EXPECT_EQ(v->localScale(), (Vec2{0, 0})) << "at once";
        } else {
            EXPECT_TRUE(v->activeSelf()) << "not before the shrink ends";
        }
        // The 0.3 s shrink takes 18 frames, so 20 are enough for it to end and for the
        // deactivation or destruction to follow.
        Frames(20);
        bool still = false;  // compared as a pointer only: a destroyed node is gone
        for (int i = 0; i < canvas->childCount(); ++i) still = still || canvas->child(i) == v;
        EXPECT_EQ(!still, c.destroyedAfter);
        // The view may be read only while it is still among the canvas's children; otherwise `v`
        // points to a destroyed node.
        if (still) {
            EXPECT_EQ(v->activeSelf(), c.activeAfter);
        }
    }
}

}  // namespace
}  // namespace wl
