// The living backgrounds' components and the screen-shape components: cloud motion and wrap,
// flock timing, twinkles, turning rings and scrolling textures, the screen ratio, the canvas
// match, cover fill (also over the letterbox bars of other window shapes), and that ambient
// motion lets the window loop draw at its own, lower rate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../engine/EngineFixture.h"
#include "content/WordSeries.h"
#include "engine/AspectFitter.h"
#include "engine/CanvasScaler.h"
#include "engine/Image.h"
#include "engine/RoundedRect.h"
#include "engine/Text.h"
#include "engine/Tweening.h"
#include "platform/Random.h"
#include "uikit/AmbientDecoration.h"
#include "uikit/BackgroundControl.h"
#include "uikit/DynamicBackgrounds.h"
#include "uikit/ScaleComponents.h"

namespace wl {
namespace {

using test::StageFixture;

// Registers an opaque white picture under the given name, so code that looks sprites up by path
// finds it too. The byte count is multiplied as int before the cast, so sides must stay modest:
// the largest here, 1000 by 2000, needs 8 million bytes.
SpritePtr Picture(Stage& stage, const std::string& name, int w, int h) {
    RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)};
    return stage.resources().CreateSprite(name, img);
}

class Ambient : public StageFixture {
  protected:
    // A full-frame parent, as the backgrounds have.
    Node* Backdrop() {
        // The stretch makes the parent as wide as the canvas, 1080 units, and the cloud tests take
        // their speeds and edges from that width.
        Node* n = canvas->AddChild("Backdrop");
        n->SetStretch();
        return n;
    }
    void Run(double seconds) {
        // The small slack absorbs the rounding that piles up in t. Without it a sum landing just
        // under a whole second could add one more frame. A length that is no whole number of
        // frames is rounded up to the next one.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) stage->Frame(1.0 / 60);
    }
};

// Runs the whole life of a cloud once for each direction. The dir factor mirrors the expectations,
// so the same bounds serve a cloud going right (0.05) and one going left (-0.05).
TEST_F(Ambient, ACloudDriftsAtItsShareOfTheParentAndWrapsAround) {
    for (float percent : {0.05f, -0.05f}) {
        SCOPED_TRACE(percent);
        Node* cloud = Backdrop()->AddChild("Cloud");
        cloud->SetSizeDelta({200, 100});
        auto* image = cloud->AddComponent<Image>(Color::White());
        cloud->AddComponent<DynamicCloud>(percent);
        const float dir = percent > 0 ? 1.0f : -1.0f;
        // Half the parent plus half the cloud, 540 + 100 = 640: with its centre there the cloud is
        // just out of sight.
        const float edge = 1080 / 2 + 200 / 2;
        Run(1.0 / 60);
        EXPECT_FLOAT_EQ(cloud->localPosition().x, -dir * edge)
            << "starts just outside, on the side it comes from";
        EXPECT_LT(image->alpha(), 0.1f);
        Run(1.0);
        EXPECT_NEAR(image->alpha(), 1, 1e-3) << "faded in over a second";
        EXPECT_NEAR(cloud->localPosition().x, -dir * edge, 2) << "and only then sets off";
        const float before = cloud->localPosition().x;
        // The speed is 0.05 of the 1080 units of the parent, so two seconds bring 108. The slack
        // of 3 is a little over three frames of drift.
        Run(2.0);
        EXPECT_NEAR(cloud->localPosition().x - before, dir * 108, 3) << "54 units a second";
        // 1280 units from side to side, about 23.7 s at 54 a second; then in again from the start.
        Run(21.0);
        // About 23 s of drift make 1242 units, from -640 to about 602, just short of the far edge
        // at 640.
        EXPECT_GT(dir * cloud->localPosition().x, 560);
        Run(1.5);
        // By now 24.5 s of drift would make 1323 units, more than the 1280 of a crossing, so the
        // cloud has to be back within 80 units of where it began.
        EXPECT_LT(dir * cloud->localPosition().x, -edge + 80) << "came back in from the other side";
        // Each direction takes its own backdrop away, so the next pass begins with a single new
        // cloud.
        cloud->parent()->Destroy();
        Run(1.0 / 60);
    }
}

TEST_F(Ambient, FlocksPassEveryThirtyThreeSecondsGiveOrTakeATenth) {
    // A fixed seed gives the same gaps in every run.
    Random random(7);
    Node* sky = Backdrop();
    std::vector<BirdFlock*> crowd;
    for (int i = 0; i < 3; ++i) {
        BirdFlock::Settings s;
        // A crossing of 10 s is far shorter than the smallest gap of 29.7 s, so a flock has
        // finished long before the next one is due.
        s.crossSeconds = 10;
        crowd.push_back(sky->AddChild("Flock")->AddComponent<BirdFlock>(s, 1 + i));
    }
    auto* controller = sky->AddComponent<DynamicBirdController>(crowd, random);
    std::vector<double> starts;
    std::vector<bool> was(3, false);
    // 200 seconds of frames. Even at the longest gap, 36.3 s, starts fall at about 0, 36, 73, 109,
    // 145 and 182 s, which leaves room above the five asked for below.
    for (int frame = 0; frame < 60 * 200; ++frame) {
        stage->Frame(1.0 / 60);
        for (size_t i = 0; i < 3; ++i) {
            const bool now = crowd[i]->playing() && crowd[i]->age() < 0.2f;
            // A flock stays younger than 0.2 s for about a dozen frames. Comparing with the
            // previous frame records only the first of them as a start.
            if (now && !was[i]) starts.push_back(stage->clock().time);
            was[i] = now;
        }
    }
    // An assert, not an expect, because the next line reads the first element and an empty list
    // must end the test here.
    ASSERT_GE(starts.size(), 5u);
    EXPECT_LT(starts[0], 0.2) << "the first flock at once";
    for (size_t i = 1; i < starts.size(); ++i) {
        const double gap = starts[i] - starts[i - 1];
        // 33 s less a tenth is 29.7 and plus a tenth is 36.3. The extra 0.05 s allows three
        // frames, since a start is only noticed on a frame.
        EXPECT_GE(gap, 29.7 - 0.05);
        EXPECT_LE(gap, 36.3 + 0.05);
    }
    EXPECT_FALSE(crowd[0]->playing() && crowd[0]->age() > 10) << "a flock stops once across";
    EXPECT_GT(controller->nextPlayTime, stage->clock().time - 40);
}

TEST_F(Ambient, ALightTwinklesForeverAfterItsDelay) {
    Node* n = Backdrop()->AddChild("Light");
    auto* image = n->AddComponent<Image>(Color::White().WithAlpha(0));
    auto* light = n->AddComponent<TwinkleLight>();
    // The timings are set before the first frame runs, so the whole cycle is played with these
    // values.
    light->startDelay = 2;
    light->darkDuration = 1;
    light->fadeDuration = 1;
    light->lightDuration = 2;
    light->targetAlpha = 0.8f;
    // One cycle: 1 dark, 1 fading in, 2 light, 1 fading out = 5 s, after the 2 s delay.
    Run(3.0);
    EXPECT_NEAR(image->alpha(), 0, 0.02) << "dark through the delay and the dark part";
    // At 4.5 s the fade in, from 3 to 4 s, is over and the light part, from 4 to 6 s, is running.
    Run(1.5);
    EXPECT_NEAR(image->alpha(), 0.8f, 0.02);
    // At 6.9 s the fade out, from 6 to 7 s, is nine tenths done.
    Run(2.4);
    EXPECT_LT(image->alpha(), 0.1f) << "faded out again";
    // 4.5 s plus three cycles of 5 s is 19.5 s, the same point of the cycle as the first bright
    // check.
    Run(5.0 * 3 - 2.4);  // three cycles on, light again: it goes on
    EXPECT_NEAR(image->alpha(), 0.8f, 0.02);
}

TEST_F(Ambient, ARingTurnsPausesAndRestarts) {
    Node* ring = Backdrop()->AddChild("Ring");
    auto* rotate = ring->AddComponent<LoopRotate>(1.0f);
    Run(5.0);
    // The ring turns 36 degrees a second, or 0.6 a frame, so the slack of 2 degrees covers about
    // three frames.
    EXPECT_NEAR(ring->localRotation(), 180, 2) << "one turn in 10 s";
    rotate->Pause();
    Run(1.0);
    EXPECT_NEAR(ring->localRotation(), 180, 2);
    rotate->Restart();
    Run(2.5);
    // Restart begins again from zero: 2.5 s at 36 degrees a second is 90. Had it gone on from
    // where it paused, it would have added these 90 to the 180.
    EXPECT_NEAR(ring->localRotation(), 90, 2);
    ring->SetActive(false);
    Run(1.0);
    EXPECT_NEAR(ring->localRotation(), 90, 2) << "still while inactive";
    ring->SetActive(true);
    Run(1.0 / 60);
    EXPECT_NEAR(ring->localRotation(), 0, 2) << "starts over when shown again";
}

TEST_F(Ambient, AScrollingTextureFollowsTheGameTime) {
    Node* n = Backdrop()->AddChild("Water");
    auto* scroll = n->AddComponent<ScrollImage>(Picture(*stage, "Sprites/fx/water", 8, 8));
    scroll->scrollSpeed = 0.3f;
    Run(2.5);
    // The offset is a share of the texture and wraps at 1. It is compared with the stage clock,
    // not with the time since the component was added.
    const double expected = std::fmod(stage->clock().time * 0.3, 1.0);
    // 0.3 / 30 is the distance scrolled in two frames, which allows for the offset being a step
    // behind the clock.
    EXPECT_NEAR(scroll->offset(), expected, 0.3 / 30 + 1e-3);
}

TEST_F(Ambient, AnElementThatDestroysItselfWhenHidden) {
    Node* n = Backdrop()->AddChild("Burst");
    n->AddComponent<AutoDestroyOnDisable>();
    Run(1.0 / 60);
    n->SetActive(false);
    // Checked with no frame in between: hiding the node must mark it destroyed at once.
    EXPECT_TRUE(n->destroyed());
}

// The window loop may sleep between ambient steps: with only the background moving, about
// every other frame draws nothing new.
TEST_F(Ambient, AmbientMotionDrawsAtItsOwnRate) {
    Node* back = Backdrop();
    Node* cloud = back->AddChild("Cloud");
    cloud->SetSizeDelta({200, 100});
    cloud->AddComponent<Image>(Color::White());
    cloud->AddComponent<DynamicCloud>(0.03f);
    Node* light = back->AddChild("Light");
    light->AddComponent<Image>(Color::White().WithAlpha(0));
    light->AddComponent<TwinkleLight>()->darkDuration = 0;
    back->AddChild("Ring")->AddComponent<LoopRotate>();
    Run(2.0);  // past the cloud's fade-in
    // Counts over 120 frames, two seconds, so 30 pictures a second make 60. Cloud, light and ring
    // move together here; if each stepped in frames of its own, the count would climb towards 120.
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        stage->Frame(1.0 / 60);
        drawn += stage->DrawIfChanged() ? 1 : 0;
    }
    EXPECT_GE(drawn, 50);
    EXPECT_LE(drawn, 70) << "about 30 pictures a second, not 60";
    // After a frame that drew nothing new the loop may wait for the next step.
    for (int i = 0; i < 3 && stage->DrawIfChanged(); ++i) stage->Frame(1.0 / 60);
    EXPECT_GT(stage->NextWakeSeconds(), 0) << "no tween keeps the loop awake";
}

// A window's decoration of every kind, made at different moments so that timers of their own
// would fall in different frames.
struct Decorations {
    // Only the parts whose motion a test reads are handed back; the light and the ring just have
    // to be there. The pointers are good until the backdrop they hang from is destroyed.
    Node* cloud = nullptr;
    Node* pulse = nullptr;
    ScrollImage* scroll = nullptr;
};

// The single frames run between the parts give them different ages. The caller passes its own way
// of running frames, since this function stands outside the fixture.
Decorations AddDecorations(Stage& stage, Node* back, std::function<void(double)> run) {
    Decorations d;
    d.cloud = back->AddChild("Cloud");
    d.cloud->SetSizeDelta({200, 100});
    d.cloud->AddComponent<Image>(Color::White());
    d.cloud->AddComponent<DynamicCloud>(0.05f);
    run(1.0 / 60);
    Node* light = back->AddChild("Light");
    light->AddComponent<Image>(Color::White().WithAlpha(0));
    light->AddComponent<TwinkleLight>()->darkDuration = 0;
    run(1.0 / 60);
    back->AddChild("Ring")->AddComponent<LoopRotate>();
    d.scroll = back->AddChild("Water")->AddComponent<ScrollImage>(Picture(stage, "Sprites/fx/water", 8, 8));
    run(1.0 / 60);
    d.pulse = back->AddChild("Pulse");
    d.pulse->AddComponent<Image>(Color::Hex("FFC040"));
    // An endless swing between scale 1 and 1.2, 0.6 s each way, so a tween is among the decoration
    // that has to keep to the pace.
    DOScale(d.pulse, 1.2f, 0.6f)->SetLoops(-1, LoopType::Yoyo);
    return d;
}

TEST_F(Ambient, InAWindowAllDecorationStepsTogetherAtItsOwnRateAndInterfaceMotionEveryFrame) {
    // A step of 0.04 s is 2.4 frames of a sixtieth, so steps come two or three frames apart and
    // cannot settle into a fixed every-other-frame beat.
    stage->SetDecorationPacing(1.0 / 25);
    AddDecorations(*stage, Backdrop(), [this](double s) { Run(s); });
    Run(2.0);  // past the cloud's fade-in
    int drawn = 0;
    for (int i = 0; i < 120; ++i) {
        stage->Frame(1.0 / 60);
        drawn += stage->DrawIfChanged() ? 1 : 0;
    }
    // Two seconds at 25 steps make 50 pictures, give or take four. Parts that stepped in different
    // frames would push the count over the upper bound.
    EXPECT_GE(drawn, 46);
    EXPECT_LE(drawn, 54) << "25 pictures a second, every kind in the same frames";
    for (int i = 0; i < 3 && stage->DrawIfChanged(); ++i) stage->Frame(1.0 / 60);
    EXPECT_GT(stage->NextWakeSeconds(), 0);
    EXPECT_LE(stage->NextWakeSeconds(), 1.0 / 25) << "it wakes for the next step";

    // A button's tween is the player's feedback: every frame while it runs.
    Node* button = canvas->AddChild("Button");
    button->AddComponent<Image>(Color::Hex("3060C0"));
    // The tween lasts a second, 60 frames, so it is still running through all of the 30 counted
    // below. The paced decoration goes on beside it and must not slow it down.
    DOScale(button, 0.9f, 1.0f);
    drawn = 0;
    for (int i = 0; i < 30; ++i) {
        stage->Frame(1.0 / 60);
        drawn += stage->DrawIfChanged() ? 1 : 0;
        // Zero means the loop may not sleep at all while interface motion is running.
        EXPECT_EQ(stage->NextWakeSeconds(), 0);
    }
    EXPECT_EQ(drawn, 30);
}

// The two reasons for holding are independent: decoration stands while at least one is set and
// moves again only when both are cleared. Run without pacing and at 25 steps a second, because
// both ways must keep their place.
TEST_F(Ambient, HeldDecorationStandsStillAndTakesUpWhereItWas) {
    for (double pacing : {0.0, 1.0 / 25}) {
        SCOPED_TRACE(pacing);
        stage->SetDecorationPacing(pacing);
        Node* back = Backdrop();
        Decorations d = AddDecorations(*stage, back, [this](double s) { Run(s); });
        Run(2.0);
        int changes = 0;
        // Counts changes of the overall state, not calls: the four calls below to hold and release
        // lead to two notifications.
        auto sub = stage->onDecorationHeld.Subscribe([&changes](bool) { ++changes; });
        const float x = d.cloud->localPosition().x, scale = d.pulse->localScale().x;
        const float offset = d.scroll->offset();
        stage->HoldDecoration(Stage::DecorationHold::Hidden, true);
        stage->HoldDecoration(Stage::DecorationHold::LowPower, true);
        // Draws whatever was still pending from before the hold, so that the later check speaks
        // only of the held seconds.
        stage->DrawIfChanged();
        Run(3.0);
        // Exact comparison on purpose: a held part may not creep by even a single step.
        EXPECT_EQ(d.cloud->localPosition().x, x);
        EXPECT_EQ(d.pulse->localScale().x, scale);
        EXPECT_EQ(d.scroll->offset(), offset);
        EXPECT_FALSE(stage->DrawIfChanged()) << "nothing to draw while held";
        EXPECT_EQ(stage->NextWakeSeconds(), Stage::kIdleFrameSeconds) << "nothing to wake for";
        stage->HoldDecoration(Stage::DecorationHold::Hidden, false);
        Run(1.0);
        EXPECT_EQ(d.cloud->localPosition().x, x) << "still held for the other reason";
        stage->HoldDecoration(Stage::DecorationHold::LowPower, false);
        EXPECT_EQ(changes, 2) << "held once, let go once";
        Run(1.0);
        // 54 units a second from where it stood: the held seconds do not count.
        EXPECT_NEAR(d.cloud->localPosition().x - x, 54, 4);
        EXPECT_NE(d.pulse->localScale().x, scale);
        // Adding 1 before the remainder keeps the difference positive when the offset has wrapped:
        // from 0.8 to 0.3 gives -0.5 + 1 = 0.5.
        EXPECT_NEAR(std::fmod(d.scroll->offset() - offset + 1.0, 1.0), 0.5, 0.05)
            << "half a texture a second";
        back->Destroy();
        Run(1.0 / 60);
    }
}

// The reference shape is 9:16, or 0.5625, and the ratio is that divided by the screen's width over
// height, at most 1. 1536x2048 is 0.75 wide, so 0.5625 / 0.75 = 0.75; 1080x2340 would give about
// 1.22 and is held to 1. An empty screen also gives 1 instead of dividing by zero.
TEST(ScaleControl, RatioAgainstTheReferenceShape) {
    struct Case {
        Vec2 screen;
        float ratio;
    };
    for (const Case& c : {Case{{1440, 2560}, 1}, Case{{1536, 2048}, 0.75f}, Case{{1080, 2340}, 1},
                          Case{{1440, 1920}, 0.75f}, Case{{2560, 1600}, 0.3515625f}, Case{{0, 0}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        ScaleControl control(c.screen);
        EXPECT_FLOAT_EQ(control.currentRatio(), c.ratio);
    }
}

TEST(CanvasMatch, WidthOnNarrowScreensMostlyHeightOnWideOnes) {
    struct Case {
        Vec2 screen;
        float match;
    };
    // The switch lies at a width of 0.625 of the height, which still counts as narrow: 1200 / 1920
    // is exactly 0.625 and gives 0, while one pixel more gives 0.75. There are no values in
    // between.
    for (const Case& c : {Case{{1080, 1920}, 0}, Case{{1200, 1920}, 0}, Case{{1201, 1920}, 0.75f},
                          Case{{1440, 1920}, 0.75f}, Case{{1080, 2520}, 0}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        EXPECT_FLOAT_EQ(CanvasMatch::MatchFor(c.screen), c.match);
    }
}

class ScreenShapes : public StageFixture {};

TEST_F(ScreenShapes, ACanvasTakesItsMatchFromTheWindow) {
    Resize(1440, 1920);
    Node* c = stage->CreateCanvas("Wide");
    // The match starts at 0, so the 0.75 read below can only have come from the component. It is
    // there without a frame being run, and the reference resolution stays as set.
    c->GetComponent<CanvasScaler>()->Set({1024, 1920}, 0);
    c->AddComponent<CanvasMatch>();
    EXPECT_FLOAT_EQ(c->GetComponent<CanvasScaler>()->matchWidthOrHeight(), 0.75f);
    EXPECT_EQ(c->GetComponent<CanvasScaler>()->referenceResolution(), (Vec2{1024, 1920}));
}

// World rect of a node: (left, bottom, right, top).
Rect WorldRect(Node* n) {
    // Corners 0 and 2 lie diagonally opposite, lower left and upper right. The result holds the
    // left and bottom edges followed by width and height, which is how the expected rects below
    // are written.
    auto c = n->WorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

TEST_F(ScreenShapes, ACoverPictureFillsTheScreenCroppedOnTheLongSide) {
    struct Case {
        int windowW, windowH;
        Vec2 picture;
        Rect world;  // where the picture lands, in frame units
    };
    // The picture overlaps the area it covers by 2 units on every side, hence 1080 + 4 = 1084 and
    // 1920 + 4 = 1924. The side that just fits sets the scale, the other follows the picture's
    // shape, and both stay centred on 540, 960. In the first case a width of 1084 makes a 1:2
    // picture 2168 high, starting at 960 - 1084.
    const Case cases[] = {
        // Relatively wider screen: full width, overhanging at top and bottom.
        {1080, 1920, {1000, 2000}, {-2, 960 - 1084, 1084, 2168}},
        // A wide picture: full height, overhanging at the sides.
        {1080, 1920, {2000, 1000}, {540 - 1924, -2, 3848, 1924}},
        // A 3:4 window: the picture also covers the bars beside the frame (180 units each).
        {1440, 1920, {1080, 1920}, {-182, 960 - 1444 * 16.0f / 18, 1444, 1444 * 16.0f / 9}},
        // A 9:21 window: and the bars above and below it (300 units each).
        {1080, 2520, {1080, 1920}, {540 - 2524 * 9.0f / 32, -302, 2524 * 9.0f / 16, 2524}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.windowW << "x" << c.windowH << " " << c.picture.x << "x" << c.picture.y);
        Resize(c.windowW, c.windowH);
        Node* parent = canvas->AddChild("Backdrop");
        parent->SetStretch();
        Node* n = parent->AddChild("Picture");
        // The name carries the sum of window and picture sizes, 4000, 5000, 4440 and 4680 for the
        // four cases, so each case registers a sprite of its own.
        auto* image = n->AddComponent<Image>(Picture(
            *stage, "Sprites/bg/test" + std::to_string(c.windowW + c.windowH + static_cast<int>(c.picture.x)),
            static_cast<int>(c.picture.x), static_cast<int>(c.picture.y)));
        n->AddComponent<AspectRatioFillView>();
        stage->Frame(1.0 / 60);
        // The frame lets the component set the size; the layout is then brought up to date before
        // the corners are read.
        stage->UpdateLayout();
        const Rect r = WorldRect(n);
        EXPECT_NEAR(r.x, c.world.x, 0.5f);
        EXPECT_NEAR(r.y, c.world.y, 0.5f);
        EXPECT_NEAR(r.w, c.world.w, 0.5f);
        EXPECT_NEAR(r.h, c.world.h, 0.5f);
        // Needed in every case, with or without bars, as the overlap alone already reaches past
        // the frame.
        EXPECT_TRUE(image->drawsBeyondFrame());
        parent->Destroy();
        stage->Frame(1.0 / 60);
    }
}

TEST_F(ScreenShapes, ACoverWithoutAPictureLeavesTheElementAlone) {
    Node* n = canvas->AddChild("Picture");
    n->SetSizeDelta({300, 200});
    n->AddComponent<Image>();
    n->AddComponent<AspectRatioFillView>();
    Frames(2);
    // With no sprite there is no shape to fit, so the size set by hand has to survive the frames.
    EXPECT_EQ(n->size(), (Vec2{300, 200}));
}

TEST_F(ScreenShapes, ExpandAndAutoLayout) {
    Node* parent = canvas->AddChild("Panel");
    parent->SetSizeDelta({400, 300});
    Node* expand = parent->AddChild("Expand");
    expand->AddComponent<ExpandView>();
    Node* follower = canvas->AddChild("Follower");
    follower->SetSizeDelta({10, 50});
    // Follows only the width of the panel: 400 * 0.5 + 20 = 220, the factor applied before the
    // extra units. The height of 50 remains its own.
    follower->AddComponent<GUIAutoLayout>(parent, GUIAutoLayout::Width, 0.5f, 20);
    Node* scaled = parent->AddChild("Scaled");
    scaled->SetSizeDelta({540, 10});
    // The scale is the node's width over the given one, 540 / 1080 = 0.5, and goes to both axes
    // although only the width is measured.
    scaled->AddComponent<GUIViewScaler>(1080.0f);
    Frames(2);
    EXPECT_EQ(expand->size(), (Vec2{402, 302})) << "1 unit to spare on every side";
    EXPECT_EQ(follower->size(), (Vec2{220, 50}));
    EXPECT_EQ(scaled->localScale(), (Vec2{0.5f, 0.5f}));
}

TEST_F(ScreenShapes, MaskScaleFollowsTheWindowShape) {
    struct Case {
        Vec2 screen;
        float k;
    };
    // The factor is 9:16 divided by the window's width over height. Unlike the ratio of
    // ScaleControl it may pass 1: 1080x2520 gives 0.5625 / 0.42857 = 1.3125. Only the shape
    // counts, so 2160x3840 gives the same as 1080x1920.
    for (const Case& c : {Case{{1080, 1920}, 1}, Case{{1440, 1920}, 0.75f}, Case{{1080, 2520}, 1.3125f},
                          Case{{2160, 3840}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Resize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        EXPECT_FLOAT_EQ(MaskScale::Factor(ScreenUnits(*stage)), c.k);
    }
}

TEST_F(ScreenShapes, TextSpacingNeedsALabel) {
    test::LogCapture log;
    canvas->AddChild("Bare")->AddComponent<TextSpacing>(4.0f);
    // The message comes while the component is being added, with no frame run, and only once.
    EXPECT_EQ(log.Count("Missing Text component"), 1);
}

TEST(BackgroundName, APlainFileNameUpToItsFirstDot) {
    struct Case {
        const char* bgimg;
        const char* name;
    };
    for (const Case& c :
         {Case{"meadow.png", "meadow"}, Case{"meadow", "meadow"}, Case{"sea.night.png", "sea"},
          Case{"../secret.png", ""}, Case{"bg/sea.png", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.bgimg);
        WordSeries series;
        series.bgimg = c.bgimg;
        EXPECT_EQ(BackgroundControl::BackgroundName(series), c.name);
        // An empty name must give an empty path, not the bare folder prefix, so callers can tell
        // that there is no picture.
        EXPECT_EQ(BackgroundControl::SpritePath(series), *c.name ? std::string("Sprites/bg/") + c.name : "");
    }
}

// A scene without a living version, and a series without a usable picture, on a capable device.
TEST_F(ScreenShapes, WithoutALivingSceneThePictureShowsAndWithoutAPictureTheGradient) {
    test::LogCapture log;
    Picture(*stage, "Sprites/bg/hills", 4, 4);
    Picture(*stage, "Sprites/bg/garden", 4, 4);
    int built = 0;
    DynamicBackgrounds library;
    // The garden has both a picture and a living scene, and the scene is expected to win. The
    // counter shows how often the scene is really built.
    library.Add("DynamicBG/garden", [&built](Node* parent) {
        ++built;
        return parent->AddChild("DynamicBG/garden");
    });
    Node* picture = canvas->AddChild("Picture");
    picture->SetStretch();
    Node* wash = canvas->AddChild("Wash");
    auto* back = canvas->AddComponent<BackgroundControl>(
        picture->AddComponent<Image>(), wash->AddComponent<RoundedRect>(Color::White(), 0), &library);
    Frames(1);
    // Makes a new series object at each call, so two calls with the same file name share the name
    // but not the object.
    auto series = [](const char* bgimg) {
        auto s = std::make_shared<WordSeries>();
        s->name = bgimg;
        s->bgimg = bgimg;
        return s;
    };
    back->SetBackgrounImage(series("garden.png"), Color::White());
    // A second series with the same background must keep the scene that is already up: the count
    // stays at 1 although the object is a different one.
    back->SetBackgrounImage(series("garden.png"), Color::White());
    EXPECT_EQ(back->shown(), "DynamicBG/garden");
    EXPECT_EQ(built, 1);
    back->SetBackgrounImage(series("hills.png"), Color::White());
    EXPECT_EQ(back->shown(), "Sprites/bg/hills");
    // Going over to a plain picture also lets go of the living scene, so the two are not shown at
    // once.
    EXPECT_EQ(back->lastSeriesBackgroundObject, nullptr);
    EXPECT_EQ(back->backgroundImage->color(), Color::White());
    // The path is refused even though a hills sprite is registered. Nothing counts as shown, the
    // picture is switched off so that the gradient is seen, and the log gets a single line.
    back->SetBackgrounImage(series("../hills.png"), Color::Hex("3DA35D"));
    EXPECT_EQ(back->shown(), "");
    EXPECT_FALSE(back->backgroundImage->enabled());
    EXPECT_EQ(log.Count("no usable background"), 1);
    back->SetBackgrounImage(series("garden.png"), Color::White());
    EXPECT_EQ(built, 2) << "a scene left is built again when it comes back";
}

}  // namespace
}  // namespace wl
