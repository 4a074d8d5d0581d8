#pragma once
// Builds the chapter selection screen under its canvas: the list of chapter rows, their series
// buttons and the unlock sequences. The canvas should be active: the screen fills its list during
// its first half second and then hides itself until the scene flow shows it.
#include "base/OptionalRef.h"

namespace wl {

class BackKeyGuard;
class ChapterData;
class ColorConfig;
class GameData;
class GameInfoHolder;
class GUIEventHandler;
class LanguageService;
class Node;
class SceneNavigator;
class SoundManager;
class SelectChapterViewController;
class UIViewController;

struct ChapterScreenDeps {
    SceneNavigator& scenes;
    GameData& data;
    GameInfoHolder& info;
    ChapterData& chapters;
    ColorConfig& colors;
    LanguageService& language;
    UIViewController& coordinator;         // holds the shared buttons after an unlock
    BackKeyGuard& backKey;                 // the application's escape switch
    GUIEventHandler& hub;                  // told when a series was finished
    OptionalRef<SoundManager> sound = {};  // the chapter buttons' clicks (none: silent)
};

// The scene pictures, in the order of the scene list the content is built from.
inline constexpr const char* kChapterPictures[] = {"garden", "desert", "sea",          "mountain", "temple",
                                                   "river",  "hills",  "starry_night", "city",     "dawn"};

SelectChapterViewController* BuildChapterScreen(Node* canvas, ChapterScreenDeps deps);

}  // namespace wl
