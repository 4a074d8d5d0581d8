/*
 * Each builder lays out the nodes, adds the view that works on them, then the controller holding
 * that view, and leaves the root inactive. The passage controller is built first, because the book
 * list's cards reach it through OpenBook.
 */
#include "screens/BibleScreen.h"

#include "engine/Node.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "screens/BibleMonView.h"
#include "screens/BibleScreenLayout.h"
#include "screens/BibleSubView.h"

namespace wl {

void OpenBook(BibleSubViewController* passages, SceneNavigator* scenes, const std::string& book) {
    // The name is set before the switch, so the passage view already holds the book by then. With
    // no passage controller the scene still switches.
    if (passages)
        if (auto* view = passages->node()->GetComponent<BibleSubView>()) view->SectionName = book;
    if (scenes) scenes->SwitchToBibleSubScene();
}

BibleSubViewController* BuildBibleSubScreen(Node* canvas, BibleScreenDeps deps) {
    Resources* res = &canvas->stage().resources();
    BibleSubNodes n = BuildBibleSubLayout(canvas, *res);
    auto cardTemplate = [res](Node* parent) {
        BibleSubCardNodes card = BuildBibleSubCard(parent, *res);
        return card.root->AddComponent<BibleSubpageItem>(card);
    };
    auto* view = n.root->AddComponent<BibleSubView>(
        BibleSubViewDeps{
            .scenes = deps.scenes, .levels = deps.levels, .data = deps.data, .language = deps.language},
        n, cardTemplate);
    auto* controller = n.root->AddComponent<BibleSubViewController>(&deps.scenes, view);
    controller->SetView(n.viewGroup, n.root, canvas->GetComponent<SortingOverride>());
    n.root->SetActive(false);
    return controller;
}

BibleMonViewController* BuildBibleMonScreen(Node* canvas, BibleScreenDeps deps,
                                            BibleSubViewController* passages) {
    Resources* res = &canvas->stage().resources();
    BibleMonNodes n = BuildBibleMonLayout(canvas, *res);
    // Copied out as a pointer because the view keeps the callback after this function returns,
    // when the `deps` parameter no longer exists.
    SceneNavigator* scenes = &deps.scenes;
    BibleMonViewDeps viewDeps{
        .levels = deps.levels,
        .data = deps.data,
        .language = deps.language,
        .openBook = [passages, scenes](const std::string& book) { OpenBook(passages, scenes, book); }};
    // Unlike the passage template, this one returns bare card nodes; BibleMonView::Refresh adds
    // the BibleMonpageItem to each, handing it openBook.
    auto* view = n.root->AddComponent<BibleMonView>(
        viewDeps, n, [res](Node* parent) { return BuildBibleMonCard(parent, *res); });
    auto* controller = n.root->AddComponent<BibleMonViewController>(&deps.scenes, view);
    controller->SetView(n.viewGroup, n.root, canvas->GetComponent<SortingOverride>());
    n.root->SetActive(false);
    return controller;
}

}  // namespace wl
