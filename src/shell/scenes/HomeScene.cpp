// The home view: the first screen of every run.
#include "content/ContentStores.h"
#include "screens/HomeScreen.h"
#include "screens/UIViewController.h"
#include "services/SoundManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

namespace wl {

// Hands the stores and the shared services to the home screen. BuildDailyVerse, called from
// BuildGamePlayScene, puts its button on the canvas of home_, so this builder has to run before
// the play scene's. The scene manager, coordinator, sound manager, ambient random source and
// preference store are dereferenced here and must exist already, while analytics is passed on just
// as the services hold it.
SceneFlow::BuiltScene SceneFlow::BuildHomeScene() {
    ContentStores& s = stores_;
    home_ = BuildHomeScreen(SceneCanvas(SceneType::Home), HomeScreenDeps{.scenes = *scenes_,
                                                                         .data = s.data(),
                                                                         .info = s.info(),
                                                                         .levels = s.levels(),
                                                                         .language = s.language(),
                                                                         .prefs = *platform_.prefs,
                                                                         .coordinator = *coordinator_,
                                                                         .analytics = services_.analytics,
                                                                         .sound = *sound_,
                                                                         .ambientRandom = *ambientRandom_});
    return {home_->canvasObject(), home_};
}

}  // namespace wl
