#pragma once
// Builds the level selection screen under its canvas, hidden until the scene flow shows it.
namespace wl {

class BackgroundControl;
class ColorConfig;
class GameData;
class GameInfoHolder;
class LevelData;
class Node;
class SceneNavigator;
class SoundManager;
class SelectLevelViewController;

struct LevelScreenDeps {
    SceneNavigator* scenes = nullptr;
    GameData* data = nullptr;
    GameInfoHolder* info = nullptr;
    LevelData* levels = nullptr;
    ColorConfig* colors = nullptr;
    BackgroundControl* background = nullptr;  // the shared backdrop, given the series' scene
    SoundManager* sound = nullptr;            // the cells' clicks
};

SelectLevelViewController* BuildLevelScreen(Node* canvas, LevelScreenDeps deps);

}  // namespace wl
