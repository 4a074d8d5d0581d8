// A still picture is not drawn again, and the stage tells the window loop how long it may wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Text.h"
#include "engine/Tweening.h"

namespace wl::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// The fixture's stage with a panel, a label and a marker; each table row gets a fresh one.
class StillScene : public StageFixture {
  public:
    // Runs after the base constructor, which has already made the canvas. A locally declared scene
    // gets constructors but no SetUp call from the test framework, so everything a table row needs
    // has to be built here.
    StillScene() {
        panel = canvas->AddChild("Panel");
        panel->SetSizeDelta({600, 400});
        image = panel->AddComponent<Image>(Color::Hex("3DA35D"));
        label = panel->AddChild("Label");
        label->SetStretch();
        text = label->AddComponent<Text>("Fonts/Box", 48, "LAMP", Color::White());
        marker = canvas->AddChild("Marker");
        marker->SetAnchoredPosition({0, 500});
        marker->AddComponent<Image>(Color::Hex("E0533D"));
    }
    // A frame as the window loop runs it; true when it drew.
    bool Pass(double dt = kFrame) {
        // Frame advances time, input and timers; drawing is a separate step that may be skipped,
        // and its answer is what the tests look at.
        stage->Frame(dt);
        return stage->DrawIfChanged();
    }
    // A new scene has never been drawn, so its first pass draws. A few passes get that over with;
    // without them the first draw would be mistaken for the effect of a change.
    void Settle() {
        for (int i = 0; i < 3; ++i) Pass();
    }

    // The framework leaves TestBody pure virtual, so this empty body is what lets a table row
    // declare a StillScene as a local variable. The using lines below make the fixture's members
    // public for the lambdas, which are not members of the class.
    void TestBody() override {}
    using StageFixture::canvas;
    using StageFixture::renderer;
    using StageFixture::Resize;
    using StageFixture::stage;

    Node* panel = nullptr;
    Node* label = nullptr;
    Node* marker = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

using StillFrameTest = StillScene;

TEST_F(StillFrameTest, AnyChangeOfTheTreeOrOutputDrawsOnceAndAStillOneNever) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> change;
    };
    // Each row makes a single change to a settled scene, so a row that fails names the kind of
    // change that went unnoticed.
    const std::vector<Case> cases = {
        {"colour", [](StillScene& t) { t.image->SetColor(Color::Hex("162677")); }},
        {"alpha", [](StillScene& t) { t.image->SetAlpha(0.5f); }},
        {"position",
         [](StillScene& t) {
             // Only x differs from the constructor's {0, 500}, so a shift along one axis has to be
             // enough.
             t.marker->SetAnchoredPosition({10, 500});
         }},
        {"parent scale", [](StillScene& t) { t.panel->SetLocalScale(1.05f); }},
        {"rotation", [](StillScene& t) { t.panel->SetLocalRotation(3); }},
        {"text", [](StillScene& t) { t.text->SetText("LAMB"); }},
        {"hidden", [](StillScene& t) { t.label->SetActive(false); }},
        {"destroyed", [](StillScene& t) { t.marker->Destroy(); }},
        {"added", [](StillScene& t) { t.canvas->AddChild()->AddComponent<Image>(Color::White()); }},
        {"sibling order", [](StillScene& t) { t.marker->SetAsFirstSibling(); }},
        {"group alpha", [](StillScene& t) { t.panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f); }},
        {"letterbox colour", [](StillScene& t) { t.stage->SetLetterboxColor(Color::Hex("101010")); }},
        {"output size", [](StillScene& t) { t.Resize(1200, 1920); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene t;
        t.Settle();
        // Settling draws too, so the frames are counted from here. Of the seven passes that
        // follow, five before the change and two after, just the first one after it may draw.
        const int drawn = t.renderer.FramesFinished();
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.Pass());
        c.change(t);
        EXPECT_TRUE(t.Pass());
        EXPECT_FALSE(t.Pass());
        EXPECT_EQ(t.renderer.FramesFinished(), drawn + 1);
    }
}

TEST_F(StillFrameTest, AForcedDrawRendersTheSamePictureWithoutCountingAsMotion) {
    Settle();
    const int drawn = renderer.FramesFinished();
    stage->Frame(kFrame);
    EXPECT_TRUE(stage->DrawIfChanged(true));  // the window was uncovered
    EXPECT_EQ(renderer.FramesFinished(), drawn + 1);
    // A forced draw has to submit the whole picture again, not an empty frame for want of changes.
    EXPECT_GT(renderer.LastFrame().size(), 0u);
    // A draw caused by a change would make the next wake 0; a forced one must leave the loop at
    // its idle pace.
    EXPECT_DOUBLE_EQ(stage->NextWakeSeconds(), Stage::kIdleFrameSeconds);
}

TEST_F(StillFrameTest, NextWakeFollowsWhatIsPendingAndTheTimeScale) {
    struct Case {
        const char* what;
        std::function<void(StillScene&)> setup;
        double expected;  // real seconds; for drawing and for a hidden window
        double hidden;
    };
    const double idle = Stage::kIdleFrameSeconds;
    // Tweens of a plain value: moving, but nothing on screen changes.
    static float value = 0;
    // Hands back the tween so a row can pause it or make it unscaled. The value is static, so the
    // lambdas use it without capturing it and it outlives each row's stage.
    auto valueTween = [](StillScene& t) {
        return t.stage->tweens().To([] { return value; }, [](float v) { value = v; }, 1.0f, 5.0f);
    };
    const std::vector<Case> cases = {
        {"nothing pending", [](StillScene&) {}, idle, idle},
        {"a timer", [](StillScene& t) { t.stage->timers().After(nullptr, 0.1, [] {}); }, 0.1, 0.1},
        {"a timer at half speed",
         [](StillScene& t) {
             // Timers count scaled time but the answer is in real seconds: 0.1 s at half speed
             // takes 0.1 / 0.5 = 0.2 s.
             t.stage->timers().After(nullptr, 0.1, [] {});
             t.stage->SetTimeScale(0.5f);
         },
         0.2, 0.2},
        {"a scaled timer, time stopped",
         [](StillScene& t) {
             // At scale 0 the timer never comes due, so the answer has to fall back to the idle
             // wait rather than come from a division by zero.
             t.stage->timers().After(nullptr, 0.1, [] {});
             t.stage->SetTimeScale(0);
         },
         idle, idle},
        {"an unscaled timer, time stopped",
         [](StillScene& t) {
             // The last argument makes the timer unscaled, so it still comes due in 0.1 s while
             // scaled time stands still.
             t.stage->timers().After(
                 nullptr, 0.1, [] {}, true);
             t.stage->SetTimeScale(0);
         },
         0.1, 0.1},
        {"a timer further than an idle frame",
         [](StillScene& t) { t.stage->timers().After(nullptr, 9, [] {}); }, idle, idle},
        {"a repeating timer", [](StillScene& t) { t.stage->timers().Every(nullptr, 0.05, 1, [] {}); }, 0.05,
         0.05},
        {"a timed step", [](StillScene& t) { t.stage->timers().Steps(nullptr).Wait(0.15).Then([] {}); }, 0.15,
         0.15},
        {"a frame step", [](StillScene& t) { t.stage->timers().Steps(nullptr).WaitFrames(2); }, 0, 0},
        {"a condition step",
         [](StillScene& t) { t.stage->timers().Steps(nullptr).WaitUntil([] { return false; }); }, 0, 0},
        {"a running tween", [=](StillScene& t) { valueTween(t); }, 0, idle},
        {"a paused tween", [=](StillScene& t) { valueTween(t)->Pause(); }, idle, idle},
        {"a scaled tween, time stopped",
         [=](StillScene& t) {
             // A tween that cannot advance needs no frames, so it must not keep the loop running
             // at full rate.
             valueTween(t);
             t.stage->SetTimeScale(0);
         },
         idle, idle},
        {"an unscaled tween, time stopped",
         [=](StillScene& t) {
             // Unscaled, it goes on moving at scale 0 and wants the next frame at once, though
             // only while the window is shown.
             valueTween(t)->SetUnscaled();
             t.stage->SetTimeScale(0);
         },
         0, idle},
        {"queued input",
         [](StillScene& t) {
             // Input waits for a frame to be handled, so it asks for one immediately, hidden
             // window or not.
             t.stage->QueuePointer(InputEvent::Type::PointerMove, 0, {10, 10});
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StillScene t;
        // Needed before the setup: a picture that has just changed asks for the next frame by
        // itself and would hide the row's own answer.
        t.Settle();
        c.setup(t);
        // No frame runs between the setup and this question, so the full delay is still ahead.
        // True asks for a window being drawn, false for a hidden one.
        EXPECT_NEAR(t.stage->NextWakeSeconds(true), c.expected, 1e-6);
        EXPECT_NEAR(t.stage->NextWakeSeconds(false), c.hidden, 1e-6);
    }
}

TEST_F(StillFrameTest, AChangedPictureAsksForTheNextFrameUntilItIsStillAgain) {
    Settle();
    EXPECT_GT(stage->NextWakeSeconds(), 0);
    marker->SetAnchoredPosition({40, 500});
    EXPECT_TRUE(Pass());
    EXPECT_EQ(stage->NextWakeSeconds(), 0);  // something moved: maybe it goes on moving
    EXPECT_FALSE(Pass());
    EXPECT_DOUBLE_EQ(stage->NextWakeSeconds(), Stage::kIdleFrameSeconds);
}

TEST_F(StillFrameTest, AParticleBurstRunsAtTheFrameRateAndEndsStill) {
    // No screen says it animates: the changing picture does.
    ParticleSettings settings;
    // At 60 frames a second 0.5 s is 30 frames; the bounds of 28 and 34 below leave room for the
    // frames at either end.
    settings.lifetime = 0.5f;
    auto* particles = canvas->AddChild("Burst")->AddComponent<Particles>(settings);
    Settle();
    particles->Burst(20);
    int moving = 0;
    // The cap of 600 frames, ten seconds, ends the loop if the picture never comes to rest; the
    // upper bound below then fails.
    while (moving < 600) {
        Pass();
        if (stage->NextWakeSeconds() > 0) break;
        ++moving;
    }
    EXPECT_EQ(particles->aliveCount(), 0);
    EXPECT_GE(moving, 28);  // about half a second of frames
    EXPECT_LE(moving, 34);
}

TEST_F(StillFrameTest, WakingOnlyWhenAskedKeepsTimersOnTimeWithFewFrames) {
    Settle();
    double firedAt = -1;
    // Settling has already moved the clock, so times are measured from here and not from zero.
    const double start = stage->clock().time;
    stage->timers().After(nullptr, 1.0, [&] { firedAt = stage->clock().time - start; });
    int frames = 0;
    while (stage->clock().time - start < 2.0) {
        // The loop waits what the stage says (at least one frame interval), then runs a frame.
        double wait = std::max(stage->NextWakeSeconds(), kFrame);
        Pass(wait);
        ++frames;
    }
    EXPECT_NEAR(firedAt, 1.0, 1e-6);
    // The table above expects a 0.2 s wait to come back uncut, so an idle frame is at least that
    // long and the limit is at most 2 / 0.2 + 4 = 14 frames, against 120 at the full rate. The
    // extra 4 allow for the timer's own wake and for rounding.
    EXPECT_LE(frames, 2.0 / Stage::kIdleFrameSeconds + 4);
}

}  // namespace
}  // namespace wl::test
