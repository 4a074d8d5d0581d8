#pragma once
// The play view's controller: fades the view in and out when the scene flow shows or leaves it,
// and is the hub through which the board, the power-up buttons and the guides meet. The board's
// components subscribe to its events when they are created; the order of the appear subscribers
// matters (highlight lines, then the board, then the view's own preparation). This header is the
// one the board may include from above: it carries events and nothing the board could call up.
#include <functional>

#include "base/SingleInstance.h"
#include "engine/Event.h"
#include "uikit/ViewController.h"

namespace wl {

class PlayGameViewController : public ScreenController,
                               public SingleInstance<PlayGameViewController>,
                               public IDic,
                               public IBonusWords {
  public:
    explicit PlayGameViewController(SceneNavigator* scenes = nullptr)
        : ScreenController(scenes, ScreenStyle{ScreenStyle::Backdrop::Show}) {
        PublishInstance();
    }

    void Shuffle() { handleShuffleEvent(); }
    void Hint() { handleHintEvent(); }
    void Fan() { handleFanEvent(); }
    void BonusView() { handleBonusViewEvent(); }
    // The dictionary and the bonus-word list are the coordinator's popups.
    void OnDictionaryBtnTap() override {
        if (openDictionary) openDictionary();
    }
    void OnBonusWordBtnTap() override {
        if (toggleBonusWordList) toggleBonusWordList();
        handleBonusViewEvent();
    }

    std::function<void()> openDictionary;
    std::function<void()> toggleBonusWordList;
    Event<> handleBonusViewEvent;
    Event<> handleShuffleEvent;
    Event<> handleHintEvent;
    Event<> handleFanEvent;
};

}  // namespace wl
