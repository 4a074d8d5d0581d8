/*
 * Steps a stage through frames of known length and compares the animated values with numbers
 * worked out by hand. The ease curves are tested without a stage, first as a table of points and
 * then as a sweep over the enum. The stage tests build a tween or a sequence, advance the clock
 * and read what was written to a node, a component or a local float. Elapsed time within a test is
 * the sum of its steps, so a check depends on every step above it. Linear ease is set where the
 * expected value should be a plain proportion of the time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Tweening.h"

namespace wl::test {
namespace {

struct EaseCase {
    Ease ease;
    float t, expected;
};

class EaseTableTest : public ::testing::TestWithParam<EaseCase> {};

// The tolerance of 2e-5 leaves room for float arithmetic and for expected values written to seven
// decimals. The message prints the enum as a number, which identifies the failing row.
TEST_P(EaseTableTest, MatchesPennerValues) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-5)
        << "ease " << static_cast<int>(c.ease) << " t=" << c.t;
}

// In and Out curves mirror each other: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad gives 1 - 0.25 =
// 0.75. An InOut curve is sampled off centre, since at 0.5 it would give 0.5 for every family.
// Back and Elastic rows leave the range 0 to 1 on purpose, so results must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Families, EaseTableTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
        EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
        EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
        EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
        EaseCase{Ease::InQuint, 0.5f, 0.03125f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
        EaseCase{Ease::InOutQuint, 0.75f, 0.984375f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
        EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746f}, EaseCase{Ease::OutCirc, 0.5f, 0.8660254f},
        EaseCase{Ease::InOutCirc, 0.25f, 0.0669873f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625f}, EaseCase{Ease::OutElastic, 0.5f, 1.015625f},
        EaseCase{Ease::InOutElastic, 0.25f, 0.0119692f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
        EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::OutBounce, 0.9f, 0.988125f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(EaseEnds, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The sweep relies on Linear being the first enumerator, InOutBounce the last, and no gaps
    // between them. A curve added after InOutBounce would not be covered.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << e;
        // The margin has to be this wide for steep endings: InCirc at 0.999 is still about 0.045
        // short of 1.
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.999f), 1, 0.05) << e;  // no jump at the end
    }
}

class TweenTest : public StageFixture {
  protected:
    // Exact binary frame length, so that times add up without rounding.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / 0.125)), 0.125); }
    // Both lambdas hold a reference to v, so the float must outlive every frame in which the tween
    // runs. The start value comes from the getter, the result goes through the setter.
    TweenPtr FloatTween(float& v, float end, float d) {
        return stage->tweens().To([&v] { return v; }, [&v](float x) { v = x; }, end, d);
    }
};

TEST_F(TweenTest, AnchoredMoveReachesTheTargetOnTimeAndCompletesOnce) {
    Node* n = canvas->AddChild();
    int completed = 0;
    DOAnchorPos(n, {100, -50}, 1)->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Seconds(0.5);
    ExpectNear(n->anchoredPosition(), {50, -25});
    Seconds(0.5);
    ExpectNear(n->anchoredPosition(), {100, -50});
    EXPECT_EQ(completed, 1);
    // A further second past the end shows that the callback is not repeated and that the finished
    // tween has left the stage's list.
    Seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stage->tweens().Count(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Node* n = canvas->AddChild();
    DOAnchorPosX(n, 100, 1)->SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25);
    n->SetAnchoredPosition({50, 0});  // moved by something else during the delay
    Seconds(0.25);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 50);
    Seconds(0.5);
    // Halfway from 50 to 100 is 75. Had the start been read at creation, when x was 0, this would
    // be 50.
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 75);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 100);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0;
    FloatTween(v, 1, 1);
    Seconds(0.5);
    // No ease is set here, so the default applies: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(v, 0.75f);
}

// The parts lie on one timeline: a from 0 to 1, b from 1 to 1.5, c from 1 to 2 and d from 0.25 to
// 0.75. Join starts c together with b, the part appended last, while Insert takes an absolute
// time. The interval follows the latest end, 2.0 and not b's 1.5, which gives 2.5 in all.
TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbackTiming) {
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> order;
    auto seq = stage->tweens().NewSequence();
    seq->Append(FloatTween(a, 1, 1)->SetEase(Ease::Linear).OnComplete([&] { order.push_back("a"); }));
    seq->Append(FloatTween(b, 1, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { order.push_back("b"); }));
    seq->Join(FloatTween(c, 1, 1)->SetEase(Ease::Linear).OnComplete([&] { order.push_back("c"); }));
    seq->Insert(0.25f, FloatTween(d, 1, 0.5f)->SetEase(Ease::Linear));
    seq->AppendInterval(0.5f);
    seq->AppendCallback([&] { order.push_back("callback"); });
    seq->OnComplete([&] { order.push_back("done"); });
    EXPECT_FLOAT_EQ(seq->duration(), 2.5f);
    EXPECT_EQ(stage->tweens().Count(), 1);  // the parts belong to the sequence

    Seconds(0.5);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // d started at 0.25 and lasts 0.5, so at 0.5 it is halfway. b has not begun and must still
    // hold its initial value.
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(b, 0);
    Seconds(0.75);  // 1.25
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.25f);
    Seconds(0.75);  // 2.0
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    Seconds(0.5);  // 2.5
    // The callback sits at the very end of the timeline, at the same moment as the completion, and
    // must run before it.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "callback", "done"}));
    EXPECT_FALSE(seq->active());
}

TEST_F(TweenTest, AppendedMovesChainFromWhereThePreviousEnded) {
    Node* n = canvas->AddChild();
    auto seq = stage->tweens().NewSequence();
    seq->Append(DOAnchorPosX(n, 100, 0.5f)->SetEase(Ease::Linear));
    seq->Append(DOAnchorPosX(n, 0, 0.5f)->SetEase(Ease::Linear));
    // Two legs of 0.5 s make a pass of 1 s, so the loops end at 2 s. The second leg has to start
    // from the 100 the first one reached, not from the x of 0 at creation.
    seq->SetLoops(2, LoopType::Restart);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 50);
    Seconds(0.5);  // 1.25: second loop, first leg halfway again
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 50);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 100);
    Seconds(1);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 0);
    EXPECT_FALSE(seq->active());
}

TEST_F(TweenTest, YoyoSequenceRunsBackwardsAndNestedSequencesKeepTheirTiming) {
    Node* n = canvas->AddChild();
    float v = 0;
    auto inner = stage->tweens().NewSequence();
    inner->Append(FloatTween(v, 1, 0.5f)->SetEase(Ease::Linear)).AppendInterval(0.5f);
    auto seq = stage->tweens().NewSequence();
    seq->Append(DOAnchorPosX(n, 100, 1)->SetEase(Ease::Linear)).Append(inner);
    seq->SetLoops(2, LoopType::Yoyo);
    // duration() covers a single pass; the two loops take 4 s together.
    EXPECT_FLOAT_EQ(seq->duration(), 2);
    Seconds(1.25);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Seconds(1);  // 2.25: going back, a quarter of the way
    EXPECT_FLOAT_EQ(v, 1);
    Seconds(0.5);  // 2.75: inside the inner tween, backwards
    EXPECT_FLOAT_EQ(v, 0.5f);
    Seconds(0.5);  // 3.25: the move runs backwards
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 75);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 0);
    EXPECT_FALSE(seq->active());
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    float r = 0, y = 0, f = 0;
    int restartDone = 0, yoyoDone = 0, foreverDone = 0;
    FloatTween(r, 1, 1)->SetEase(Ease::Linear).SetLoops(3, LoopType::Restart).OnComplete([&] {
        ++restartDone;
    });
    FloatTween(y, 1, 1)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++yoyoDone; });
    auto forever = FloatTween(f, 1, 1)->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++foreverDone; });
    Seconds(1.25);
    // A quarter into the second pass, Restart has begun again from 0 while Yoyo has come back from
    // 1 to 0.75.
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_FLOAT_EQ(f, 0.25f);
    Seconds(0.75);  // 2.0
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_EQ(yoyoDone, 1);
    EXPECT_EQ(restartDone, 0);
    Seconds(1);  // 3.0
    // At the end of the last loop the value stays at 1 and does not wrap to the start of another
    // pass.
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_EQ(restartDone, 1);
    Seconds(10);
    // With -1 loops the tween is still active after 13 s and its completion has not run; Kill is
    // what ends it.
    EXPECT_TRUE(forever.active());
    EXPECT_EQ(foreverDone, 0);
    forever.Kill();
    EXPECT_FALSE(forever.active());
    EXPECT_EQ(stage->tweens().Count(), 0);
}

// A plain Kill freezes the value where it is, 2.5 after a quarter of the way to 10, and runs
// OnKill but not OnComplete. Kill(true) first jumps to the end value and runs OnComplete.
TEST_F(TweenTest, KillCompleteAndKillWithCompletion) {
    float a = 0, b = 0;
    int aDone = 0, bDone = 0, killed = 0;
    auto ta =
        FloatTween(a, 10, 1)->SetEase(Ease::Linear).OnComplete([&] { ++aDone; }).OnKill([&] { ++killed; });
    auto tb = FloatTween(b, 10, 1)->SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Seconds(0.25);
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(bDone, 1);
    Seconds(1);
    EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(TweenTest, TweensDieWithTheirNodeEvenInsideASequence) {
    Node* doomed = canvas->AddChild();
    auto* img = doomed->AddComponent<Image>(Color::White());
    Node* keeper = canvas->AddChild();
    auto move = DOAnchorPos(doomed, {100, 0}, 1);
    auto fade = DOFade(img, 0, 1);
    auto seq = stage->tweens().NewSequence();
    // One part belongs to the doomed node and one to the keeper. Losing the first must not stop
    // the sequence, so the keeper still arrives at 300 after 1 s.
    seq->Append(DOAnchorPosX(doomed, 300, 1)).Join(DOAnchorPosX(keeper, 300, 1)->SetEase(Ease::Linear));
    Seconds(0.25);
    doomed->Destroy();
    Seconds(0.25);  // the node is freed at the end of the first of these frames
    // From here doomed and img point to freed objects. Only the tween handles may be used to ask
    // what became of the tweens.
    EXPECT_FALSE(move->active());
    EXPECT_FALSE(fade->active());
    EXPECT_TRUE(seq->active());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(keeper->anchoredPosition().x, 300);
    EXPECT_FALSE(seq->active());
}

TEST_F(TweenTest, TimeScaleSlowsScaledTweensOnly) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1, 1)->SetEase(Ease::Linear);
    FloatTween(unscaled, 1, 1)->SetEase(Ease::Linear).SetUnscaled();
    stage->SetTimeScale(0.5f);
    Seconds(0.5);
    // Half a second at scale 0.5 counts as 0.25 s for the scaled tween. Scale 0 then freezes it
    // there while the unscaled one runs to its end.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    stage->SetTimeScale(0);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, PunchOscillatesAroundTheStartAndReturnsToIt) {
    Node* n = canvas->AddChild();
    n->SetAnchoredPosition({3, 7});
    // The extremes start far outside the range so that the first update replaces both. They are
    // gathered in OnUpdate because the swing is over by the time the end position is checked.
    float minY = 1e9f, maxY = -1e9f;
    bool whole = true;
    DOPunchPosition(n, {0, 10}, 1, 5, 0, true)->SetEase(Ease::InBounce).OnUpdate([&] {
        float y = n->anchoredPosition().y;
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        whole = whole && std::fabs(y - std::round(y)) < 1e-4f;
    });
    // Seventy frames of 1/60 s run a little past the duration of 1 s, so the punch has ended.
    Frames(70);
    ExpectNear(n->anchoredPosition(), {3, 7});
    EXPECT_GE(minY, 7);  // elasticity 0: never swings past the start
    EXPECT_GT(maxY, 12);
    // A strength of 10 from y = 7 puts the highest possible point at 17.
    EXPECT_LE(maxY, 17);
    EXPECT_TRUE(whole);

    // With elasticity the swings go both ways and the scale comes back too.
    n->SetLocalScale(1);
    float minS = 1;
    DOPunchScale(n, {0.5f, 0.5f}, 0.5f, 10, 1)->OnUpdate([&] { minS = std::min(minS, n->localScale().x); });
    Frames(40);
    EXPECT_LT(minS, 0.95f);
    ExpectNear(n->localScale(), {1, 1});
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTurnsByAnAmount) {
    Node* n = canvas->AddChild();
    n->SetLocalRotation(350);
    DORotate(n, 10, 1)->SetEase(Ease::Linear);
    Seconds(0.5);
    // From 350 to 10 the short way is 20 degrees forward, so halfway is 360, not 180. The angle is
    // not wrapped back to 0.
    EXPECT_NEAR(n->localRotation(), 360, 1e-3);
    Seconds(0.5);
    n->SetLocalRotation(0);
    // Relative turns by the full amount. The short way to 720 from 0 would be no turn at all.
    DORotate(n, 720, 1, RotateMode::Relative)->SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(n->localRotation(), 360, 1e-3);
}

TEST_F(TweenTest, PathsMoveAtConstantSpeedAndCatmullRomPassesThroughPoints) {
    Node* n = canvas->AddChild();
    n->SetPosition({0, 0});
    // The path starts at the node's current position, which is not in the list. Splitting time
    // evenly by leg would put the node at (300, 0) at half time.
    DOPath(n, {{300, 0}, {300, 100}}, 1)->SetEase(Ease::Linear);
    Seconds(0.5);  // half of the 400 units: 200 along the first leg
    ExpectNear(n->position(), {200, 0}, 1e-2f);
    Seconds(0.5);
    ExpectNear(n->position(), {300, 100}, 1e-2f);

    std::vector<Vec2> pts{{0, 0}, {100, 100}, {200, 0}, {300, 100}};
    bool nearMiddle = false;
    // The straight legs add up to about 424 units, so a step of one hundredth averages a little
    // over 4. The nearest sample can therefore miss the point by about 2, hence the limit of 3.
    for (int i = 0; i <= 100; ++i) {
        Vec2 p = PathPoint(pts, i / 100.0f, PathType::CatmullRom);
        nearMiddle = nearMiddle || (p - Vec2{100, 100}).Length() < 3;
    }
    EXPECT_TRUE(nearMiddle);
    ExpectNear(PathPoint(pts, 1, PathType::CatmullRom), {300, 100});
}

TEST_F(TweenTest, FadesAndColoursOfGraphicsAndGroups) {
    Node* n = canvas->AddChild();
    auto* img = n->AddComponent<Image>(Color::Bytes(255, 0, 0));
    auto* group = n->AddComponent<CanvasGroup>();
    img->SetType(ImageType::Filled);
    DOFade(img, 0.2f, 1)->SetEase(Ease::Linear);
    DOFade(group, 0, 1)->SetEase(Ease::Linear);
    DOFillAmount(img, 0, 1)->SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(img->alpha(), 0.6f, 1e-5);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-5);
    Seconds(0.5);
    // Started only after the fade has ended, because both tweens write alpha. It picks up the
    // faded 0.2 as its start: (0.2 + 1) / 2 = 0.6.
    DOColor(img, Color::Bytes(0, 0, 255), 1)->SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(img->color().r, 0.5f, 1e-5);
    EXPECT_NEAR(img->color().b, 0.5f, 1e-5);
    EXPECT_NEAR(img->color().a, 0.6f, 1e-5);  // from 0.2 towards the target's 1
}

TEST_F(TweenTest, CompletionMayStartTheNextTween) {
    Node* n = canvas->AddChild();
    // The new tween is added while the stage is still updating its tweens. It starts from 100 and
    // loses no frame: 0.25 s later it is exactly halfway back.
    DOAnchorPosX(n, 100, 0.5f)->SetEase(Ease::Linear).OnComplete([n] {
        DOAnchorPosX(n, 0, 0.5f)->SetEase(Ease::Linear);
    });
    Seconds(0.5);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 100);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 50);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(n->anchoredPosition().x, 0);
}

}  // namespace
}  // namespace wl::test
