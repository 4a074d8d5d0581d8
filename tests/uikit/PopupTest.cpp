#include <gtest/gtest.h>

#include "../engine/EngineFixture.h"
#include "../support/EventRecorder.h"
#include "engine/CanvasGroup.h"
#include "engine/RoundedRect.h"
#include "uikit/Popups.h"
#include "uikit/PresentingStack.h"

// The presenting stack and the dialogs that stand on it: which popup is in the foreground, what
// the listeners hear and in which order, and a dialog's guard against closing twice.

namespace wl {
namespace {

using testing::EventRecorder;

// A popup that records its closes and, like a real dialog, takes its own object off the stack.
class RecordingPopup : public Component, public IPopupView {
  public:
    RecordingPopup(PresentingStack& stack, std::vector<std::string>& log) : stack_(stack), log_(log) {}
    void CloseView() override {
        log_.push_back("close " + node()->name());
        stack_.PopMatch(node());
    }

  private:
    PresentingStack& stack_;
    std::vector<std::string>& log_;
};

class PopupTest : public test::StageFixture {
  protected:
    Node* Popup(const char* name) {
        Node* n = canvas->AddChild(name);
        n->AddComponent<RecordingPopup>(stack, closes);
        return n;
    }
    bool Touchable(Node* n) { return n->GetComponent<CanvasGroup>()->blocksRaycasts(); }
    PresentingStack stack;
    std::vector<std::string> closes;
};

TEST_F(PopupTest, TwoPopupsSetTheFirstBackAndBackBringsItForward) {
    EventRecorder events;
    events.Watch(stack.onPopupViewOnScreen, "onScreen");
    events.Watch(stack.onPopupViewClear, "clear");
    Node* first = Popup("First");
    Node* second = Popup("Second");
    stack.Push(first);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"onScreen()"}));
    stack.Push(second);
    // The set-back is heard first; listeners end in the state of the last event.
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"clear()", "onScreen()"}));
    EXPECT_FALSE(Touchable(first));

    ASSERT_TRUE(stack.TryHide());  // the back key
    EXPECT_EQ(closes, (std::vector<std::string>{"close Second"}));
    EXPECT_EQ(stack.size(), 1) << "the popup's own pop-match after the back key removes nothing";
    EXPECT_EQ(stack.top(), first);
    EXPECT_TRUE(Touchable(first));
    EXPECT_EQ(events.Take().back(), "onScreen()");

    ASSERT_TRUE(stack.TryHide());
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(events.log().back(), "clear()") << "closing the last popup ends on clear";
    EXPECT_FALSE(stack.TryHide());
}

TEST_F(PopupTest, PopMatchTakesOffOnlyTheTopPopupAndAnObjectWithoutOneIsNotPushed) {
    EventRecorder events;
    events.Watch(stack.onPopupViewClear, "clear");
    Node* first = Popup("First");
    Node* second = Popup("Second");
    stack.Push(first);
    stack.Push(second);
    stack.PopMatch(first);  // not on top: nothing leaves
    EXPECT_EQ(stack.size(), 2);
    stack.PopMatch(second);
    EXPECT_EQ(stack.size(), 1);
    Node* plain = canvas->AddChild("Plain");
    events.Clear();
    stack.Push(plain);
    EXPECT_EQ(stack.size(), 1);
    EXPECT_EQ(events.log(), (std::vector<std::string>{"clear()"})) << "the set-back of First is still heard";
    PresentingStack empty;
    empty.PopMatch(first);  // an empty stack does nothing at all
    EXPECT_TRUE(empty.empty());
}

class TestDialog : public DimmedDialog {
  public:
    using DimmedDialog::DimmedDialog;
};

TEST_F(PopupTest, ADialogClosedDuringItsEntranceClosesWhenTheEntranceEnds) {
    Node* dialog = canvas->AddChild("Dialog");
    dialog->SetActive(false);
    auto* d = dialog->AddComponent<TestDialog>(&stack);
    d->BackgroundShadow = dialog->AddChild("Shadow")->AddComponent<RoundedRect>(Color{0, 0, 0, 0}, 0);
    d->viewCanvas = dialog->AddComponent<CanvasGroup>();
    dialog->SetActive(true);
    EXPECT_EQ(stack.top(), dialog);
    // The back key during the entrance: the coordinator takes it off the stack and closes it.
    ASSERT_TRUE(stack.TryHide());
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(dialog->activeSelf()) << "still appearing";
    Frames(20);  // the 0.3 s shadow fade ends: the refused close is carried out
    EXPECT_TRUE(d->closing());
    Frames(20);
    EXPECT_FALSE(dialog->activeSelf()) << "a dialog taken off the stack never stays on screen";

    // Opened again and closed twice quickly: one close.
    int closed = 0;
    auto sub = d->onClosed.Subscribe([&] { ++closed; });
    dialog->SetActive(true);
    Frames(20);
    d->CloseView();
    d->CloseView();
    Frames(20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(stack.empty());
}

TEST_F(PopupTest, APanelOnThePopStackStaysVisibleWhenTheBackKeyTakesItOff) {
    Node* panel = canvas->AddChild("Panel");
    panel->SetActive(false);
    panel->AddComponent<GuiPopStackView>(&stack);
    Node* below = Popup("Below");
    stack.Push(below);
    panel->SetActive(true);
    EXPECT_EQ(stack.top(), panel);
    ASSERT_TRUE(stack.TryHide());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(stack.top(), below);
    ASSERT_TRUE(stack.TryHide());
    EXPECT_EQ(closes, (std::vector<std::string>{"close Below"}));
    panel->SetActive(false);  // its own logic ends it: nothing left to take off
    EXPECT_TRUE(stack.empty());
}

}  // namespace
}  // namespace wl
