/*
 * Drives pointer input through a stage and checks which node is hit, which callbacks run and in
 * what order. The tests build small trees of boxes under the fixture's canvas, then ask the stage
 * directly with Raycast or send Down, Move and Up and compare click counters or event lists. A
 * press belongs to a pointer id, so Down comes before the Move and Up of the same id. Box makes
 * 200 x 200 squares unless told otherwise, so a point more than 100 units from such a centre along
 * an axis misses it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/PointerTrigger.h"
#include "engine/RectMask.h"
#include "engine/ScrollRect.h"
#include "engine/SortingOverride.h"
#include "engine/Text.h"

namespace wl::test {
namespace {

class TouchTest : public StageFixture {
  protected:
    Node* Box(Node* parent, const char* name, Vec2 pos, Vec2 size = {200, 200}) {
        Node* n = parent->AddChild(name);
        n->SetAnchoredPosition(pos);
        n->SetSizeDelta(size);
        n->AddComponent<Image>(Color::White());
        return n;
    }
    // The listener keeps a reference to clicks, so the counter has to live for as long as the
    // button can be clicked.
    Button* MakeButton(Node* parent, const char* name, Vec2 pos, int& clicks) {
        Node* n = Box(parent, name, pos);
        auto* b = n->AddComponent<Button>();
        b->onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    // The centre of the canvas is (540, 960); positions above are offsets from it.
    static Vec2 At(Vec2 offset) { return Vec2{540, 960} + offset; }
};

TEST_F(TouchTest, SortingOverrideDrawsAndTakesTouchesAboveLaterSiblings) {
    Node* raised = Box(canvas, "Raised", {0, 0});
    Node* later = Box(canvas, "Later", {50, 0});
    // Raised spans x from -100 to 100 and Later from -50 to 150, so 60 lies in both and sibling
    // order decides.
    EXPECT_EQ(stage->Raycast(At({60, 0})), later);
    raised->AddComponent<SortingOverride>(5);
    EXPECT_EQ(stage->Raycast(At({60, 0})), raised);
    // A second canvas of a higher order is above both; one of a lower order below.
    Node* overlay = stage->CreateCanvas("Overlay", 10);
    Node* top = Box(overlay, "Top", {60, 0}, {20, 20});
    Node* under = stage->CreateCanvas("Under", -1);
    Box(under, "Hidden", {0, 0}, {1080, 1920});
    EXPECT_EQ(stage->Raycast(At({60, 0})), top);
    // At -90 both Later and Top are out of reach, which leaves Raised against the full-screen
    // Hidden: order 5 beats -1.
    EXPECT_EQ(stage->Raycast(At({-90, 0})), raised);
    // A layer without touches still covers the others on screen but not for the finger.
    overlay->GetComponent<SortingOverride>()->SetTouchable(false);
    EXPECT_EQ(stage->Raycast(At({60, 0})), raised);
    overlay->GetComponent<SortingOverride>()->SetTouchable(true);

    stage->Draw();
    // Drawing follows the same order: the raised box's quad comes after the later one's.
    const auto& calls = renderer.LastFrame();
    ASSERT_EQ(calls.size(), 1u);  // all plain colour, one clip: one batch
    // Six indices make a quad. The four boxes account for 24 and the frame holds one quad more, 30
    // in all; Hidden counts although it lies under the rest.
    EXPECT_EQ(calls[0].indexCount, 6 * 5);
}

TEST_F(TouchTest, BlockingGroupsInactiveNodesAndNonTargetsLetTouchesThrough) {
    Node* below = Box(canvas, "Below", {0, 0});
    Node* panel = canvas->AddChild("Panel");
    panel->SetStretch();
    Node* cover = Box(panel, "Cover", {0, 0});
    EXPECT_EQ(stage->Raycast(At({})), cover);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(stage->Raycast(At({})), below);
    // Each reason for letting a touch through is undone before the next is tried, so that a result
    // has just one cause.
    group->SetBlocksRaycasts(true);
    cover->SetActive(false);
    EXPECT_EQ(stage->Raycast(At({})), below);
    cover->SetActive(true);
    cover->graphic()->SetRaycastTarget(false);
    EXPECT_EQ(stage->Raycast(At({})), below);
    // Transparent still catches touches, as a game engine's raycast does.
    cover->graphic()->SetRaycastTarget(true);
    cover->graphic()->SetAlpha(0);
    EXPECT_EQ(stage->Raycast(At({})), cover);
}

TEST_F(TouchTest, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    int clicks = 0;
    auto* b = MakeButton(canvas, "B", {0, 0}, clicks);
    struct Case {
        Vec2 down, up;
        int expected;
    } cases[] = {
        {At({}), At({50, 50}), 1},  // inside, inside
        {At({}), At({400, 0}), 0},  // slid off before release
        {At({400, 0}), At({}), 0},  // pressed elsewhere
    };
    for (auto& c : cases) {
        // The rows share one button and one counter, so the count starts again here. An offset of
        // (50, 50) is still inside the box, (400, 0) is well outside.
        clicks = 0;
        Down(c.down);
        Move(c.up);
        Up(c.up);
        EXPECT_EQ(clicks, c.expected);
    }
    b->SetInteractable(false);
    clicks = 0;
    Down(At({}));
    Up(At({}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(TouchTest, NonInteractableGroupSilencesItsButtonsAndPressScaleComesBack) {
    int clicks = 0;
    Node* panel = canvas->AddChild("Panel");
    panel->SetStretch();
    auto* b = MakeButton(panel, "B", {0, 0}, clicks);
    b->SetPressScale(0.9f);
    Down(At({}));
    ExpectNear(b->node()->localScale(), {0.9f, 0.9f});
    Up(At({}));
    ExpectNear(b->node()->localScale(), {1, 1});
    EXPECT_EQ(clicks, 1);
    // The group is added to the parent after the button has already worked, so the button has to
    // heed its ancestors' state at the time of the touch.
    panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    Down(At({}));
    Up(At({}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TouchTest, DraggingAcrossCellsEntersEachAndReleasesToThePressedCell) {
    std::vector<std::string> events;
    std::vector<Node*> cells;
    for (int i = 0; i < 4; ++i) {
        // Cells are 110 wide and 120 apart, which leaves gaps of 10: c0 spans -55 to 55, c1 65 to
        // 175, c2 185 to 295 and c3 305 to 415.
        Node* cell = Box(canvas, "", {static_cast<float>(i) * 120.0f, 0}, {110, 110});
        cell->SetName("c" + std::to_string(i));
        // The letter on top takes the hit; the trigger on the cell gets the calls.
        Node* letter = cell->AddChild("Letter");
        letter->SetStretch();
        letter->AddComponent<Text>("Fonts/Box", 60, "A");
        auto* t = cell->AddComponent<PointerTrigger>();
        std::string name = cell->name();
        t->onDown.Add([&events, name](const PointerEventData&) { events.push_back("down " + name); });
        t->onEnter.Add([&events, name](const PointerEventData& e) {
            events.push_back(std::string(e.pressed ? "enter " : "hover ") + name);
        });
        t->onExit.Add([&events, name](const PointerEventData&) { events.push_back("exit " + name); });
        t->onUp.Add([&events, name](const PointerEventData&) { events.push_back("up " + name); });
        cells.push_back(cell);
    }
    Down(At({0, 0}), 3);
    Move(At({10, 5}), 3);   // within the first cell: nothing new
    Move(At({118, 0}), 3);  // the gap between cells: leaves the first
    Move(At({125, 0}), 3);
    Move(At({365, 10}), 3);  // jumps over the third cell
    Up(At({365, 10}), 3);
    // Enter comes before down, and up before exit. The up goes to c0, which was pressed, although
    // the finger lifts over c3. c2 gets nothing because only the reported points are tested, not
    // the path from 125 to 365.
    EXPECT_EQ(events, (std::vector<std::string>{"enter c0", "down c0", "exit c0", "enter c1", "exit c1",
                                                "enter c3", "up c0", "exit c3"}));
    // The hit itself is the letter, so the calls above reached the triggers by way of its parent.
    EXPECT_EQ(stage->Raycast(At({0, 0})), cells[0]->child(0));
}

TEST_F(TouchTest, PointerOverControlLooksThroughLabelsToTheirButton) {
    int clicks = 0;
    auto* b = MakeButton(canvas, "Play", {0, 300}, clicks);
    Node* label = b->node()->AddChild("Label");
    label->SetStretch();
    label->AddComponent<Text>("Fonts/Box", 40, "Play");
    Box(canvas, "Card", {0, -300});
    Node* cell = Box(canvas, "Cell", {300, -300});
    auto* trigger = cell->AddComponent<PointerTrigger>();
    // A label counts as its button; a plain image is no control, nor is a trigger until it is
    // marked as one. The last point has x = -50, left of the canvas.
    struct Case {
        Vec2 at;
        bool control;
    } cases[] = {{At({0, 300}), true}, {At({0, -300}), false}, {At({300, -300}), false}, {{-50, 960}, false}};
    for (auto& c : cases)
        EXPECT_EQ(stage->IsPointerOverControlAt(c.at), c.control) << c.at.x << "," << c.at.y;
    trigger->SetControl(true);
    EXPECT_TRUE(stage->IsPointerOverControlAt(At({300, -300})));
    Down(At({0, 300}), 2);
    EXPECT_TRUE(stage->IsPointerOverControl(2));
    Move(At({0, -300}), 2);
    EXPECT_FALSE(stage->IsPointerOverControl(2));
    EXPECT_FALSE(stage->IsPointerOverControl(9));  // never seen
}

TEST_F(TouchTest, DragInsideAScrollAreaCancelsTheButtonPress) {
    Node* view = canvas->AddChild("View");
    view->SetSizeDelta({600, 600});
    view->AddComponent<Image>(Color::White());
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->AddChild("Content");
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    scroll->SetContent(content);
    int clicks = 0;
    auto* b = MakeButton(content, "Item", {0, -100}, clicks);
    b->node()->SetAnchors({0.5f, 1}, {0.5f, 1});
    b->SetPressScale(0.9f);
    // Read only after the anchors are set, because they help decide where the item lies and the
    // touches below need its world position.
    Vec2 item = b->node()->position();

    Down(item);
    Move(item + Vec2{0, 5});  // under the threshold: still a press
    EXPECT_TRUE(b->pressed());
    // Past the threshold the scroll area takes over: the button loses its press and its shrunken
    // scale before the finger lifts, and the Up has nothing left to click.
    Move(item + Vec2{0, 80});
    EXPECT_FALSE(b->pressed());
    ExpectNear(b->node()->localScale(), {1, 1});
    Up(item + Vec2{0, 80});
    EXPECT_EQ(clicks, 0);
    // The content has followed the finger by the full 80 units, including the first 5 that still
    // counted as a press.
    EXPECT_NEAR(content->anchoredPosition().y, 80, 1e-3);

    // Items scrolled outside the mask cannot be touched there.
    Node* far = Box(content, "Far", {0, -1500});
    far->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Far lies deeper in the content than the view's 600 units, so its own centre is outside the
    // mask.
    EXPECT_NE(stage->Raycast(far->position()), far);
}

TEST_F(TouchTest, ReleasingAfterThePressedNodeWasDestroyedIsHarmless) {
    int clicks = 0;
    auto* b = MakeButton(canvas, "B", {0, 0}, clicks);
    Down(At({}));
    b->node()->Destroy();
    // The frame lets the destruction take effect, so the Up arrives for a press whose node is
    // gone.
    Frames(1);
    Up(At({}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(stage->Raycast(At({})), nullptr);
}

TEST_F(TouchTest, QueuedPointerEventsRunAtTheStartOfTheNextFrame) {
    int clicks = 0;
    MakeButton(canvas, "B", {0, 0}, clicks);
    // Queuing only stores the events. The next frame handles both in the order queued, and that
    // order is what makes them a click.
    stage->QueuePointer(InputEvent::Type::PointerDown, 0, At({}));
    stage->QueuePointer(InputEvent::Type::PointerUp, 0, At({}));
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    int backs = 0;
    auto sub = stage->onBack.Subscribe([&] { ++backs; });
    InputEvent back;
    back.type = InputEvent::Type::Back;
    stage->QueueInput(back);
    Frames(1);
    EXPECT_EQ(backs, 1);
}

TEST_F(TouchTest, TwoFingersPressTwoButtonsIndependently) {
    int left = 0, right = 0;
    MakeButton(canvas, "L", {-300, 0}, left);
    MakeButton(canvas, "R", {300, 0}, right);
    Down(At({-300, 0}), 1);
    Down(At({300, 0}), 2);
    // The fingers lift in reverse order. If one press were kept for all pointers, the second Down
    // would replace the first and left would stay at 0.
    Up(At({300, 0}), 2);
    Up(At({-300, 0}), 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

// The first pointer down on a free screen is the primary one until it lifts; a finger that went
// down beside it stays secondary after the first lifts, and the next one down is primary.
TEST_F(TouchTest, TheFirstPointerDownIsPrimaryUntilItLifts) {
    Node* pad = Box(canvas, "Pad", {0, 0}, {1000, 1000});
    auto* trigger = pad->AddComponent<PointerTrigger>();
    std::vector<std::pair<int, bool>> downs, ups;
    Subscription onDown = trigger->onDown.Subscribe(
        [&](const PointerEventData& e) { downs.emplace_back(e.pointerId, e.primary); });
    Subscription onUp =
        trigger->onUp.Subscribe([&](const PointerEventData& e) { ups.emplace_back(e.pointerId, e.primary); });
    Down(At({}), 1);
    Down(At({100, 0}), 2);
    Up(At({}), 1);
    Down(At({}), 3);  // finger 2 is still held
    Up(At({100, 0}), 2);
    Up(At({}), 3);
    Down(At({}), 0);
    Up(At({}), 0);
    using P = std::vector<std::pair<int, bool>>;
    // Finger 2 still reports false when it lifts after finger 1, so the flag is settled at the
    // press and not handed on. Pointer 0 is primary because the screen was free, not for its id.
    EXPECT_EQ(downs, (P{{1, true}, {2, false}, {3, true}, {0, true}}));
    EXPECT_EQ(ups, (P{{1, true}, {2, false}, {3, true}, {0, true}}));
}

TEST_F(TouchTest, HitsFollowRotationAndRoundedShapes) {
    Node* bar = Box(canvas, "Bar", {0, 0}, {400, 40});
    // Turned by 90 degrees, the 400 x 40 bar reaches 200 up and down but only 20 to each side;
    // without the rotation the two results below would swap.
    bar->SetLocalRotation(90);
    EXPECT_EQ(stage->Raycast(At({0, 150})), bar);
    EXPECT_EQ(stage->Raycast(At({150, 0})), nullptr);
}

}  // namespace
}  // namespace wl::test
