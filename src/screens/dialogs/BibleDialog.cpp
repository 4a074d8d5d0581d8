/*
 * Keeps the ticked Bible apart from the one in use until the dialog closes, and opens the dialog
 * by itself after a change of language that earns an offer. bibleType holds the tick: OnEnable
 * loads it, SelectBible moves it and CloseView hands it to the service. An offer runs from the
 * language event through a delay to Offer, which sets the tick and activates the node.
 */
#include "screens/dialogs/BibleDialog.h"

#include "base/BibleService.h"
#include "base/LanguageService.h"
#include "engine/Node.h"

namespace wl {

BibleDialogController::BibleDialogController(PresentingStack* stack, BibleService& bible)
    : DimmedDialog(stack), bibleType(static_cast<int>(bible.Current())), bible_(bible) {}

void BibleDialogController::OnEnable() {
    // Opened from the settings, the dialog shows the Bible in use; an offer keeps its own tick.
    if (!offering_) bibleType = static_cast<int>(bible_.Current());
    if (offerLine) offerLine->SetActive(offering_);
    offering_ = false;
    DimmedDialog::OnEnable();
    for (std::size_t i = 0; i < selectImagesObj.size(); ++i)
        if (selectImagesObj[i]) selectImagesObj[i]->SetActive(static_cast<int>(i) == bibleType);
}

void BibleDialogController::SelectBible(int bible) {
    if (bible == bibleType || bible < 0 || bible >= kBibleCount) return;
    auto tick = [this](int i, bool on) {
        if (i >= 0 && i < static_cast<int>(selectImagesObj.size()) && selectImagesObj[i])
            selectImagesObj[i]->SetActive(on);
    };
    // bibleType still names the old row here: going from 0 to 2 clears tick 0, sets tick 2, then
    // stores 2.
    tick(bibleType, false);
    tick(bible, true);
    bibleType = bible;
}

void BibleDialogController::Offer(int bible) {
    if (node()->activeSelf()) return;
    // Both fields are set before the activation, because OnEnable reads offering_ to decide
    // whether bibleType is kept.
    offering_ = true;
    bibleType = bible;
    node()->SetActive(true);
}

void BibleDialogController::CloseView() {
    // As the language dialog: the close that is carried out applies the tick, once.
    if (!closing() && !didCloseSetting()) bible_.SetCurrent(BibleService::FromInt(bibleType));
    DimmedDialog::CloseView();
}

BibleOffer::BibleOffer(LanguageService& language, BibleService& bible, BibleDialogController* dialog)
    : language_(language), bible_(bible), dialog_(dialog) {
    languageSub_ = language_.ChangeLanguageEvent.Subscribe([this] {
        // The dialog is tested first, so no offer is taken when nothing could show it.
        if (!dialog_ || !bible_.TakeReinaValeraOffer(language_.CurrentLanguage())) return;
        Invoke(kDelay, [this] { dialog_->Offer(static_cast<int>(Bible::RV)); });
    });
}

}  // namespace wl
