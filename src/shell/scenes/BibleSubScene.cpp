// One book's passages; the play view's book button and the book list open it.
#include "content/ContentStores.h"
#include "play/PlayGameView.h"
#include "play/PlayScreen.h"
#include "screens/BibleScreen.h"
#include "screens/BibleSubView.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

namespace wl {

SceneFlow::BuiltScene SceneFlow::BuildBibleSubScene() {
    ContentStores& s = stores_;
    passages_ = BuildBibleSubScreen(
        SceneCanvas(SceneType::BibleSub),
        BibleScreenDeps{
            .scenes = *scenes_, .levels = s.levels(), .data = s.data(), .language = s.language()});
    play_->view()->openBook = [this](const std::string& book) { OpenBook(passages_, scenes_, book); };
    return {passages_->canvasObject(), passages_};
}

}  // namespace wl
