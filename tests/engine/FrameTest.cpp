/*
 * Runs whole stage frames against a fake window and checks the order of the steps inside one
 * frame. The test queues input events, a component and several callbacks append a word to one
 * shared list as they run, and the list is compared with the expected sequence. A second part
 * feeds window events through the same queue and checks that they reach the stage's events and
 * that a resize changes the output scale.
 */
#include <gtest/gtest.h>

#include <deque>

#include "EngineFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Tweening.h"

namespace wl::test {
namespace {

// Points at the running test's list. An armed Recorder writes through it without a null check, so
// it must be set before arming.
std::vector<std::string>* g_order = nullptr;

class Recorder : public Component {
  public:
    bool wantsLayout() const override { return true; }
    void ApplyLayout() override {
        if (armed) g_order->push_back("layout");
    }
    // Stays false through the first frame, so the callbacks of that frame leave no words in the
    // list.
    bool armed = false;

  protected:
    void Update(float) override {
        if (armed) g_order->push_back("update");
    }
    void LateUpdate(float) override {
        if (armed) g_order->push_back("late update");
    }
};

class FakeWindow : public Window {
  public:
    std::deque<InputEvent> events;
    // Hands out queued events oldest first, and returns false without touching the output once the
    // queue is empty.
    bool PollEvent(InputEvent& out) override {
        if (events.empty()) return false;
        out = events.front();
        events.pop_front();
        return true;
    }
    int DrawableWidth() const override { return 1080; }
    int DrawableHeight() const override { return 1920; }
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    void SetTitle(const std::string&) override {}
};

TEST(FrameOrderTest, InputThenUpdatesThenTimersThenTweensThenLayout) {
    std::vector<std::string> order;
    g_order = &order;
    FakeWindow window;
    MemoryFiles files;
    Platform platform;
    platform.window = &window;
    platform.files = &files;
    Stage stage(platform);  // no renderer: the window gives the output size
    Node* canvas = stage.CreateCanvas("Canvas");
    Node* n = canvas->AddChild();
    n->AddComponent<Image>(Color::White());
    auto* button = n->AddComponent<Button>();
    auto click = button->onClick.Subscribe([&] { order.push_back("click"); });
    auto* rec = n->AddComponent<Recorder>();
    stage.Frame(1.0 / 60);
    rec->armed = true;
    rec->Invoke(0, [&] { order.push_back("timer"); });
    DOScale(n, 2, 1)->OnUpdate([&] { order.push_back("tween"); });
    // Pointer events are given in output pixels, so the button's world position is converted
    // before the press and release are built.
    Vec2 px = stage.WorldToOutput(n->position());
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.x = px.x, down.y = px.y;
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    window.events = {down, up};
    stage.Frame(1.0 / 60);
    // Routing a touch first brings the layout up to date; the frame's own layout pass comes last.
    while (!order.empty() && order.front() == "layout") order.erase(order.begin());
    EXPECT_EQ(order,
              (std::vector<std::string>{"click", "update", "late update", "timer", "tween", "layout"}));

    // Window events other than pointers reach the stage's events.
    int backs = 0, pauses = 0, resumes = 0, quits = 0;
    std::pair<int, int> resized;
    auto s1 = stage.onBack.Subscribe([&] { ++backs; });
    auto s2 = stage.onPause.Subscribe([&] { ++pauses; });
    auto s3 = stage.onResume.Subscribe([&] { ++resumes; });
    auto s4 = stage.onQuit.Subscribe([&] { ++quits; });
    auto s5 = stage.onResize.Subscribe([&](int w, int h) { resized = {w, h}; });
    InputEvent e;
    for (auto type : {InputEvent::Type::Back, InputEvent::Type::Pause, InputEvent::Type::Resume,
                      InputEvent::Type::Quit}) {
        e.type = type;
        window.events.push_back(e);
    }
    e.type = InputEvent::Type::Resize;
    e.width = 600, e.height = 800;
    window.events.push_back(e);
    rec->armed = false;
    stage.Frame(1.0 / 60);
    EXPECT_EQ(backs + pauses + resumes + quits, 4);
    EXPECT_EQ(resized, (std::pair<int, int>{600, 800}));
    // The two ratios are 600 / 1080, about 0.556, and 800 / 1920, about 0.417; the smaller one
    // lets the whole frame fit.
    EXPECT_EQ(stage.outputWidth(), 600);
    EXPECT_NEAR(stage.outputScale(), 800 / 1920.0f, 1e-6);  // the height limits
    // The list is local to this test, so the global pointer must not outlive it.
    g_order = nullptr;
}

}  // namespace
}  // namespace wl::test
