// The chapter selection: the chapters and their series.
#include "content/ContentStores.h"
#include "screens/ChapterScreen.h"
#include "screens/ChapterSelectView.h"
#include "screens/SelectChapterViewController.h"
#include "screens/UIViewController.h"
#include "services/SoundManager.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"
#include "uikit/BackKeyGuard.h"
#include "uikit/GUIEventHandler.h"

namespace wl {

// Hands the stores and the shared services to the chapter screen and returns its canvas object
// with its controller. The scene manager, coordinator, back key guard, hub and sound manager are
// dereferenced here, so each must exist before this runs.
SceneFlow::BuiltScene SceneFlow::BuildChapterSelectScene() {
    ContentStores& s = stores_;
    SelectChapterViewController* view = BuildChapterScreen(SceneCanvas(SceneType::ChapterSelect),
                                                           ChapterScreenDeps{.scenes = *scenes_,
                                                                             .data = s.data(),
                                                                             .info = s.info(),
                                                                             .chapters = s.chapters(),
                                                                             .colors = s.colors(),
                                                                             .language = s.language(),
                                                                             .coordinator = *coordinator_,
                                                                             .backKey = *backKey_,
                                                                             .hub = *hub_,
                                                                             .sound = *sound_});
    // The list component is looked up on the controller's own node, so the screen has to be built
    // first. The pointer is kept in a member because the returned pair carries only the canvas and
    // the controller.
    chapterList_ = view->node()->GetComponent<ChapterSelectView>();
    return {view->canvasObject(), view};
}

}  // namespace wl
