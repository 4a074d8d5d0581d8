#include "screens/LevelScreenLayout.h"

#include "engine/CanvasGroup.h"
#include "engine/GridLayout.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Resources.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "uikit/Layout.h"
#include "uikit/ViewAnnouncer.h"

namespace wl {

LevelScreenNodes BuildLevelScreenLayout(Node* canvas, Resources& resources) {
    LevelScreenNodes n;
    n.root = AddNode(canvas, "SelectLevelView", Place::Fill());
    n.viewGroup = n.root->AddComponent<CanvasGroup>();
    n.viewGroup->SetAlpha(0);

    // The ribbon with the series' name, below the shared back button and coin counter.
    n.titleBanner =
        AddIcon(n.root, "TitleBanner", Place::Top({960, 200}, 190), resources, "Sprites/ui/titlebar");
    n.titleBanner->SetType(ImageType::Sliced);
    n.titleBanner->SetColorRole(ColorRole::Accent);  // tinted in the series colour under a white name
    // A soft shadow keeps a white name readable on the light banners.
    n.seriesNameShadow = AddLabel(n.titleBanner->node(), "SeriesNameShadow", Place::Fill(150, 70, 150, 14),
                                  style::kDisplayFont, 60, Color{0, 0, 0, 0.2f}, TextAnchor::MiddleCenter);
    n.seriesNameShadow->node()->SetAnchoredPosition({0, 24});  // 4 below the name
    n.seriesNameShadow->SetBestFit(true, 36, 60);
    n.seriesNameText = AddLabel(n.titleBanner->node(), "SeriesName", Place::Fill(150, 70, 150, 14),
                                style::kDisplayFont, 60, Color::White(), TextAnchor::MiddleCenter);
    n.seriesNameText->SetBestFit(true, 36, 60);
    Announced(n.seriesNameText);

    // A soft white sheet under the grid keeps the numbers calm on any picture.
    RoundedRect* sheet =
        AddCard(n.root, "Sheet", Place::Top({1008, 600}, kSheetTop), Color::White().WithAlpha(0.72f));
    n.sheet = sheet->node();
    Node* view = AddNode(sheet->node(), "Levels", Place::Fill(0, 20, 0, 20));
    view->AddComponent<RectMask>();
    n.scroll = view->AddComponent<ScrollRect>();
    n.scroll->SetVertical(true);
    n.scroll->SetHorizontal(false);
    n.scroll->SetMovementType(MovementType::Clamped);
    // Drags that start between the buttons still scroll.
    view->AddComponent<RoundedRect>(Color::Clear(), 0)->SetRaycastTarget(true);

    n.LevelCellParent = AddNode(view, "Grid", Place::TopStrip(0));
    n.scroll->SetContent(n.LevelCellParent);
    n.gridLayout = n.LevelCellParent->AddComponent<GridLayout>();
    n.gridLayout->SetCellSize({184, 184});
    n.gridLayout->SetSpacing({6, 22});
    n.gridLayout->SetConstraint(GridConstraint::FixedColumnCount, 5);
    n.gridLayout->SetPadding(0, 0, 24, 24);
    n.gridLayout->SetChildAlignment(TextAnchor::UpperCenter);
    return n;
}

}  // namespace wl
