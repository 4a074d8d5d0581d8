#pragma once
// The popup protocol: a popup puts its object on the presenting stack when it becomes active and
// takes it off when it closes by its own means; the back key closes the top popup through
// CloseView. DimmedDialog is the pattern every dialog of the game follows: a shadow that darkens
// the screen behind, an entrance and an exit animation, and a guard against closing twice.
#include "engine/Component.h"
#include "engine/Event.h"
#include "uikit/ViewProtocol.h"

namespace wl {

class CanvasGroup;
class Graphic;
class PresentingStack;

class DimmedDialog : public Component, public IViewControllerDelegate, public IPopupView {
  public:
    explicit DimmedDialog(PresentingStack* stack) : stack_(stack) {}

    Graphic* BackgroundShadow = nullptr;
    Node* appearAnimationObject = nullptr;
    Node* disappearAnimationObject = nullptr;
    CanvasGroup* viewCanvas = nullptr;
    float shadowAlpha = 0.8f;
    float fadeDuration = 0.3f;

    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    // Ignored while the dialog is still appearing, but remembered: the close is carried out as
    // soon as the entrance ends, so a dialog the back key took off the stack never stays behind.
    void CloseView() override;
    bool didCloseSetting() const { return didCloseSetting_; }
    bool closing() const { return closing_; }

    Event<> onClosed;  // the dialog's object has just been switched off

  protected:
    void OnEnable() override;
    PresentingStack* stack() const { return stack_; }

  private:
    PresentingStack* stack_;
    bool didCloseSetting_ = false;
    bool closeRequested_ = false;
    bool closing_ = false;
};

// A dimming backdrop that can close its popup.
class GUIShadowViewController : public Component, public ICloseView {
  public:
    Graphic* BackgroundShadow = nullptr;
    Node* appearAnimationObject = nullptr;
    Node* disappearAnimationObject = nullptr;
    void CloseView() override;

  protected:
    void OnEnable() override;
};

// Puts any panel on the presenting stack while it is active. The back key takes it off the stack
// but leaves it on screen: the panel's own logic switches it off.
class GuiPopStackView : public Component, public IPopupView {
  public:
    explicit GuiPopStackView(PresentingStack* stack) : stack_(stack) {}
    void CloseView() override {}

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    PresentingStack* stack_;
};

}  // namespace wl
