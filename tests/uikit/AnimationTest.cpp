/*
 * Steps a stage through a fixed number of frames and compares an element's alpha, scale or
 * position with what its keyframes should have produced by then. An animation sits either on the
 * element itself or on a separate carrier node that points at the element. In both setups the node
 * holding it stays inactive while the fields are filled in, because activating it starts playback
 * and deactivating it cuts playback short. The last two tests drive the same motion through
 * buttons, by command and by simulated pointer input.
 */
#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "engine/Image.h"
#include "engine/PointerTrigger.h"
#include "engine/RoundedRect.h"
#include "uikit/Buttons.h"
#include "uikit/SequenceAnimation.h"

// The keyframe animations that interface elements carry, and the buttons built on them.

namespace wl {
namespace {

class AnimationTest : public test::StageFixture {
  public:
    // A carrier object, switched off, with the member `T` animating `target`.
    template <class T>
    T* Carrier(Node* target, std::vector<GUIKeyframe> keys) {
        // The carrier goes inactive before the component is added, so PlayOnEnable can't start an
        // animation whose target and keys are still unset. A test fills in the remaining fields
        // and then activates the carrier to start playback.
        Node* c = canvas->AddChild("Carrier");
        c->SetActive(false);
        auto* a = c->AddComponent<T>();
        a->self = target;
        a->PlayOnEnable = true;
        a->allSequence = std::move(keys);
        return a;
    }
    // Counts 60 frames to the second and rounds to the nearest frame, since a plain cast would
    // drop a frame whenever the product lands just under a whole number: 0.35 s gives 21 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(AnimationTest, AFadeLoopsWithItsPauseFromTheCapturedAlpha) {
    Node* n = canvas->AddChild("Blink");
    auto* image = n->AddComponent<Image>(Color::White().WithAlpha(0.4f));
    // The alpha travels in the x of each key's value. One cycle is 0.3 s up to 1, 0.3 s down to 0
    // and a 0.5 s pause, 1.1 s in all.
    auto* blink = Carrier<GUIObjectAlphaSequenceAnimation>(
        n, {{{1, 0}, 0.3f, true, Ease::Linear}, {{0, 0}, 0.3f, true, Ease::Linear}});
    blink->isLoop = true;
    blink->interval = 0.5f;
    blink->loops = -1;
    blink->node()->SetActive(true);
    EXPECT_FLOAT_EQ(image->color().a, 0.4f) << "starts from the alpha it was made with";
    Seconds(0.3);
    EXPECT_NEAR(image->color().a, 1, 0.05f);
    Seconds(0.3);
    EXPECT_NEAR(image->color().a, 0, 0.05f);
    // Now 1.0 s in, still inside the pause that runs from 0.6 s to 1.1 s.
    Seconds(0.4);
    EXPECT_NEAR(image->color().a, 0, 0.05f) << "the pause after the fade-out";
    // At 1.25 s the second cycle is 0.15 s old, halfway from 0.4 to 1, so the alpha should be near
    // 0.7.
    Seconds(0.25);  // the second cycle starts over from the captured alpha
    EXPECT_GT(image->color().a, 0.4f);
    EXPECT_LT(image->color().a, 1.0f);
}

TEST_F(AnimationTest, DeactivationRulesOfTheScaleAndMoveMembers) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and reach the fixture through the reference, which works
        // because Carrier is public; a protected member could not be called through a base
        // reference from inside the test's derived class.
        std::function<GUISequenceAnimation*(AnimationTest&, Node*)> make;
        Vec2 afterCut;       // the element right after deactivation in the middle of the first key
        bool resumesAtOnce;  // reactivation snaps back to the origin (else it starts where the cut left it)
    };
    const Case cases[] = {
        {"object scale with completion scale",
         [](AnimationTest& t, Node* n) {
             auto* a = t.Carrier<GUIObjectScaleSequenceAnimation>(n, {{{2, 2}, 1.0f}});
             a->finishToCompleteRotate = true;
             // The cut jumps straight to this value; its 0.2 s duration plays no part in the check
             // made right after deactivation.
             a->completeSequence = {{1.5f, 1.5f}, 0.2f};
             return a;
         },
         {1.5f, 1.5f},
         true},
        {"object move to its complete position",
         [](AnimationTest& t, Node* n) {
             auto* a = t.Carrier<GUIObjectAnchorMoveSequenceAnimation>(n, {{{300, 0}, 1.0f}});
             a->setToCompletePosition = true;
             a->completePosition = {50, 60};
             return a;
         },
         {50, 60},
         false},
    };
    for (const auto& c : cases) {
        Node* n = canvas->AddChild(c.name);
        // The case's name decides which property is measured, so a new or renamed scale case must
        // keep the word "scale" in it.
        const bool scale = std::string(c.name).find("scale") != std::string::npos;
        auto value = [n, scale] { return scale ? n->localScale() : n->anchoredPosition(); };
        const Vec2 origin = value();
        GUISequenceAnimation* a = c.make(*this, n);
        a->node()->SetActive(true);
        // 0.4 s falls inside the 1 s key, so the cut happens with the motion unfinished.
        Seconds(0.4);
        a->node()->SetActive(false);
        Vec2 v = value();
        EXPECT_NEAR(v.x, c.afterCut.x, 1e-3f) << c.name;
        EXPECT_NEAR(v.y, c.afterCut.y, 1e-3f) << c.name;
        Seconds(0.5);  // nothing runs on after the cut
        EXPECT_EQ(value(), v) << c.name;
        a->node()->SetActive(true);
        // Read before a frame runs, so this is the value that activation itself sets: the scale is
        // back at its origin, while the move still stands at {50, 60}.
        const Vec2 resumed = value();
        EXPECT_EQ(resumed, c.resumesAtOnce ? origin : c.afterCut) << c.name;
        Seconds(0.3);
        EXPECT_NE(value(), resumed) << c.name << ": plays again";
    }
}

TEST_F(AnimationTest, AnOwnScaleAnimationPausesAndSnapsBackWhenPlayedAgain) {
    Node* n = canvas->AddChild("Pulse");
    n->SetActive(false);
    auto* pulse = n->AddComponent<GUIScaleSequenceAnimation>();
    pulse->PlayOnEnable = true;
    // Linear from 1 to 2 over one second, so the cut at 0.5 s leaves the scale near 1.5. No
    // completion keyframe is set here, unlike the carrier case above.
    pulse->allSequence = {{{2, 2}, 1.0f, true, Ease::Linear}};
    n->SetActive(true);
    Seconds(0.5);
    n->SetActive(false);
    const Vec2 held = n->localScale();
    EXPECT_NEAR(held.x, 1.5f, 0.05f) << "left where it was";
    n->SetActive(true);
    EXPECT_EQ(n->localScale(), (Vec2{1, 1})) << "back to the origin";
    Seconds(1.1);
    EXPECT_NEAR(n->localScale().x, 2, 1e-3f);
}

TEST_F(AnimationTest, AnOwnMoveGlidesToItsCompletePositionAndAnEmptySequenceCompletesAtOnce) {
    Node* n = canvas->AddChild("Glide");
    n->SetActive(false);
    auto* move = n->AddComponent<GUIAnchorMoveSequenceAnimation>();
    move->PlayOnEnable = true;
    move->allSequence = {{{100, 0}, 0.2f}};
    move->setToCompletePosition = true;
    move->completePosition = {100, 40};
    n->SetActive(true);
    Seconds(0.2);
    EXPECT_NEAR(n->anchoredPosition().x, 100, 1e-3f);
    // Six frames, enough to cover the glide, which lasts three.
    Seconds(0.1);
    EXPECT_NEAR(n->anchoredPosition().y, 40, 1e-3f) << "the 0.05 s glide after the sequence";

    Node* pop = canvas->AddChild("Pop");
    auto* empty = Carrier<GUIObjectScaleSequenceAnimation>(pop, {});
    empty->finishToCompleteRotate = true;
    empty->completeSequence = {{0.5f, 0.5f}, 0.1f};
    empty->node()->SetActive(true);
    Seconds(0.2);
    EXPECT_NEAR(pop->localScale().x, 0.5f, 1e-3f) << "the completion keyframe plays at once";
}

TEST_F(AnimationTest, AnAnimatableButtonRestartsItsAnimationsAndRemembersTheLastCommand) {
    Node* button = canvas->AddChild("Button");
    // Both carriers animate the same button: one brings it to y 0, the other takes it to y 500.
    auto* enter = Carrier<GUIObjectAnchorMoveSequenceAnimation>(button, {{{0, 0}, 0.3f, true, Ease::Linear}});
    auto* leave =
        Carrier<GUIObjectAnchorMoveSequenceAnimation>(button, {{{0, 500}, 0.3f, true, Ease::Linear}});
    auto* b = button->AddComponent<UIViewAnimatableButton>();
    // The button is given the carrier nodes, not the animation components on them.
    b->EnterAnimationControlObject = {enter->node()};
    b->EvacuateAnimationControlObject = {leave->node()};
    button->SetAnchoredPosition({0, 500});
    b->Enter();
    // Half of the linear 0.3 s entrance, so y is near 250.
    Seconds(0.15);
    EXPECT_GT(button->anchoredPosition().y, 10) << "on its way in";
    b->Enter();  // the cut entrance completes, then plays again
    EXPECT_TRUE(b->didEnter);
    EXPECT_NEAR(button->anchoredPosition().y, 0, 1e-3f);
    // The replay begins at y 0 and also ends there, so the button must not have moved once it is
    // over.
    Seconds(0.35);
    EXPECT_NEAR(button->anchoredPosition().y, 0, 1e-3f);
    b->Evacuate();
    EXPECT_FALSE(b->didEnter);
    Seconds(0.35);
    EXPECT_NEAR(button->anchoredPosition().y, 500, 1e-3f);
}

TEST_F(AnimationTest, APressShowsItsHighlightOnlyWhenHeldAndAClickBounces) {
    Node* n = canvas->AddChild("Pressable");
    n->SetSizeDelta({200, 200});
    n->AddComponent<RoundedRect>(Color::White(), 10);
    auto* highlight = n->AddChild("Highlight")->AddComponent<Image>(Color::Black());
    // Starts disabled, so finding it enabled later shows that the press turned it on.
    highlight->SetEnabled(false);
    auto* b = n->AddComponent<UIViewButton>();
    b->pointerDownImage = highlight;
    Frames(1);
    const Vec2 at = n->position();
    Down(at);
    Frames(12);  // 0.2 s
    Up(at);
    EXPECT_FALSE(highlight->enabled()) << "a quick tap never flashes the highlight";
    // 0.3 s after the release the bounce is still enlarged; 40 frames later it must have settled
    // back to 1.
    Frames(18);
    EXPECT_GT(n->localScale().x, 1.1f) << "the click bounce";
    Frames(40);
    EXPECT_NEAR(n->localScale().x, 1, 1e-3f);

    Down(at);
    // 15 frames are 0.25 s, just short of the 0.3 s hold; six more make 0.35 s.
    Frames(15);
    EXPECT_FALSE(highlight->enabled());
    Frames(6);  // past 0.3 s
    EXPECT_TRUE(highlight->enabled());
    // The element is 200 wide, so 400 to the right of its centre is well outside it. Leaving the
    // element doesn't end the highlight; the release does, even out there.
    Move(at + Vec2{400, 0});
    Frames(40);
    EXPECT_TRUE(highlight->enabled()) << "held until the release";
    Up(at + Vec2{400, 0});
    EXPECT_FALSE(highlight->enabled());
}

}  // namespace
}  // namespace wl
