/*
 * Builds the language dialog: a masked viewport with a scrolled one-column grid, a row for each
 * language, a note on progress and the closing buttons. The controller gets the grid and its
 * layout because it sets the scroll position itself when the dialog is enabled. Row sizes,
 * viewport height and the controller's kMaxScroll form one calculation and must change together.
 * The loop index serves as the language number throughout, and the tree is left inactive at the
 * end.
 */
#include <string>

#include "base/LanguageService.h"
#include "base/LanguageText.h"
#include "base/LanguageType.h"
#include "engine/Button.h"
#include "engine/GridLayout.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/RoundedRect.h"
#include "engine/ScrollRect.h"
#include "engine/Stage.h"
#include "screens/dialogs/LanguageDialog.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// Indexed by language number. The codes name the row nodes and stand in for a missing display
// name, so there must be one for each language: a null entry could not be made into a std::string.
constexpr const char* kCodes[kLanguageCount] = {"EN", "DE", "FR", "ES", "IT", "NL", "DA", "PT",
                                                "PL", "SE", "CS", "HU", "JP", "FI", "NO", "RU"};
constexpr Vec2 kCell{760, 150};
// With the cell height this makes the row step of 188 that ScrollFor reads back from the grid.
// kMaxScroll is twelve such steps, 2256, so a new cell height or spacing needs a new kMaxScroll.
constexpr float kSpacing = 38;
// Shows three rows and most of a fourth, so the list plainly goes on; the rest scrolls.
constexpr float kViewportHeight =
    kLanguageCount * kCell.y + (kLanguageCount - 1) * kSpacing - LanguageDialogController::kMaxScroll;

}  // namespace

Node* BuildLanguageDialog(Node* popupCanvas, const LanguageDialogDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    LanguageService& language = deps.language;
    DialogFrame f = AddDialogFrame(popupCanvas, "LanguageDialog", {900, 1290}, res, "Settings", "Language",
                                   "Language", "LanguageCloseButton");
    auto* dialog = f.root->AddComponent<LanguageDialogController>(&deps.stack, language);
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;

    Node* viewport = AddNode(f.card, "Viewport", Place::Top({kCell.x + 20, kViewportHeight}, 190));
    viewport->AddComponent<RectMask>();
    auto* back = viewport->AddComponent<RoundedRect>(Color::Hex("F3F5FB"), 28);
    back->SetRaycastTarget(true);  // drags between the rows scroll too
    Node* grid = AddNode(viewport, "Grid", Place::Top({kCell.x, 0}, 0));
    auto* layout = grid->AddComponent<GridLayout>();
    layout->SetCellSize(kCell);
    layout->SetSpacing({0, kSpacing});
    layout->SetConstraint(GridConstraint::FixedColumnCount, 1);
    // The full height of the list: 16 rows of 150 and 15 gaps of 38 make 2970. Less the viewport's
    // 714 this leaves 2256, the controller's kMaxScroll, so the furthest position it sets is the
    // end of the list.
    grid->SetSizeDelta({kCell.x, kLanguageCount * kCell.y + (kLanguageCount - 1) * kSpacing});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(grid);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(MovementType::Elastic);
    dialog->Grid = grid;
    dialog->gridLayoutGroup = layout;

    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string name = "Language_" + std::string(kCodes[i]);
        // All rows get the same starting place; the grid layout is what spreads them down the
        // column.
        Node* row = AddNode(grid, name.c_str(), Place::Centre(kCell));
        auto* face = row->AddComponent<RoundedRect>(Color::White(), kCell.y * 0.5f);
        face->SetShadow(style::CardShadow(), {0, -4}, 10);
        face->SetRaycastTarget(true);
        std::string shown = language.FolderName(i);
        // Without a folder name the row shows its code, such as "JP", and not an empty label.
        if (shown.empty()) shown = kCodes[i];
        AddLabel(row, "Name", Place::Fill(60, 0, 160, 0), style::kDisplayFont, 58, style::TitleBlue(),
                 TextAnchor::MiddleLeft, shown)
            ->SetBestFit(true, 36, 58);
        // Pushed in language order, since the controller finds a tick by its language number.
        dialog->selectImagesObj.push_back(
            MakeChoiceRow(row, res, deps.sound.get(), [dialog, i] { dialog->SelectLanguage(i); }));
    }

    // Progress belongs to each language: a player who switches is told, so that "Level 1" in the
    // new language does not look like lost progress.
    auto* note = AddLabel(f.card, "ProgressNote", Place::Top({kCell.x + 20, 130}, 190 + kViewportHeight + 12),
                          style::kBodyFont, 40, style::TitleBlue().WithAlpha(0.85f), TextAnchor::MiddleCenter,
                          "Each language keeps its own progress.");
    note->SetBestFit(true, 36, 40);
    note->node()->AddComponent<LanguageText>("Settings", "LanguageProgressNote");

    PillButton ok = AddPillButton(f.card, "LanguageOkButton", Place::Bottom({520, 150}, 50),
                                  style::ButtonGreen(), "OK", 64);
    ok.caption->node()->AddComponent<LanguageText>("Common", "OK");
    ok.button->onClick.Add([dialog] { dialog->CloseView(); });
    ok.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    // Closes through the same call as OK, so the ticked language is applied here too.
    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, deps.sound.get(), UIAFX::close_click);
    f.root->SetActive(false);
    return f.root;
}

}  // namespace wl
