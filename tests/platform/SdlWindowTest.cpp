/*
 * Pushes hand-made SDL events into the queue and checks which InputEvents the window turns them
 * into. The fixture opens a new window for each test on top of one shared SdlSystem, and its
 * helpers stamp events with that window's id. Nothing is translated at the moment of pushing: a
 * test queues its events and then calls Drain, which polls the window until it has no more.
 * Results are compared by kind and order first, then by pointer id and position.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlSystem.h"
#include "platform/sdl/SdlWindow.h"

namespace wl {
namespace {

using Type = InputEvent::Type;

class SdlWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { system_ = new SdlSystem(true); }
    static void TearDownTestSuite() {
        delete system_;
        system_ = nullptr;
    }
    // Opening a window can queue events of its own. They are drained here so that a test sees only
    // what it caused.
    void SetUp() override {
        window_ = std::make_unique<SdlWindow>("Wordlamp test");
        ASSERT_TRUE(window_->Ok());
        Drain();
    }
    // Returns the translated events in order and leaves the queue empty. The count need not match
    // what was pushed: some SDL events give nothing, and losing focus can give several.
    std::vector<InputEvent> Drain() {
        SDL_PumpEvents();
        std::vector<InputEvent> events;
        InputEvent e;
        while (window_->PollEvent(e)) events.push_back(e);
        return events;
    }
    uint32_t Id() const { return SDL_GetWindowID(window_->Handle()); }
    // `which` names the mouse. The default 0 stands for an ordinary one, while SDL_TOUCH_MOUSEID
    // marks a click that SDL made up from a touch.
    void Button(uint32_t type, uint8_t button, int x, int y, uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = Id();
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The button state in the event stays 0, so whether a button is held must be known from
    // earlier press and release events.
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = Id();
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // SDL reports touch positions as fractions of the window, from 0 to 1, not as pixels.
    void Finger(uint32_t type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = Id();
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = Id();
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // Only the kind is filled in. A size event pushed this way carries no size in its data fields.
    void WindowEvent(uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = Id();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Keeps only the kinds, so a whole sequence can be compared in one check.
    static std::vector<Type> Types(const std::vector<InputEvent>& events) {
        std::vector<Type> t;
        for (const auto& e : events) t.push_back(e.type);
        return t;
    }

    static SdlSystem* system_;
    // Destroyed with the fixture after each test, and so before the suite deletes system_, which
    // it depends on.
    std::unique_ptr<SdlWindow> window_;
};

SdlSystem* SdlWindowTest::system_ = nullptr;

TEST_F(SdlWindowTest, OpensPortrait) {
    EXPECT_GT(window_->DrawableHeight(), window_->DrawableWidth());
    EXPECT_LE(window_->DrawableHeight(), 960 * 2);
    EXPECT_FALSE(window_->Fullscreen());
}

TEST_F(SdlWindowTest, MouseIsPointerZeroWhileTheButtonIsHeld) {
    Motion(5, 5);  // not held: no pointer event
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    Motion(15, 25);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 25);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
    Motion(50, 50);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);  // a second release is ignored
    auto events = Drain();
    // Seven events go in and three come out: both motions without a held button, the right button
    // and the second release leave no trace.
    ASSERT_EQ(Types(events), (std::vector<Type>{Type::PointerDown, Type::PointerMove, Type::PointerUp}));
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_FLOAT_EQ(events[0].x, 10);
    EXPECT_FLOAT_EQ(events[0].y, 20);
    EXPECT_FLOAT_EQ(events[1].x, 15);
    // The release reports its own position, not that of the last move, which was at y = 25.
    EXPECT_FLOAT_EQ(events[2].y, 40);
}

TEST_F(SdlWindowTest, TouchFingersGetTheirOwnIdsInPixels) {
    const float w = static_cast<float>(window_->DrawableWidth());
    const float h = static_cast<float>(window_->DrawableHeight());
    // SDL's finger ids can be any number. They are mapped to small pointer ids from 1 up, since 0
    // belongs to the mouse: 9001 becomes 1 and 42 becomes 2.
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 9001, 0.6f, 0.25f);
    Finger(SDL_FINGERUP, 9001, 0.6f, 0.3f);
    Finger(SDL_FINGERMOTION, 777, 0.2f, 0.2f);  // never went down
    Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f);      // takes the freed id
    // A touch also arrives as a synthesised mouse click, which must not count twice.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 3, SDL_TOUCH_MOUSEID);
    auto events = Drain();
    // The unknown finger 777 and the synthesised click are missing here, so seven pushed events
    // give five.
    ASSERT_EQ(Types(events), (std::vector<Type>{Type::PointerDown, Type::PointerDown, Type::PointerMove,
                                                Type::PointerUp, Type::PointerDown}));
    EXPECT_EQ(events[0].pointerId, 1);
    EXPECT_EQ(events[1].pointerId, 2);
    EXPECT_EQ(events[2].pointerId, 1);
    EXPECT_EQ(events[3].pointerId, 1);
    // Finger 5 gets id 1, released by 9001 just before, while finger 42 still holds 2. An id
    // therefore identifies a pointer only from its down event to its up event.
    EXPECT_EQ(events[4].pointerId, 1);
    // Fractions are scaled by the drawable size, the same pixels the renderer draws in.
    EXPECT_FLOAT_EQ(events[0].x, 0.5f * w);
    EXPECT_FLOAT_EQ(events[0].y, 0.25f * h);
    EXPECT_FLOAT_EQ(events[1].y, 0.9f * h);
}

TEST_F(SdlWindowTest, BackPauseResumeAndQuit) {
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true);  // key repeat is not a second press
    // The mouse's side button counts as Back, like Escape.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0);
    Key(SDLK_a);
    // Focus loss and minimising both mean going away, yet together they give one Pause; restoring
    // and regaining focus likewise give one Resume. The last focus loss starts a new pause.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    auto events = Drain();
    // A letter key comes as itself (the developer keys read it); it is no back key.
    EXPECT_EQ(Types(events), (std::vector<Type>{Type::Back, Type::Back, Type::Key, Type::Pause, Type::Resume,
                                                Type::Pause, Type::Quit}));
    // The comparison above does not stop the test when it fails, so the size is checked before
    // events[2] is read.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[2].key, 'a');
}

TEST_F(SdlWindowTest, LosingFocusReleasesHeldPointers) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    Motion(12, 14);
    Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f);
    // Each held pointer must get its release before the Pause, so no drag stays open while the
    // game is paused. The mouse comes first, then the finger.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 90, 90);  // arrives late: already released
    Finger(SDL_FINGERUP, 8, 0.5f, 0.5f);
    auto events = Drain();
    ASSERT_EQ(Types(events), (std::vector<Type>{Type::PointerDown, Type::PointerMove, Type::PointerDown,
                                                Type::PointerUp, Type::PointerUp, Type::Pause}));
    EXPECT_EQ(events[3].pointerId, 0);
    EXPECT_FLOAT_EQ(events[3].x, 12);  // where the pointer last was
    EXPECT_FLOAT_EQ(events[3].y, 14);
    EXPECT_EQ(events[4].pointerId, 1);

    // A release lost some other way: the next press ends the old drag first.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 20);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30);
    // Three events give four: the second press, with no release before it, first produces the
    // missing PointerUp.
    EXPECT_EQ(Types(Drain()),
              (std::vector<Type>{Type::Resume, Type::PointerDown, Type::PointerUp, Type::PointerDown}));
}

TEST_F(SdlWindowTest, ResizeReportsTheNewDrawableSizeOnce) {
    // SDL may queue a size event for this call too. However many arrive, one Resize is expected
    // for one change of size.
    SDL_SetWindowSize(window_->Handle(), 400, 700);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    auto events = Drain();
    std::vector<InputEvent> resizes;
    // Other kinds of event may come along with a resize, so only the resizes are counted.
    for (const auto& e : events)
        if (e.type == Type::Resize) resizes.push_back(e);
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].width, window_->DrawableWidth());
    EXPECT_EQ(resizes[0].height, window_->DrawableHeight());
    EXPECT_EQ(resizes[0].width, 400);
}

TEST_F(SdlWindowTest, UncoveringShowingOrResizingAsksForOneFullDraw) {
    // A new window has shown nothing yet.
    EXPECT_TRUE(window_->TakeExposed());
    EXPECT_FALSE(window_->TakeExposed());
    for (uint8_t what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED,
                         SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(static_cast<int>(what));
        WindowEvent(what);
        // The flag is set while the event is being polled, not when it is pushed, so the queue
        // must be drained before asking.
        Drain();
        EXPECT_TRUE(window_->TakeExposed());
        EXPECT_FALSE(window_->TakeExposed());
    }
    // Gaining focus or moving leaves the contents as they were, so no redraw is asked for.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_MOVED);
    Drain();
    EXPECT_FALSE(window_->TakeExposed());
}

TEST_F(SdlWindowTest, WaitingEndsWithTheNextEventWhichIsKept) {
    // With nothing queued the wait runs out and returns false.
    EXPECT_FALSE(window_->WaitEvent(0.02));
    Key(SDLK_ESCAPE);
    // The event is already queued, so the wait returns without using up its limit. It must leave
    // the event in place for the Drain that follows.
    EXPECT_TRUE(window_->WaitEvent(5));
    EXPECT_EQ(Types(Drain()), (std::vector<Type>{Type::Back}));
    EXPECT_TRUE(window_->Visible());
}

}  // namespace
}  // namespace wl
