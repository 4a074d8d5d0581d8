/*
 * Assembles the chapter screen from its layout and wires the parts together in dependency order:
 * controller, button pool, list view, then the recipe for rows. The controller, pool and view are
 * components on the new nodes, and the rows share them through the dependency structs. Those
 * structs hold references, so the objects passed in must outlive the screen.
 */
#include "screens/ChapterScreen.h"

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RecyclingList.h"
#include "engine/Resources.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "screens/ChapterScreenLayout.h"
#include "screens/ChapterSelectView.h"
#include "screens/ChapterSelectViewCell.h"
#include "screens/SelectChapterViewController.h"
#include "screens/WordSetBtn.h"

namespace wl {

SelectChapterViewController* BuildChapterScreen(Node* canvas, ChapterScreenDeps deps) {
    Resources& resources = canvas->stage().resources();
    ChapterScreenNodes n = BuildChapterScreenLayout(canvas, resources);

    auto* controller = n.root->AddComponent<SelectChapterViewController>(&deps.scenes);
    controller->SetView(n.viewGroup, n.root, canvas->GetComponent<SortingOverride>());
    // Loaded in array order, so a picture's index here matches its place in kChapterPictures;
    // "garden" becomes "Sprites/bg_row/garden" at index 0.
    for (const char* name : kChapterPictures)
        controller->chapterbgSprites.push_back(resources.LoadSprite(std::string("Sprites/bg_row/") + name));

    auto* pool = n.pool->AddComponent<WordSetObjectPool>(
        resources, WordSetBtn::Deps{
                       .scenes = deps.scenes, .info = deps.info, .colors = deps.colors, .sound = deps.sound});
    ChapterSelectView::Deps viewDeps{.data = deps.data,
                                     .info = deps.info,
                                     .chapters = deps.chapters,
                                     .coordinator = deps.coordinator,
                                     .backKey = deps.backKey,
                                     .hub = deps.hub,
                                     .pool = *pool,
                                     .screen = *controller};
    auto* view = n.root->AddComponent<ChapterSelectView>(viewDeps, n.list, n.rows, n.blockLayer);

    ChapterSelectViewCell::Deps cellDeps{.data = deps.data,
                                         .info = deps.info,
                                         .language = deps.language,
                                         .pool = *pool,
                                         .screen = *controller,
                                         .pictures = controller->chapterbgSprites};
    Resources* res = &resources;
    // Captures by value, so the callback stays usable after this function returns. The view has to
    // exist by now, because each row's OnCellScroll is given it along with the cell.
    auto makeRow = [res, view, cellDeps](Node* parent) {
        ChapterRowNodes row = BuildChapterRowLayout(parent, *res);
        auto* cell = row.row->AddComponent<ChapterSelectViewCell>(cellDeps, row);
        row.row->AddComponent<OnCellScroll>(view, cell);
        return row.row;
    };
    auto bind = [](Node* row, int index) {
        if (auto* binder = row->GetComponent<OnCellScroll>()) binder->ScrollCellIndex(index);
    };
    n.rows->Setup(n.scroll, makeRow, bind, kChapterRowHeight);
    // InitOnStart supplies the row count when it starts, so Setup has to come first.
    // ChapterSelectView::Init switches the list on, 0.2 seconds after the view's own Start.
    n.list->AddComponent<InitOnStart>(n.rows, &deps.chapters);
    // The list waits for the view's start-up before it fills.
    n.list->SetActive(false);
    return controller;
}

}  // namespace wl
