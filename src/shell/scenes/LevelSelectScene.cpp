// The level selection: the levels of the series chosen.
#include "content/ContentStores.h"
#include "screens/LevelScreen.h"
#include "screens/SelectLevelViewController.h"
#include "services/SoundManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

namespace wl {

// Builds the level screen from the stores and the shared services. The scene manager, background
// and sound manager must exist already, since they are dereferenced here.
SceneFlow::BuiltScene SceneFlow::BuildLevelSelectScene() {
    ContentStores& s = stores_;
    SelectLevelViewController* view =
        BuildLevelScreen(SceneCanvas(SceneType::LevelSelect), LevelScreenDeps{.scenes = *scenes_,
                                                                              .data = s.data(),
                                                                              .info = s.info(),
                                                                              .levels = s.levels(),
                                                                              .colors = s.colors(),
                                                                              .background = *background_,
                                                                              .sound = *sound_});
    // The controller is kept in no member of SceneFlow here, unlike the chapter list or the home
    // view, so this pair is how the caller gets hold of it.
    return {view->canvasObject(), view};
}

}  // namespace wl
