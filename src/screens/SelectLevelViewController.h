#pragma once
// The level selection's controller: shows the shared backdrop (the series' scene) and fades the
// screen in and out.
#include "base/SingleInstance.h"
#include "uikit/ViewController.h"

namespace wl {

class SelectLevelViewController : public ViewController, public SingleInstance<SelectLevelViewController> {
  public:
    explicit SelectLevelViewController(SceneNavigator* navigator)
        : ViewController(navigator, ScreenStyle{ScreenStyle::Backdrop::Show}) {}
};

}  // namespace wl
