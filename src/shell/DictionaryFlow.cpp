// The scene flow's dictionary block: the three popups, the play view's dictionary button and the
// completion view's. Built after the economy, once the shared buttons and the popup layer exist.
#include "base/LanguageService.h"
#include "board/GameEventController.h"
#include "board/MatchedWordHandler.h"
#include "content/ContentStores.h"
#include "content/WordDictionary.h"
#include "engine/Node.h"
#include "play/PlayGameViewController.h"
#include "play/PlayScreen.h"
#include "screens/DictionaryViews.h"
#include "screens/SharedButtons.h"
#include "screens/UIViewController.h"
#include "shell/ApplicationSceneManager.h"
#include "shell/SceneFlow.h"

namespace wl {

void SceneFlow::BuildDictionaries(SharedButtons& shared, Node* popupCanvas) {
    ContentStores& s = stores_;
    dictionaries_ = std::make_unique<DictionaryViews>();
    DictionaryViews* views = dictionaries_.get();
    // Target and bonus words are in the Bible's language (English for the King James and the World
    // English Bible, Spanish for the Reina-Valera), whatever the interface's.
    WordDictionary* dictionary = &s.dictionary();
    auto wordsCode = [dictionary] { return dictionary->WordsCode(); };

    DictionaryViewsDeps deps{.stack = coordinator_->popups(),
                             .dictionary = s.dictionary(),
                             .coordinator = *coordinator_,
                             .sound = *sound_,
                             .foundWords =
                                 [this, views] {
                                     if (scenes_ && scenes_->presentedScene() == SceneType::GameComplete)
                                         return views->completedLevelWords;
                                     auto* matched = play_->board().matched();
                                     return matched ? matched->matchedLevelWord : std::vector<std::string>{};
                                 },
                             .targetLanguage = wordsCode,
                             .bonusLanguage = wordsCode};
    *views = BuildDictionaryViews(popupCanvas, shared, deps);
    views->completedLevelWords.clear();

    // Each find keeps the level's words, so the completion view can still show them.
    subs_.push_back(events_->onWordReveal.Subscribe([this, views] {
        if (auto* matched = play_->board().matched()) views->completedLevelWords = matched->matchedLevelWord;
    }));

    // The play view's button: in with the level's first found word, out when the view goes.
    views->playButtonPresenter =
        shared.layer->AddComponent<DictionaryButtonPresenter>(views->playButtonSlide, [this] {
            auto* matched = play_->board().matched();
            return matched && !matched->matchedLevelWord.empty();
        });
    DictionaryButtonPresenter* presenter = views->playButtonPresenter;
    PlayGameViewController* playView = play_->controller();
    subs_.push_back(playView->onViewWillAppear.Subscribe([presenter] { presenter->TryShowAaBtn(); }));
    subs_.push_back(playView->onViewWillDisappear.Subscribe([presenter] { presenter->Hide(); }));
    subs_.push_back(events_->onWordReveal.Subscribe([presenter] { presenter->TryShowAaBtn(); }));
    subs_.push_back(events_->onBonusWordReveal.Subscribe([presenter] { presenter->TryShowAaBtn(); }));
}

}  // namespace wl
