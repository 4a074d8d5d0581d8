#pragma once
// The page's accessible layer beside the canvas, for screen readers: the buttons on screen as
// real <button>s named with the game's words, in reading order, each pressing the game's button;
// and a polite live region that says what the game announces (a view's title and passage, words
// found, the level's completion, coins). It is drawn nowhere: sighted players see the canvas alone.
#include <functional>
#include <string>
#include <vector>

#include "app/AccessibleButtons.h"
#include "engine/Event.h"

namespace wl {

class Announcer;
class HeadlessProbe;
class KeyboardFocus;
class LanguageService;
class Stage;

class AccessibleLayer {
  public:
    // `focus` answers the game's keyboard focus once the views are built (none before): it shows
    // its ring on the button the page's focus is on, for those who walk the buttons with Tab and
    // see the screen.
    AccessibleLayer(Stage& stage, const HeadlessProbe& probe, const LanguageService* language,
                    Announcer& announcer, std::function<KeyboardFocus*()> focus);
    ~AccessibleLayer();
    AccessibleLayer(const AccessibleLayer&) = delete;
    AccessibleLayer& operator=(const AccessibleLayer&) = delete;
    // Once a frame: brings the page's buttons in line with the screen's now and then.
    void Update();
    // The page's button `index` was pressed: a tap on the game's button at its centre.
    void Press(int index);
    // The page's focus came to button `index` (-1: left the buttons).
    void Focus(int index);

  private:
    Stage& stage_;
    const HeadlessProbe& probe_;
    const LanguageService* language_;
    std::function<KeyboardFocus*()> focus_;
    std::vector<AccessibleButton> buttons_;  // as the page has them
    std::vector<AccessibleButton> now_;      // as the screen stands at a press or a focus
    std::string shown_;                      // what the page was last given
    std::string lang_;                       // the language the page was last given
    // The button of page index `index` as the screen stands now, found again by its name.
    const AccessibleButton* Now(int index);
    int frames_ = 0;
    Subscription said_;
};

}  // namespace wl
