/*
 * Builds the Bible dialog's node tree and wires it to its controller. The frame's parts go to the
 * controller first, then the offer line, one row for each Bible and the two closing buttons. The
 * loop index ties it together: the same number picks the node name, the displayed name, the tick's
 * slot and the argument of SelectBible. The tree is left inactive, so that a later activation
 * starts it.
 */
#include <string>

#include "base/BibleService.h"
#include "base/LanguageText.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RoundedRect.h"
#include "engine/Stage.h"
#include "engine/Text.h"
#include "screens/dialogs/BibleDialog.h"
#include "services/SoundManager.h"
#include "uikit/Buttons.h"
#include "uikit/DialogLayout.h"
#include "uikit/Layout.h"

namespace wl {

namespace {

// Indexed by the Bible enum's value, so the order must follow the enum. An entry short of
// kBibleCount would be a null name.
constexpr const char* kRowNames[kBibleCount] = {"Bible_KJV", "Bible_WEB", "Bible_RV"};
constexpr Vec2 kRow{760, 150};
// Rows start at 290, 478 and 666. The step is the row height of 150 plus a gap of 38.
constexpr float kFirstRow = 290, kRowStep = 188;

}  // namespace

Node* BuildBibleDialog(Node* popupCanvas, const BibleDialogDeps& deps) {
    Resources& res = popupCanvas->stage().resources();
    DialogFrame f = AddDialogFrame(popupCanvas, "BibleDialog", {900, 1060}, res, "Settings", "Bible", "Bible",
                                   "BibleCloseButton");
    auto* dialog = f.root->AddComponent<BibleDialogController>(&deps.stack, deps.bible);
    dialog->BackgroundShadow = f.shade;
    dialog->appearAnimationObject = f.appear;
    dialog->disappearAnimationObject = f.disappear;
    dialog->viewCanvas = f.cardGroup;

    Text* offer = AddLabel(f.card, "OfferLine", Place::Top({760, 80}, 190), style::kBodyFont, 44,
                           style::BodyText(), TextAnchor::MiddleCenter, "The scripture in your language:");
    offer->SetBestFit(true, 36, 44);
    offer->node()->AddComponent<LanguageText>("Settings", "BibleOffer");
    offer->node()->SetActive(false);
    dialog->offerLine = offer->node();

    for (int i = 0; i < kBibleCount; ++i) {
        Node* row =
            AddNode(f.card, kRowNames[i], Place::Top(kRow, kFirstRow + kRowStep * static_cast<float>(i)));
        // A radius of half the height, 75, rounds the ends fully.
        auto* face = row->AddComponent<RoundedRect>(Color::White(), kRow.y * 0.5f);
        face->SetShadow(style::CardShadow(), {0, -4}, 10);
        face->SetRaycastTarget(true);
        // The translations' own names, the same in every interface language.
        Text* name =
            AddLabel(row, "Name", Place::Fill(50, 0, 150, 0), style::kDisplayFont, 50, style::TitleBlue(),
                     TextAnchor::MiddleLeft, std::string(BibleService::DisplayName(static_cast<Bible>(i))));
        name->SetWrap(false);  // one line, smaller where a name is long
        name->SetBestFit(true, 36, 50);
        // The push order makes the vector index equal to the Bible's number, which OnEnable and
        // SelectBible count on.
        dialog->selectImagesObj.push_back(
            MakeChoiceRow(row, res, deps.sound.get(), [dialog, i] { dialog->SelectBible(i); }));
    }

    PillButton ok =
        AddPillButton(f.card, "BibleOkButton", Place::Bottom({520, 150}, 50), style::ButtonGreen(), "OK", 64);
    ok.caption->node()->AddComponent<LanguageText>("Common", "OK");
    ok.button->onClick.Add([dialog] { dialog->CloseView(); });
    ok.node->AddComponent<AFXButton>(deps.sound.get(), UIAFX::ui_click);
    // The close button runs the same CloseView as OK, so it applies the tick too and does not
    // cancel the choice.
    WireCloseButton(
        f, [dialog] { dialog->CloseView(); }, deps.sound.get(), UIAFX::close_click);
    if (deps.language) popupCanvas->AddComponent<BibleOffer>(*deps.language, deps.bible, dialog);
    f.root->SetActive(false);
    return f.root;
}

}  // namespace wl
