#pragma once
// Builds the level selection screen under its canvas, hidden until the scene flow shows it.
#include "base/OptionalRef.h"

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
    SceneNavigator& scenes;
    GameData& data;
    GameInfoHolder& info;
    LevelData& levels;
    ColorConfig& colors;
    BackgroundControl& background;         // the shared backdrop, given the series' scene
    OptionalRef<SoundManager> sound = {};  // the cells' clicks (none: silent)
};

SelectLevelViewController* BuildLevelScreen(Node* canvas, LevelScreenDeps deps);

}  // namespace wl
