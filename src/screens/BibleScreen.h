#pragma once
// Builds the two scripture views under their canvases, hidden until the scene flow shows them.
#include <string>

namespace wl {

class BibleMonViewController;
class BibleSubViewController;
class GameData;
class LanguageService;
class LevelData;
class Node;
class SceneNavigator;

struct BibleScreenDeps {
    SceneNavigator& scenes;
    LevelData& levels;
    GameData& data;
    LanguageService& language;
};

// The passage list first: the book list's cards open it.
BibleSubViewController* BuildBibleSubScreen(Node* canvas, BibleScreenDeps deps);
BibleMonViewController* BuildBibleMonScreen(Node* canvas, BibleScreenDeps deps,
                                            BibleSubViewController* passages);

// Shows the passages of `book`, as the play view's and the book list's buttons do.
void OpenBook(BibleSubViewController* passages, SceneNavigator* scenes, const std::string& book);

}  // namespace wl
