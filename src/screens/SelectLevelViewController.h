#pragma once
// The level selection's controller: shows the shared backdrop (the series' scene) and fades the
// screen in and out.
#include "base/SingleInstance.h"
#include "uikit/ViewController.h"

namespace wl {

class SelectLevelViewController : public ScreenController, public SingleInstance<SelectLevelViewController> {
  public:
    explicit SelectLevelViewController(SceneNavigator* navigator)
        : ScreenController(navigator, ScreenStyle{ScreenStyle::Backdrop::Show}) {
        PublishInstance();
    }
};

}  // namespace wl
