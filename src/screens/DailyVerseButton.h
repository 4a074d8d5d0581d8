#pragma once
// The home screen's "Today's verse" button: opens the verse of the day, the same passage and grid
// for every player of the same Bible today.
#include <functional>

namespace wl {

class LanguageService;
class Node;
class SoundManager;

// Adds the button to the home view's root; `open` plays today's verse. While
// `popupAboutToShow` answers true when the screen starts (the daily gift), the button waits.
Node* AddDailyVerseButton(Node* homeRoot, LanguageService* language, SoundManager* sound,
                          std::function<void()> open, std::function<bool()> popupAboutToShow = {});

}  // namespace wl
