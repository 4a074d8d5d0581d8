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
    auto* controller = n.root->AddComponent<SelectLevelViewController>(deps.scenes);
    controller->SetView(n.viewGroup, n.root, canvas->GetComponent<SortingOverride>());

    LevelSelectCell::Deps cellDeps{deps.scenes, deps.data, deps.info, deps.colors, deps.sound};
    Resources* res = &resources;
    auto cellTemplate = [res, cellDeps](Node* parent) {
        return BuildLevelSelectCell(parent, *res, cellDeps);
    };
    SelectLevelView::Views views{n.titleBanner, n.seriesNameText,  n.seriesNameShadow,
                                 n.sheet,       n.LevelCellParent, n.gridLayout,
                                 n.scroll};
    n.root->AddComponent<SelectLevelView>(
        SelectLevelView::Deps{deps.info, deps.levels, deps.colors, deps.background, controller}, views,
        cellTemplate);
    n.root->SetActive(false);
    return controller;
}

}  // namespace wl
