#pragma once
// The page's accessible layer beside the canvas, for screen readers: the buttons on screen as
// real <button>s named with the game's words, in reading order, each pressing the game's button;
// and a polite live region that says what the game announces (a view's title and passage, words
// found, the level's completion, coins). It is drawn nowhere: sighted players see the canvas alone.
#include <string>
#include <vector>

#include "app/AccessibleButtons.h"
#include "engine/Event.h"

namespace wl {

class Announcer;
class HeadlessProbe;
class LanguageService;
class Stage;

class AccessibleLayer {
  public:
    AccessibleLayer(Stage& stage, const HeadlessProbe& probe, const LanguageService* language,
                    Announcer& announcer);
    ~AccessibleLayer();
    AccessibleLayer(const AccessibleLayer&) = delete;
    AccessibleLayer& operator=(const AccessibleLayer&) = delete;
    // Once a frame: brings the page's buttons in line with the screen's now and then.
    void Update();
    // The page's button `index` was pressed: a tap on the game's button at its centre.
    void Press(int index);

  private:
    Stage& stage_;
    const HeadlessProbe& probe_;
    const LanguageService* language_;
    std::vector<AccessibleButton> buttons_;
    std::string shown_;  // what the page was last given
    int frames_ = 0;
    Subscription said_;
};

}  // namespace wl
