#pragma once
// The chapter screen's controller: fades the screen in 0.1 s after it is asked to appear, with
// the shared backdrop hidden (the rows carry their own pictures), and keeps the chapter pictures.
// The screen exists from launch and builds its list in the first half second, hidden.
#include <vector>

#include "base/SingleInstance.h"
#include "engine/Sprite.h"
#include "uikit/ViewController.h"

namespace wl {

class SelectChapterViewController : public ScreenController,
                                    public SingleInstance<SelectChapterViewController> {
  public:
    explicit SelectChapterViewController(SceneNavigator* navigator)
        : ScreenController(navigator, ScreenStyle{ScreenStyle::Backdrop::Hide, 0.1f}) {
        PublishInstance();
    }

    // The scene pictures of the rows, in the order of the scene list.
    std::vector<SpritePtr> chapterbgSprites;

  protected:
    void Awake() override;
};

}  // namespace wl
