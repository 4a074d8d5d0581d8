/*
 * Assembles the level selection screen from parts defined elsewhere and returns its controller.
 * The layout step creates the nodes, the controller takes over the root and its fade group, and
 * the SelectLevelView component receives the remaining nodes together with a factory for level
 * buttons. The services arrive as references in the deps and are passed on, not owned here.
 */
#include "screens/LevelScreen.h"

#include "engine/Node.h"
#include "engine/SortingOverride.h"
#include "engine/Stage.h"
#include "screens/LevelScreenLayout.h"
#include "screens/SelectLevelView.h"
#include "screens/SelectLevelViewController.h"

namespace wl {

SelectLevelViewController* BuildLevelScreen(Node* canvas, LevelScreenDeps deps) {
    Resources& resources = canvas->stage().resources();
    LevelScreenNodes n = BuildLevelScreenLayout(canvas, resources);
    auto* controller = n.root->AddComponent<SelectLevelViewController>(&deps.scenes);
    controller->SetView(n.viewGroup, n.root, canvas->GetComponent<SortingOverride>());

    LevelSelectCell::Deps cellDeps{.scenes = deps.scenes,
                                   .data = deps.data,
                                   .info = deps.info,
                                   .colors = deps.colors,
                                   .sound = deps.sound};
    Resources* res = &resources;
    // Holds its own copies of the resource pointer and cellDeps, so it can be called after this
    // function has returned. The services cellDeps refers to must still exist whenever a cell is
    // built.
    auto cellTemplate = [res, cellDeps](Node* parent) {
        return BuildLevelSelectCell(parent, *res, cellDeps);
    };
    SelectLevelView::Views views{.titleBanner = n.titleBanner,
                                 .seriesNameText = n.seriesNameText,
                                 .seriesNameShadow = n.seriesNameShadow,
                                 .sheet = n.sheet,
                                 .LevelCellParent = n.LevelCellParent,
                                 .gridLayout = n.gridLayout,
                                 .scroll = n.scroll};
    // Comes after the controller is created, because the view's deps hold a reference to it.
    n.root->AddComponent<SelectLevelView>(SelectLevelView::Deps{.info = deps.info,
                                                                .levels = deps.levels,
                                                                .colors = deps.colors,
                                                                .background = deps.background,
                                                                .screen = *controller},
                                          views, cellTemplate);
    n.root->SetActive(false);
    return controller;
}

}  // namespace wl
