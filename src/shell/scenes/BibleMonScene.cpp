// The list of books, each opening its passages.
#include "content/ContentStores.h"
#include "screens/BibleMonView.h"
#include "screens/BibleScreen.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

namespace wl {

// The value of passages_ is handed over as it stands at this call, and BuildBibleSubScene is what
// assigns it, so that builder has to run before this one.
SceneFlow::BuiltScene SceneFlow::BuildBibleMonScene() {
    ContentStores& s = stores_;
    BibleMonViewController* books = BuildBibleMonScreen(
        SceneCanvas(SceneType::BibleMon),
        BibleScreenDeps{.scenes = *scenes_, .levels = s.levels(), .data = s.data(), .language = s.language()},
        passages_);
    return {books->canvasObject(), books};
}

}  // namespace wl
