#pragma once
// The completion screen's controller: shown and hidden at once (no fade), with the shared
// backdrop behind it. It sits outside the view it hides, so the calls it runs after the view has
// gone (the rating check, the switch after the reward coins) still happen.
#include <functional>

#include "base/SingleInstance.h"
#include "uikit/ViewController.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class CompleteGameView;

class CompleteLevelViewController : public ScreenController,
                                    public IDic,
                                    public SingleInstance<CompleteLevelViewController> {
  public:
    static ScreenStyle Style() { return {ScreenStyle::Backdrop::Show, 0, false, true}; }

    CompleteLevelViewController(SceneNavigator* navigator, std::function<void()> openMainDictionary)
        : ScreenController(navigator, Style()), openMainDictionary_(std::move(openMainDictionary)) {
        PublishInstance();
    }

    void OnDictionaryBtnTap() override {
        if (openMainDictionary_) openMainDictionary_();
    }
    // Runs `fn` after `seconds`, whatever becomes of the view meanwhile.
    void After(double seconds, std::function<void()> fn) { Invoke(seconds, std::move(fn)); }

    void SetGameView(CompleteGameView* view) { view_ = view; }
    CompleteGameView* gameView() const { return view_; }
    // Where the found-word capsules fly on a first completion.
    Node* sun() const;
    // The coin counter the reward coins fly to, when it is built after this screen.
    void SetCoinTarget(Node* target);
    // The scene object the scene flow registers and activates.
    Node* sceneObject() const { return canvasObject(); }

  private:
    std::function<void()> openMainDictionary_;
    CompleteGameView* view_ = nullptr;
};

}  // namespace wl
