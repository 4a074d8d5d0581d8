#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "engine/Text.h"
#include "uikit/Announcer.h"
#include "uikit/ViewAnnouncer.h"

// What a view says as it shows: its marked texts that show, joined into one line, a moment later,
// and nothing when it is gone again before then.

namespace wl {
namespace {

class ViewAnnouncerTest : public test::StageFixture {
  protected:
    ViewAnnouncerTest() {
        view = canvas->AddChild("View");
        listen = announcer.onAnnounce.Subscribe([this](const std::string& s) { said.push_back(s); });
    }
    Text* Label(Node* parent, const char* name, const std::string& text, bool announced = true) {
        Text* t = parent->AddChild(name)->AddComponent<Text>();
        t->SetText(text);
        return announced ? Announced(t) : t;
    }
    Node* view = nullptr;
    Announcer announcer;
    std::vector<std::string> said;
    Subscription listen;
};

TEST_F(ViewAnnouncerTest, TheMarkedTextsThatShowAreSaidAsOneLineOnceTheViewSettles) {
    Label(view, "Title", "GENESIS");
    Label(view, "Count", "12", false);  // not marked
    Label(view, "Hidden", "never seen")->node()->SetActive(false);
    Label(view, "Collect", "Collect from\nlevel 1~100");
    Label(view, "Done", "Well done!");
    Label(view, "Next", "Next");
    Label(view, "Figure", "12");  // a figure is heard with what it counts
    Label(view, "Counted", "Words found");
    AnnounceWhenShown(view, announcer);
    Frames(10);
    EXPECT_TRUE(said.empty()) << "said before the view has filled in its texts";
    Frames(10);
    EXPECT_EQ(said,
              std::vector<std::string>{"GENESIS. Collect from level 1~100. Well done! Next. 12 Words found"});
    Frames(30);
    EXPECT_EQ(said.size(), 1u) << "said once";
}

TEST_F(ViewAnnouncerTest, AViewGoneBeforeItSettlesSaysNothingAndAShowingAgainWaitsAgain) {
    Label(view, "Title", "Chapters");
    AnnounceWhenShown(view, announcer);
    Frames(5);
    view->SetActive(false);
    Frames(30);
    EXPECT_TRUE(said.empty());

    view->SetActive(true);
    AnnounceWhenShown(view, announcer);
    Frames(10);
    AnnounceWhenShown(view, announcer);  // shown again: the wait starts again
    Frames(10);
    EXPECT_TRUE(said.empty());
    Frames(10);
    EXPECT_EQ(said, std::vector<std::string>{"Chapters"});
}

}  // namespace
}  // namespace wl
