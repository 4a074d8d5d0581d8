#pragma once
// Builds the chapter selection screen under its canvas: the list of chapter rows, their series
// buttons and the unlock sequences. The canvas should be active: the screen fills its list during
// its first half second and then hides itself until the scene flow shows it.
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
    SceneNavigator* scenes = nullptr;
    GameData* data = nullptr;
    GameInfoHolder* info = nullptr;
    ChapterData* chapters = nullptr;
    ColorConfig* colors = nullptr;
    LanguageService* language = nullptr;
    UIViewController* coordinator = nullptr;  // holds the shared buttons after an unlock
    BackKeyGuard* backKey = nullptr;          // the application's escape switch
    GUIEventHandler* hub = nullptr;           // told when a series was finished
    SoundManager* sound = nullptr;            // the chapter buttons' clicks
};

// The scene pictures, in the order of the scene list the content is built from.
inline constexpr const char* kChapterPictures[] = {"garden", "desert", "sea",          "mountain", "temple",
                                                   "river",  "hills",  "starry_night", "city",     "dawn"};

SelectChapterViewController* BuildChapterScreen(Node* canvas, ChapterScreenDeps deps);

}  // namespace wl
