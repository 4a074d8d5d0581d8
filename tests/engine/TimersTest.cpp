/*
 * Checks one-shot timers, repeating timers and step sequences against a clock the test drives by
 * hand. Components or nodes own the timers, frames of a chosen length move the stage on, and
 * callbacks bump counters or note frame numbers. Most cases turn on which frame a callback lands
 * in and on timers ending with their owner. Callbacks capture locals by reference, so those locals
 * have to outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace wl::test {
namespace {

// Adds nothing of its own; it is just an owner for timers started through Component.
class Host : public Component {};

class TimersTest : public StageFixture {
  protected:
    // An eighth of a second is exact in binary, so sums of frames hit due times without rounding
    // error. The span is rounded to whole frames: 0.375 gives 3, and a span that is no multiple of
    // 0.125 would run for a different time than asked.
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s / 0.125)), 0.125); }
};

TEST_F(TimersTest, OneShotFiresOnceWhenDueAndRepeatingKeepsItsRhythm) {
    auto* h = canvas->AddChild()->AddComponent<Host>();
    int once = 0, repeat = 0;
    h->Invoke(0.5, [&] { ++once; });
    h->InvokeRepeating(0.25, 0.5, [&] { ++repeat; });
    Seconds(0.375);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeat, 1);
    Seconds(0.125);
    EXPECT_EQ(once, 1);
    Seconds(1.25);  // 1.75: repeats at 0.25, 0.75, 1.25, 1.75
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeat, 4);
}

TEST_F(TimersTest, AskingFromAnUpdateCountsFromThatMoment) {
    // 60 frames a second: a 0.5 s timer asked in some frame fires exactly 30 frames later.
    struct Asker : Component {
        uint64_t askedAt = 0, firedAt = 0;
        void Update(float) override {
            // The frame number doubles as the "already asked" flag, which works only if it is not
            // 0; the five frames run before the component is added see to that.
            if (askedAt) return;
            askedAt = stage().clock().frameCount;
            Invoke(0.5, [this] { firedAt = stage().clock().frameCount; });
        }
    };
    Frames(5);
    auto* a = canvas->AddChild()->AddComponent<Asker>();
    Frames(40);
    EXPECT_EQ(a->firedAt - a->askedAt, 30u);
}

TEST_F(TimersTest, TimersAndStepsEndWhenTheOwnerIsDisabledOrDestroyed) {
    Node* n = canvas->AddChild();
    auto* h = n->AddComponent<Host>();
    int fired = 0, stepped = 0;
    h->Invoke(0.25, [&] { ++fired; });
    h->InvokeRepeating(0.25, 0.25, [&] { ++fired; });
    h->StartSteps().Wait(0.25).Then([&] { ++stepped; });
    // Left alone, the second run below would give one single shot, four repeats and one step.
    n->SetActive(false);  // deactivating the node disables the component
    Seconds(1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(stepped, 0);
    n->SetActive(true);
    Seconds(1);
    EXPECT_EQ(fired, 0);  // cancelled, not paused

    auto* h2 = n->AddComponent<Host>();
    h2->Invoke(0.25, [&] { ++fired; });
    h2->SetEnabled(false);
    Seconds(0.5);
    EXPECT_EQ(fired, 0);

    auto* h3 = n->AddComponent<Host>();
    h3->Invoke(0.25, [&] { ++fired; });
    n->Destroy();
    Seconds(0.5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(stage->timers().Count(), 0);
}

TEST_F(TimersTest, AskingWhileInactiveSchedulesNothing) {
    Node* n = canvas->AddChild();
    n->SetActive(false);
    auto* h = n->AddComponent<Host>();
    int fired = 0;
    // 0 is the id that stands for no timer.
    EXPECT_EQ(h->Invoke(0.1, [&] { ++fired; }), 0u);
    EXPECT_EQ(h->InvokeRepeating(0.1, 0.1, [&] { ++fired; }), 0u);
    EXPECT_FALSE(h->StartSteps().Then([&] { ++fired; }).running());
    n->SetActive(true);
    Seconds(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, NodeOwnedTimersEndWhenTheNodeGoesInactive) {
    Node* n = canvas->AddChild();
    int fired = 0;
    stage->timers().After(n, 0.25, [&] { ++fired; });
    Node* other = canvas->AddChild();
    stage->timers().After(other, 0.25, [&] { ++fired; });
    // No frame runs between off and on, so looking at the node's state only when a timer is due
    // would miss this. Switching off the parent has to count for the child nodes.
    canvas->SetActive(false);
    canvas->SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, StepSequenceWaitsSecondsFramesAndConditions) {
    auto* h = canvas->AddChild()->AddComponent<Host>();
    std::vector<std::pair<std::string, uint64_t>> seen;
    bool gate = false;
    auto frame = [this] { return stage->clock().frameCount; };
    h->StartSteps()
        .Then([&] {
            seen.push_back({"first", frame()});
        })
        .WaitFrames(1)
        .Then([&] {
            seen.push_back({"next frame", frame()});
        })
        .Wait(0.5)
        .Then([&] {
            seen.push_back({"half second", frame()});
        })
        .WaitUntil([&] { return gate; })
        .Then([&] {
            seen.push_back({"gate", frame()});
        });
    // The first step does not run inside the chain of calls above but in the next frame.
    Frames(1, 0.125);
    ASSERT_EQ(seen.size(), 1u);
    Frames(1, 0.125);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].second, seen[0].second + 1);
    // Three frames make 0.375 s, short of the 0.5 s wait; the fourth completes it.
    Frames(3, 0.125);
    EXPECT_EQ(seen.size(), 2u);
    Frames(1, 0.125);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].second, seen[1].second + 4);
    Frames(3, 0.125);
    EXPECT_EQ(seen.size(), 3u);
    gate = true;
    Frames(1, 0.125);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(stage->timers().Count(), 0);
}

TEST_F(TimersTest, CallbacksMayCancelAndScheduleTimers) {
    auto* h = canvas->AddChild()->AddComponent<Host>();
    int a = 0, b = 0, chained = 0;
    // Declared before the callback that captures it by reference, and filled in further down,
    // before any frame can run that callback.
    TimerId second = 0;
    h->Invoke(0.25, [&] {
        ++a;
        h->CancelInvoke(second);           // due in the same pass: must not run
        h->Invoke(0, [&] { ++chained; });  // runs in the next pass, not this one
    });
    second = h->Invoke(0.25, [&] { ++b; });
    Seconds(0.25);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(chained, 0);
    Seconds(0.125);
    EXPECT_EQ(chained, 1);
}

TEST_F(TimersTest, TimeScaleAndUnscaledTimers) {
    auto* h = canvas->AddChild()->AddComponent<Host>();
    int scaled = 0, unscaled = 0;
    h->Invoke(0.5, [&] { ++scaled; });
    h->Invoke(
        0.5, [&] { ++unscaled; }, true);
    // From here 0.5 real seconds add only 0.25 to scaled time, so the scaled timer needs a full
    // real second.
    stage->SetTimeScale(0.5f);
    Seconds(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Seconds(0.5);
    EXPECT_EQ(scaled, 1);
    EXPECT_DOUBLE_EQ(stage->clock().time, 0.5);
    EXPECT_DOUBLE_EQ(stage->clock().unscaledTime, 1.0);
    // A 0.125 s frame at half speed: 0.125 x 0.5 = 0.0625.
    EXPECT_FLOAT_EQ(stage->clock().deltaTime, 0.0625f);
}

TEST_F(TimersTest, LongStallCountsAsAtMostTheMaximumDelta) {
    // A single frame of 30 seconds, as after the program was suspended.
    stage->Frame(30);
    EXPECT_LE(stage->clock().unscaledDeltaTime, stage->clock().maximumDeltaTime + 1e-6f);
}

}  // namespace
}  // namespace wl::test
